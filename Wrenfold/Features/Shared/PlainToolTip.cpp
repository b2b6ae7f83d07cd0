#include "Features/Shared/PlainToolTip.h"

#include <QTextDocument>
#include <QWidget>

namespace wren::PlainToolTip {

QString text(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void set(QWidget& widget, const QString& text)
{
    widget.setToolTip(PlainToolTip::text(text));
}

} // namespace wren::PlainToolTip
