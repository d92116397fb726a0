/*
 * Connects to the D-Bus session bus through GLib and lets the owner decide when callbacks run. The
 * bus has a main context of its own: calls and subscriptions are made with it as the thread's
 * default, so late replies and signals queue there until Dispatch or DispatchUntil runs them on
 * the calling thread. Call blocks for its answer instead. State owns the connection, the context
 * and the flag that tells late replies whether the bus is still open.
 */
#include "engine/platform/SessionBus.h"

#include <chrono>
#include <set>
#include <utility>

#include <gio/gio.h>

namespace engine {

// A newly built GVariant is floating, that is, owned by nobody yet; sinking it makes this object
// its owner. Null gives an empty value.
BusValue::BusValue(GVariant* pValue) : _value(pValue ? g_variant_ref_sink(pValue) : nullptr) {}

BusValue::BusValue(const BusValue& pOther) : _value(pOther._value ? g_variant_ref(pOther._value) : nullptr) {}

BusValue& BusValue::operator=(const BusValue& pOther) {
    if (this != &pOther) {
        // The temporary takes its own reference and, after the swap, releases the old value as it
        // goes out of scope.
        BusValue copy(pOther);
        std::swap(_value, copy._value);
    }
    return *this;
}

BusValue::BusValue(BusValue&& pOther) noexcept : _value(std::exchange(pOther._value, nullptr)) {}

BusValue& BusValue::operator=(BusValue&& pOther) noexcept {
    // The old value moves into pOther and is released when that object is destroyed or assigned
    // again.
    std::swap(_value, pOther._value);
    return *this;
}

BusValue::~BusValue() {
    if (_value) {
        g_variant_unref(_value);
    }
}

struct SessionBus::State {
    GMainContext* context = nullptr;
    GDBusConnection* connection = nullptr;
    std::set<SubscriptionId> signals;
    // Replies still on their way when the bus closes are dropped, not delivered: their
    // callbacks may name objects that are gone by then.
    std::shared_ptr<bool> open = std::make_shared<bool>(true);

    // The order matters: the flag goes down before anything can run a reply, unsubscribing needs
    // the connection, and the context goes last because the drain loop still uses it. After a
    // failed Connect the connection is null and there are no signals, so those steps do nothing.
    ~State() {
        *open = false;
        for (SubscriptionId id : signals) {
            g_dbus_connection_signal_unsubscribe(connection, id);
        }
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        // Pending replies hold their callbacks until the context runs them once more.
        while (context && g_main_context_iteration(context, FALSE)) {
        }
        if (context) {
            g_main_context_unref(context);
        }
    }
};

namespace {

std::string Text(std::string_view pText) { return std::string(pText); }

// GLib takes null as "not given", which in Subscribe means any value matches. The pointer belongs
// to pText, so the string has to live until the GLib call returns.
const char* OrNull(const std::string& pText) { return pText.empty() ? nullptr : pText.c_str(); }

// Takes over pError: its message is copied and the error freed, so callers must not touch it
// afterwards.
Error TakeGError(GError* pError, std::string_view pWhat) {
    std::string message = std::string(pWhat) + ": " + (pError ? pError->message : "unknown error");
    if (pError) {
        g_error_free(pError);
    }
    return MakeError(std::move(message));
}

// GLib attaches sources to the thread's default context at the moment they are made; the bus
// makes its own sources inside its context.
class ContextScope {
public:
    // Pushes and pops have to pair up in reverse order on one thread, which tying them to a scope
    // ensures.
    explicit ContextScope(GMainContext* pContext) : _context(pContext) { g_main_context_push_thread_default(_context); }
    ~ContextScope() { g_main_context_pop_thread_default(_context); }

private:
    GMainContext* _context;
};

// Travels through GLib as the user data of one CallLater. The weak pointer lets OnReply look at
// the flag without keeping it alive.
struct PendingReply {
    SessionBus::ReplyCallback callback;
    std::weak_ptr<bool> open;
};

void OnReply(GObject* pSource, GAsyncResult* pResult, gpointer pUser) {
    // Owning the request from the first line frees it on each return below, with or without a
    // callback.
    std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(pUser));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(pSource), pResult, &error);
    const std::shared_ptr<bool> open = pending->open.lock();
    // While State's destructor drains the context the flag still exists but is false, so both
    // tests are needed.
    if (!open || !*open) {
        if (reply) {
            g_variant_unref(reply);
        }
        if (error) {
            g_error_free(error);
        }
        return;
    }
    if (!reply) {
        pending->callback(TakeGError(error, "bus call failed"));
        return;
    }
    pending->callback(BusValue(reply));
}

void FreeSignalCallback(gpointer pUser) { delete static_cast<SessionBus::SignalCallback*>(pUser); }

void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* pBody, gpointer pUser) {
    (*static_cast<SessionBus::SignalCallback*>(pUser))(BusValue(g_variant_ref(pBody)));
}

}  // namespace

