#include "Features/Shared/PlainToolTip.h"

#include "Features/Shared/BidiIsolate.h"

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
    // Set again unchanged (a label re-elided at each resize), each would still be told to a reader as a new
    // description: only a change is set.
    const QString tip = text(plain);
    if (widget.toolTip() != tip)
        widget.setToolTip(tip);
    // A reader takes the tooltip as the description of a widget without one, markup and all: it gets the plain
    // text instead, unless the widget has a description of its own.
    constexpr char givenProperty[] = "wrenPlainToolTipDescription";
    const QString spoken = BidiIsolate::withoutDirectionMarks(plain);
    const QString description = widget.accessibleDescription();
    if (description.isEmpty() || description == widget.property(givenProperty).toString()) {
        if (description != spoken)
            widget.setAccessibleDescription(spoken);
        widget.setProperty(givenProperty, spoken);
    }
}

} // namespace wren::PlainToolTip
