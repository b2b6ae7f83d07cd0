#include "Platform/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace wren {

namespace {

// A file manager that does not answer within this time counts as absent; the folder opens instead.
constexpr int showItemsTimeoutMilliseconds = 2000;

bool showItems(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, showItemsTimeoutMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

std::optional<QString> FileRevealer::reveal(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (showItems(absolute))
        return std::nullopt;
    const QString parent = QFileInfo(absolute).absolutePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(parent)))
        return std::nullopt;
    return QStringLiteral("No file manager could show \u201C%1\u201D.").arg(parent);
}

} // namespace wren
