#include "engine/platform/DesktopPortal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <gio/gio.h>

#include "engine/platform/PrivateSessionBus.h"

namespace engine {
namespace {

// A portal of the test's own on the private bus: it answers the file chooser and the camera
// as told, at once or after a short wait on a request path of its own choosing, and keeps
// what it was asked.
class StandInPortal {
public:
    // The cases expect a file response of 0 to mean a choice, 1 a cancelled dialog and 2 a
    // failure.
    struct Behaviour {
        uint32_t fileResponse = 0;
        // When empty, the answer carries no uris entry at all.
        std::string fileUri;
        // False leaves the camera interface off the bus, which differs from an interface that
        // reports no camera.
        bool hasCamera = true;
        bool cameraPresent = true;
        uint32_t cameraResponse = 0;
        // Old portals ignore the handle token and answer on a path of their own, later.
        bool ownRequestPath = false;
    };

    // The thread starts in the body, not in the initialiser list, because _thread is declared
    // before the mutex, the condition variable and the flags that Run() uses. The wait checks
    // _started, so a notification sent early is not missed. After five seconds it gives up, and
    // the caller finds out through Started().
    StandInPortal(const std::string& pAddress, Behaviour pBehaviour)
        : _behaviour(std::move(pBehaviour)), _context(g_main_context_new()) {
        _thread = std::thread([this, pAddress] { Run(pAddress); });
        std::unique_lock lock(_mutex);
        _ready.wait_for(lock, std::chrono::seconds(5), [this] { return _started; });
    }
    ~StandInPortal() {
        // A quit sent before the thread's loop runs would be lost and the join would wait for
        // ever; the stop flag is read by the loop itself, which the wake-up lets look at it.
        _stop = true;
        g_main_context_wakeup(_context);
        // Joined before the context is released, because Run() works with that context until it
        // ends.
        _thread.join();
        g_main_context_unref(_context);
    }

    // True once the bus has replied to the name request. It stays false when the connection
    // failed, although the constructor has returned by then.
    bool Started() {
        std::lock_guard lock(_mutex);
        return _owned;
    }
    // Returns a copy made under the lock, since the portal thread writes the title.
    std::string AskedTitle() {
        std::lock_guard lock(_mutex);
        return _title;
    }
    std::string AskedFilter() {
        std::lock_guard lock(_mutex);
        return _filter;
    }

private:
    // The order counts: Run() registers interfaces[0] as the file chooser and interfaces[1] as the
    // camera.
    static constexpr const char* XML = R"(<node>
      <interface name="org.freedesktop.portal.FileChooser">
        <method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
          <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
      </interface>
      <interface name="org.freedesktop.portal.Camera">
        <method name="AccessCamera"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
        <property name="IsCameraPresent" type="b" access="read"/>
      </interface></node>)";

