#include "Platform/NotificationCenter.h"

#include <QDBusConnection>

namespace wren {

// Like every app.wrenfold category: warnings and above unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcNotifications, "app.wrenfold.notifications", QtWarningMsg)

std::unique_ptr<NotificationCenter> makeNotificationCenter()
{
    if (QDBusConnection::sessionBus().isConnected())
        return makeFreedesktopNotificationCenter();
    return makeNullNotificationCenter();
}

} // namespace wren
