#pragma once

// Reflection-based JSON for serialisable classes.
//
// A serialisable class lists its fields once, in declaration order:
//
//     template <class V> void VisitFields(V& v) {
//         v("_name", _name);
//         v("_moles", _moles);
//     }
//
// Serialize writes one compact object (no spaces, UTF-8 without byte-order mark) with the
// members in that order. Deserialize fills members by name, leaves missing ones at the value
// the default constructor gave them and ignores unknown ones.
//
// Number form: a float is written with the fewest digits that read back to the same
// single-precision value, so 0.1f writes "0.1" and a whole value writes without a fraction
// ("1", "-3", "1e+20"). Non-finite floats have no JSON form; they are written as 0 with a
// warning. Any JSON number form reads into a float field; a number that is not whole, or out
// of range, is refused for an integer field.
//
// Strings: the reader refuses text that is not valid UTF-8 (naming the offending spot);
// the writer replaces each ill-formed byte of a string with U+FFFD, so whatever it writes
// reads back.
//
// Types a field may have: bool, integers, enums (written as their integer value), float,
// double, std::string, std::vector of any of these, nested classes with VisitFields,
// engine::Vector2 / Vector3 / Color / Color32, and any class with the two hooks
//     void WriteJson(Json::Writer&) const;
//     Status ReadJson(Json::Reader&, Json::Node);
// (the resource references use those).
//
// The parser is nlohmann/json, kept out of this header so that users of the serialiser do not
// see the library.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class ReferenceResolver;

namespace Json {

// Text larger than this is refused before parsing.
inline constexpr size_t MAX_TEXT_BYTES = 16u * 1024u * 1024u;
// Arrays and objects nested deeper than this are refused before parsing.
inline constexpr int MAX_DEPTH = 64;

// A compact JSON writer. Callers emit a well-formed sequence (keys only inside objects).
class Writer {
public:
    Writer() { _first.reserve(16); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view pName);

    void Null();
    void Bool(bool pValue);
    void Int(int64_t pValue);
    void UInt(uint64_t pValue);
    void Float(float pValue);
    void Double(double pValue);
    void String(std::string_view pValue);

    const std::string& Text() const { return _out; }
    std::string Take() { return std::move(_out); }

private:
    void BeforeValue();
    void AppendQuoted(std::string_view pValue);

    std::string _out;
    std::vector<bool> _first;  // one per open container: no member written yet
    bool _afterKey = false;
};

// A view of one value of a parsed document; valid while the Document lives.
class Node {
public:
    enum class Type { Null, Bool, Integer, Float, String, Array, Object };

    Type GetType() const;
    bool IsObject() const { return GetType() == Type::Object; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsNumber() const;

    // Object members; none when this is not an object or the member is missing.
    std::optional<Node> Member(std::string_view pName) const;
    // The member names of an object, in name order; empty for anything else.
    std::vector<std::string_view> MemberNames() const;
    // Array elements; Size is 0 for anything but an array or object.
    size_t Size() const;
    Node At(size_t pIndex) const;

    // Readers for values whose type was checked.
    bool BoolValue() const;
    std::string_view StringValue() const;
    double NumberValue() const;
    // Integer view: true when the value is a whole number that fits.
    bool ToInt64(int64_t& pOut) const;
    bool ToUInt64(uint64_t& pOut) const;

private:
    friend class Document;
    explicit Node(const void* pValue) : _value(pValue) {}
    const void* _value;
};

// A parsed JSON text (any value at the root).
class Document {
public:
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    // Refuses text over MAX_TEXT_BYTES or nested past MAX_DEPTH; skips a leading UTF-8
    // byte-order mark and surrounding whitespace.
    static Result<Document> Parse(std::string_view pText);
    Node Root() const;

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> pImpl);
    std::unique_ptr<Impl> _impl;
};

// Reading state: the member path for error messages and the resolver of resource references.
class Reader {
public:
    explicit Reader(ReferenceResolver* pResolver = nullptr) : _resolver(pResolver) {}

    ReferenceResolver* Resolver() const { return _resolver; }

    void PushMember(std::string_view pName) { _path.push_back({pName, 0, false}); }
    void PushIndex(size_t pIndex) { _path.push_back({{}, pIndex, true}); }
    void Pop() { _path.pop_back(); }
    // "_moles[2]._type", or "the root".
    std::string Path() const;
    // An error naming the current member path and the problem.
    Error Fail(std::string_view pProblem) const;
    Error WrongType(Node pNode, std::string_view pExpected) const;

