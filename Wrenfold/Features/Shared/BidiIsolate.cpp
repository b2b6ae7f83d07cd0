/*
 * Wraps text in direction isolates and strips such marks again: stripping an isolated title
 * returns the title, less any marks of its own.
 */
#include "Features/Shared/BidiIsolate.h"

namespace wren::BidiIsolate {

QString isolated(const QString& userText)
{
    return QChar(0x2068) + userText + QChar(0x2069);
}

QString withoutDirectionMarks(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

} // namespace wren::BidiIsolate
