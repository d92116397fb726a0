/*
 * Reads the desktop's colour scheme and motion preference from the settings portal and notices
 * later changes. Connect subscribes to the change signal and takes a first reading; after that the
 * owner calls Poll regularly, which dispatches the bus and reads again only if a relevant signal
 * came in. The signal handler merely sets a flag, so the waiting calls are made from Poll and not
 * from inside the handler. Readings stay in the object: the process-wide appearance that Applied
 * returns changes only when someone passes a reading to Apply.
 */
#include "engine/platform/DesktopSettings.h"

#include <gio/gio.h>

#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* SETTINGS_INTERFACE = "org.freedesktop.portal.Settings";
constexpr const char* APPEARANCE = "org.freedesktop.appearance";
constexpr const char* GNOME_INTERFACE = "org.gnome.desktop.interface";
// A start-up read that waits longer than this for a portal is not worth the wait.
constexpr int CALL_TIMEOUT_MS = 500;

DesktopSettings::Appearance& AppliedAppearance() {
    static DesktopSettings::Appearance applied;
    return applied;
}

// A portal value arrives as (v), its variant holding the value, or for the old Read a
// variant of the value.
BusValue Unwrapped(const BusValue& pReply) {
    // Child 0 must exist, which ReadOne ensures by checking for the type "(v)" first.
    GVariant* value = g_variant_get_child_value(pReply.Get(), 0);
    // Peels as many layers as there are: the single variant of ReadOne takes one round, the nested
    // one of the old Read takes two. The inner value holds its own reference, so the outer one can
    // be released before moving on.
    while (g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
        GVariant* inner = g_variant_get_variant(value);
        g_variant_unref(value);
        value = inner;
    }
    BusValue owned(value);
    g_variant_unref(value);
    return owned;
}

bool Is(const BusValue& pValue, const GVariantType* pType) {
    return !pValue.IsEmpty() && g_variant_is_of_type(pValue.Get(), pType);
}

}  // namespace

const DesktopSettings::Appearance& DesktopSettings::Applied() { return AppliedAppearance(); }

void DesktopSettings::Apply(const Appearance& pAppearance) { AppliedAppearance() = pAppearance; }

DesktopSettings::DesktopSettings() = default;

DesktopSettings::~DesktopSettings() = default;

DesktopSettings::ColorScheme DesktopSettings::SchemeFromPortal(uint32_t pValue) {
    switch (pValue) {
        case 1: return ColorScheme::Dark;
        case 2: return ColorScheme::Light;
        default: return ColorScheme::NoPreference;
    }
}

// The result is never null. Without a bus Poll returns false at once; with a bus but no portal
// nothing is subscribed, so the defaults stay in place.
std::unique_ptr<DesktopSettings> DesktopSettings::Connect(const std::optional<std::string>& pBusAddress) {
    std::unique_ptr<DesktopSettings> settings(new DesktopSettings());
    Result<std::unique_ptr<SessionBus>> bus = SessionBus::Connect(pBusAddress.value_or(""));
    if (bus.IsError()) {
        Log("Desktop settings: no session bus (" + bus.GetError().message + "); default appearance");
        return settings;
    }
    settings->_bus = std::move(bus).Value();
    if (!settings->_bus->HasOwner(PORTAL_NAME, CALL_TIMEOUT_MS)) {
        Log("Desktop settings: no settings portal; default appearance");
        return settings;
    }
    settings->_hasPortal = true;
    DesktopSettings* self = settings.get();
    // Subscribed before the first Read, so a change that falls between the two is not lost. The
    // plain self pointer stays valid when the unique_ptr is moved, because the object itself does
    // not move.
    settings->_bus->Subscribe("", PORTAL_PATH, SETTINGS_INTERFACE, "SettingChanged", [self](const BusValue& pBody) {
        const gchar* space = nullptr;
        g_variant_get_child(pBody.Get(), 0, "&s", &space);
        const std::string_view name = space ? space : "";
        if (name == APPEARANCE || name == GNOME_INTERFACE) {
            self->_changed = true;
        }
    });
    settings->Read();
    Log(std::string("Desktop settings: colour scheme ") +
        std::to_string(static_cast<int>(settings->_appearance.colorScheme)) + ", reduced motion " +
        (settings->_appearance.reducedMotion ? "on" : "off"));
    return settings;
}

BusValue DesktopSettings::ReadOne(const char* pNamespace, const char* pKey) {
    for (const char* method : {"ReadOne", "Read"}) {
        Result<BusValue> reply = _bus->Call(PORTAL_NAME, PORTAL_PATH, SETTINGS_INTERFACE, method,
                                            BusValue(g_variant_new("(ss)", pNamespace, pKey)), CALL_TIMEOUT_MS);
        if (reply.IsOk() && Is(*reply, G_VARIANT_TYPE("(v)"))) {
            return Unwrapped(*reply);
        }
        // Only a portal older than ReadOne is asked again, the old way.
        if (reply.IsOk() || reply.GetError().message.find("UnknownMethod") == std::string::npos) {
            // A timeout or an unknown setting ends here, so a slow portal is not waited for twice.
            // A reply of an unexpected type also counts as no setting.
            return {};
        }
    }
    return {};
}

void DesktopSettings::Read() {
    // Starts from the defaults and not from the last reading, so a setting that is no longer
    // published falls back to its default.
    Appearance appearance;
    if (const BusValue scheme = ReadOne(APPEARANCE, "color-scheme"); Is(scheme, G_VARIANT_TYPE_UINT32)) {
        appearance.colorScheme = SchemeFromPortal(g_variant_get_uint32(scheme.Get()));
    }
    const BusValue reduced = ReadOne(APPEARANCE, "reduced-motion");
    if (Is(reduced, G_VARIANT_TYPE_UINT32)) {
        // Only 1 means reduced. A value of another type leaves motion on and does not try the
        // GNOME setting, which is consulted only when nothing came back.
        appearance.reducedMotion = g_variant_get_uint32(reduced.Get()) == 1;
    } else if (reduced.IsEmpty()) {
        // Desktops that publish no reduced-motion setting may still say whether to animate.
        if (const BusValue animations = ReadOne(GNOME_INTERFACE, "enable-animations");
            Is(animations, G_VARIANT_TYPE_BOOLEAN)) {
            // The meaning is reversed: enable-animations false gives reducedMotion true.
            appearance.reducedMotion = !g_variant_get_boolean(animations.Get());
        }
    }
    _appearance = appearance;
}

bool DesktopSettings::Poll() {
    if (!_bus) {
        return false;
    }
    _bus->Dispatch();
    if (!_changed) {
        return false;
    }
    // Cleared before reading, so a signal handled during Read sets it again for the next Poll.
    // Several signals in one dispatch lead to a single reading.
    _changed = false;
    const Appearance before = _appearance;
    Read();
    // A signal may concern another key of the same namespace, such as a GNOME font; the values
    // then compare equal and the caller hears of no change.
    return !(before == _appearance);
}

}  // namespace engine
