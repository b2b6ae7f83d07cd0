// One typical capture line per iteration against eight courses, the way the capture panel re-parses its text
// on every keystroke. The reported time is the average per line.

#include "WrenCore/CaptureParser.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QTimeZone>

namespace {

using namespace wren;

// Builds one course for the parser to match against. A null `code` leaves the group's code at its
// default, as for Algebra and Modern History.
ItemGroup course(uint number, const char* name, const char* code)
{
    ItemGroup group;
    // Only the first UUID field varies, so each course needs its own number; 0 would give the null
    // UUID.
    group.id = QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    group.name = QString::fromUtf8(name);
    if (code)
        group.code = QString::fromUtf8(code);
    return group;
}

void CaptureParserTypicalLines(benchmark::State& state)
{
    // Zone, locale and capture time are fixed, so relative dates such as "friday" start from the
    // same Wednesday morning on every machine and run.
    const Calendar calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
    const Instant capturedAt = calendar.instant(QDate(2025, 3, 12), QTime(10, 0));
    const QList<ItemGroup> courses{
        course(1, "Linear Algebra", "MATH201"),    course(2, "Algebra", nullptr),
        course(3, "Psychology", "PSY1001"),        course(4, "Comp Sci", "CS101"),
        course(5, "Organic Chemistry", "CHEM210"), course(6, "Modern History", nullptr),
        course(7, "Microeconomics", "ECON102"),    course(8, "Statistics", "STAT200"),
    };
    // The reported average depends on this mix, so adding, dropping or rewording a line makes new
    // timings incomparable with older ones.
    const QStringList lines{
        QStringLiteral("essay draft by friday"),
        QStringLiteral("!!essay by friday"),
        QStringLiteral("!!!"),
        QStringLiteral("CS101 friday"),
        QStringLiteral("essay by friday\r\nneeds 2000 words"),
        QStringLiteral("essay (by friday)"),
        QStringLiteral("!PSY1001 reading psy1001 notes by mon"),
        QStringLiteral("Algebra and linear algebra revision"),
        QStringLiteral("math201: worksheet \u2013 next tue"),
        QStringLiteral("  !  lab report, in 3 days  "),
        QStringLiteral("read chapter 5 for PSY1001"),
        QStringLiteral("group meeting on wednsday"),
        QStringLiteral("submit 12/5"),
        QStringLiteral("problem set 4 due tomorrow"),
        QStringLiteral("revise for the stats exam on the 1st"),
        QStringLiteral("CHEM210 lab report before next thursday"),
        QStringLiteral("econ reading in 2 weeks"),
        QStringLiteral("book library room for 5th of april"),
        QStringLiteral("email tutor about Modern History essay"),
        QStringLiteral("buy printer paper"),
    };
    qsizetype next = 0;
    for (auto _ : state) {
        CaptureParser::Result result =
            CaptureParser::parse(lines[next], Item::Kind::task, capturedAt, courses, calendar);
        // Without this the compiler could drop a parse whose result nobody reads.
        benchmark::DoNotOptimize(result);
        // Wraps after the last line: with 20 lines, index 19 is followed by (19 + 1) % 20 = 0.
        next = (next + 1) % lines.size();
    }
    // One line is parsed per iteration, so the items per second are lines per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CaptureParserTypicalLines);

} // namespace
