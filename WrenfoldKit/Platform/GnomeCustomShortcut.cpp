/*
 * Reads and writes one custom keybinding through GSettings and finds which other keybinding
 * already uses the same keys. The entry counts only while its path is in the shared list, so
 * reading starts there; writing fills the entry before listing it, and removal unlists it before
 * clearing it. Key names are compared after being reduced to a modifier mask and a lower-case key,
 * since one combination has several spellings. The GLib objects live in Handles, which is set up
 * only once both schemas are found.
 */
#include "Platform/GnomeCustomShortcut.h"

#include <gio/gio.h>

#include <utility>
#include <vector>

namespace wren {

namespace {

constexpr char listSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char entrySchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr char listKey[] = "custom-keybindings";
// Where GNOME keeps the keys it grabs itself: the window manager's (the window menu's Alt+Space), the shell's and
// the media keys'.
constexpr const char* keybindingSchemas[] = {
    "org.gnome.desktop.wm.keybindings", "org.gnome.mutter.keybindings", "org.gnome.mutter.wayland.keybindings",
    "org.gnome.shell.keybindings", listSchema};

/// GNOME's key name as its modifiers (one bit each) and the key's name in lower case; nothing for an empty or
/// disabled one.
std::optional<std::pair<unsigned, QString>> parsed(QStringView accelerator)
{
    // Spellings with the same bit count as the same modifier: "primary", "ctrl" and "control" all
    // give 1. Each group has its own power of two, so different sets of modifiers never share a
    // mask.
    static const std::pair<const char*, unsigned> modifiers[] = {
        {"control", 1}, {"ctrl", 1}, {"ctl", 1}, {"primary", 1}, {"shift", 2}, {"shft", 2}, {"alt", 4},
        {"mod1", 4}, {"super", 8}, {"mod4", 8}, {"meta", 16}, {"hyper", 32}, {"mod2", 64}, {"mod3", 128},
        {"mod5", 256}, {"release", 512}};
    // "<Primary><Alt>space" goes round twice: `end` is 8 and the mask becomes 1, then `end` is 4
    // and the mask becomes 5, leaving "space". Order and repeats don't matter, because the bits
    // are only or-ed in.
    unsigned mask = 0;
    QStringView rest = accelerator.trimmed();
    while (rest.startsWith(QLatin1Char('<'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('>'));
        if (end < 0)
            return std::nullopt;
        const QString name = rest.mid(1, end - 1).toString().toLower();
        bool known = false;
        for (const auto& [modifier, bit] : modifiers) {
            if (name == QLatin1String(modifier)) {
                mask |= bit;
                known = true;
            }
        }
        // Dropping an unknown modifier instead would make a combination with it look equal to the
        // one without it.
        if (!known)
            return std::nullopt;
        rest = rest.mid(end + 1);
    }
    const QString key = rest.toString().toLower();
    if (key.isEmpty() || key == QLatin1String("disabled"))
        return std::nullopt;
    return std::pair{mask, key};
}

struct GObjectUnref
{
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};

// GLib hands over a newly allocated, null-terminated array, so it is copied into Qt strings and
// freed here.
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
    // These pointers only borrow from `bytes`, which must stay alive and unchanged until the set
    // call returns.
    std::vector<const gchar*> pointers;
    for (const QByteArray& value : bytes)
        pointers.push_back(value.constData());
    // The null marks the end of the array for GLib; an empty list is written as just this
    // terminator.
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

// Keeps the GIO types out of the header. Its address is also the signal handlers' user data, so it
// must stay put while anything is connected.
struct GnomeCustomShortcut::Handles
{
    std::unique_ptr<GSettings, GObjectUnref> list;
    std::unique_ptr<GSettings, GObjectUnref> entry;
    /// The keybinding schemas that are installed, watched while a changed handler is set.
    std::vector<std::unique_ptr<GSettings, GObjectUnref>> keybindings;
    std::vector<std::pair<GSettings*, gulong>> connections;
    std::function<void()> changed;
    GSettingsSchemaSource* source = nullptr;
    /// Null for the default back-end.
    GSettingsBackend* backend = nullptr;

    static void onChanged(GSettings*, gchar*, gpointer data)
    {
        auto* handles = static_cast<Handles*>(data);
        if (handles->changed)
            handles->changed();
    }

    void disconnectAll()
    {
        for (const auto& [settings, id] : connections)
            g_signal_handler_disconnect(settings, id);
        connections.clear();
    }

    // The body runs before the members are destroyed, so the raw settings pointers in
    // `connections` are still valid when the handlers are cut off.
    ~Handles()
    {
        disconnectAll();
        if (source)
            g_settings_schema_source_unref(source);
        if (backend)
            g_object_unref(backend);
    }
};

GnomeCustomShortcut::GnomeCustomShortcut(GSettingsSchemaSource* source, GSettingsBackend* backend)
    : m_handles(std::make_unique<Handles>())
{
    m_handles->source = g_settings_schema_source_ref(source);
    // Null means the default back-end and is kept as null, since g_object_ref accepts only a real
    // object.
    m_handles->backend = backend ? static_cast<GSettingsBackend*>(g_object_ref(backend)) : nullptr;
    GSettingsSchema* list = g_settings_schema_source_lookup(source, listSchema, TRUE);
    GSettingsSchema* entry = g_settings_schema_source_lookup(source, entrySchema, TRUE);
    // The list schema has a fixed path and takes null here; the entry schema is relocatable and
    // must be given one. Each settings object keeps its own reference to its schema, so the
    // looked-up ones can be dropped afterwards.
    m_handles->list.reset(g_settings_new_full(list, backend, nullptr));
    m_handles->entry.reset(g_settings_new_full(entry, backend, path));
    g_settings_schema_unref(list);
    g_settings_schema_unref(entry);
}

// Defined here because destroying the unique_ptr needs the complete Handles.
GnomeCustomShortcut::~GnomeCustomShortcut() = default;

std::unique_ptr<GnomeCustomShortcut> GnomeCustomShortcut::make(GSettingsSchemaSource* source, GSettingsBackend* backend)
{
    if (!source)
        return nullptr;
    for (const char* schema : {listSchema, entrySchema}) {
        GSettingsSchema* found = g_settings_schema_source_lookup(source, schema, TRUE);
        if (!found)
            return nullptr;
        // Comparing the pointers is enough, as the loop walks these very arrays. GSettings aborts
        // the process when asked for a key its schema lacks, hence the check up front.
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

// An empty string means the entry is listed but has no keys, which differs from nothing, meaning
// it is not listed.
std::optional<QString> GnomeCustomShortcut::bound() const
{
    if (!strings(m_handles->list.get(), listKey).contains(QString::fromLatin1(path)))
        return std::nullopt;
    return string(m_handles->entry.get(), "binding");
}

bool GnomeCustomShortcut::sameKeys(const QString& first, const QString& second)
{
    // Two disabled or unreadable names don't match each other: without a parsed `first` the answer
    // is false.
    const auto one = parsed(first);
    return one && one == parsed(second);
}

std::optional<QString> GnomeCustomShortcut::holder(const QString& binding) const
{
    if (!parsed(binding))
        return std::nullopt;
    // The first match in table order wins, and these schemas come before the custom shortcuts.
    for (const char* schemaId : keybindingSchemas) {
        GSettingsSchema* schema = g_settings_schema_source_lookup(m_handles->source, schemaId, TRUE);
        if (!schema)
            continue;
        std::unique_ptr<GSettings, GObjectUnref> settings(g_settings_new_full(schema, m_handles->backend, nullptr));
        std::optional<QString> found;
        gchar** keys = g_settings_schema_list_keys(schema);
        for (gchar** key = keys; key && *key && !found; ++key) {
            // This key holds the paths of custom shortcuts, not key names; those entries are
            // looked at further down.
            if (qstrcmp(*key, listKey) == 0)
                continue;
            GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema, *key);
            const GVariantType* type = g_settings_schema_key_get_value_type(schemaKey);
            QStringList values;
            // The value's type decides the getter, since reading with the wrong one fails. Keys of
            // other types leave `values` empty and so match nothing.
            if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING_ARRAY))
                values = strings(settings.get(), *key);
            else if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING))
                values.append(string(settings.get(), *key));
            g_settings_schema_key_unref(schemaKey);
            for (const QString& value : std::as_const(values)) {
                if (sameKeys(value, binding))
                    found = QString::fromUtf8(*key);
            }
        }
        g_strfreev(keys);
        g_settings_schema_unref(schema);
        if (found)
            return found;
    }
    // The student's other custom shortcuts.
    GSettingsSchema* entrySchemaFound = g_settings_schema_source_lookup(m_handles->source, entrySchema, TRUE);
    std::optional<QString> found;
    // Our own path is skipped, so the keys we already hold don't count as taken.
    for (const QString& listed : strings(m_handles->list.get(), listKey)) {
        // GSettings refuses a malformed path outright.
        if (listed == QLatin1String(path) || !listed.startsWith(QLatin1Char('/')) || !listed.endsWith(QLatin1Char('/'))
            || listed.contains(QStringLiteral("//")))
            continue;
        std::unique_ptr<GSettings, GObjectUnref> other(
            g_settings_new_full(entrySchemaFound, m_handles->backend, listed.toUtf8().constData()));
        if (sameKeys(string(other.get(), "binding"), binding)) {
            const QString name = string(other.get(), "name");
            // A shortcut without a name is reported by its path, so the caller still gets
            // something to show.
            found = name.isEmpty() ? listed : name;
            break;
        }
    }
    g_settings_schema_unref(entrySchemaFound);
    return found;
}

