/*
 * Builds a detached tree of game objects from prefab JSON text in two passes. TreeBuilder first
 * walks the "root" object, creates the objects and components and queues the JSON of their
 * properties. ReadTree then goes through that queue and gives each entry its own PropertyReader,
 * which the component's VisitProperties drives field by field. Object references are looked up by
 * path only in this second pass, when the tree is complete. Unknown members and properties are
 * refused rather than skipped, and the first error ends the load with a message that leads from
 * the file name down to the property.
 */
#include "engine/resources/Prefab.h"

#include <set>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Json.h"
#include "engine/resources/ReferenceResolver.h"

namespace engine {
namespace {

// Properties of one component waiting for the whole tree, so that references can point to
// objects that come later in the file.
struct PendingProperties {
    // Not owned: the component belongs to the tree under construction, so an entry must not be
    // used after that tree is gone.
    Component* component;
    // A view into the parsed document, which must therefore outlive the queue.
    Json::Node properties;
    std::string where;  // "object Stage/Body, component 2 (Image)"
};

// Fills a component's fields from a JSON object of properties by name.
class PropertyReader final : public PropertyVisitor {
public:
    PropertyReader(Json::Node pProperties, GameObject& pRoot, ReferenceResolver& pResolver)
        : _properties(pProperties), _root(pRoot), _resolver(pResolver) {}

    // Reading JSON writes into the component: the visited fields are targets here, not sources.
    bool IsWriting() const override { return true; }

    void Property(std::string_view pName, bool& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, int& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, float& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, std::string& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, Vector2& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, Vector3& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, Color& pValue) override { ReadPlain(pName, pValue); }
    void Property(std::string_view pName, Color32& pValue) override { ReadPlain(pName, pValue); }

    // An absent property leaves the current sprite alone, while null and an empty path both clear
    // it. A path that fails to resolve is an error, and the old sprite stays.
    void Property(std::string_view pName, std::shared_ptr<Sprite>& pValue) override {
        std::optional<Json::Node> node = Take(pName);
        if (!node) return;
        if (node->GetType() == Json::Node::Type::Null) {
            pValue.reset();
            return;
        }
        std::string path;
        if (!Check(pName, _reader.ReadString(*node, path))) return;
        if (path.empty()) {
            pValue.reset();
            return;
        }
        Result<SpritePtr> sprite = _resolver.ResolveSprite(path);
        if (sprite.IsError()) {
            Fail(pName, sprite.GetError().message);
            return;
        }
        pValue = std::move(sprite).Value();
    }

    // Set receives null only for an explicit JSON null, because a path that finds nothing makes
    // ResolveReference fail and the field is then left alone.
    void Property(std::string_view pName, PropertyReference pValue) override {
        std::optional<Json::Node> node = Take(pName);
        if (!node) return;
        Object* target = nullptr;
        if (ResolveReference(pName, *node, pValue.Type(), target)) {
            pValue.Set(target);
        }
    }

    void Property(std::string_view pName, PropertyReferenceList pValue) override {
        std::optional<Json::Node> node = Take(pName);
        if (!node) return;
        if (!node->IsArray()) {
            Fail(pName, "expected an array of object paths");
            return;
        }
        // All targets are resolved before the list is touched, so a bad element leaves the
        // component's list as it was. A null element is allowed and becomes a null entry.
        std::vector<Object*> targets(node->Size(), nullptr);
        for (size_t i = 0; i < targets.size(); ++i) {
            // The index goes into the name for the error message only: the second element of
            // "_items" is reported as "_items[1]".
            if (!ResolveReference(std::string(pName) + "[" + std::to_string(i) + "]", node->At(i),
                                  pValue.Type(), targets[i])) {
                return;
            }
        }
        pValue.Resize(targets.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            pValue.At(i).Set(targets[i]);
        }
    }

    // After the component was visited: the first error, or a property it does not have.
    Status Finish() {
        // A read error comes before the check for unknown names: after an error Take stops
        // recording names, so properties visited later would wrongly look unknown.
        if (_status.IsError()) {
            return _status;
        }
        for (std::string_view name : _properties.MemberNames()) {
            if (!_seen.contains(name)) {
                return MakeError("property \"" + std::string(name) + "\": the component has no such property");
            }
        }
        return {};
    }

private:
    // Every Property overload goes through here first. Once an error is stored it returns nothing,
    // which turns the rest of the visit into no-ops, since VisitProperties itself is not asked for
    // a status. A member that is present counts as seen even if its value is then refused.
    std::optional<Json::Node> Take(std::string_view pName) {
        if (_status.IsError()) return std::nullopt;
        std::optional<Json::Node> node = _properties.Member(pName);
        if (node) _seen.insert(std::string(pName));
        return node;
    }

