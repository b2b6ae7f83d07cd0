#include "Features/Shared/PlainToolTip.h"

#include <QWidget>

namespace wren::PlainToolTip {

QString text(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    // Forced rich text around escaped text: every character shows as typed, and long names still wrap.
    return QStringLiteral("<qt>") + plain.toHtmlEscaped() + QStringLiteral("</qt>");
}

void set(QWidget& widget, const QString& plain)
{
    widget.setToolTip(text(plain));
}

} // namespace wren::PlainToolTip