void GnomeCustomShortcut::write(CaptureShortcut shortcut, const QString& command)
{
    if (shortcut == CaptureShortcut::off) {
        remove();
        return;
    }
    GSettings* entry = m_handles->entry.get();
    // The fields are filled before the path is listed, so the list doesn't name a half-written
    // entry. If it is listed already, only the fields change.
    g_settings_set_string(entry, "name", name);
    g_settings_set_string(entry, "command", command.toUtf8().constData());
    g_settings_set_string(entry, "binding", binding(shortcut).toUtf8().constData());
    QStringList listed = strings(m_handles->list.get(), listKey);
    if (!listed.contains(QString::fromLatin1(path))) {
        listed.append(QString::fromLatin1(path));
        setStrings(m_handles->list.get(), listKey, listed);
    }
    // GSettings writes are asynchronous; this waits for them, so they aren't lost if the process
    // ends soon after.
    g_settings_sync();
}

std::optional<QString> GnomeCustomShortcut::command() const
{
    if (!strings(m_handles->list.get(), listKey).contains(QString::fromLatin1(path)))
        return std::nullopt;
    return string(m_handles->entry.get(), "command");
}

bool GnomeCustomShortcut::followCommand(const QString& command)
{
    // Nothing here means unlisted, so an entry the student has removed is not brought back. An
    // equal command returns before any write, so repeated calls cause no further changes.
    const std::optional<QString> current = this->command();
    if (!current || *current == command)
        return false;
    g_settings_set_string(m_handles->entry.get(), "command", command.toUtf8().constData());
    g_settings_sync();
    return true;
}

