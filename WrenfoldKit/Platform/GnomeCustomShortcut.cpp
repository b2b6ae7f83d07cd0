#include "Platform/GnomeCustomShortcut.h"

#include <gio/gio.h>

namespace wren {

namespace {

constexpr char listSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char entrySchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr char listKey[] = "custom-keybindings";

struct GObjectUnref
{
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};

QStringList strings(GSettings* settings, const char* key)
{
    QStringList result;
    gchar** values = g_settings_get_strv(settings, key);
    for (gchar** value = values; value && *value; ++value)
        result.append(QString::fromUtf8(*value));
    g_strfreev(values);
    return result;
}

void setStrings(GSettings* settings, const char* key, const QStringList& values)
{
    QList<QByteArray> bytes;
    for (const QString& value : values)
        bytes.append(value.toUtf8());
    std::vector<const gchar*> pointers;
    for (const QByteArray& value : bytes)
        pointers.push_back(value.constData());
    pointers.push_back(nullptr);
    g_settings_set_strv(settings, key, pointers.data());
}

QString string(GSettings* settings, const char* key)
{
    gchar* value = g_settings_get_string(settings, key);
    const QString result = QString::fromUtf8(value);
    g_free(value);
    return result;
}

} // namespace

struct GnomeCustomShortcut::Handles
{
    std::unique_ptr<GSettings, GObjectUnref> list;
    std::unique_ptr<GSettings, GObjectUnref> entry;
};

GnomeCustomShortcut::GnomeCustomShortcut(GSettingsSchemaSource* source, GSettingsBackend* backend)
    : m_handles(std::make_unique<Handles>())
{
    GSettingsSchema* list = g_settings_schema_source_lookup(source, listSchema, TRUE);
    GSettingsSchema* entry = g_settings_schema_source_lookup(source, entrySchema, TRUE);
    m_handles->list.reset(g_settings_new_full(list, backend, nullptr));
    m_handles->entry.reset(g_settings_new_full(entry, backend, path));
    g_settings_schema_unref(list);
    g_settings_schema_unref(entry);
}

GnomeCustomShortcut::~GnomeCustomShortcut() = default;

std::unique_ptr<GnomeCustomShortcut> GnomeCustomShortcut::make(GSettingsSchemaSource* source, GSettingsBackend* backend)
{
    if (!source)
        return nullptr;
    for (const char* schema : {listSchema, entrySchema}) {
        GSettingsSchema* found = g_settings_schema_source_lookup(source, schema, TRUE);
        if (!found)
            return nullptr;
        const bool hasKeys = g_settings_schema_has_key(found, schema == listSchema ? listKey : "binding");
        g_settings_schema_unref(found);
        if (!hasKeys)
            return nullptr;
    }
    return std::unique_ptr<GnomeCustomShortcut>(new GnomeCustomShortcut(source, backend));
}

std::unique_ptr<GnomeCustomShortcut> GnomeCustomShortcut::makeStandard()
{
    // The default back-end: dconf on GNOME.
    return make(g_settings_schema_source_get_default(), nullptr);
}

QString GnomeCustomShortcut::binding(CaptureShortcut shortcut)
{
    switch (shortcut) {
    case CaptureShortcut::optionSpace:
        return QStringLiteral("<Alt>space");
    case CaptureShortcut::controlOptionSpace:
        return QStringLiteral("<Control><Alt>space");
    case CaptureShortcut::shiftCommandSpace:
        return QStringLiteral("<Shift><Control>space");
    case CaptureShortcut::off:
        break;
    }
    return {};
}

std::optional<QString> GnomeCustomShortcut::bound() const
{
    if (!strings(m_handles->list.get(), listKey).contains(QString::fromLatin1(path)))
        return std::nullopt;
    return string(m_handles->entry.get(), "binding");
}

void GnomeCustomShortcut::write(CaptureShortcut shortcut, const QString& command)
{
    if (shortcut == CaptureShortcut::off) {
        remove();
        return;
    }
    GSettings* entry = m_handles->entry.get();
    g_settings_set_string(entry, "name", name);
    g_settings_set_string(entry, "command", command.toUtf8().constData());
    g_settings_set_string(entry, "binding", binding(shortcut).toUtf8().constData());
    QStringList listed = strings(m_handles->list.get(), listKey);
    if (!listed.contains(QString::fromLatin1(path))) {
        listed.append(QString::fromLatin1(path));
        setStrings(m_handles->list.get(), listKey, listed);
    }
    g_settings_sync();
}

void GnomeCustomShortcut::remove()
{
    QStringList listed = strings(m_handles->list.get(), listKey);
    if (listed.removeAll(QString::fromLatin1(path)) > 0)
        setStrings(m_handles->list.get(), listKey, listed);
    GSettings* entry = m_handles->entry.get();
    for (const char* key : {"name", "command", "binding"})
        g_settings_reset(entry, key);
    g_settings_sync();
}

} // namespace wren
