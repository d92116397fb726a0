#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The identity of a live object in the object table: a slot and the generation of its tenant.
// Slot 0 is never used, so a zero id means "none".
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    constexpr bool IsNone() const { return slot == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// The base of scene objects and components: a name, an instance id unique for the run, and a
// slot in the object table through which handles find it. Copying an object gives a new
// identity with the same name.
class Object {
public:
    Object();
    explicit Object(std::string pName);
    Object(const Object& pOther);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string pName) { _name = std::move(pName); }
    // Increases over the run and is never reused; good as a stable sort or dictionary key.
    int64_t InstanceId() const { return _instanceId; }
    ObjectId Id() const { return _id; }

    // The live object with this id, or null once it has been deleted.
    static Object* Lookup(ObjectId pId);
    // How many objects are alive right now (for leak checks in tests).
    static size_t LiveCount();

private:
    std::string _name;
    int64_t _instanceId = 0;
    ObjectId _id;
};

}  // namespace engine
