#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace wren {

/// Opening the application at login, through an XDG autostart entry. Keeps no state of its own: every call
/// reads or writes the entry afresh, so a change made in the desktop's own settings shows at once.
class LoginItem
{
public:
    /// The entry for this process's executable in the user's autostart folder.
    LoginItem();
    /// The entry in `autostartFolder` that starts `executable`, with `searchPath` (colon-separated, as PATH)
    /// deciding whether it can be started by name.
    LoginItem(QString autostartFolder, QString executable, QString searchPath = {});
    virtual ~LoginItem() = default;

    /// True when the entry exists, is neither hidden nor switched off, and starts this executable (by its path,
    /// or by name when `command` gives the name).
    virtual bool isEnabled() const;
    /// Writes (true) or removes (false) the entry. Nothing on success, else the message to show under the
    /// switch. Never throws and never reads the state: the switch re-reads `isEnabled` afterwards.
    virtual std::optional<QString> setEnabled(bool enabled);

    /// The entry file: the folder plus our desktop file id and ".desktop".
    QString entryPath() const;

    /// "$XDG_CONFIG_HOME/autostart", or `home` + "/.config/autostart" when the variable is unset or relative.
    static QString autostartFolder(const QProcessEnvironment& environment, const QString& home);
    /// What the entry starts: "wrenfold" when `executable` is an installed "wrenfold" that `searchPath` finds
    /// first (so the entry survives the package moving it), else the executable's path.
    static QString command(const QString& executable, const QString& searchPath);
    /// The entry's whole text for `command`: a bare program name as it is, a path quoted.
    static QByteArray entryContent(const QString& command);
    /// The message for a refused change, around the system's own description of the error.
    static QString failureMessage(const QString& description);

private:
    QString m_folder;
    QString m_executable;
    QString m_searchPath;
};

} // namespace wren
