#pragma once

#include "Platform/CaptureShortcut.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

typedef struct _GSettingsSchemaSource GSettingsSchemaSource;
typedef struct _GSettingsBackend GSettingsBackend;

namespace wren {

/// One custom shortcut of our own in GNOME's keyboard settings, written through GIO's GSettings: the relocatable
/// schema "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding" at a path of ours, named
/// "Wrenfold Quick Capture", listed in "custom-keybindings" of "org.gnome.settings-daemon.plugins.media-keys".
/// Only that entry is ever changed or removed. Main thread.
class GnomeCustomShortcut
{
public:
    /// GNOME's schemas and settings store (dconf); null where GNOME's schemas are not installed.
    static std::unique_ptr<GnomeCustomShortcut> makeStandard();
    /// The schemas of `source` over `backend` (GIO's memory back-end in tests); null without the two schemas.
    /// Takes a reference on both.
    static std::unique_ptr<GnomeCustomShortcut> make(GSettingsSchemaSource* source, GSettingsBackend* backend);

    ~GnomeCustomShortcut();
    GnomeCustomShortcut(const GnomeCustomShortcut&) = delete;
    GnomeCustomShortcut& operator=(const GnomeCustomShortcut&) = delete;

    static constexpr char path[] = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/wrenfold-capture/";
    static constexpr char name[] = "Wrenfold Quick Capture";

    /// GNOME's name for the keys of `shortcut`: "<Alt>space", "<Control><Alt>space", "<Shift><Control>space";
    /// empty for `off`.
    static QString binding(CaptureShortcut shortcut);

    /// The binding our entry holds while it is listed; nothing when it is not.
    std::optional<QString> bound() const;
    /// What in GNOME already holds the keys of `binding` ("<Alt>space"), which a custom shortcut then cannot
    /// grab: the name of a window manager's, the shell's or a media key's keybinding ("activate-window-menu"), or
    /// another custom shortcut's name; nothing when the keys are free.
    std::optional<QString> holder(const QString& binding) const;
    /// Whether two of GNOME's key names name the same keys ("<Primary><Alt>space", "<Control><Mod1>Space").
    static bool sameKeys(const QString& first, const QString& second);
    /// Writes our entry with `command` and the keys of `shortcut` and lists it (once); `off` removes it.
    void write(CaptureShortcut shortcut, const QString& command);
    /// Unlists our entry and clears its keys; other entries stay as they are.
    void remove();
    /// The command our entry runs while it is listed; nothing when it is not.
    std::optional<QString> command() const;
    /// Points a listed entry of ours at `command` when it runs another (added by a copy of Wrenfold since moved,
    /// installed or deleted), keeping the keys it has, which the student may have changed in GNOME; true when it
    /// wrote. An unlisted entry stays unlisted.
    bool followCommand(const QString& command);

    /// Called on the main thread after GNOME's keyboard settings change, in GNOME or here: our entry, the custom
    /// shortcuts' list, or the keybindings that may hold our keys. Null stops it.
    void setChangedHandler(std::function<void()> handler);

private:
    GnomeCustomShortcut(GSettingsSchemaSource* source, GSettingsBackend* backend);

    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

} // namespace wren
