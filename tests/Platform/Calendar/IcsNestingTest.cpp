/*
 * Checks the nesting guard on generated calendar text, then the reader that has to refuse the same
 * kind of text. The table rows call the guard directly with one text each, while the last test
 * goes through parsing and sees only whether a result comes back.
 */
#include "support/WrenTest.h"

#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/IcsNesting.h"

using namespace wren;

namespace {

// All openings come before all closings, so the depth equals levels: 2 gives BEGIN, BEGIN, END,
// END. The two lines need not match, which lets a row close with another name.
QByteArray nested(int levels, const QByteArray& begin = "BEGIN:X-A\r\n", const QByteArray& end = "END:X-A\r\n")
{
    QByteArray text;
    for (int i = 0; i < levels; ++i)
        text += begin;
    for (int i = 0; i < levels; ++i)
        text += end;
    return text;
}

struct NestingRow
{
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    QByteArray text;
    bool allowed;
};

class IcsNestingTest : public ::testing::TestWithParam<NestingRow>
{
};

// The count may only ever exceed libical's depth, never fall short of it.
TEST_P(IcsNestingTest, CountsEveryWayOfOpeningAComponent)
{
    EXPECT_EQ(IcsNesting::withinLimit(GetParam().text), GetParam().allowed);
}

// The rows with a literal 65 expect refusal only while maximumDepth is below 65; raising it means
// deepening them too.
INSTANTIATE_TEST_SUITE_P(
    Texts, IcsNestingTest,
    ::testing::Values(NestingRow{"AtTheLimit", nested(IcsNesting::maximumDepth), true},
                      NestingRow{"OneDeeper", nested(IcsNesting::maximumDepth + 1), false},
                      NestingRow{"SiblingsAreNotNested", nested(1).repeated(1000), true},
                      NestingRow{"LowerCaseAndLineFeeds", nested(65, "begin:x-a\n", "end:x-a\n"), false},
                      NestingRow{"WithParameters", nested(65, "BEGIN;X=1:X-A\r\n", "END:X-A\r\n"), false},
                      // "BEG" + "IN:X-A" joined by folding is one BEGIN line to libical.
                      NestingRow{"Folded", nested(65, "BEG\r\n IN:X-A\r\n", "END:X-A\r\n"), false},
                      NestingRow{"EndOfAnotherNameClosesNothing", nested(65, "BEGIN:X-A\r\n", "END:X-B\r\n"), false},
                      NestingRow{"UnclosedDeepFile", QByteArray("BEGIN:X-A\r\n").repeated(300000), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IcsNestingReaderTest, TheReaderRefusesTooDeepTextBeforeLibicalSeesIt)
{
    const QByteArray deep = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + QByteArray("BEGIN:X-A\r\n").repeated(300000);
    EXPECT_FALSE(IcsCalendarReader::parse(deep, test::berlin()).has_value());
    // Three levels deep, this shows that the refusal above is not simply a reader that rejects
    // everything.
    const QByteArray ordinary = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                                "DTSTART:20260101T100000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VALARM\r\n"
                                "END:VEVENT\r\nEND:VCALENDAR\r\n";
    ASSERT_TRUE(IcsCalendarReader::parse(ordinary, test::berlin()).has_value());
}

} // namespace
