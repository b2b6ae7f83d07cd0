/*
 * Posts every grace warning under the one identifier given at construction, so a newer warning
 * takes the place of the older one and clearing needs no record of what was shown.
 */
#include "Features/Focus/Feedback/GraceNotifier.h"

#include "Platform/NotificationCenter.h"

namespace wren {

GraceNotifier::GraceNotifier(NotificationCenter& center, QString identifier)
    : m_center(center), m_identifier(std::move(identifier))
{
}

void GraceNotifier::showWarning(int seconds, const std::optional<QString>& site)
{
    const QString count = QString::number(seconds);
    QString body;
    // Both texts stop before the closing words, which are shared: with a site and 10 seconds the
    // body ends "Leave it within 10 seconds or your tree dies."
    if (site)
        body = *site + QStringLiteral(" is on your blocked list. Leave it within ") + count;
    else
        body = QStringLiteral("Return to an allowed app within ") + count;
    body += QStringLiteral(" seconds or your tree dies.");
    m_center.post(m_identifier, QStringLiteral("Your tree is in danger"), body, true, true);
}

void GraceNotifier::clearWarning()
{
    m_center.remove(m_identifier);
}

void GraceNotifier::requestPermission()
{
    // The answer may come after this notifier is gone, so the callback holds nothing of it.
    m_center.requestAuthorization([](bool granted, const std::optional<QString>& error) {
        qCInfo(lcNotifications, "Notification permission granted: %s, error: %s", granted ? "true" : "false",
               qUtf8Printable(error.value_or(QStringLiteral("nil"))));
    });
}

} // namespace wren
