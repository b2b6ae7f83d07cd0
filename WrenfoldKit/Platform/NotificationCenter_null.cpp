/*
 * Shows no notifications: posting and removing are ignored, and an authorization request is
 * refused with a reason before the call returns, provided the caller passed a callback to tell.
 */
#include "Platform/NotificationCenter.h"

namespace wren {

namespace {

class NullNotificationCenter final : public NotificationCenter
{
public:
    void post(const QString&, const QString&, const QString&, bool, bool) override {}
    void remove(const QString&) override {}
    void requestAuthorization(AuthorizationCallback callback) override
    {
        if (callback)
            callback(false, QStringLiteral("no notification server"));
    }
};

} // namespace

std::unique_ptr<NotificationCenter> makeNullNotificationCenter()
{
    return std::make_unique<NullNotificationCenter>();
}

} // namespace wren
