/*
 * Writes the schemas to a temporary folder, has them compiled there, and loads them as a schema
 * source beside a memory back-end. Reads and writes each open a short-lived settings object over
 * that same pair, so what one call stores the next one reads. If the setup fails, both pointers
 * stay null; a test must check `isValid()` before it calls anything that opens settings.
 */
#include "support/GnomeSettingsStore.h"

#include "Platform/GnomeCustomShortcut.h"

#include <QFile>
#include <QProcess>

#include <gio/gio.h>
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

#include <vector>

namespace wren::test {

namespace {

constexpr char listSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
// This schema has no path of its own, so it must be opened with one for each entry; the list's
// schema has a fixed path and is opened with null.
constexpr char entrySchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";

// GNOME 43's defaults for the keys the taken-key check meets: the window menu on Alt+Space, the input source on
// Super+Space, a media key, and keys of other types.
constexpr char schemas[] = R"(<schemalist>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="custom-keybindings" type="as"><default>[]</default></key>
    <key name="screensaver" type="as"><default>['&lt;Super&gt;l']</default></key>
    <key name="volume-step" type="i"><default>6</default></key>
  </schema>
  <schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
    <key name="activate-window-menu" type="as"><default>['&lt;Alt&gt;space']</default></key>
    <key name="switch-input-source" type="as"><default>['&lt;Super&gt;space', 'XF86Keyboard']</default></key>
  </schema>
  <schema id="org.gnome.shell.keybindings" path="/org/gnome/shell/keybindings/">
    <key name="toggle-overview" type="as"><default>['&lt;Super&gt;s']</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys.custom-keybinding">
    <key name="name" type="s"><default>''</default></key>
    <key name="command" type="s"><default>''</default></key>
    <key name="binding" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";

// `schema` must be one of those compiled above. The lookup's reference is dropped here because the
// settings object keeps its own; the caller must unref the returned object.
GSettings* open(GSettingsSchemaSource* source, GSettingsBackend* backend, const char* schema, const char* path)
{
    GSettingsSchema* found = g_settings_schema_source_lookup(source, schema, FALSE);
    GSettings* settings = g_settings_new_full(found, backend, path);
    g_settings_schema_unref(found);
    return settings;
}

} // namespace

GnomeSettingsStore::GnomeSettingsStore()
{
    // glib-compile-schemas reads only files whose names end in .gschema.xml.
    QFile file(m_dir.filePath(QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.gschema.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(schemas);
    file.close();
    // Waits for the compiler to finish. A program that cannot be started gives a negative result,
    // so a machine without it ends here too.
    if (QProcess::execute(QStringLiteral("glib-compile-schemas"), {m_dir.path()}) != 0)
        return;
    // With no parent source, the schemas installed on the machine are not looked up and cannot
    // change a result.
    m_source = g_settings_schema_source_new_from_directory(QFile::encodeName(m_dir.path()).constData(), nullptr,
                                                           FALSE, nullptr);
    // Values live in this process's memory only, so the user's real keyboard settings are neither
    // read nor written.
    m_backend = g_memory_settings_backend_new();
}

GnomeSettingsStore::~GnomeSettingsStore()
{
    if (m_backend)
        g_object_unref(m_backend);
    if (m_source)
        g_settings_schema_source_unref(m_source);
}

std::unique_ptr<GnomeCustomShortcut> GnomeSettingsStore::shortcut() const
{
    return GnomeCustomShortcut::make(m_source, m_backend);
}

QString GnomeSettingsStore::read(const char* schema, const char* path, const char* key) const
{
    GSettings* settings = open(m_source, m_backend, schema, path);
    GVariant* value = g_settings_get_value(settings, key);
    // Printed without type annotations: an empty list reads "[]", not "@as []".
    gchar* text = g_variant_print(value, FALSE);
    const QString result = QString::fromUtf8(text);
    g_free(text);
    g_variant_unref(value);
    g_object_unref(settings);
    return result;
}

QString GnomeSettingsStore::listed() const
{
    return read(listSchema, nullptr, "custom-keybindings");
}

QString GnomeSettingsStore::entry(const char* key) const
{
    return read(entrySchema, GnomeCustomShortcut::path, key);
}

void GnomeSettingsStore::setListed(const QStringList& paths)
{
    setStrings(listSchema, "custom-keybindings", paths);
}

void GnomeSettingsStore::setStrings(const char* schema, const char* key, const QStringList& values)
{
    // Owns the UTF-8 text that the pointers below refer to, so it must live until the values are
    // set.
    std::vector<QByteArray> bytes;
    for (const QString& value : values)
        bytes.push_back(value.toUtf8());
    std::vector<const gchar*> pointers;
    for (const QByteArray& value : bytes)
        pointers.push_back(value.constData());
    // The end of the array is marked by a null pointer; with no values it is the only element,
    // which stores an empty list.
    pointers.push_back(nullptr);
    GSettings* settings = open(m_source, m_backend, schema, nullptr);
    g_settings_set_strv(settings, key, pointers.data());
    g_object_unref(settings);
}

// GSettings wants `path` to begin and end with a slash. The command is left at its default.
void GnomeSettingsStore::setCustom(const QString& path, const QString& name, const QString& binding)
{
    GSettings* settings = open(m_source, m_backend, entrySchema, path.toUtf8().constData());
    g_settings_set_string(settings, "name", name.toUtf8().constData());
    g_settings_set_string(settings, "binding", binding.toUtf8().constData());
    g_object_unref(settings);
}

void GnomeSettingsStore::setEntry(const char* key, const QString& value)
{
    GSettings* settings = open(m_source, m_backend, entrySchema, GnomeCustomShortcut::path);
    g_settings_set_string(settings, key, value.toUtf8().constData());
    g_object_unref(settings);
}

} // namespace wren::test