    // Body of the portal thread. The context becomes the thread's default before connecting, so
    // that GDBus delivers method calls to this thread's loop. Objects are registered before the
    // name is requested, so a client that sees the name also finds the interfaces behind it.
    void Run(const std::string& pAddress) {
        GMainContext* context = _context;
        g_main_context_push_thread_default(context);
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            pAddress.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (connection) {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(XML, nullptr);
            static const GDBusInterfaceVTable vtable = {OnMethod, OnProperty, nullptr, {}};
            g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop", node->interfaces[0],
                                              &vtable, this, nullptr, nullptr);
            if (_behaviour.hasCamera) {
                g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop", node->interfaces[1],
                                                  &vtable, this, nullptr, nullptr);
            }
            // Registration keeps its own reference to the interface description, so the node can
            // go now.
            g_dbus_node_info_unref(node);
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, 2000,
                nullptr, nullptr);
            // This lock ends with the enclosing block. Held any longer, it would deadlock with the
            // next one, as std::mutex is not recursive.
            std::lock_guard lock(_mutex);
            _owned = reply != nullptr;
            if (reply) {
                g_variant_unref(reply);
            }
        }
        {
            std::lock_guard lock(_mutex);
            // Set even when connecting failed, so the constructor need not sit out its full wait.
            _started = true;
        }
        _ready.notify_all();
        if (connection) {
            while (!_stop) {
                // Blocks until there is work or the destructor wakes the context, and then the
                // stop flag is looked at again.
                g_main_context_iteration(context, TRUE);
            }
            // A bus drops the names of a closed connection, which lets the next case's portal
            // claim the same one.
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_context_pop_thread_default(context);
    }

    // What SendAnswer() needs, possibly after the method handler has returned. Sender and path are
    // copied because GDBus lends its strings only for the call. The connection is borrowed: Run()
    // holds its reference until the loop has ended, and answers are sent from that same thread.
    struct Answer {
        GDBusConnection* connection;
        std::string sender;
        std::string path;
        uint32_t response;
        std::string uri;
    };

    // Takes ownership of the Answer and frees it on return. It is called directly or as a timer
    // callback, and G_SOURCE_REMOVE keeps the timer from firing again on freed data.
    static gboolean SendAnswer(gpointer pData) {
        std::unique_ptr<Answer> answer(static_cast<Answer*>(pData));
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        if (!answer->uri.empty()) {
            const gchar* uris[] = {answer->uri.c_str(), nullptr};
            g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
        }
        // Addressed to the caller alone, on the request path it was given. g_variant_new()
        // consumes the builder, so no separate clearing is needed.
        g_dbus_connection_emit_signal(answer->connection, answer->sender.c_str(), answer->path.c_str(),
                                      "org.freedesktop.portal.Request", "Response",
                                      g_variant_new("(ua{sv})", answer->response, &results), nullptr);
        return G_SOURCE_REMOVE;
    }

    // Serves both interfaces on the portal thread: it records the request, replies with a request
    // path and then sends the answer or schedules it.
    static void OnMethod(GDBusConnection* pConnection, const gchar* pSender, const gchar*, const gchar*,
                         const gchar* pMethod, GVariant* pParameters, GDBusMethodInvocation* pInvocation, gpointer pUser) {
        auto* self = static_cast<StandInPortal*>(pUser);
        GVariant* options = nullptr;
        auto answer = std::make_unique<Answer>();
        answer->connection = pConnection;
        answer->sender = pSender;
        if (std::string_view(pMethod) == "OpenFile") {
            const gchar* title = nullptr;
            // The & strings are borrowed from the parameters, while @a{sv} yields a reference of
            // its own that is released further down.
            g_variant_get(pParameters, "(&s&s@a{sv})", nullptr, &title, &options);
            GVariant* filters = g_variant_lookup_value(options, "filters", nullptr);
            std::lock_guard lock(self->_mutex);
            self->_title = title;
            if (filters) {
                gchar* text = g_variant_print(filters, FALSE);
                // The type string goes in front of the printed value, so the test can compare the
                // D-Bus type of the filter as well as its content.
                self->_filter = std::string(g_variant_get_type_string(filters)) + " " + text;
                g_free(text);
                g_variant_unref(filters);
            }
            answer->response = self->_behaviour.fileResponse;
            answer->uri = self->_behaviour.fileUri;
        } else {
            g_variant_get(pParameters, "(@a{sv})", &options);
            answer->response = self->_behaviour.cameraResponse;
        }
        // Stays in place if the options hold no handle_token. Otherwise the lookup lends a string
        // owned by the options, so they must not be released before the path is built.
        const gchar* token = "none";
        g_variant_lookup(options, "handle_token", "&s", &token);
        // Turns the unique name into a path element: :1.42 loses its colon and becomes 1_42,
        // giving request/1_42/ followed by the token.
        std::string sender = std::string(pSender).substr(1);
        for (char& c : sender) {
            c = c == '.' ? '_' : c;
        }
        answer->path = "/org/freedesktop/portal/desktop/request/" + sender + "/" +
                       (self->_behaviour.ownRequestPath ? std::string("elsewhere") : std::string(token));
        g_variant_unref(options);
        g_dbus_method_invocation_return_value(pInvocation, g_variant_new("(o)", answer->path.c_str()));
        if (self->_behaviour.ownRequestPath) {
            // The portal's own thread runs its own context, not the process's default one.
            GSource* later = g_timeout_source_new(100);
            g_source_set_callback(later, SendAnswer, answer.release(), nullptr);
            g_source_attach(later, g_main_context_get_thread_default());
            g_source_unref(later);
        } else {
            SendAnswer(answer.release());
        }
    }

    static GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**,
                                gpointer pUser) {
        return g_variant_new_boolean(static_cast<StandInPortal*>(pUser)->_behaviour.cameraPresent);
    }

    Behaviour _behaviour;
    GMainContext* _context;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _ready;
    bool _started = false;
    bool _owned = false;
    std::string _title;
    std::string _filter;
};

class DesktopPortalTests : public ::testing::Test {
protected:
    // A machine without a usable dbus-daemon skips these tests, while a daemon that runs but
    // refuses the connection fails them.
    void SetUp() override {
        if (_daemon.Address().empty()) {
            GTEST_SKIP() << "dbus-daemon could not be started here";
        }
        Result<std::unique_ptr<SessionBus>> bus = SessionBus::Connect(_daemon.Address());
        ASSERT_TRUE(bus.IsOk()) << bus.GetError().message;
        _bus = std::move(bus.Value());
    }

    // Dispatches the bus on the test thread until the callback has filled the slot or the limit of
    // 5000 is reached. An empty result means that no answer came. The caller's slot keeps its
    // value, as a copy is returned.
    template <typename T>
    std::optional<T> Await(std::optional<T>& pSlot) {
        _bus->DispatchUntil([&] { return pSlot.has_value(); }, 5000);
        return pSlot;
    }

    // Declared before the connection, so it is destroyed after it and the bus outlives its client.
    testing::PrivateSessionBus _daemon;
    std::unique_ptr<SessionBus> _bus;
};

