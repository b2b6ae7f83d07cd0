/*
 * Holds the text handling the core shares: trimming, folding, ordering, word search, ids, number
 * conversion and the locale's title collation. Scanning works on whole code points, because half
 * of a surrogate pair has no meaning of its own, while ranges handed back count UTF-16 units as
 * QString does. compareCodePoints gives an order that is the same in every locale; TitleCollation
 * gives the one a reader of a given locale expects. The one state kept between calls is a break
 * iterator per thread in graphemeCount.
 */
#include "WrenCore/TextRules.h"

#include "WrenCore/TitleCollator.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <unicode/ubrk.h>

#include <cctype>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wren::TextRules {

namespace {

std::vector<char32_t> codePoints(const QString& text)
{
    std::vector<char32_t> result;
    result.reserve(static_cast<size_t>(text.size()));
    for (char32_t c : text.toUcs4())
        result.push_back(c);
    return result;
}

bool isSpaceOrTab(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

} // namespace

QString trimmedWhitespaceAndNewlines(const QString& text)
{
    return text.trimmed();
}

QString trimmedSpacesAndTabs(const QString& text)
{
    return trimmedOf(text, isSpaceOrTab);
}

QString trimmedOf(const QString& text, const std::function<bool(char32_t)>& predicate)
{
    // Walks UTF-16 directly so the kept middle is returned untouched (a round trip through UCS-4 would replace
    // unpaired surrogates).
    qsizetype first = 0;
    // The kept part is the half-open range from first to last; when the predicate takes everything
    // the two meet and the result is empty.
    qsizetype last = text.size();
    while (first < last) {
        // A pair counts only when both halves lie inside the range. A lone surrogate goes to the
        // predicate as its own value.
        const bool pair = first + 1 < last && text[first].isHighSurrogate() && text[first + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[first], text[first + 1]) : text[first].unicode();
        if (!predicate(c))
            break;
        first += pair ? 2 : 1;
    }
    // The low half comes first when walking backwards, so the pair test is mirrored here.
    while (last > first) {
        const bool pair = last - 2 >= first && text[last - 1].isLowSurrogate() && text[last - 2].isHighSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[last - 2], text[last - 1]) : text[last - 1].unicode();
        if (!predicate(c))
            break;
        last -= pair ? 2 : 1;
    }
    return text.mid(first, last - first);
}

QString collapsedWhitespace(const QString& text)
{
    return text.simplified();
}

QString foldedForComparison(const QString& text)
{
    // Decomposition splits an accented letter into its base and a mark that the loop can drop, so
    // "Élan" and "elan" both end as "elan".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString withoutMarks;
    withoutMarks.reserve(decomposed.size());
    for (char32_t c : decomposed.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        withoutMarks.append(QString::fromUcs4(&c, 1));
    }
    return withoutMarks.toCaseFolded();
}

qsizetype graphemeCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // ICU's character breaks, not Qt's: Qt's own tables split clusters that mix Thai or Indic letters with emoji
    // or CRLF, so a name a reader sees as short enough would be refused. One iterator per thread; opening one
    // per call would rebuild it from ICU's cache each time.
    struct BreakIteratorCloser {
        void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
    };
    // An iterator carries its own position and text, so threads cannot share one. If opening it
    // fails the pointer stays null, and the next call tries again.
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator)
        iterator.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (iterator && U_SUCCESS(status) && text.size() <= std::numeric_limits<int32_t>::max()) {
        // ICU refers to the text without copying it, so every call must set its own text before
        // stepping.
        ubrk_setText(iterator.get(), reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()),
                     &status);
        if (U_SUCCESS(status)) {
            qsizetype count = 0;
            ubrk_first(iterator.get());
            // Each step from the first boundary passes one cluster: "ab" has boundaries at 0, 1
            // and 2, which gives 2.
            while (ubrk_next(iterator.get()) != UBRK_DONE)
                ++count;
            return count;
        }
    }
    // Without ICU's data (or for text beyond its 32-bit lengths) Qt's count is the best there is.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

