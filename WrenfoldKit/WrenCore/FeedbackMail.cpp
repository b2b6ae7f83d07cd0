#include "WrenCore/FeedbackMail.h"

#include <QByteArray>

namespace wren::FeedbackMail {

std::optional<QUrl> url(const QString& appVersion, const QString& message, const std::optional<QString>& diagnostics)
{
    QString body = message;
    if (diagnostics)
        body += QStringLiteral("\n\n--- Diagnostics (no personal data) ---\n") + *diagnostics;
    const QString subject = QStringLiteral("Wrenfold ") + appVersion + QStringLiteral(" feedback");

    // Everything but unreserved ASCII is escaped: mail handlers read a bare "+" as a space, and a bare "&",
    // "=" or "#" would split the values.
    QByteArray encoded = QByteArrayLiteral("mailto:") + QString(address).toUtf8();
    encoded += QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(subject);
    encoded += QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(body);

    QUrl link = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!link.isValid())
        return std::nullopt;
    return link;
}

} // namespace wren::FeedbackMail
