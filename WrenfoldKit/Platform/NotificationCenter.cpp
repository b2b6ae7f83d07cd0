#include "Platform/NotificationCenter.h"

#include <QDBusConnection>

namespace wren {

Q_LOGGING_CATEGORY(lcNotifications, "app.wrenfold.notifications")

std::unique_ptr<NotificationCenter> makeNotificationCenter()
{
    if (QDBusConnection::sessionBus().isConnected())
        return makeFreedesktopNotificationCenter();
    return makeNullNotificationCenter();
}

} // namespace wren
