/*
 * Prepares a GNOME Shell extension for the user: finds its folder, picks one of two forms by shell
 * version, and copies that form's files out of the program's Qt resources. The functions share no
 * state and can feed one another: the text from readShellVersion suits variantFor, whose result
 * goes to install together with the path from installFolder. enableCommand only returns a command
 * line; nothing here runs it.
 */
#include "Platform/GnomeShellExtension.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace wren::GnomeShellExtension {

// GNOME Shell expects an extension's folder name to equal the uuid in its metadata.json, so this
// text, the folder and that file must change together.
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

std::optional<Variant> variantFor(const QString& shellVersion)
{
    bool ok = false;
    // Only the part before the first dot counts: "43.9" gives 43 and so legacy, "46.beta" gives 46
    // and so modules; empty text fails to parse.
    const int major = shellVersion.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    if (!ok || major < 42)
        return std::nullopt;
    return major >= 45 ? Variant::modules : Variant::legacy;
}

QString readShellVersion(const QString& busAddress)
{
    const QString connectionName = QStringLiteral("wren-shell-version");
    QString version;
    {
        // Scoped to the block because Qt keeps a named connection open while a QDBusConnection
        // still refers to it; the disconnect below needs this one gone.
        const QDBusConnection bus = busAddress.isEmpty() ? QDBusConnection::sessionBus()
                                                         : QDBusConnection::connectToBus(busAddress, connectionName);
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
                                                          QStringLiteral("/org/gnome/Shell"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
        const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
        // An error or timeout leaves the version empty. Get wraps the property in a D-Bus variant,
        // hence the two unwrapping steps.
        if (reply.type() == QDBusMessage::ReplyMessage)
            version = qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant().toString();
    }
    if (!busAddress.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName);
    return version;
}

std::optional<QString> install(const QString& folder, Variant variant)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("Could not create %1.").arg(folder);
    const QString resource = variant == Variant::legacy ? QStringLiteral(":/gnome-shell-extension/legacy/")
                                                        : QStringLiteral(":/gnome-shell-extension/");
    for (const QString& name : {QStringLiteral("metadata.json"), QStringLiteral("extension.js")}) {
        QFile source(resource + name);
        if (!source.open(QIODevice::ReadOnly))
            return QStringLiteral("The extension's %1 is missing from this build.").arg(name);
        QSaveFile target(QDir(folder).filePath(name));
        // QSaveFile replaces the old file only at commit. A failure ends the loop, and a file
        // committed before it stays.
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
