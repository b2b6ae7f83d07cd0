#include "Platform/NotificationCenter.h"

#include <QDBusConnection>

namespace wren {

// Like every app.wrenfold category: warnings and above unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcNotifications, "app.wrenfold.notifications", QtWarningMsg)

namespace {

/// Chooses between the server and the null centre at the first call instead of at launch: connecting to the
/// session bus costs milliseconds the first window should not wait for, and a launch posts nothing until a
/// session runs.
class DeferredNotificationCenter final : public NotificationCenter
{
public:
    void post(const QString& identifier, const QString& title, const QString& body, bool playsSound,
              bool timeSensitive) override
    {
        center().post(identifier, title, body, playsSound, timeSensitive);
    }

    void remove(const QString& identifier) override
    {
        // Nothing was posted yet, so there is nothing to remove.
        if (m_center)
            m_center->remove(identifier);
    }

    void requestAuthorization(AuthorizationCallback callback) override
    {
        center().requestAuthorization(std::move(callback));
    }

private:
    NotificationCenter& center()
    {
        if (!m_center) {
            m_center = QDBusConnection::sessionBus().isConnected() ? makeFreedesktopNotificationCenter()
                                                                   : makeNullNotificationCenter();
        }
        return *m_center;
    }

    std::unique_ptr<NotificationCenter> m_center;
};

} // namespace

std::unique_ptr<NotificationCenter> makeNotificationCenter()
{
    return std::make_unique<DeferredNotificationCenter>();
}

} // namespace wren