int compareCodePoints(const QString& a, const QString& b)
{
    // Composed and decomposed spellings of a letter compare as equal after this. Whole code points
    // matter too: as UTF-16 units an emoji, starting at 0xD83D, would sort before U+FF5E.
    const std::vector<char32_t> left = codePoints(a.normalized(QString::NormalizationForm_C));
    const std::vector<char32_t> right = codePoints(b.normalized(QString::NormalizationForm_C));
    const size_t n = std::min(left.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    // With one text a prefix of the other, the shorter comes first: "ab" before "abc".
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool isWordCharacter(char32_t c)
{
    // The two joiners are format characters by category, so the switch below would treat them as
    // word ends.
    if (c == 0x200C || c == 0x200D)
        return true;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_Letter:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
        return true;
    default:
        return false;
    }
}

std::optional<TextRange> findWholeWord(const QString& text, const QString& term)
{
    if (term.isEmpty())
        return std::nullopt;
    // Fold per code point and remember where each code point starts in UTF-16 units.
    std::vector<char32_t> hay;
    // Parallel to hay, with one extra entry for the end of the text, so a match on the last
    // character has an end offset too. For an emoji, a space and "ab" the offsets are 0, 2, 3, 4,
    // 5; finding "ab" at index 2 gives start 3 and length 2.
    std::vector<qsizetype> offsets;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        hay.push_back(c);
        offsets.push_back(i);
        i += width;
    }
    offsets.push_back(text.size());
    std::vector<char32_t> needle = codePoints(term);
    for (char32_t& c : needle)
        c = QChar::toCaseFolded(c);
    // Simple folding maps one code point to one, which keeps folded, hay and offsets aligned;
    // turning ß into "ss" would shift every later index.
    std::vector<char32_t> folded = hay;
    for (char32_t& c : folded)
        c = QChar::toCaseFolded(c);

    const size_t n = needle.size();
    // Adding n on the left, rather than subtracting it from the unsigned size, keeps the test
    // right for a term longer than the text.
    for (size_t start = 0; start + n <= folded.size(); ++start) {
        if (!std::equal(needle.begin(), needle.end(), folded.begin() + static_cast<std::ptrdiff_t>(start)))
            continue;
        // A hit inside a longer word only moves the search on: in "concat cat" the "cat" at 3
        // follows an n, so the one at 7 is returned.
        const bool touchesBefore = start > 0 && isWordCharacter(hay[start - 1]);
        const bool touchesAfter = start + n < hay.size() && isWordCharacter(hay[start + n]);
        if (touchesBefore || touchesAfter)
            continue;
        return TextRange{offsets[start], offsets[start + n] - offsets[start]};
    }
    return std::nullopt;
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(QStringView text)
{
    // The length test comes first because the loop indexes all 36 positions.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        // toLatin1 yields 0 for characters outside Latin-1, which is no hex digit; the separate
        // 0x7f bound keeps the answer independent of the C locale.
        const QChar c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return std::nullopt;
        } else if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f) {
            return std::nullopt;
        }
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != u"00000000-0000-0000-0000-000000000000")
        return std::nullopt;
    return id;
}

qint64 saturatingInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    // In range by now, so the cast is defined; it drops the fraction toward zero, -2.7 giving -2.
    return static_cast<qint64>(value);
}

int saturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Both int limits are exact as doubles, so they can serve as bounds directly: 2147483647.5
    // saturates, 2147483646.9 becomes 2147483646.
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace wren::TextRules

namespace wren {

QCollator titleCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    // "Lab" and "lab" compare as 0, so a caller that needs one fixed order has to break such ties
    // itself.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

TitleCollation::TitleCollation(const QLocale& locale) : m_collator(titleCollator(locale)) {}

int TitleCollation::compare(const QString& a, const QString& b) const
{
    return m_collator.compare(a, b);
}

} // namespace wren