TEST_F(DesktopPortalTests, FileChooserAnswersBecomeAPathNoneOrAnError) {
    struct Case {
        const char* name;
        StandInPortal::Behaviour behaviour;
        std::optional<std::filesystem::path> chosen;  // when the answer is no error
        bool error;
    };
    // A file URI is decoded into a path, so beach%20day becomes "beach day". Cancelling is a
    // success without a path, whereas a URI that is not a local file is an error even with
    // response 0.
    const Case cases[] = {
        {"chosen", {0, "file:///home/ann/Pictures/beach%20day.jpg"}, "/home/ann/Pictures/beach day.jpg", false},
        {"chosen on the portal's own path", {.fileResponse = 0, .fileUri = "file:///tmp/a.png", .ownRequestPath = true},
         "/tmp/a.png", false},
        {"cancelled", {1, ""}, std::nullopt, false},
        {"failed", {2, ""}, std::nullopt, true},
        {"not a local file", {0, "https://example.invalid/a.jpg"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPortal portal(_daemon.Address(), c.behaviour);
        ASSERT_TRUE(portal.Started());
        DesktopPortal desktop(*_bus);
        EXPECT_TRUE(desktop.IsAvailable());
        std::optional<Result<std::optional<std::filesystem::path>>> answer;
        desktop.OpenFile("Choose a Background", "Images", "image/*", [&](auto pChosen) { answer = std::move(pChosen); });
        // Nothing is delivered inside the call: only the main loop's dispatch runs callbacks.
        EXPECT_FALSE(answer.has_value());
        ASSERT_TRUE(Await(answer).has_value()) << "no answer came";
        ASSERT_EQ(answer->IsError(), c.error) << (answer->IsError() ? answer->GetError().message : "");
        if (!c.error) {
            EXPECT_EQ(answer->Value(), c.chosen);
        }
        EXPECT_EQ(portal.AskedTitle(), "Choose a Background");
        EXPECT_EQ(portal.AskedFilter(), "a(sa(us)) [('Images', [(1, 'image/*')])]");
    }
}

TEST_F(DesktopPortalTests, CameraPresenceAndAccessFollowThePortal) {
    struct Case {
        const char* name;
        StandInPortal::Behaviour behaviour;
        // Empty when the portal cannot tell, as opposed to a definite false.
        std::optional<bool> present;
        bool accessError;
        bool granted;
    };
    // Here response 2 means access not granted, unlike the file chooser, where it is an error.
    // Only the missing interface makes the request itself fail.
    const Case cases[] = {
        {"granted", {.hasCamera = true, .cameraPresent = true, .cameraResponse = 0}, true, false, true},
        {"refused", {.hasCamera = true, .cameraPresent = true, .cameraResponse = 1}, true, false, false},
        {"no camera", {.hasCamera = true, .cameraPresent = false, .cameraResponse = 2}, false, false, false},
        {"portal without a camera interface", {.hasCamera = false}, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPortal portal(_daemon.Address(), c.behaviour);
        ASSERT_TRUE(portal.Started());
        DesktopPortal desktop(*_bus);
        EXPECT_EQ(desktop.IsCameraPresent(), c.present);
        std::optional<Result<bool>> granted;
        desktop.AccessCamera([&](Result<bool> pGranted) { granted = std::move(pGranted); });
        ASSERT_TRUE(Await(granted).has_value());
        ASSERT_EQ(granted->IsError(), c.accessError);
        if (!c.accessError) {
            EXPECT_EQ(granted->Value(), c.granted);
        }
    }
}

TEST_F(DesktopPortalTests, NoPortalOnTheBusIsAnErrorNotAHang) {
    DesktopPortal desktop(*_bus);
    EXPECT_FALSE(desktop.IsAvailable());
    std::optional<Result<std::optional<std::filesystem::path>>> answer;
    desktop.OpenFile("Choose a Background", "Images", "image/*", [&](auto pChosen) { answer = std::move(pChosen); });
    // Even with nobody to ask, the failure arrives through the callback, so the caller has a
    // single path to handle.
    ASSERT_TRUE(Await(answer).has_value());
    EXPECT_TRUE(answer->IsError());
    EXPECT_FALSE(desktop.IsCameraPresent().has_value());
}

TEST_F(DesktopPortalTests, ARequesterGoneBeforeTheAnswerCallsNobody) {
    // The portal's own path brings the 100 ms delay, which leaves time for the requester to be
    // destroyed first.
    StandInPortal portal(_daemon.Address(), {.fileResponse = 0, .fileUri = "file:///tmp/a.png", .ownRequestPath = true});
    bool called = false;
    {
        DesktopPortal desktop(*_bus);
        desktop.OpenFile("Choose a Background", "Images", "image/*", [&](auto) { called = true; });
    }
    // The condition is never met, so dispatching runs for its full 300, well past the delayed
    // answer. A callback left registered would be called in that time.
    _bus->DispatchUntil([] { return false; }, 300);
    EXPECT_FALSE(called);
}

// Uses no fixture, so it also runs where the private bus cannot be started.
TEST(SessionBusTests, AnAddressWhereNoBusListensIsAnError) {
    Result<std::unique_ptr<SessionBus>> bus = SessionBus::Connect("unix:path=/nonexistent/figurio-bus");
    ASSERT_TRUE(bus.IsError());
    EXPECT_NE(bus.GetError().message.find("session bus"), std::string::npos) << bus.GetError().message;
}

}  // namespace
}  // namespace engine
