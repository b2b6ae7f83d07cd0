#include "Features/Shared/ThemeColor.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace wren {

QColor ThemeColor::resolve(const QPalette& palette) const
{
    return isDark(palette) ? dark : light;
}

QColor ThemeColor::resolve(const QPainter& painter) const
{
    if (const auto* widget = dynamic_cast<const QWidget*>(painter.device()))
        return resolve(widget->palette());
    return resolve(QGuiApplication::palette());
}

bool ThemeColor::isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace wren
