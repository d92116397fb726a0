#pragma once

#include <memory>
#include <optional>
#include <cstdint>
#include <string>

#include "engine/platform/SessionBus.h"

namespace engine {

// The desktop's appearance settings, as its settings portal publishes them on the session bus:
// the colour scheme ("org.freedesktop.appearance" "color-scheme") and whether animations are
// to be kept to a minimum ("org.freedesktop.appearance" "reduced-motion", or GNOME's
// "org.gnome.desktop.interface" "enable-animations" where that is all there is). Without a
// session bus or a portal the answers are the defaults: no scheme preference, full motion.
class DesktopSettings {
public:
    enum class ColorScheme { NoPreference = 0, Dark = 1, Light = 2 };

    struct Appearance {
        ColorScheme colorScheme = ColorScheme::NoPreference;
        bool reducedMotion = false;

        bool operator==(const Appearance&) const = default;
    };

    // Asks the portal on a session bus of its own (pBusAddress, or the session's when none).
    // Never fails: a desktop without one gives the defaults and a log line saying why.
    static std::unique_ptr<DesktopSettings> Connect(const std::optional<std::string>& pBusAddress = std::nullopt);
    ~DesktopSettings();
    DesktopSettings(const DesktopSettings&) = delete;
    DesktopSettings& operator=(const DesktopSettings&) = delete;

    const Appearance& Current() const { return _appearance; }
    bool HasPortal() const { return _hasPortal; }
    // Takes the portal's change signals that arrived since the last call, without waiting;
    // true when the appearance changed.
    bool Poll();

    // The portal's values as this class reads them (unknown values read as the defaults).
    static ColorScheme SchemeFromPortal(uint32_t pValue);

    // The appearance the app follows now: what the host last read from the desktop (tests set
    // it). Motion that only decorates (page glides, pulses) lands at once while reduced.
    static const Appearance& Applied();
    static void Apply(const Appearance& pAppearance);

private:
    DesktopSettings();
    void Read();
    // One setting, unwrapped; empty when the portal has no such setting.
    BusValue ReadOne(const char* pNamespace, const char* pKey);

    std::unique_ptr<SessionBus> _bus;
    // Set by the change signal, which may outlive nothing: the subscription goes with the bus.
    bool _changed = false;
    Appearance _appearance;
    bool _hasPortal = false;
};

}  // namespace engine
