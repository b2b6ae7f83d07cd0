#include "Features/Shared/MenuText.h"

namespace wren {

QString menuText(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace wren
