/*
 * Writes JSON text piece by piece and reads it through a parsed tree, with nlohmann::json kept
 * behind the Node and Document types. Parsing first checks size, NUL bytes and nesting depth, then
 * builds the tree and turns library exceptions into error results. Nodes are light pointers into
 * that tree, so a Document must outlive the nodes and string views taken from it. The reader
 * converts nodes to C++ values with type and range checks, and its errors name the member by the
 * current path. The writer tracks commas itself, but callers must pair each begin with its end and
 * follow each key with one value.
 */
#include "engine/resources/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::Json {
namespace {

using json = nlohmann::json;

// Unchecked cast: the pointer must lead to a json value that is still alive.
const json& Value(const void* pValue) { return *static_cast<const json*>(pValue); }

// Length of the well-formed UTF-8 sequence at pText[i], or 0 when it is ill-formed.
size_t Utf8SequenceLength(std::string_view pText, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(pText[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    // Range allowed for the second byte. Some lead bytes narrow it: E0 and F0 to refuse overlong
    // forms, ED to refuse surrogates, F4 to stay at or below U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Not a valid lead: 80 to BF are continuation bytes, C0 and C1 could only start overlong
        // ASCII, and F5 upwards lies beyond Unicode.
        return 0;
    }
    // Checked before any later byte is read, so a sequence cut off at the end of the text is
    // ill-formed rather than read past.
    if (i + length > pText.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Depth of the deepest array or object, counted without parsing; strings are skipped so
// brackets inside them do not count. Stops early once the limit is passed.
int NestingDepth(std::string_view pText, int pLimit) {
    // For {"a":[1,"]"]} the depth goes 1, 2, 1, 0 and the result is 2; the bracket inside the
    // string is not counted.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < pText.size(); ++i) {
        const char c = pText[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > pLimit) {
                    return deepest;
                }
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

const char* TypeName(Node::Type pType) {
    switch (pType) {
        case Node::Type::Null: return "null";
        case Node::Type::Bool: return "a boolean";
        case Node::Type::Integer: return "an integer";
        case Node::Type::Float: return "a number";
        case Node::Type::String: return "a string";
        case Node::Type::Array: return "an array";
        case Node::Type::Object: return "an object";
    }
    return "a value";
}

}  // namespace

// ----- Writer -----

void Writer::BeforeValue() {
    // A value right after its key needs no comma, because the key already placed one if it was
    // needed.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    // One flag per open array or object, true until its first item. Writing {"a":1,"b":2}, the key
    // "a" clears the flag, 1 follows its key, and "b" finds the flag false and adds the comma. At
    // the top level the stack is empty and no comma is written.
    if (!_first.empty()) {
        if (_first.back()) {
            _first.back() = false;
        } else {
            _out += ',';
        }
    }
}

void Writer::BeginObject() {
    BeforeValue();
    _out += '{';
    _first.push_back(true);
}

void Writer::EndObject() {
    // Needs a matching BeginObject, as popping an empty stack is undefined. The enclosing level's
    // flag is on top again afterwards.
    _first.pop_back();
    _out += '}';
}

void Writer::BeginArray() {
    BeforeValue();
    _out += '[';
    _first.push_back(true);
}

void Writer::EndArray() {
    _first.pop_back();
    _out += ']';
}

void Writer::Key(std::string_view pName) {
    BeforeValue();
    AppendQuoted(pName);
    _out += ':';
    _afterKey = true;
}

void Writer::Null() {
    BeforeValue();
    _out += "null";
}

void Writer::Bool(bool pValue) {
    BeforeValue();
    _out += pValue ? "true" : "false";
}

void Writer::Int(int64_t pValue) {
    BeforeValue();
    // The longest value, the lowest int64_t, takes 20 characters, so the conversion cannot run out
    // of room.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, pValue);
    _out.append(buffer, end);
}

void Writer::UInt(uint64_t pValue) {
    BeforeValue();
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, pValue);
    _out.append(buffer, end);
}

void Writer::Float(float pValue) {
    BeforeValue();
    // JSON has no spelling for NaN or infinity; writing 0 keeps the output parseable.
    if (!std::isfinite(pValue)) {
        LogWarning("JSON: a float that is not finite was written as 0");
        _out += '0';
        return;
    }
    if (pValue == 0 && std::signbit(pValue)) {
        // "-0" would read back as the integer 0 and lose its sign.
        _out += "-0.0";
        return;
    }
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float:
    // 0.1f becomes 0.1. A whole value such as 3.0f becomes 3, which parses as an integer node;
    // ReadFloat accepts that too.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, pValue);
    _out.append(buffer, end);
}

void Writer::Double(double pValue) {
    BeforeValue();
    if (!std::isfinite(pValue)) {
        LogWarning("JSON: a number that is not finite was written as 0");
        _out += '0';
        return;
    }
    if (pValue == 0 && std::signbit(pValue)) {
        _out += "-0.0";
        return;
    }
    char buffer[40];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, pValue);
    _out.append(buffer, end);
}

void Writer::String(std::string_view pValue) {
    BeforeValue();
    AppendQuoted(pValue);
}

void Writer::AppendQuoted(std::string_view pValue) {
    static constexpr char HEX[] = "0123456789abcdef";
    _out += '"';
    size_t i = 0;
    while (i < pValue.size()) {
        // Copy the longest run that needs no escaping in one go.
        size_t run = i;
        while (run < pValue.size()) {
            const auto c = static_cast<unsigned char>(pValue[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
                break;
            }
            ++run;
        }
        _out.append(pValue.data() + i, run - i);
        i = run;
        if (i >= pValue.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(pValue[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(pValue, i);
            if (length == 0) {
                // Writes U+FFFD for the bad byte and moves on by one byte only, so valid text
                // after it survives: 41 FF 42 becomes A, U+FFFD, B. The output is therefore valid
                // UTF-8 whatever came in.
                _out += "\xEF\xBF\xBD";
                ++i;
            } else {
                _out.append(pValue.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': _out += "\\\""; break;
            case '\\': _out += "\\\\"; break;
            case '\b': _out += "\\b"; break;
            case '\f': _out += "\\f"; break;
            case '\n': _out += "\\n"; break;
            case '\r': _out += "\\r"; break;
            case '\t': _out += "\\t"; break;
            default:
                _out += "\\u00";
                _out += HEX[c >> 4];
                _out += HEX[c & 0xF];
                break;
        }
        ++i;
    }
    _out += '"';
}

// ----- Node -----

Node::Type Node::GetType() const {
    switch (Value(_value).type()) {
        case json::value_t::null: return Type::Null;
        case json::value_t::boolean: return Type::Bool;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return Type::Integer;
        case json::value_t::number_float: return Type::Float;
        case json::value_t::string: return Type::String;
        case json::value_t::array: return Type::Array;
        case json::value_t::object: return Type::Object;
        default: return Type::Null;
    }
}

bool Node::IsNumber() const { return Value(_value).is_number(); }

std::optional<Node> Node::Member(std::string_view pName) const {
    const json& value = Value(_value);
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto& members = value.get_ref<const json::object_t&>();
    // Searches by view without a temporary string. The library keeps one value per name, so of
    // duplicate members in the text the last one is found.
    auto found = members.find(pName);
    if (found == members.end()) {
        return std::nullopt;
    }
    return Node(&found->second);
}

std::vector<std::string_view> Node::MemberNames() const {
    std::vector<std::string_view> names;
    const json& value = Value(_value);
    if (value.is_object()) {
        for (const auto& [name, member] : value.get_ref<const json::object_t&>()) {
            // The views point at the keys inside the tree. They come in sorted order, not in the
            // order of the file, because the library's default object is a std::map.
            names.push_back(name);
        }
    }
    return names;
}

size_t Node::Size() const {
    const json& value = Value(_value);
    return value.is_array() || value.is_object() ? value.size() : 0;
}

// Needs an array and an index below Size(). An object reports a size as well, but its members are
// reached by name.
Node Node::At(size_t pIndex) const { return Node(&Value(_value)[pIndex]); }

// This getter and the two below throw the library's type error on a node of another kind, so the
// type has to be checked first, as Reader does.
bool Node::BoolValue() const { return Value(_value).get<bool>(); }

std::string_view Node::StringValue() const { return Value(_value).get_ref<const std::string&>(); }

// Integers convert too, but beyond 2^53 they may round to a nearby double.
double Node::NumberValue() const { return Value(_value).get<double>(); }

bool Node::ToInt64(int64_t& pOut) const {
    const json& value = Value(_value);
    switch (value.type()) {
        case json::value_t::number_integer:
            pOut = value.get<int64_t>();
            return true;
        case json::value_t::number_unsigned: {
            const auto u = value.get<uint64_t>();
            // The parser stores integers without a minus sign as unsigned, so ordinary positive
            // numbers come through here and only those above 2^63 - 1 are refused.
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return false;
            }
            pOut = static_cast<int64_t>(u);
            return true;
        }
        case json::value_t::number_float: {
            // "3.0" and "3e0" are whole numbers too.
            const double d = value.get<double>();
            // The bounds are -2^63 and 2^63. The lower one fits int64_t and is allowed; the upper
            // one is one too large and is excluded. Testing before the cast matters, because
            // converting an out-of-range double is undefined.
            if (!std::isfinite(d) || d != std::floor(d) || d < -9.2233720368547758e18 ||
                d >= 9.2233720368547758e18) {
                return false;
            }
            pOut = static_cast<int64_t>(d);
            return true;
        }
        default: return false;
    }
}

bool Node::ToUInt64(uint64_t& pOut) const {
    const json& value = Value(_value);
    switch (value.type()) {
        case json::value_t::number_integer: {
            const auto i = value.get<int64_t>();
            if (i < 0) {
                return false;
            }
            pOut = static_cast<uint64_t>(i);
            return true;
        }
        case json::value_t::number_unsigned:
            pOut = value.get<uint64_t>();
            return true;
        case json::value_t::number_float: {
            const double d = value.get<double>();
            // The upper bound is 2^64, one past the largest uint64_t. The integer
            // 18446744073709551616 does not fit the parser's integer types, arrives here as a
            // double equal to that bound, and is refused.
            if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d >= 1.8446744073709552e19) {
                return false;
            }
            pOut = static_cast<uint64_t>(d);
            return true;
        }
        default: return false;
    }
}

// ----- Document -----

struct Document::Impl {
    // Lives on the heap behind the Document's pointer, so moving the Document leaves this address,
    // and the nodes pointing into it, unchanged.
    json root;
};

Document::Document(std::unique_ptr<Impl> pImpl) : _impl(std::move(pImpl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to destroy
// it.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Node Document::Root() const { return Node(&_impl->root); }

Result<Document> Document::Parse(std::string_view pText) {
    if (pText.size() > MAX_TEXT_BYTES) {
        return MakeError("JSON text of " + std::to_string(pText.size()) +
                         " bytes is larger than the limit of " + std::to_string(MAX_TEXT_BYTES));
    }
    // Drops a UTF-8 byte order mark.
    if (pText.starts_with("\xEF\xBB\xBF")) {
        pText.remove_prefix(3);
    }
    // The library stops at a NUL byte as if the text ended there; JSON never holds one.
    if (pText.find('\0') != std::string_view::npos) {
        return MakeError("JSON parse error: the text holds a NUL byte");
    }
    // Done on the raw text, so input nested too deeply is refused before a tree is built.
    if (NestingDepth(pText, MAX_DEPTH) > MAX_DEPTH) {
        return MakeError("JSON nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    auto impl = std::make_unique<Impl>();
    try {
        impl->root = json::parse(pText.begin(), pText.end());
    } catch (const json::exception& exception) {
        // The library's message starts with its own tag in brackets; the rest names the spot.
        std::string_view message = exception.what();
        if (message.starts_with('[')) {
            const size_t close = message.find("] ");
            if (close != std::string_view::npos) {
                message.remove_prefix(close + 2);
            }
        }
        return MakeError("JSON " + std::string(message));
    }
    return Document(std::move(impl));
}

// ----- Reader -----

std::string Reader::Path() const {
    if (_path.empty()) {
        return "the root";
    }
    std::string path;
    // Segments run from the outermost inwards: the member colours, index 2 and the member name
    // give colours[2].name. The dot goes only before names, and not before the first.
    for (const Segment& segment : _path) {
        if (segment.isIndex) {
            path += '[';
            path += std::to_string(segment.index);
            path += ']';
        } else {
            if (!path.empty()) {
                path += '.';
            }
            path += segment.name;
        }
    }
    return path;
}

Error Reader::Fail(std::string_view pProblem) const {
    if (_path.empty()) {
        return MakeError(std::string(pProblem));
    }
    return MakeError("member " + Path() + ": " + std::string(pProblem));
}

Error Reader::WrongType(Node pNode, std::string_view pExpected) const {
    return Fail("expected " + std::string(pExpected) + ", found " + TypeName(pNode.GetType()));
}

Status Reader::ReadBool(Node pNode, bool& pOut) const {
    if (pNode.GetType() != Node::Type::Bool) {
        return WrongType(pNode, "a boolean");
    }
    pOut = pNode.BoolValue();
    return {};
}

Status Reader::ReadInt64(Node pNode, int64_t& pOut, int64_t pMin, int64_t pMax) const {
    if (!pNode.IsNumber()) {
        return WrongType(pNode, "an integer");
    }
    // Read into a local, so the caller's variable keeps its value when a check fails. Whole
    // numbers written as 3.0 are accepted as integers.
    int64_t value = 0;
    if (!pNode.ToInt64(value)) {
        return Fail("expected an integer, found a number that is not whole or out of range");
    }
    if (value < pMin || value > pMax) {
        return Fail("integer " + std::to_string(value) + " is out of range");
    }
    pOut = value;
    return {};
}

Status Reader::ReadUInt64(Node pNode, uint64_t& pOut, uint64_t pMax) const {
    if (!pNode.IsNumber()) {
        return WrongType(pNode, "an integer");
    }
    uint64_t value = 0;
    if (!pNode.ToUInt64(value)) {
        return Fail("expected an unsigned integer, found a negative, fractional or too large number");
    }
    if (value > pMax) {
        return Fail("integer " + std::to_string(value) + " is out of range");
    }
    pOut = value;
    return {};
}

Status Reader::ReadDouble(Node pNode, double& pOut) const {
    if (!pNode.IsNumber()) {
        return WrongType(pNode, "a number");
    }
    const double value = pNode.NumberValue();
    if (!std::isfinite(value)) {
        return Fail("number is out of range");
    }
    pOut = value;
    return {};
}

Status Reader::ReadFloat(Node pNode, float& pOut) const {
    double value = 0;
    FIGURIO_TRY(ReadDouble(pNode, value));
    // Anything below the largest float plus half its spacing still rounds to a finite float.
    constexpr double FLOAT_LIMIT = 3.4028235677973366e+38;
    // The limit lies halfway between the largest float and the next step, and would itself round
    // to infinity, hence >= rather than >. Values too small for a float are not refused; they
    // round towards zero.
    if (std::fabs(value) >= FLOAT_LIMIT) {
        return Fail("number is out of range for a float");
    }
    pOut = static_cast<float>(value);
    return {};
}

Status Reader::ReadString(Node pNode, std::string& pOut) const {
    if (pNode.GetType() != Node::Type::String) {
        return WrongType(pNode, "a string");
    }
    pOut.assign(pNode.StringValue());
    return {};
}

}  // namespace engine::Json