void GnomeCustomShortcut::setChangedHandler(std::function<void()> handler)
{
    // Old connections go first; otherwise setting a second handler would make each change call it
    // twice.
    m_handles->disconnectAll();
    m_handles->changed = std::move(handler);
    if (!m_handles->changed)
        return;
    // Opened on the first use and kept, also after the handler is cleared, so later calls only
    // reconnect.
    if (m_handles->keybindings.empty()) {
        for (const char* schemaId : keybindingSchemas) {
            // `list` already watches this schema; a second object for it would report the same
            // change again.
            if (qstrcmp(schemaId, listSchema) == 0)
                continue;
            GSettingsSchema* schema = g_settings_schema_source_lookup(m_handles->source, schemaId, TRUE);
            if (!schema)
                continue;
            m_handles->keybindings.emplace_back(g_settings_new_full(schema, m_handles->backend, nullptr));
            g_settings_schema_unref(schema);
        }
    }
    std::vector<GSettings*> watched{m_handles->list.get(), m_handles->entry.get()};
    for (const auto& settings : m_handles->keybindings)
        watched.push_back(settings.get());
    for (GSettings* settings : watched) {
        const gulong id = g_signal_connect(settings, "changed", G_CALLBACK(&Handles::onChanged), m_handles.get());
        m_handles->connections.emplace_back(settings, id);
    }
}

void GnomeCustomShortcut::remove()
{
    // Unlisted first, so the list doesn't name the entry while its fields are cleared. The list is
    // written only if the path was in it, but the fields are reset to the schema's defaults either
    // way.
    QStringList listed = strings(m_handles->list.get(), listKey);
    if (listed.removeAll(QString::fromLatin1(path)) > 0)
        setStrings(m_handles->list.get(), listKey, listed);
    GSettings* entry = m_handles->entry.get();
    for (const char* key : {"name", "command", "binding"})
        g_settings_reset(entry, key);
    g_settings_sync();
}

} // namespace wren