    Status ReadBool(Node pNode, bool& pOut) const;
    Status ReadInt64(Node pNode, int64_t& pOut, int64_t pMin, int64_t pMax) const;
    Status ReadUInt64(Node pNode, uint64_t& pOut, uint64_t pMax) const;
    Status ReadDouble(Node pNode, double& pOut) const;
    Status ReadFloat(Node pNode, float& pOut) const;
    Status ReadString(Node pNode, std::string& pOut) const;

private:
    struct Segment {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    std::vector<Segment> _path;
    ReferenceResolver* _resolver;
};

// ----- Type dispatch -----

template <class T>
concept Visitable = requires(T& t, int& v) { t.VisitFields(v); };

template <class T>
concept HasJsonHooks = requires(const T& c, T& m, Writer& w, Reader& r, Node n) {
    c.WriteJson(w);
    { m.ReadJson(r, n) } -> std::same_as<Status>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void WriteValue(Writer& pWriter, const T& pValue);
template <class T>
Status ReadValue(Reader& pReader, Node pNode, T& pValue);

namespace detail {

struct WriteVisitor {
    Writer& writer;
    template <class F>
    void operator()(std::string_view pName, const F& pField) {
        writer.Key(pName);
        WriteValue(writer, pField);
    }
};

struct ReadVisitor {
    Reader& reader;
    Node object;
    Status status;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        if (status.IsError()) {
            return;
        }
        std::optional<Node> member = object.Member(pName);
        if (!member) {
            return;
        }
        reader.PushMember(pName);
        status = ReadValue(reader, *member, pField);
        reader.Pop();
    }
};

template <class T>
Status ReadInteger(Reader& pReader, Node pNode, T& pValue) {
    if constexpr (std::is_signed_v<T>) {
        int64_t value = 0;
        FIGURIO_TRY(pReader.ReadInt64(pNode, value, std::numeric_limits<T>::min(),
                                      std::numeric_limits<T>::max()));
        pValue = static_cast<T>(value);
    } else {
        uint64_t value = 0;
        FIGURIO_TRY(pReader.ReadUInt64(pNode, value, std::numeric_limits<T>::max()));
        pValue = static_cast<T>(value);
    }
    return {};
}

template <class T>
Status ReadFloatMember(Reader& pReader, Node pObject, std::string_view pName, T& pOut) {
    std::optional<Node> member = pObject.Member(pName);
    if (!member) {
        return {};
    }
    pReader.PushMember(pName);
    Status status = ReadValue(pReader, *member, pOut);
    pReader.Pop();
    return status;
}

}  // namespace detail

template <class T>
void WriteValue(Writer& pWriter, const T& pValue) {
    if constexpr (HasJsonHooks<T>) {
        pValue.WriteJson(pWriter);
    } else if constexpr (std::is_same_v<T, bool>) {
        pWriter.Bool(pValue);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(pWriter, static_cast<std::underlying_type_t<T>>(pValue));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        pWriter.Int(pValue);
    } else if constexpr (std::is_integral_v<T>) {
        pWriter.UInt(pValue);
    } else if constexpr (std::is_same_v<T, float>) {
        pWriter.Float(pValue);
    } else if constexpr (std::is_same_v<T, double>) {
        pWriter.Double(pValue);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        pWriter.String(pValue);
    } else if constexpr (IsVector<T>::value) {
        pWriter.BeginArray();
        for (const auto& element : pValue) {
            WriteValue(pWriter, element);
        }
        pWriter.EndArray();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        pWriter.BeginObject();
        pWriter.Key("x"); pWriter.Float(pValue.x);
        pWriter.Key("y"); pWriter.Float(pValue.y);
        pWriter.EndObject();
    } else if constexpr (std::is_same_v<T, Vector3>) {
        pWriter.BeginObject();
        pWriter.Key("x"); pWriter.Float(pValue.x);
        pWriter.Key("y"); pWriter.Float(pValue.y);
        pWriter.Key("z"); pWriter.Float(pValue.z);
        pWriter.EndObject();
    } else if constexpr (std::is_same_v<T, Color>) {
        pWriter.BeginObject();
        pWriter.Key("r"); pWriter.Float(pValue.r);
        pWriter.Key("g"); pWriter.Float(pValue.g);
        pWriter.Key("b"); pWriter.Float(pValue.b);
        pWriter.Key("a"); pWriter.Float(pValue.a);
        pWriter.EndObject();
    } else if constexpr (std::is_same_v<T, Color32>) {
        pWriter.BeginObject();
        pWriter.Key("r"); pWriter.UInt(pValue.r);
        pWriter.Key("g"); pWriter.UInt(pValue.g);
        pWriter.Key("b"); pWriter.UInt(pValue.b);
        pWriter.Key("a"); pWriter.UInt(pValue.a);
        pWriter.EndObject();
    } else {
        static_assert(Visitable<T>, "type has no JSON form: give it VisitFields");
        pWriter.BeginObject();
        detail::WriteVisitor visitor{pWriter};
        // Visiting only reads the fields here; VisitFields is written once for both directions.
        const_cast<T&>(pValue).VisitFields(visitor);
        pWriter.EndObject();
    }
}

template <class T>
Status ReadValue(Reader& pReader, Node pNode, T& pValue) {
    if constexpr (HasJsonHooks<T>) {
        return pValue.ReadJson(pReader, pNode);
    } else if constexpr (std::is_same_v<T, bool>) {
        return pReader.ReadBool(pNode, pValue);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        FIGURIO_TRY(detail::ReadInteger(pReader, pNode, raw));
        pValue = static_cast<T>(raw);
        return {};
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(pReader, pNode, pValue);
    } else if constexpr (std::is_same_v<T, float>) {
        return pReader.ReadFloat(pNode, pValue);
    } else if constexpr (std::is_same_v<T, double>) {
        return pReader.ReadDouble(pNode, pValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return pReader.ReadString(pNode, pValue);
    } else if constexpr (IsVector<T>::value) {
        if (!pNode.IsArray()) {
            return pReader.WrongType(pNode, "an array");
        }
        T elements;
        const size_t count = pNode.Size();
        elements.resize(count);
        for (size_t i = 0; i < count; ++i) {
            pReader.PushIndex(i);
            Status status = ReadValue(pReader, pNode.At(i), elements[i]);
            pReader.Pop();
            FIGURIO_TRY(std::move(status));
        }
        pValue = std::move(elements);
        return {};
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        if (!pNode.IsObject()) {
            return pReader.WrongType(pNode, "an object");
        }
        T value = pValue;
        if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
            FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "x", value.x));
            FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "y", value.y));
            if constexpr (std::is_same_v<T, Vector3>) {
                FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "z", value.z));
            }
        } else {
            FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "r", value.r));
            FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "g", value.g));
            FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "b", value.b));
            FIGURIO_TRY(detail::ReadFloatMember(pReader, pNode, "a", value.a));
        }
        pValue = value;
        return {};
    } else {
        static_assert(Visitable<T>, "type has no JSON form: give it VisitFields");
        if (!pNode.IsObject()) {
            return pReader.WrongType(pNode, "an object");
        }
        detail::ReadVisitor visitor{pReader, pNode, {}};
        pValue.VisitFields(visitor);
        return visitor.status;
    }
}

