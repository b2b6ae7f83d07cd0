#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

Q_DECLARE_LOGGING_CATEGORY(lcNotifications)

/// Desktop notifications under fixed identifiers: a newer post under an identifier replaces the older one.
/// Lives on the main thread.
class NotificationCenter
{
public:
    /// Whether notifications may show, and why not (absent when there is no error).
    using AuthorizationCallback = std::function<void(bool granted, const std::optional<QString>& error)>;

    virtual ~NotificationCenter() = default;

    /// Shows a notification at once, replacing the one shown or pending under `identifier`. Failures are
    /// silent: a notification is never worth an error dialog.
    virtual void post(const QString& identifier, const QString& title, const QString& body, bool playsSound,
                      bool timeSensitive) = 0;
    /// Removes the notification under `identifier`, shown or still pending; harmless when there is none.
    virtual void remove(const QString& identifier) = 0;
    /// Asks whether notifications can be shown; `callback` runs on the main thread, at once or later.
    virtual void requestAuthorization(AuthorizationCallback callback) = 0;
};

/// The desktop's notification server on the session bus; the null centre when there is no session bus. The bus
/// is first asked at the first post or authorization request.
std::unique_ptr<NotificationCenter> makeNotificationCenter();

/// Talks to org.freedesktop.Notifications on the session bus.
std::unique_ptr<NotificationCenter> makeFreedesktopNotificationCenter();

/// Posts nothing and reports that no server is there.
std::unique_ptr<NotificationCenter> makeNullNotificationCenter();

} // namespace wren
