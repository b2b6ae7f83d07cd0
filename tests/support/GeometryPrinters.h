/*
 * Gives GoogleTest, which finds these overloads by the argument's type, readable text for Qt's
 * geometry types; they stand in Qt's namespace so that the lookup also works where Qt is built
 * inside one.
 */
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <ostream>

// Window and widget geometry in failures as "x,y w×h", not as bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& value, std::ostream* os)
{
    *os << value.x() << ',' << value.y() << ' ' << value.width() << "×" << value.height();
}
inline void PrintTo(const QSize& value, std::ostream* os)
{
    *os << value.width() << "×" << value.height();
}
inline void PrintTo(const QPoint& value, std::ostream* os)
{
    *os << value.x() << ',' << value.y();
}
inline void PrintTo(const QMargins& value, std::ostream* os)
{
    *os << "margins " << value.left() << ',' << value.top() << ',' << value.right() << ',' << value.bottom();
}
QT_END_NAMESPACE
