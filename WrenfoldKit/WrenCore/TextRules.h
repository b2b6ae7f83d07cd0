#pragma once

#include "WrenCore/TextRange.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <functional>
#include <optional>
#include <type_traits>

namespace wren::TextRules {

/// White space and line breaks trimmed from both ends (QString::trimmed).
QString trimmedWhitespaceAndNewlines(const QString& text);
/// Only space separators (Zs) and tabs trimmed from both ends; line breaks stay.
QString trimmedSpacesAndTabs(const QString& text);
/// Code points matching `predicate` trimmed from both ends.
QString trimmedOf(const QString& text, const std::function<bool(char32_t)>& predicate);
/// Runs of white space folded into one space, ends trimmed.
QString collapsedWhitespace(const QString& text);
/// The form two names are compared in when they must differ "ignoring case and accents": canonical
/// decomposition, combining marks dropped, full case folding. Locale-independent.
QString foldedForComparison(const QString& text);
/// User-perceived characters (extended grapheme clusters).
qsizetype graphemeCount(const QString& text);
/// Compares by Unicode code points after NFC normalisation: negative, 0 or positive.
int compareCodePoints(const QString& a, const QString& b);
/// Letters, letter numbers, marks, decimal digits, connector punctuation, ZWNJ and ZWJ.
bool isWordCharacter(char32_t codePoint);
/// The first occurrence of `term` in `text` (simple case folding per code point) with no word character on
/// either side. An empty term never matches.
std::optional<TextRange> findWholeWord(const QString& text, const QString& term);

/// The number written by `length` ASCII digits of `text` from `from`, or -1 when one of them is not a digit.
/// The range must lie inside `text`; `length` at most 9. For UTF-16 code units and UTF-8 bytes alike (a byte of
/// a longer character is no digit either); inline, as the store reads every date of a fetch through it.
template<class Unit>
int asciiDigits(const Unit* text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (qsizetype index = from; index < from + length; ++index) {
        const auto c = static_cast<std::make_unsigned_t<Unit>>(text[index]);
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + int(c - '0');
    }
    return value;
}

inline int asciiDigits(QStringView text, qsizetype from, qsizetype length)
{
    return asciiDigits(reinterpret_cast<const char16_t*>(text.utf16()), from, length);
}

/// The upper-case 36-character form of an id.
QString uuidText(const QUuid& id);
/// Reads the 36-character form (hyphens at 8, 13, 18, 23; either case). Nothing for anything else.
std::optional<QUuid> parseUuid(QStringView text);

/// A double converted to int64 without undefined behaviour: saturates at the ends, NaN gives 0.
qint64 saturatingInt64(double value);
/// The same for int.
int saturatingInt(double value);

} // namespace wren::TextRules

namespace wren {

/// Locale-aware ordering of titles: numbers compare by value, letter case is ignored.
class TitleCollation
{
public:
    explicit TitleCollation(const QLocale& locale);
    int compare(const QString& a, const QString& b) const;
    bool lessThan(const QString& a, const QString& b) const { return compare(a, b) < 0; }

private:
    QCollator m_collator;
};

} // namespace wren
