/*
 * Checks the text helpers for counting, trimming, comparing, folding and whole-word search, then
 * UUID text, saturating number conversion and title collation. Most tests run literals through
 * u8() and compare the result with a fixed value. Many literals spell out their code points as
 * escapes, because a composed letter and its decomposed form look the same in source.
 */
#include "WrenCore/TextRules.h"

#include "support/WrenTest.h"

#include <limits>

namespace wren {
namespace {

using namespace TextRules;

// Decodes as UTF-8; fromLatin1 would turn the two bytes of é into two characters.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

struct GraphemeCase {
    const char* name;
    QString text;
    // Counts clusters, not QString::size(): one flag is four UTF-16 units but counts as 1.
    qsizetype count;
};

TEST(TextRulesTest, GraphemeCountCountsUserPerceivedCharacters)
{
    const QString books = QString::fromUtf8("📚").repeated(20);
    // "Ab" with a space and two flags makes 5. The Thai phrase has 8 clusters and a space, so with
    // 20 books it makes 29. Four people joined by U+200D make 1.
    const GraphemeCase cases[] = {
        {"empty", QString(), 0},
        {"ASCII", u8("Reading"), 7},
        {"combining marks", u8("e\u0301le\u0300ve"), 5},
        {"stacked marks", u8("a\u0301\u0323\u0308"), 1},
        {"skin tone", u8("👍🏽"), 1},
        {"flags", u8("Ab 🇩🇪🇫🇷"), 5},
        {"ZWJ family", u8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"), 1},
        {"ZWJ profession with tone", u8("\U0001F469\U0001F3FD\u200D\U0001F4BB x"), 3},
        {"CRLF", u8("a\r\nb"), 3},
        {"Hangul jamo", u8("\u1112\u1161\u11ab"), 1},
        // Thai letters with their vowel and tone marks beside emoji and CRLF: Qt's own tables split these.
        {"Thai and books", u8("อ่านหนังสือ ") + books, 29},
        {"Thai and waving hand", u8("สวัสดี👋🏽"), 5},
        {"Thai and CRLF", u8("ก\r\nข่"), 3},
    };
    for (const GraphemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphemeCount(c.text), c.count);
    }
}

TEST(TextRulesTest, TrimmedSpacesAndTabsKeepsLineBreaks)
{
    // U+00A0 and U+3000 count as spaces here. From the end, the tab and space go and trimming
    // stops at the line break.
    EXPECT_EQ(trimmedSpacesAndTabs(u8(" \t\u00a0\u3000x y\n \t")), u8("x y\n"));
    EXPECT_EQ(trimmedSpacesAndTabs(u8("\u200bx")), u8("\u200bx")); // format characters are not spaces
    EXPECT_EQ(trimmedSpacesAndTabs(u8(" \t ")), QString());
    EXPECT_EQ(trimmedWhitespaceAndNewlines(u8("\n\t x \r\n")), u8("x"));
}

TEST(TextRulesTest, TrimmingLeavesUnpairedSurrogatesAlone)
{
    // A lone high surrogate comes first and a lone low one last. Trimming must stop at them
    // without dropping or replacing either, which also keeps the spaces inside them.
    const QString broken = QString(QChar(0xD83D)) + u8(" x ") + QChar(0xDE00);
    EXPECT_EQ(trimmedOf(u8("  ") + broken + u8(" "), [](char32_t c) { return c == U' '; }), broken);
}

TEST(TextRulesTest, CompareCodePointsComposesThenComparesCodePoints)
{
    EXPECT_EQ(compareCodePoints(u8("e\u0301"), u8("é")), 0);
    // UTF-16 order would put the surrogate pair of U+1F600 first.
    EXPECT_LT(compareCodePoints(u8("\ufffd"), u8("😀")), 0);
    // 0x1F600 is above 0xFFFD, although its first UTF-16 unit, 0xD83D, is below it.
    EXPECT_GT(compareCodePoints(u8("😀"), u8("\ufffd")), 0);
    EXPECT_LT(compareCodePoints(u8("B"), u8("a")), 0); // case-sensitive, no locale
    EXPECT_LT(compareCodePoints(u8("ab"), u8("abc")), 0);
    EXPECT_EQ(compareCodePoints(QString(), QString()), 0);
}

struct WordCase
{
    const char* text;
    const char* term;
    // Offset and length of the hit in the text as given, or empty when there is no whole-word hit.
    std::optional<TextRange> expected;
};

class FindWholeWordTest : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(FindWholeWordTest, FindsTheFirstUntouchedHit)
{
    EXPECT_EQ(findWholeWord(u8(GetParam().text), u8(GetParam().term)), GetParam().expected);
}

// A hit needs a non-word character or the text's edge on both sides. In "XCS101 CS101" the X rules
// out the hit at 1, and the search goes on to the one at 7. The emoji takes two units and the
// space one, so "Math" starts at 3. An empty term finds nothing, even in an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, FindWholeWordTest,
    ::testing::Values(WordCase{"Lecture: CS101.", "cs101", TextRange{9, 5}}, WordCase{"CS1010", "cs101", std::nullopt},
                      WordCase{"XCS101 CS101", "cs101", TextRange{7, 5}}, WordCase{"CS101_lab", "cs101", std::nullopt},
                      WordCase{"anything", "", std::nullopt}, WordCase{"", "", std::nullopt},
                      // Offsets are UTF-16 units; a mark or joiner next to the hit touches it.
                      WordCase{"😀 Math", "math", TextRange{3, 4}}, WordCase{"Mathe\u0301", "mathe", std::nullopt},
                      WordCase{"Math\u200d", "math", std::nullopt}, WordCase{"ÉCON-1", "écon", TextRange{0, 4}},
                      // Simple folding maps one code point to one: no ß/ss expansion.
                      WordCase{"STRASSE", "straße", std::nullopt}, WordCase{"ΣΟΦΊΑ", "σοφία", TextRange{0, 5}}));

TEST(TextRulesTest, FoldedForComparisonIgnoresCaseAndAccents)
{
    // Only equality between folded forms is checked, not the folded text itself. É must fold alike
    // whether it is one code point or E with U+0301.
    EXPECT_EQ(foldedForComparison(u8("Économie")), foldedForComparison(u8("ECONOMIE")));
    EXPECT_EQ(foldedForComparison(u8("E\u0301conomie")), foldedForComparison(u8("\u00C9CONOMIE")));
    EXPECT_NE(foldedForComparison(u8("Maths")), foldedForComparison(u8("Math")));
}

TEST(TextRulesTest, WordCharacters)
{
    // More than letters and ASCII digits count: combining marks, the Roman numeral U+2160, the
    // joiners U+200C and U+200D and the Arabic-Indic digit U+0663. The fraction U+00BD, in the
    // list below, does not.
    for (char32_t c : {U'a', U'Ж', U'5', U'_', U'\u0301', U'\u2160', U'\u200c', U'\u200d', U'\u0663'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(isWordCharacter(c));
    }
    for (char32_t c : {U' ', U'-', U'.', U'\u00a0', U'\U0001F600', U'\u00bd'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(isWordCharacter(c));
    }
}

TEST(TextRulesTest, UuidTextIsUpperCaseAndParsesEitherCase)
{
    const QUuid id(QStringLiteral("6f1c2b4e-9a3d-4c5e-8f70-123456789abc"));
    EXPECT_EQ(uuidText(id), u8("6F1C2B4E-9A3D-4C5E-8F70-123456789ABC"));
    EXPECT_EQ(parseUuid(u"6f1c2b4e-9a3d-4c5e-8f70-123456789abc"), id);
    EXPECT_EQ(parseUuid(u"6F1C2B4E-9A3D-4C5E-8F70-123456789ABC"), id);
    // The nil UUID parses successfully to a null QUuid, so failure shows only in the empty
    // optional, not in isNull().
    EXPECT_EQ(parseUuid(u"00000000-0000-0000-0000-000000000000"), QUuid());
}

TEST(TextRulesTest, ParseUuidRejectsOtherForms)
{
    // Only 36 characters grouped 8-4-4-4-12 pass. Several rows keep that length and break one
    // thing: groups of 3 and 13, the letter g, a leading space, or a last character such as
    // U+FF21, which resembles a hex digit but is not ASCII.
    for (const char* text : {"", "{6f1c2b4e-9a3d-4c5e-8f70-123456789abc}", "6f1c2b4e9a3d4c5e8f70123456789abc",
                             "6f1c2b4e-9a3d-4c5e-8f70-123456789ab", "6f1c2b4e-9a3d-4c5e-8f70-123456789abcd",
                             "6f1c2b4e-9a3d-4c5e-8f7-0123456789abc", "6f1c2b4g-9a3d-4c5e-8f70-123456789abc",
                             " 6f1c2b4e-9a3d-4c5e-8f70-123456789ab", "6f1c2b4e-9a3d-4c5e-8f70-123456789ab\u00aa",
                             "6f1c2b4e-9a3d-4c5e-8f70-123456789ab\uff21"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseUuid(u8(text)), std::nullopt);
    }
}

TEST(TextRulesTest, SaturatingConversions)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(saturatingInt64(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(saturatingInt64(inf), max);
    EXPECT_EQ(saturatingInt64(-inf), min);
    // This is 2^63, one above max, and a plain cast of it would be undefined. The negative
    // counterpart below is exactly min and fits.
    EXPECT_EQ(saturatingInt64(9223372036854775808.0), max);
    EXPECT_EQ(saturatingInt64(-9223372036854775808.0), min);
    EXPECT_EQ(saturatingInt64(9223372036854774784.0), 9223372036854774784); // largest double below 2^63
    // Fractions are cut toward zero; rounding down would give -2.
    EXPECT_EQ(saturatingInt64(-1.9), -1);
    EXPECT_EQ(saturatingInt64(1.9), 1);
    // 3e9 fits in qint64 but exceeds the int maximum of 2147483647, so the limit that applies is
    // that of int.
    EXPECT_EQ(saturatingInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(saturatingInt(-3e9), std::numeric_limits<int>::min());
    EXPECT_EQ(saturatingInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(TitleCollationTest, NumbersByValueAndCaseIgnored)
{
    // Digit runs compare as numbers, so 2 comes before 10 although the character 1 sorts before 2.
    // Strings that differ only in case compare as 0, unlike in compareCodePoints.
    const TitleCollation collation(QLocale(QStringLiteral("en_GB")));
    EXPECT_TRUE(collation.lessThan(u8("Week 2"), u8("week 10")));
    EXPECT_EQ(collation.compare(u8("essay"), u8("ESSAY")), 0);
}

} // namespace
} // namespace wren