// ----- Whole texts -----

template <class T>
std::string Serialize(const T& pObject) {
    Writer writer;
    WriteValue(writer, pObject);
    return writer.Take();
}

namespace detail {

template <class T>
Status ReadText(std::string_view pText, T& pObject, ReferenceResolver* pResolver) {
    FIGURIO_TRY_ASSIGN(document, Document::Parse(pText));
    Node root = document.Root();
    Reader reader(pResolver);
    if constexpr (Visitable<T>) {
        if (!root.IsObject()) {
            return reader.Fail("the text is not a JSON object");
        }
    }
    return ReadValue(reader, root, pObject);
}

}  // namespace detail

// Reads the text into pObject. On failure pObject is left as it was when T can be copied
// (the text is read into a copy first); otherwise it may hold a part of the text.
template <class T>
Status DeserializeInto(std::string_view pText, T& pObject, ReferenceResolver* pResolver = nullptr) {
    if constexpr (std::is_copy_assignable_v<T>) {
        T copy = pObject;
        FIGURIO_TRY(detail::ReadText(pText, copy, pResolver));
        pObject = std::move(copy);
        return {};
    } else {
        return detail::ReadText(pText, pObject, pResolver);
    }
}

// A fresh object made by the default constructor, then filled from the text.
template <class T>
Result<T> Deserialize(std::string_view pText, ReferenceResolver* pResolver = nullptr) {
    T object{};
    FIGURIO_TRY(detail::ReadText(pText, object, pResolver));
    return object;
}

}  // namespace Json
}  // namespace engine
