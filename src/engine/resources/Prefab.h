#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"

namespace engine {

class ReferenceResolver;

// A template object tree read from a prefab file (Resources/<path>.prefab.json); Instantiate
// makes live copies of it. The template itself is detached: it is never in a scene and its
// components get no lifecycle calls.
//
// File format: one JSON object with a "root" member holding the root object. An object is
//     {
//       "name": "Stage",                      required
//       "active": true,                       default true
//       "rect": {"anchorMin": {"x":0,"y":0}, "anchorMax": ..., "pivot": ..., "sizeDelta": ...,
//                "anchoredPosition": ..., "localRotation": 0, "localScale": {"x":1,"y":1,"z":1}},
//       "components": [ {"type": "Image", "properties": {"sprite": "Art/Skin/skin_001"}} ],
//       "children": [ ...objects, in sibling order... ]
//     }
// "rect" holds properties of the object's RectTransform; each component is made by its
// registered type name and given its properties by the names its VisitProperties uses.
// Property values: booleans, numbers, strings, {"x","y"[,"z"]} vectors, {"r","g","b","a"}
// colours (floats, or integers 0..255 for byte colours); a sprite is its resource path; a
// reference to an object or component is the path of an object inside the prefab, relative
// to the root ("" is the root itself, "Body/Eyes" its child Body's child Eyes, each step the
// first child of that name), and for a component the first component of the type on it;
// a list of references is an array of such paths; null is none. A property name that the
// component does not have is an error, as is every other mismatch; errors name the file,
// the object path and the property.
class Prefab {
public:
    Prefab(std::string pResourcePath, std::unique_ptr<GameObject> pRoot)
        : _resourcePath(std::move(pResourcePath)), _root(std::move(pRoot)) {}

    const std::string& ResourcePath() const { return _resourcePath; }
    const GameObject& Root() const { return *_root; }
    // A live copy under pParent (or a root of the active scene).
    GameObject* Instantiate(GameObject* pParent = nullptr) const { return engine::Instantiate(*_root, pParent); }

    // Builds the tree of a prefab text; pFileName is used in error messages and pResolver
    // loads the sprites it names.
    static Result<std::unique_ptr<GameObject>> ReadTree(std::string_view pText, std::string_view pFileName,
                                                        ReferenceResolver& pResolver);

private:
    std::string _resourcePath;
    std::unique_ptr<GameObject> _root;
};

}  // namespace engine
