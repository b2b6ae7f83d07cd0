#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace wren {

/// Where the application keeps its data: one folder holding the database "Wrenfold.sqlite" and the folder
/// "Backups". Nothing here touches the file system; whoever writes first creates the folders.
class AppPaths
{
public:
    /// "WRENFOLD_DATA_DIR": names the data folder when set and not empty.
    static const QString overrideVariable;

    /// `root` is taken as it is.
    explicit AppPaths(QString root) : m_root(std::move(root)) {}

    /// The folder named by "WRENFOLD_DATA_DIR" (a leading "~" or "~user" expanded, a relative path made
    /// absolute, never trimmed), otherwise "Wrenfold" in $XDG_DATA_HOME or ~/.local/share. Reads only
    /// `environment` (and the user database for "~user").
    static AppPaths standard(const QProcessEnvironment& environment);

    const QString& root() const { return m_root; }
    QString database() const;
    QString backups() const;
    /// "Calendars": where calendar files are looked for until the student picks another folder.
    QString calendars() const;

    bool operator==(const AppPaths&) const = default;

private:
    QString m_root;
};

} // namespace wren
