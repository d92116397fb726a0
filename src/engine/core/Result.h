#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// The failure side of a Result: a message meant for a log line or a user-facing error text.
struct Error {
    std::string message;
};

inline Error MakeError(std::string pMessage) { return Error{std::move(pMessage)}; }

// A value or an Error. File, JSON, image and network input returns this; UI operations do not.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T pValue) : _state(std::move(pValue)) {}
    Result(Error pError) : _state(std::move(pError)) {}

    bool IsOk() const { return _state.index() == 0; }
    bool IsError() const { return !IsOk(); }
    explicit operator bool() const { return IsOk(); }

    T& Value() & { return std::get<0>(_state); }
    const T& Value() const& { return std::get<0>(_state); }
    T&& Value() && { return std::get<0>(std::move(_state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const Error& GetError() const { return std::get<1>(_state); }
    Error TakeError() { return std::get<1>(std::move(_state)); }

private:
    std::variant<T, Error> _state;
};

// Result<void>: success carries nothing.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error pError) : _error(std::move(pError)), _failed(true) {}

    bool IsOk() const { return !_failed; }
    bool IsError() const { return _failed; }
    explicit operator bool() const { return IsOk(); }

    const Error& GetError() const { return _error; }
    Error TakeError() { return std::move(_error); }

private:
    Error _error;
    bool _failed = false;
};

using Status = Result<void>;

}  // namespace engine

// Early return of the error of an expression that yields a Result. Only for functions that
// themselves return a Result.
#define FIGURIO_TRY(expression)                              \
    do {                                                     \
        auto figurioTryResult_ = (expression);               \
        if (figurioTryResult_.IsError()) {                   \
            return figurioTryResult_.TakeError();            \
        }                                                    \
    } while (false)

// Evaluates a Result, returns its error, or binds its value to a new variable.
#define FIGURIO_TRY_ASSIGN(variable, expression)             \
    auto variable##Result_ = (expression);                   \
    if (variable##Result_.IsError()) {                       \
        return variable##Result_.TakeError();                \
    }                                                        \
    auto variable = std::move(variable##Result_).Value()
