/*
 * Turns the portal's two-step exchange into single callbacks. Request subscribes to the Response
 * signal on a predicted object path, sends the method call, and leaves the rest to a shared
 * PendingRequest that lives on in the bus callbacks. Either a failed call or the first Response
 * finishes it, which drops its subscriptions and runs the callback at most once. OpenFile and
 * AccessCamera only build the arguments and translate the response code, while the camera presence
 * check bypasses all this and reads a property directly. The bus must outlive the requests, which
 * hold a plain pointer to it.
 */
#include "engine/platform/DesktopPortal.h"

#include <memory>
#include <utility>
#include <vector>

#include <gio/gio.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view REQUEST_INTERFACE = "org.freedesktop.portal.Request";
constexpr std::string_view FILE_CHOOSER = "org.freedesktop.portal.FileChooser";
constexpr std::string_view CAMERA = "org.freedesktop.portal.Camera";
// The call itself only opens the request; the user's answer has no time limit.
constexpr int CALL_TIMEOUT_MS = 5000;

// "/org/freedesktop/portal/desktop/request/SENDER/TOKEN", SENDER being the unique name
// without its colon and with dots as underscores, as the portal names its request objects.
std::string RequestPath(const std::string& pUniqueName, const std::string& pToken) {
    // For example, ":1.42" with token "figurio1" gives
    // "/org/freedesktop/portal/desktop/request/1_42/figurio1".
    std::string sender = pUniqueName.starts_with(':') ? pUniqueName.substr(1) : pUniqueName;
    for (char& c : sender) {
        if (c == '.') {
            c = '_';
        }
    }
    return std::string(DesktopPortal::PATH) + "/request/" + sender + "/" + pToken;
}

// The state of one request, shared by its signal listeners and its call reply. A set done means
// that the request is still open; owner tells whether the portal object that made it still exists.
struct PendingRequest {
    SessionBus* bus = nullptr;
    std::vector<SessionBus::SubscriptionId> subscriptions;
    std::function<void(Result<std::pair<uint32_t, BusValue>>)> done;
    std::weak_ptr<bool> owner;

    void Finish(Result<std::pair<uint32_t, BusValue>> pResult) {
        // Whichever comes second, a late signal or a late call error, finds done empty and changes
        // nothing.
        if (!done) {
            return;
        }
        for (SessionBus::SubscriptionId id : subscriptions) {
            bus->Unsubscribe(id);
        }
        subscriptions.clear();
        // The callback is moved out and done cleared before it runs, so anything that reaches
        // Finish again from inside the callback returns at once.
        auto callback = std::move(done);
        done = nullptr;
        const std::shared_ptr<bool> alive = owner.lock();
        // Once the portal object is destroyed the answer is dropped without a word, so callers
        // must not count on a callback after that.
        if (alive && *alive) {
            callback(std::move(pResult));
        }
    }
};

// The first URI of a FileChooser answer as a local path.
Result<std::optional<std::filesystem::path>> ChosenFile(uint32_t pResponse, const BusValue& pResults) {
    // A cancel is a normal outcome with no path, not an error; 0 goes on to read the file, and
    // other codes such as 2 become errors.
    if (pResponse == 1) {
        return std::optional<std::filesystem::path>{};
    }
    if (pResponse != 0) {
        return MakeError("the file chooser failed (response " + std::to_string(pResponse) + ")");
    }
    GVariant* uris = g_variant_lookup_value(pResults.Get(), "uris", G_VARIANT_TYPE_STRING_ARRAY);
    if (!uris) {
        return MakeError("the file chooser answered without a file");
    }
    BusValue owned(uris);
    gsize count = 0;
    const gchar** list = g_variant_get_strv(owned.Get(), &count);
    // The first entry is copied before the list is released. g_variant_get_strv allocates only the
    // array, while the strings belong to the variant, so g_free on the array alone is right.
    std::string first = count > 0 ? list[0] : "";
    g_free(list);
    // A success with an empty list, or with an empty first entry, is reported like a cancel.
    if (first.empty()) {
        return std::optional<std::filesystem::path>{};
    }
    gchar* path = g_filename_from_uri(first.c_str(), nullptr, nullptr);
    if (!path) {
        return MakeError("the file chooser gave no local file: " + first);
    }
    std::filesystem::path chosen(path);
    g_free(path);
    return std::optional<std::filesystem::path>{std::move(chosen)};
}

}  // namespace

DesktopPortal::DesktopPortal(SessionBus& pBus) : _bus(pBus) {}

// Pending requests hold only a weak reference to this flag, so from here on Finish no longer calls
// back.
DesktopPortal::~DesktopPortal() { *_alive = false; }

bool DesktopPortal::IsAvailable() { return _bus.HasOwner(SERVICE); }

