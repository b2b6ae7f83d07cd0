// Arbitrary text and capture days through the capture parser and the due-date finder. Aborts when a promise
// breaks: a title is never empty, a due day is a day start not before the capture day, and a found phrase lies
// inside its line. Input: two bytes of day offset from 2000-01-01 10:00 in Berlin, then UTF-8 text.

#include "WrenCore/CaptureParser.h"
#include "WrenCore/DueDateParser.h"

#include <QLocale>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace wren;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "CaptureFuzzer: %s\n", what);
        std::abort();
    }
}

ItemGroup course(uint number, const char* name, const char* code)
{
    ItemGroup group;
    group.id = QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    group.name = QString::fromUtf8(name);
    if (code)
        group.code = QString::fromUtf8(code);
    return group;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const Calendar calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
    static const Instant base = calendar.instant(QDate(2000, 1, 1), QTime(10, 0));
    // Codes with pattern characters and an empty course, as a restored database may hold.
    static const QList<ItemGroup> courses{
        course(1, "Linear Algebra", "MATH201"), course(2, "Algebra", nullptr), course(3, "Comp Sci", "CS101"),
        course(4, "Biology", "BIO.2"),          course(5, "Seminar", "A+B"),   course(6, "", "")};

    const int offset = data[0] | data[1] << 8;
    const Instant capturedAt = *calendar.addDays(base, offset);
    const Instant captureDay = calendar.startOfDay(capturedAt);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    const CaptureParser::Result result = CaptureParser::parse(text, Item::Kind::task, capturedAt, courses, calendar);
    check(!result.title.isEmpty(), "empty title");
    check(calendar.startOfDay(result.dueAt) == result.dueAt, "dueAt is not a day start");
    check(result.dueAt >= captureDay, "dueAt before the capture day");

    if (const std::optional<DueDateParser::Found> found = DueDateParser::find(text, capturedAt, calendar)) {
        check(found->range.start >= 0 && found->range.length > 0 && found->range.end() <= text.size(),
              "range leaves the line");
        check(found->day >= captureDay, "found day before the capture day");
        check(calendar.startOfDay(found->day) == found->day, "found day is not a day start");
    }
    return 0;
}
