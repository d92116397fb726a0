/*
 * Serves the portal's Settings interface from a thread of its own, with a private GLib main
 * context and loop. The constructor starts that thread and blocks until it has connected,
 * registered the object and asked for the bus name; IsReady() then tells whether the name was won.
 * From there on Answer() handles method calls on the loop's thread while Change() runs on the
 * caller's, and the table of values they share is guarded by a mutex. The destructor stops the
 * loop and joins the thread before it releases the GLib objects.
 */
#pragma once

// A stand-in for the desktop's settings portal on a private session bus (see
// PrivateSessionBus): the machine the tests run on has no desktop session, and the portal is
// the one part of it the appearance settings talk to. It answers ReadOne (or only the old
// Read) from a table and emits SettingChanged when a value is changed.

#include <gio/gio.h>

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine::testing {

class FakeSettingsPortal {
public:
    // Values by namespace and key, as GVariant text ("uint32 1", "false").
    using Values = std::map<std::pair<std::string, std::string>, std::string>;

    FakeSettingsPortal(const std::string& pBusAddress, Values pValues, bool pOnlyOldRead = false)
        : _values(std::move(pValues)), _onlyOldRead(pOnlyOldRead) {
        _context = g_main_context_new();
        _loop = g_main_loop_new(_context, FALSE);
        std::promise<void> started;
        std::future<void> ready = started.get_future();
        _thread = std::thread([this, pBusAddress, &started] {
            // GDBus delivers calls to the context that was the thread's default when the object
            // was registered. This push must therefore come before Register(), or the calls would
            // go to the global context, which this class does not run.
            g_main_context_push_thread_default(_context);
            // An address gives a bare connection. The message bus flag makes GDBus introduce
            // itself to the bus and get a unique name, without which RequestName could not work.
            // On failure the pointer is null and _owned stays false.
            _connection = g_dbus_connection_new_for_address_sync(
                pBusAddress.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
            if (_connection) {
                Register();
            }
            // Signalled even when the connection failed, since the constructor would otherwise
            // wait forever. Calls that arrive before the loop runs stay queued in the context.
            started.set_value();
            g_main_loop_run(_loop);
            g_main_context_pop_thread_default(_context);
        });
        // Until the name is owned, a reader would find no portal.
        ready.wait();
    }
    ~FakeSettingsPortal() {
        g_main_loop_quit(_loop);
        // Answer() runs on this thread and uses the connection and the table, so the thread must
        // end before anything is released.
        _thread.join();
        if (_connection) {
            // Closing the connection makes the bus drop the name, so another portal can then claim
            // it on the same bus.
            g_dbus_connection_close_sync(_connection, nullptr, nullptr);
            g_object_unref(_connection);
        }
        if (_info) {
            g_dbus_node_info_unref(_info);
        }
        g_main_loop_unref(_loop);
        g_main_context_unref(_context);
    }
    // The thread and the registered object both hold this object's address, so it can be neither
    // copied nor moved.
    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

    // Needs no lock: _owned is written on the loop's thread before the promise is set, and the
    // constructor waits for that promise.
    bool IsReady() const { return _owned; }

    // Changes a value and tells the bus, as the portal does when the user changes a setting.
    void Change(const std::string& pNamespace, const std::string& pKey, const std::string& pValue) {
        {
            // The table is updated before the signal goes out, so a client that reads the setting
            // again on hearing the signal gets the new value.
            std::lock_guard lock(_mutex);
            _values[{pNamespace, pKey}] = pValue;
        }
        GVariant* value = g_variant_parse(nullptr, pValue.c_str(), nullptr, nullptr, nullptr);
        // The null destination makes this a broadcast to all subscribers. It needs a live
        // connection, so check IsReady() before calling Change().
        g_dbus_connection_emit_signal(_connection, nullptr, "/org/freedesktop/portal/desktop",
                                      "org.freedesktop.portal.Settings", "SettingChanged",
                                      g_variant_new("(ssv)", pNamespace.c_str(), pKey.c_str(), value), nullptr);
        // Waits until the signal has been written to the bus. The receiver may still get it later,
        // so tests have to poll.
        g_dbus_connection_flush_sync(_connection, nullptr, nullptr);
    }

private:
    // The object is registered before the name is requested, so a client that sees the name always
    // finds the object behind it.
    void Register() {
        static const char* const XML =
            "<node><interface name='org.freedesktop.portal.Settings'>"
            "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
            "<arg type='v' direction='out'/></method>"
            "<method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
            "<arg type='v' direction='out'/></method>"
            "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
            "</interface></node>";
        _info = g_dbus_node_info_new_for_xml(XML, nullptr);
        // A lambda without captures can serve as a C callback; the object comes back through the
        // user data pointer given at registration. The null entries are the property handlers, as
        // the interface declares no properties.
        static const GDBusInterfaceVTable VTABLE{
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* pMethod, GVariant* pParameters,
               GDBusMethodInvocation* pInvocation, gpointer pSelf) {
                static_cast<FakeSettingsPortal*>(pSelf)->Answer(pMethod, pParameters, pInvocation);
            },
            nullptr, nullptr, {}};
        g_dbus_connection_register_object(_connection, "/org/freedesktop/portal/desktop", _info->interfaces[0],
                                          &VTABLE, this, nullptr, nullptr);
        // Flag 4 tells the bus not to queue the request, so a name that is already taken is
        // refused at once. Reply 1 means this connection is now the primary owner.
        GVariant* reply = g_dbus_connection_call_sync(
            _connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply) {
            guint32 result = 0;
            g_variant_get(reply, "(u)", &result);
            _owned = result == 1;
            g_variant_unref(reply);
        }
    }

    // Every path has to answer the invocation exactly once, or the caller would wait until its
    // call times out.
    void Answer(const gchar* pMethod, GVariant* pParameters, GDBusMethodInvocation* pInvocation) {
        const std::string method = pMethod;
        if (method == "ReadOne" && _onlyOldRead) {
            g_dbus_method_invocation_return_dbus_error(pInvocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                       "no ReadOne in this version");
            return;
        }
        const gchar* space = nullptr;
        const gchar* key = nullptr;
        // "&s" borrows the strings from pParameters instead of copying them, so they must not be
        // freed or kept beyond this call.
        g_variant_get(pParameters, "(&s&s)", &space, &key);
        std::string text;
        {
            std::lock_guard lock(_mutex);
            const auto found = _values.find({space, key});
            if (found == _values.end()) {
                g_dbus_method_invocation_return_dbus_error(pInvocation, "org.freedesktop.portal.Error.NotFound",
                                                           "Requested setting not found");
                return;
            }
            text = found->second;
        }
        GVariant* value = g_variant_parse(nullptr, text.c_str(), nullptr, nullptr, nullptr);
        // The old Read wraps the value in one more variant.
        GVariant* boxed = method == "Read" ? g_variant_new_variant(value) : value;
        // For "uint32 1", ReadOne replies (<uint32 1>,) and Read replies (<<uint32 1>>,). Both fit
        // the declared "v" result.
        g_dbus_method_invocation_return_value(pInvocation, g_variant_new("(v)", boxed));
    }

    Values _values;
    bool _onlyOldRead = false;
    // Guards _values only; the other members are set before the constructor returns.
    std::mutex _mutex;
    GMainContext* _context = nullptr;
    GMainLoop* _loop = nullptr;
    GDBusConnection* _connection = nullptr;
    GDBusNodeInfo* _info = nullptr;
    std::thread _thread;
    bool _owned = false;
};

}  // namespace engine::testing