Result<std::unique_ptr<SessionBus>> SessionBus::Connect(const std::string& pAddress) {
    auto state = std::make_unique<State>();
    state->context = g_main_context_new();
    // Declared after state, so on an early return the context is popped before state releases it.
    ContextScope scope(state->context);
    GError* error = nullptr;
    // An empty address asks GLib for the user's session bus. Either way the string is a heap copy,
    // released by g_free below.
    gchar* address = pAddress.empty() ? g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error)
                                      : g_strdup(pAddress.c_str());
    if (!address) {
        return TakeGError(error, "no session bus");
    }
    // Opens a connection of its own instead of GLib's shared one, so State may close it without
    // cutting off other users in the process.
    state->connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (!state->connection) {
        return TakeGError(error, "cannot reach the session bus");
    }
    // A bus that goes away must not end the app.
    g_dbus_connection_set_exit_on_close(state->connection, FALSE);
    return std::unique_ptr<SessionBus>(new SessionBus(std::move(state)));
}

SessionBus::SessionBus(std::unique_ptr<State> pState) : _state(std::move(pState)) {}

SessionBus::~SessionBus() = default;

std::string SessionBus::UniqueName() const {
    const gchar* name = g_dbus_connection_get_unique_name(_state->connection);
    return name ? name : "";
}

bool SessionBus::HasOwner(std::string_view pName, int pTimeoutMs) {
    // Asks the bus itself. A call that fails or times out gives false, the same as a name without
    // an owner.
    Result<BusValue> reply = Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", BusValue(g_variant_new("(s)", Text(pName).c_str())), pTimeoutMs);
    if (reply.IsError()) {
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply->Get(), "(b)", &owned);
    return owned;
}

Result<BusValue> SessionBus::Call(std::string_view pService, std::string_view pPath, std::string_view pInterface,
                                  std::string_view pMethod, BusValue pArguments, int pTimeoutMs) {
    ContextScope scope(_state->context);
    GError* error = nullptr;
    // Blocks the calling thread for up to pTimeoutMs. Without auto start, a service that is not
    // running gives an error instead of being launched.
    GVariant* reply = g_dbus_connection_call_sync(
        _state->connection, OrNull(Text(pService)), Text(pPath).c_str(), Text(pInterface).c_str(),
        Text(pMethod).c_str(), pArguments.Get(), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, pTimeoutMs, nullptr, &error);
    if (!reply) {
        return TakeGError(error, Text(pInterface) + "." + Text(pMethod));
    }
    return BusValue(reply);
}

void SessionBus::CallLater(std::string_view pService, std::string_view pPath, std::string_view pInterface,
                           std::string_view pMethod, BusValue pArguments, int pTimeoutMs, ReplyCallback pReply) {
    ContextScope scope(_state->context);
    // Returns at once; the answer, or the error after a timeout, reaches OnReply during a later
    // dispatch, and OnReply deletes the PendingReply made here.
    g_dbus_connection_call(_state->connection, OrNull(Text(pService)), Text(pPath).c_str(), Text(pInterface).c_str(),
                           Text(pMethod).c_str(), pArguments.Get(), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                           pTimeoutMs, nullptr, OnReply, new PendingReply{std::move(pReply), _state->open});
}

SessionBus::SubscriptionId SessionBus::Subscribe(std::string_view pSender, std::string_view pPath,
                                                 std::string_view pInterface, std::string_view pMember,
                                                 SignalCallback pCallback) {
    ContextScope scope(_state->context);
    const std::string sender = Text(pSender);
    const std::string path = Text(pPath);
    const std::string interface = Text(pInterface);
    const std::string member = Text(pMember);
    // GLib wants interface and member before path, unlike this method's own parameter order. It
    // also takes over the heap copy of the callback and releases it through FreeSignalCallback.
    const SubscriptionId id = g_dbus_connection_signal_subscribe(
        _state->connection, OrNull(sender), OrNull(interface), OrNull(member), OrNull(path), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, new SignalCallback(std::move(pCallback)), FreeSignalCallback);
    _state->signals.insert(id);
    return id;
}

// An id that is unknown or already removed is ignored. Erasing it also keeps State's destructor
// from unsubscribing it a second time.
void SessionBus::Unsubscribe(SubscriptionId pId) {
    // GLib frees the callback once no emission already queued can reach it.
    if (_state->signals.erase(pId) != 0) {
        g_dbus_connection_signal_unsubscribe(_state->connection, pId);
    }
}

size_t SessionBus::Dispatch() {
    size_t ran = 0;
    // Never waits: it goes on until nothing is ready. The count is of loop rounds, and one round
    // may run several callbacks.
    while (g_main_context_iteration(_state->context, FALSE)) {
        ++ran;
    }
    return ran;
}

bool SessionBus::DispatchUntil(const std::function<bool()>& pDone, int pTimeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(pTimeoutMs);
    // The condition is tested before the clock, so one that already holds gives true even with a
    // timeout of 0.
    while (!pDone()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        // Waits in short slices so the deadline holds even when nothing arrives.
        GSource* tick = g_timeout_source_new(10);
        g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(tick, _state->context);
        // Blocks until a message or the 10 ms tick arrives. With a timeout of 25 and a silent bus
        // it wakes after about 10, 20 and 30 ms and then returns false.
        g_main_context_iteration(_state->context, TRUE);
        // Needed when a message ended the wait first, as the unfired tick would otherwise stay
        // attached to the context.
        g_source_destroy(tick);
        g_source_unref(tick);
        Dispatch();
    }
    return true;
}

}  // namespace engine
