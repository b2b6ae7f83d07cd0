#include "Features/Shared/PlainToolTip.h"

#include <QWidget>

namespace wren::PlainToolTip {

QString text(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    // Forced rich text around escaped text: every character shows as typed, line breaks stay, and long names
    // still wrap.
    QString escaped = plain.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<qt>") + escaped + QStringLiteral("</qt>");
}

void set(QWidget& widget, const QString& plain)
{
    widget.setToolTip(text(plain));
}

} // namespace wren::PlainToolTip
