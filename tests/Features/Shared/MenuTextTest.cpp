#include "support/WrenTest.h"

#include "Features/Shared/MenuText.h"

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
    const QString emoji = QStringLiteral("\U0001F4DA");
    const QString longName(10000, QLatin1Char('x'));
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
        EXPECT_LE(oneLineName(c.input).size(), maximumOneLineName);
    }
    EXPECT_EQ(menuText(QStringLiteral("R&D\nlab")), QStringLiteral("R&&D lab"));
}

} // namespace
