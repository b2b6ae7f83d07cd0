#pragma once

#include <QTemporaryDir>

#include <memory>

typedef struct _GSettingsSchemaSource GSettingsSchemaSource;
typedef struct _GSettingsBackend GSettingsBackend;

namespace wren {
class GnomeCustomShortcut;
}

namespace wren::scenes {

/// GNOME's keyboard settings for a scene: the media-keys schemas and the window manager's keybindings with GNOME's
/// defaults (the window menu on Alt+Space), compiled into a temporary folder, over GIO's memory back-end.
class GnomeSceneSettings
{
public:
    GnomeSceneSettings();
    ~GnomeSceneSettings();
    GnomeSceneSettings(const GnomeSceneSettings&) = delete;
    GnomeSceneSettings& operator=(const GnomeSceneSettings&) = delete;

    /// Our entry in them; null where glib-compile-schemas did not run.
    std::unique_ptr<GnomeCustomShortcut> shortcut() const;

private:
    QTemporaryDir m_dir;
    GSettingsSchemaSource* m_source = nullptr;
    GSettingsBackend* m_backend = nullptr;
};

} // namespace wren::scenes
