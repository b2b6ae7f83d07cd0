/*
 * Switches opening at login on and off by writing or removing one desktop entry in the autostart
 * folder. `setEnabled` asks `command` whether the program can be started by name or needs its full
 * path, and `entryContent` turns that into the file's text. `isEnabled` reads the file back and
 * compares its first Exec argument with the same two forms, so a change to what `command` returns
 * affects both writing and reading. Failures come back as a sentence for the user.
 */
#include "Platform/LoginItem.h"

#include "Platform/DesktopEntry.h"
#include "WrenCore/Focus/AllowedApps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace wren {

LoginItem::LoginItem()
    : LoginItem(autostartFolder(QProcessEnvironment::systemEnvironment(), QDir::homePath()),
                QCoreApplication::applicationFilePath(),
                QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")))
{
}

LoginItem::LoginItem(QString autostartFolder, QString executable, QString searchPath)
    : m_folder(std::move(autostartFolder)), m_executable(std::move(executable)), m_searchPath(std::move(searchPath))
{
}

QString LoginItem::entryPath() const
{
    QString name;
    name += AllowedApps::wrenfoldBundleID;
    name += QLatin1String(".desktop");
    return QDir(m_folder).filePath(name);
}

QString LoginItem::autostartFolder(const QProcessEnvironment& environment, const QString& home)
{
    // XDG base directories ignore a relative value.
    const QString configHome = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    const QString base = !configHome.isEmpty() && QDir::isAbsolutePath(configHome)
                           ? configHome
                           : QDir(home).filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("autostart"));
}

QString LoginItem::command(const QString& executable, const QString& searchPath)
{
    const QString name = QStringLiteral("wrenfold");
    // A build or copy under another file name cannot be found by the fixed name, so it goes by its
    // path.
    if (QFileInfo(executable).fileName() != name)
        return executable;
    // Canonical paths see through symbolic links: a "/usr/bin/wrenfold" that links to this
    // executable still counts as this one. The path is empty when the executable no longer exists,
    // and then the name is not used.
    const QString target = QFileInfo(executable).canonicalFilePath();
    for (const QString& folder : searchPath.split(u':', Qt::SkipEmptyParts)) {
        // A relative entry depends on the folder the session starts in; the desktop's launcher may see another.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo found(QDir(folder).filePath(name));
        if (!found.isFile() || !found.isExecutable())
            continue;
        // The first one found is the one the desktop would start: only by name when that is this one.
        return !target.isEmpty() && found.canonicalFilePath() == target ? name : executable;
    }
    return executable;
}

QByteArray LoginItem::entryContent(const QString& command)
{
    // A path is always quoted: with a space it would otherwise split, and a "%" would read as a field code.
    const bool bareName = !command.isEmpty() && std::all_of(command.begin(), command.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_' || c == u'.';
    });
    // Quoting comes first and escaping second, because a reader undoes them the other way round:
    // the value's escapes, then the Exec quoting. "wrenfold" passes as it is, while "/opt/my
    // apps/wrenfold" has a slash and a space and is quoted.
    const QString exec = DesktopEntry::escapeValue(bareName ? command : DesktopEntry::quoteExecArgument(command));
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Wrenfold\n"
                                        "Exec=")
                       + exec
                       + QStringLiteral("\n"
                                        "X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

QString LoginItem::failureMessage(const QString& description)
{
    QString sentence = description.trimmed();
    // System messages often lack the full stop: "Permission denied" gets one before the next
    // sentence follows.
    if (!sentence.isEmpty() && !sentence.endsWith(u'.'))
        sentence += u'.';
    return QStringLiteral("Linux didn't allow this: ") + sentence
         + QStringLiteral(" You can change it in your desktop's Startup Applications settings.");
}

bool LoginItem::isEnabled() const
{
    const std::optional<DesktopEntry> entry = DesktopEntry::read(entryPath());
    if (!entry)
        return false;
    if (entry->value(QStringLiteral("Hidden")) == u"true")
        return false;
    if (entry->value(QStringLiteral("X-GNOME-Autostart-enabled")) == u"false")
        return false;
    const std::optional<QStringList> exec = entry->execArguments();
    // An entry that starts the program by name counts only while the search path still leads to
    // this executable first; one written with the full path counts whatever the search path says.
    return exec && !exec->isEmpty()
        && (exec->front() == m_executable || exec->front() == command(m_executable, m_searchPath));
}

std::optional<QString> LoginItem::setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        QFile file(path);
        // `exists` follows links and says no for one whose target is gone, so the link itself is
        // checked too. With neither there, the entry is already off and that is a success.
        if (!file.exists() && !QFileInfo(path).isSymLink())
            return std::nullopt;
        if (!file.remove())
            return failureMessage(file.errorString());
        return std::nullopt;
    }

    // QDir::mkpath gives no reason; the file system call does.
    std::error_code error;
    // A folder that already exists is no error here, and the `error_code` form reports failure
    // without throwing.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(m_folder).toStdString()), error);
    if (error)
        return failureMessage(QString::fromStdString(error.message()));

    // The text goes to a temporary file that replaces the entry only at `commit`, so a failed
    // write leaves the earlier entry whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureMessage(file.errorString());
    const QByteArray content = entryContent(command(m_executable, m_searchPath));
    if (file.write(content) != content.size() || !file.commit())
        return failureMessage(file.errorString());
    return std::nullopt;
}

} // namespace wren
