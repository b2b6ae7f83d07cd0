/*
 * Strips the seconds from a time pattern in one scan from left to right and formats times with
 * what is left. `shortTime` asks `shortFormat`, which passes the locale's short pattern through
 * `withoutSeconds`.
 */
#include "Features/Shared/TimeText.h"

namespace wren::TimeText {

QString withoutSeconds(const QString& pattern)
{
    QString result;
    result.reserve(pattern.size());
    bool quoted = false;
    qsizetype separatorStart = -1; // where the unquoted run of separators before the current field began
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A doubled quote flips the state twice, so it comes through unchanged.
        if (c == u'\'') {
            quoted = !quoted;
            separatorStart = -1;
            result += c;
            continue;
        }
        if (quoted) {
            result += c;
            continue;
        }
        if (c == u's' || c == u'z') {
            while (i + 1 < pattern.size() && (pattern[i + 1] == u's' || pattern[i + 1] == u'z' ||
                                             ((pattern[i + 1] == u'.' || pattern[i + 1] == u',') && i + 2 < pattern.size()
                                              && pattern[i + 2] == u'z')))
                ++i;
            // An index into `result`, not `pattern`: "HH:mm:ss" has copied "HH:mm:" by now with
            // the separator at 5, so the cut leaves "HH:mm". In "h:mm:ss AP" the space after the
            // seconds survives.
            if (separatorStart >= 0)
                result.truncate(separatorStart);
            separatorStart = -1;
            continue;
        }
        if (c.isLetter()) {
            separatorStart = -1;
        } else if (separatorStart < 0) {
            separatorStart = result.size();
        }
        result += c;
    }
    return result;
}

QString shortFormat(const QLocale& locale)
{
    return withoutSeconds(locale.timeFormat(QLocale::ShortFormat));
}

QString shortTime(QTime time, const QLocale& locale)
{
    return locale.toString(time, shortFormat(locale));
}

} // namespace wren::TimeText