void DesktopPortal::Request(std::string_view pInterface, std::string_view pMethod,
                            const std::function<BusValue(const std::string& pToken)>& pArguments,
                            ResponseCallback pDone) {
    // The counter keeps the paths of requests open at the same time apart: "figurio1", then
    // "figurio2".
    const std::string token = "figurio" + std::to_string(_nextToken++);
    auto pending = std::make_shared<PendingRequest>();
    pending->bus = &_bus;
    pending->done = std::move(pDone);
    pending->owner = _alive;
    // The reply may come after this portal object is gone: the listener reaches only the bus
    // and the request's own state.
    auto listen = [pending](const std::string& pPath) {
        // Each subscription id is recorded so that Finish can remove them all, including the
        // second one made when the portal answers on another path.
        pending->subscriptions.push_back(pending->bus->Subscribe(SERVICE, pPath, REQUEST_INTERFACE, "Response",
            [pending](const BusValue& pBody) {
                // Starts as 2, the code for an ending that is neither consent nor cancel.
                guint32 response = 2;
                GVariant* results = nullptr;
                g_variant_get(pBody.Get(), "(u@a{sv})", &response, &results);
                pending->Finish(std::pair<uint32_t, BusValue>{response, BusValue(results)});
            }));
    };
    const std::string expected = RequestPath(_bus.UniqueName(), token);
    listen(expected);
    _bus.CallLater(SERVICE, PATH, pInterface, pMethod, pArguments(token), CALL_TIMEOUT_MS,
                   [pending, expected, listen](Result<BusValue> pReply) {
                       if (pReply.IsError()) {
                           // The call never opened a request, so no Response will come; finishing
                           // here removes the listener and hands the error to the caller.
                           pending->Finish(pReply.TakeError());
                           return;
                       }
                       // Portals older than the token convention answer on a path of their own.
                       const gchar* handle = nullptr;
                       g_variant_get(pReply->Get(), "(&o)", &handle);
                       const std::shared_ptr<bool> alive = pending->owner.lock();
                       // Listens on the returned path only while the request is still open. If the
                       // Response has already arrived, a new subscription would have no Finish
                       // left to remove it.
                       if (alive && *alive && pending->done && handle && expected != handle) {
                           listen(handle);
                       }
                   });
}

void DesktopPortal::OpenFile(std::string_view pTitle, std::string_view pFilterName, std::string_view pMimeType,
                             FileCallback pDone) {
    // Copied because GLib needs null-terminated strings, which a string_view does not promise. The
    // argument builder may capture these locals by reference, since Request runs it before
    // returning.
    const std::string title(pTitle);
    const std::string filterName(pFilterName);
    const std::string mimeType(pMimeType);
    Request(FILE_CHOOSER, "OpenFile",
        [&](const std::string& pToken) {
            GVariantBuilder options;
            g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(pToken.c_str()));
            g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
            g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(FALSE));
            // One filter of one MIME pattern (kind 1; kind 0 is a glob).
            GVariant* filter = g_variant_new_parsed("[(%s, [(uint32 1, %s)])]", filterName.c_str(), mimeType.c_str());
            g_variant_builder_add(&options, "{sv}", "filters", filter);
            return BusValue(g_variant_new("(ssa{sv})", "", title.c_str(), &options));
        },
        [done = std::move(pDone)](Result<std::pair<uint32_t, BusValue>> pResponse) {
            if (pResponse.IsError()) {
                done(pResponse.TakeError());
                return;
            }
            done(ChosenFile(pResponse->first, pResponse->second));
        });
}

// Waits for the reply instead of taking a callback. A failed call and a value that is not a
// boolean both give none, which callers must keep apart from a definite false.
std::optional<bool> DesktopPortal::IsCameraPresent() {
    Result<BusValue> reply = _bus.Call(SERVICE, PATH, "org.freedesktop.DBus.Properties", "Get",
                                       BusValue(g_variant_new("(ss)", std::string(CAMERA).c_str(), "IsCameraPresent")),
                                       1000);
    if (reply.IsError()) {
        return std::nullopt;
    }
    GVariant* inner = nullptr;
    g_variant_get(reply->Get(), "(v)", &inner);
    BusValue value(inner);
    if (!g_variant_is_of_type(value.Get(), G_VARIANT_TYPE_BOOLEAN)) {
        return std::nullopt;
    }
    return g_variant_get_boolean(value.Get()) != FALSE;
}

void DesktopPortal::AccessCamera(AccessCallback pDone) {
    Request(CAMERA, "AccessCamera",
        [](const std::string& pToken) {
            GVariantBuilder options;
            g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(pToken.c_str()));
            return BusValue(g_variant_new("(a{sv})", &options));
        },
        [done = std::move(pDone)](Result<std::pair<uint32_t, BusValue>> pResponse) {
            if (pResponse.IsError()) {
                done(pResponse.TakeError());
                return;
            }
            // Only response 0 grants access. A cancel (1) and any other ending (2) both arrive as
            // false, while an error means that the call itself failed.
            done(pResponse->first == 0);
        });
}

}  // namespace engine
