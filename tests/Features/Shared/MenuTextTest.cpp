/*
 * Runs names and titles holding line breaks through the string helpers and then through the two
 * labels that display them, expecting a single line each time. The first test covers the helpers
 * that bound a name's length or prepare it for a menu; the second feeds one table of separators to
 * oneLine, CourseLabel and ElidedLabel alike.
 */
#include "support/WrenTest.h"

#include "Features/Shared/MenuText.h"

#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/ElidedLabel.h"

using namespace wren;

namespace {

TEST(MenuTextTest, NamesShowOnOneBoundedLine)
{
    struct Case
    {
        const char* name;
        QString input;
        QString shown;
    };
    // One character to the reader but two QChars, so a cut by length can fall inside it.
    const QString emoji = QStringLiteral("\U0001F4DA");
    const QString longName(10000, QLatin1Char('x'));
    // Breaks are replaced one for one and not merged, so "\r\n" leaves two spaces.
    const Case cases[] = {
        {"plain", QStringLiteral("Maths"), QStringLiteral("Maths")},
        {"lineBreaks", QStringLiteral("Line one\nline two\r\nthree\u2028four\tfive"),
         QStringLiteral("Line one line two  three four five")},
        {"tenThousand", longName, QString(maximumOneLineName - 1, QLatin1Char('x')) + QChar(0x2026)},
        // The cut never splits a surrogate pair.
        {"surrogateAtTheCut", QString(maximumOneLineName - 2, QLatin1Char('a')) + emoji + emoji,
         QString(maximumOneLineName - 2, QLatin1Char('a')) + QChar(0x2026)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oneLineName(c.input), c.shown);
        // At most, not exactly: dropping a whole surrogate pair leaves the result one QChar short
        // of the maximum.
        EXPECT_LE(oneLineName(c.input).size(), maximumOneLineName);
    }
    // Qt menus take a single & as a mnemonic marker; doubled, it shows as itself.
    EXPECT_EQ(menuText(QStringLiteral("R&D\nlab")), QStringLiteral("R&&D lab"));
}

struct BreakCase
{
    const char* name;
    QString separator;
};

// Every way a pasted or typed break reaches a name or title.
const BreakCase breakCases[] = {
    {"lineFeed", QStringLiteral("\n")},
    {"carriageReturn", QStringLiteral("\r")},
    {"lineSeparator", QString(QChar(0x2028))},
    {"paragraphSeparator", QString(QChar(0x2029))},
};

TEST(MenuTextTest, BreaksShowAsSpacesAndNothingAfterThemIsLost)
{
    const QString longTitle(200, QLatin1Char('x'));
    for (const BreakCase& c : breakCases) {
        SCOPED_TRACE(c.name);
        const QString broken = QStringLiteral("Seminar") + c.separator + QStringLiteral("room booking");
        EXPECT_EQ(oneLine(broken), QStringLiteral("Seminar room booking"));
        // 201 characters in, 201 out: the trailing break stays as a space, neither trimmed nor
        // elided.
        EXPECT_EQ(oneLine(longTitle + c.separator), longTitle + QLatin1Char(' ')) << "nothing is cut";

        ItemGroup course;
        course.name = QStringLiteral("Statistics") + c.separator + QStringLiteral("II");
        const CourseLabel label(course);
        EXPECT_EQ(label.text(), QStringLiteral("Statistics II"));

        ElidedLabel title(broken);
        // At its hinted width the label has no need to elide, so the comparison sees the whole
        // title.
        title.resize(title.sizeHint());
        EXPECT_EQ(title.shownText(), QStringLiteral("Seminar room booking"));
    }
}

} // namespace
