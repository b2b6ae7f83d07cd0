/*
 * Reduces a colour text to red, green and blue fractions from 0 to 1; the two checks decide which
 * texts reach QColor at all, and the rest end as gray.
 */
#include "Platform/Calendar/CalendarColor.h"

#include <QColor>

namespace wren::CalendarColor {

namespace {

bool isHexDigits(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

bool isAsciiLetters(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    // The loop passes empty text, so it is refused here.
    return !text.isEmpty();
}

} // namespace

EventColor parse(const std::optional<QString>& text)
{
    if (!text)
        return EventColor::gray;
    const QString trimmed = text->trimmed();
    // Starts invalid and stays so when neither branch sets it, as for "rgb(1,2,3)".
    QColor color;
    if (trimmed.startsWith(QLatin1Char('#'))) {
        // QColor reads eight digits as #AARRGGBB; calendar files write the alpha last, and it is not used.
        const QStringView digits = QStringView(trimmed).mid(1);
        if ((digits.size() != 6 && digits.size() != 8) || !isHexDigits(digits))
            return EventColor::gray;
        color = QColor(QLatin1Char('#') + digits.left(6).toString());
    } else if (isAsciiLetters(trimmed)) {
        color = QColor(trimmed);
    }
    if (!color.isValid())
        return EventColor::gray;
    // "#FF800040" loses its last two digits above and gives 1.0, about 0.502 and 0.0.
    return EventColor{color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0};
}

} // namespace wren::CalendarColor
