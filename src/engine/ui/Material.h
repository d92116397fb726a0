#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader by name with named integer properties ("_BlurSize" of the background blur). The
// compositor reads the properties it knows for the shader; the rest are kept for the app.
class Material {
public:
    explicit Material(std::string pShaderName = "UI/Default") : _shaderName(std::move(pShaderName)) {}

    const std::string& ShaderName() const { return _shaderName; }
    bool HasProperty(std::string_view pName) const;
    // 0 (and a warning) for a property never set.
    int GetInt(std::string_view pName) const;
    void SetInt(std::string_view pName, int pValue);
    // Changes whenever a property changes, so a renderer can keep derived pictures.
    uint64_t Version() const { return _version; }

private:
    std::string _shaderName;
    std::map<std::string, int, std::less<>> _ints;
    uint64_t _version = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
