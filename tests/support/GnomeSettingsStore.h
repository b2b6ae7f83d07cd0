#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

typedef struct _GSettingsSchemaSource GSettingsSchemaSource;
typedef struct _GSettingsBackend GSettingsBackend;

namespace wren {
class GnomeCustomShortcut;
}

namespace wren::test {

/// GNOME's two media-keys schemas (the keys Wrenfold touches) and a few of the window manager's and the shell's
/// keybindings compiled into a temporary folder, over GIO's memory back-end: GNOME's keyboard settings without
/// GNOME.
class GnomeSettingsStore
{
public:
    GnomeSettingsStore();
    ~GnomeSettingsStore();
    GnomeSettingsStore(const GnomeSettingsStore&) = delete;
    GnomeSettingsStore& operator=(const GnomeSettingsStore&) = delete;

    /// False where glib-compile-schemas did not run.
    bool isValid() const { return m_source != nullptr; }
    GSettingsSchemaSource* source() const { return m_source; }
    GSettingsBackend* backend() const { return m_backend; }

    std::unique_ptr<GnomeCustomShortcut> shortcut() const;

    /// A key as GNOME's own settings read it, in GVariant's text form ("'<Alt>space'", "['/a/', '/b/']").
    QString read(const char* schema, const char* path, const char* key) const;
    QString listed() const;
    QString entry(const char* key) const;
    void setListed(const QStringList& paths);
    /// Our entry's `key` as GNOME's keyboard settings would write it.
    void setEntry(const char* key, const QString& value);
    /// A list key of a schema with a fixed path ("org.gnome.desktop.wm.keybindings").
    void setStrings(const char* schema, const char* key, const QStringList& values);
    /// Another custom shortcut at `path` (list it with `setListed`).
    void setCustom(const QString& path, const QString& name, const QString& binding);

private:
    QTemporaryDir m_dir;
    GSettingsSchemaSource* m_source = nullptr;
    GSettingsBackend* m_backend = nullptr;
};

} // namespace wren::test
