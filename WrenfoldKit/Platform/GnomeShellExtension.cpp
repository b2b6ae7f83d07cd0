#include "Platform/GnomeShellExtension.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace wren::GnomeShellExtension {

QString uuid()
{
    return QStringLiteral("wrenfold@app.wrenfold");
}

QString installFolder(const QProcessEnvironment& environment)
{
    QString data = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME is invalid and counts as unset.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    return data + QStringLiteral("/gnome-shell/extensions/") + uuid();
}

std::optional<QString> install(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("Could not create %1.").arg(folder);
    for (const QString& name : {QStringLiteral("metadata.json"), QStringLiteral("extension.js")}) {
        QFile source(QStringLiteral(":/gnome-shell-extension/") + name);
        if (!source.open(QIODevice::ReadOnly))
            return QStringLiteral("The extension's %1 is missing from this build.").arg(name);
        QSaveFile target(QDir(folder).filePath(name));
        if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit())
            return QStringLiteral("Could not write %1: %2").arg(target.fileName(), target.errorString());
    }
    return std::nullopt;
}

QStringList enableCommand()
{
    return {QStringLiteral("gnome-extensions"), QStringLiteral("enable"), uuid()};
}

} // namespace wren::GnomeShellExtension
