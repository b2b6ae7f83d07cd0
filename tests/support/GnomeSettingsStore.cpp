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
constexpr char entrySchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";

constexpr char schemas[] = R"(<schemalist>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="custom-keybindings" type="as"><default>[]</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys.custom-keybinding">
    <key name="name" type="s"><default>''</default></key>
    <key name="command" type="s"><default>''</default></key>
    <key name="binding" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";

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
    QFile file(m_dir.filePath(QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.gschema.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(schemas);
    file.close();
    if (QProcess::execute(QStringLiteral("glib-compile-schemas"), {m_dir.path()}) != 0)
        return;
    m_source = g_settings_schema_source_new_from_directory(QFile::encodeName(m_dir.path()).constData(), nullptr,
                                                           FALSE, nullptr);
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
    std::vector<QByteArray> bytes;
    for (const QString& path : paths)
        bytes.push_back(path.toUtf8());
    std::vector<const gchar*> pointers;
    for (const QByteArray& path : bytes)
        pointers.push_back(path.constData());
    pointers.push_back(nullptr);
    GSettings* settings = open(m_source, m_backend, listSchema, nullptr);
    g_settings_set_strv(settings, "custom-keybindings", pointers.data());
    g_object_unref(settings);
}

void GnomeSettingsStore::setEntry(const char* key, const QString& value)
{
    GSettings* settings = open(m_source, m_backend, entrySchema, GnomeCustomShortcut::path);
    g_settings_set_string(settings, key, value.toUtf8().constData());
    g_object_unref(settings);
}

} // namespace wren::test