    template <class T>
    void ReadPlain(std::string_view pName, T& pValue) {
        std::optional<Json::Node> node = Take(pName);
        if (!node) return;
        // Starting from the current value lets a partial object keep its other parts: {"x": 5}
        // read over a Vector2 of (1, 2) gives (5, 2). The field is assigned only after the read
        // succeeded.
        T value = pValue;
        if (Check(pName, Json::ReadValue(_reader, *node, value))) {
            pValue = value;
        }
    }

    bool Check(std::string_view pName, Status pStatus) {
        if (pStatus.IsError()) {
            Fail(pName, pStatus.GetError().message);
            return false;
        }
        return true;
    }

    void Fail(std::string_view pName, const std::string& pProblem) {
        // Only the first problem is kept; later ones do not overwrite it.
        if (_status.IsOk()) {
            _status = MakeError("property \"" + std::string(pName) + "\": " + pProblem);
        }
    }

    // Turns a path into the object or component that pType asks for, searching from the prefab
    // root. An empty path means the root itself, and null succeeds with a null target. False means
    // that the error has already been stored through Fail or Check, so callers just return.
    bool ResolveReference(std::string_view pName, Json::Node pNode, const ReferenceType& pType,
                          Object*& pTarget) {
        pTarget = nullptr;
        if (pNode.GetType() == Json::Node::Type::Null) {
            return true;
        }
        std::string path;
        if (!Check(pName, _reader.ReadString(pNode, path))) return false;
        GameObject* object = path.empty() ? &_root : _root.Find(path);
        if (object == nullptr) {
            Fail(pName, "no object \"" + path + "\" in the prefab");
            return false;
        }
        // Finding the object is not enough: it must also supply what the reference type wants, and
        // a null result here is reported by type name.
        pTarget = pType.resolveOn(*object);
        if (pTarget == nullptr) {
            Fail(pName, "object \"" + path + "\" has no " + std::string(pType.typeName));
            return false;
        }
        return true;
    }

    Json::Node _properties;
    GameObject& _root;
    ReferenceResolver& _resolver;
    Json::Reader _reader;
    // Names found in the JSON so far, which Finish compares with all member names. The transparent
    // comparator allows lookup by string_view without building a string.
    std::set<std::string, std::less<>> _seen;
    Status _status;
};

// First pass: creates objects and components and appends to the caller's queue without reading any
// property value. The queue gets an object's rect, then its components in order, then its
// children, and the second pass keeps that order.
class TreeBuilder {
public:
    explicit TreeBuilder(std::vector<PendingProperties>& pPending) : _pending(pPending) {}

