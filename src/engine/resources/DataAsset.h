#pragma once

#include <string>

namespace engine {

class ResourceStore;

// Base of every data asset kept in the resource store: a JSON file under Resources/ whose
// "type" member names the class. The store fills in the name (the file stem), the resource
// path (no extension) and the type name; the class's own fields come from VisitFields.
class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string pName) { _name = std::move(pName); }
    // "Skins/skin_001" for Resources/Skins/skin_001.json; empty for an asset made in code.
    const std::string& ResourcePath() const { return _resourcePath; }
    const std::string& TypeName() const { return _typeName; }

    // The base has no serialised fields; a derived class lists its own (and may call this).
    template <class V>
    void VisitFields(V&) {}

private:
    friend class ResourceStore;
    std::string _name;
    std::string _resourcePath;
    std::string _typeName;
};

}  // namespace engine
