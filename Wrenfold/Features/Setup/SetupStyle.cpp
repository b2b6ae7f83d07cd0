#include "Features/Setup/SetupStyle.h"

#include "Features/Shared/UiColor.h"

#include <QLabel>

namespace wren::SetupStyle {

QLabel* label(const QString& text, TextStyle style, bool wraps)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    style.apply(*label);
    label->setWordWrap(wraps);
    return label;
}

void makeSecondary(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, UiColor::secondary(palette));
    palette.setColor(QPalette::Text, UiColor::secondary(palette));
    widget.setPalette(palette);
}

void tint(QWidget& widget, const ThemeColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color.resolve(palette));
    widget.setPalette(palette);
}

} // namespace wren::SetupStyle
