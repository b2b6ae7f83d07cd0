/*
 * Gives a scene its own GNOME keyboard settings: the constructor writes the schemas to a temporary
 * folder, compiles them and opens them over a memory back-end, and shortcut() builds its entry on
 * the two. Values set there stay in this process and do not touch the desktop's own settings.
 */
#include "GnomeSceneSettings.h"

#include "Platform/GnomeCustomShortcut.h"

#include <QFile>
#include <QProcess>

#include <gio/gio.h>
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

namespace wren::scenes {

namespace {

// The last schema has no path, which makes it relocatable: each custom shortcut is an instance of
// it at a path of its own.
constexpr char schemas[] = R"(<schemalist>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="custom-keybindings" type="as"><default>[]</default></key>
    <key name="screensaver" type="as"><default>['&lt;Super&gt;l']</default></key>
  </schema>
  <schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
    <key name="activate-window-menu" type="as"><default>['&lt;Alt&gt;space']</default></key>
    <key name="switch-input-source" type="as"><default>['&lt;Super&gt;space', 'XF86Keyboard']</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys.custom-keybinding">
    <key name="name" type="s"><default>''</default></key>
    <key name="command" type="s"><default>''</default></key>
    <key name="binding" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";

} // namespace

GnomeSceneSettings::GnomeSceneSettings()
{
    QFile file(m_dir.filePath(QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.gschema.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(schemas);
    file.close();
    // An early return leaves both pointers null, which shortcut() passes on and the destructor
    // skips.
    if (QProcess::execute(QStringLiteral("glib-compile-schemas"), {m_dir.path()}) != 0)
        return;
    // With no parent source, a lookup finds these schemas only, not the installed ones.
    m_source = g_settings_schema_source_new_from_directory(QFile::encodeName(m_dir.path()).constData(), nullptr,
                                                           FALSE, nullptr);
    m_backend = g_memory_settings_backend_new();
}

GnomeSceneSettings::~GnomeSceneSettings()
{
    if (m_backend)
        g_object_unref(m_backend);
    if (m_source)
        g_settings_schema_source_unref(m_source);
}

std::unique_ptr<GnomeCustomShortcut> GnomeSceneSettings::shortcut() const
{
    return GnomeCustomShortcut::make(m_source, m_backend);
}

} // namespace wren::scenes
