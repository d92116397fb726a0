#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

// GLib's own types, declared as GLib declares them, so that users of the bus that build no
// messages need not include GLib.
typedef struct _GVariant GVariant;

namespace engine {

// One owned reference to a D-Bus value (a GVariant). A floating value handed in is sunk, so
// `BusValue(g_variant_new(...))` owns what it was given.
class BusValue {
public:
    BusValue() = default;
    explicit BusValue(GVariant* pValue);
    BusValue(const BusValue& pOther);
    BusValue& operator=(const BusValue& pOther);
    BusValue(BusValue&& pOther) noexcept;
    BusValue& operator=(BusValue&& pOther) noexcept;
    ~BusValue();

    GVariant* Get() const { return _value; }
    bool IsEmpty() const { return _value == nullptr; }

private:
    GVariant* _value = nullptr;
};

// A connection to a D-Bus session bus: method calls and signal subscriptions. Replies and
// signals are delivered only from Dispatch, which the main loop calls once a frame (see
// AttachToFrameLoop), so every callback runs on the main thread between frames and never
// inside the call that asked for it. The bus owns a GLib main context of its own and never
// touches the process's default one.
class SessionBus {
public:
    using ReplyCallback = std::function<void(Result<BusValue> pReply)>;
    using SignalCallback = std::function<void(const BusValue& pBody)>;
    using SubscriptionId = uint32_t;

    // The bus at pAddress, or the user's session bus (DBUS_SESSION_BUS_ADDRESS) when empty;
    // an error when there is none or it does not answer.
    static Result<std::unique_ptr<SessionBus>> Connect(const std::string& pAddress = {});
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The connection's unique name (":1.42").
    std::string UniqueName() const;
    // Whether a service of that well-known name is running now.
    bool HasOwner(std::string_view pName, int pTimeoutMs = 1000);

    // Calls a method and waits at most pTimeoutMs for the reply (for short property reads).
    // pArguments is a tuple or empty.
    Result<BusValue> Call(std::string_view pService, std::string_view pPath, std::string_view pInterface,
                          std::string_view pMethod, BusValue pArguments, int pTimeoutMs);
    // Calls a method without waiting; the reply (or the error) arrives through Dispatch.
    void CallLater(std::string_view pService, std::string_view pPath, std::string_view pInterface,
                   std::string_view pMethod, BusValue pArguments, int pTimeoutMs, ReplyCallback pReply);

    // Signals from pSender on pPath of pInterface named pMember; an empty text matches any.
    SubscriptionId Subscribe(std::string_view pSender, std::string_view pPath, std::string_view pInterface,
                             std::string_view pMember, SignalCallback pCallback);
    void Unsubscribe(SubscriptionId pId);

    // Runs the replies and signals that have arrived; returns how many sources ran.
    size_t Dispatch();
    // Dispatches until pDone says so or pTimeoutMs pass, waiting for the bus in between.
    bool DispatchUntil(const std::function<bool()>& pDone, int pTimeoutMs);

private:
    struct State;
    explicit SessionBus(std::unique_ptr<State> pState);
    std::unique_ptr<State> _state;
};

}  // namespace engine
