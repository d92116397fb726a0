#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Handles are an index into this table plus a generation; freeing a slot bumps its generation,
// so an old handle to a reused slot reads as none without any reference counting.
struct ObjectTable {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> freeSlots;
    int64_t nextInstanceId = 1;
    size_t liveCount = 0;

    ObjectId Add(Object* pObject) {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[slot].object = pObject;
        ++liveCount;
        return {slot, slots[slot].generation};
    }

    void Remove(ObjectId pId) {
        assert(pId.slot < slots.size() && slots[pId.slot].generation == pId.generation);
        Slot& entry = slots[pId.slot];
        entry.object = nullptr;
        ++entry.generation;
        freeSlots.push_back(pId.slot);
        --liveCount;
    }
};

// Never destroyed: objects held by statics may outlive every other static.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string pName) : _name(std::move(pName)) {
    ObjectTable& table = Table();
    _instanceId = table.nextInstanceId++;
    _id = table.Add(this);
}

Object::Object(const Object& pOther) : Object(pOther._name) {}

Object::~Object() { Table().Remove(_id); }

Object* Object::Lookup(ObjectId pId) {
    const ObjectTable& table = Table();
    if (pId.slot == 0 || pId.slot >= table.slots.size()) {
        return nullptr;
    }
    const auto& entry = table.slots[pId.slot];
    return entry.generation == pId.generation ? entry.object : nullptr;
}

size_t Object::LiveCount() { return Table().liveCount; }

}  // namespace engine