    // Makes the object (detached when pParent is null) with its components and children.
    Result<GameObject*> Build(Json::Node pNode, GameObject* pParent, const std::string& pParentPath,
                              std::unique_ptr<GameObject>& pRootOut) {
        // Nothing has a path yet at this point, so the message can only name the parent, or "the
        // file" for the root.
        if (!pNode.IsObject()) {
            return MakeError("under " + (pParentPath.empty() ? std::string("the file") : pParentPath) +
                             ": an object must be a JSON object");
        }
        std::optional<Json::Node> nameNode = pNode.Member("name");
        if (!nameNode || nameNode->GetType() != Json::Node::Type::String) {
            return MakeError("under " + (pParentPath.empty() ? std::string("the file") : pParentPath) +
                             ": an object without a \"name\" string");
        }
        const std::string name(nameNode->StringValue());
        const std::string path = pParentPath.empty() ? name : pParentPath + "/" + name;
        // Checked before the object is created, so that a misspelt member such as "childs" is an
        // error instead of a silently lost subtree.
        for (std::string_view member : pNode.MemberNames()) {
            if (member != "name" && member != "active" && member != "rect" && member != "components" &&
                member != "children") {
                return MakeError("object " + path + ": unknown member \"" + std::string(member) + "\"");
            }
        }

        GameObject* object = nullptr;
        if (pParent == nullptr) {
            // Only the root is handed out through pRootOut; children are created under their
            // parent and leave it empty.
            pRootOut = GameObject::CreateDetached(name);
            object = pRootOut.get();
        } else {
            object = GameObject::Create(name, pParent);
        }

        if (std::optional<Json::Node> active = pNode.Member("active")) {
            if (active->GetType() != Json::Node::Type::Bool) {
                return MakeError("object " + path + ": \"active\" must be true or false");
            }
            object->SetActive(active->BoolValue());
        }
        if (std::optional<Json::Node> rect = pNode.Member("rect")) {
            if (!rect->IsObject()) {
                return MakeError("object " + path + ": \"rect\" must be an object of properties");
            }
            // The transform is queued like any other component, so its fields take the same
            // reading and error path.
            _pending.push_back({&object->Transform(), *rect, "object " + path + ", rect"});
        }
        if (std::optional<Json::Node> components = pNode.Member("components")) {
            if (!components->IsArray()) {
                return MakeError("object " + path + ": \"components\" must be an array");
            }
            for (size_t i = 0; i < components->Size(); ++i) {
                FIGURIO_TRY(AddComponent(*object, components->At(i), path, i));
            }
        }
        if (std::optional<Json::Node> children = pNode.Member("children")) {
            if (!children->IsArray()) {
                return MakeError("object " + path + ": \"children\" must be an array");
            }
            for (size_t i = 0; i < children->Size(); ++i) {
                std::unique_ptr<GameObject> unused;
                // The recursion is bounded by the parser's MAX_DEPTH, as each generation uses two
                // nesting levels: the "children" array and the object inside it. Errors pass up
                // unchanged because they already carry the full object path.
                FIGURIO_TRY(Build(children->At(i), object, path, unused));
            }
        }
        return object;
    }

private:
    Status AddComponent(GameObject& pObject, Json::Node pNode, const std::string& pPath, size_t pIndex) {
        // The index counts from 0, so "component 2" is the third entry of the array.
        const std::string where = "object " + pPath + ", component " + std::to_string(pIndex);
        if (!pNode.IsObject()) {
            return MakeError(where + ": a component must be a JSON object");
        }
        std::optional<Json::Node> type = pNode.Member("type");
        if (!type || type->GetType() != Json::Node::Type::String) {
            return MakeError(where + ": no \"type\" string");
        }
        const std::string typeName(type->StringValue());
        // Refused before the registry is asked, so the message can point to "rect" instead of
        // calling the type unknown or impossible to add.
        if (typeName == "RectTransform") {
            return MakeError(where + ": every object has its RectTransform; give its properties as \"rect\"");
        }
        if (!ComponentRegistry::IsRegistered(typeName)) {
            return MakeError(where + ": unknown component type \"" + typeName + "\"");
        }
        for (std::string_view member : pNode.MemberNames()) {
            if (member != "type" && member != "properties") {
                return MakeError(where + " (" + typeName + "): unknown member \"" + std::string(member) + "\"");
            }
        }
        Component* component = pObject.AddComponentByName(typeName);
        if (component == nullptr) {
            return MakeError(where + ": component type \"" + typeName + "\" cannot be added");
        }
        // Without "properties" nothing is queued, and the component is not visited in the second
        // pass and keeps the values it was created with.
        if (std::optional<Json::Node> properties = pNode.Member("properties")) {
            if (!properties->IsObject()) {
                return MakeError(where + " (" + typeName + "): \"properties\" must be an object");
            }
            _pending.push_back({component, *properties, where + " (" + typeName + ")"});
        }
        return {};
    }

    std::vector<PendingProperties>& _pending;
};

}  // namespace

Result<std::unique_ptr<GameObject>> Prefab::ReadTree(std::string_view pText, std::string_view pFileName,
                                                     ReferenceResolver& pResolver) {
    const std::string file(pFileName);
    // Must stay alive until the second pass is over, since the queued nodes point into it.
    Result<Json::Document> document = Json::Document::Parse(pText);
    if (document.IsError()) {
        return MakeError(file + ": " + document.GetError().message);
    }
    const Json::Node top = document->Root();
    // Other members beside "root" are ignored at this level, unlike inside objects and components.
    // Whether "root" is itself an object is checked by Build.
    std::optional<Json::Node> rootNode = top.IsObject() ? top.Member("root") : std::nullopt;
    if (!rootNode) {
        return MakeError(file + ": a prefab is a JSON object with a \"root\" object");
    }
    std::vector<PendingProperties> pending;
    std::unique_ptr<GameObject> root;
    TreeBuilder builder(pending);
    Result<GameObject*> built = builder.Build(*rootNode, nullptr, "", root);
    if (built.IsError()) {
        return MakeError(file + ": " + built.GetError().message);
    }
    for (PendingProperties& entry : pending) {
        // A new reader per entry, because the seen names and the stored error belong to one
        // component.
        PropertyReader reader(entry.properties, *root, pResolver);
        entry.component->VisitProperties(reader);
        Status status = reader.Finish();
        if (status.IsError()) {
            // The prefixes add up from the outside in, for example: file: object Stage/Body,
            // component 2 (Image): property "_target": no object "Arm" in the prefab. Returning
            // here drops the root, so the caller never receives a half-filled tree.
            return MakeError(file + ": " + entry.where + ": " + status.GetError().message);
        }
    }
    return root;
}

}  // namespace engine
