#pragma once

#include "Platform/CaptureShortcut.h"

#include <QString>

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
    /// Writes our entry with `command` and the keys of `shortcut` and lists it (once); `off` removes it.
    void write(CaptureShortcut shortcut, const QString& command);
    /// Unlists our entry and clears its keys; other entries stay as they are.
    void remove();

private:
    GnomeCustomShortcut(GSettingsSchemaSource* source, GSettingsBackend* backend);

    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

} // namespace wren
