/*
 * Turns an item, its course and the moment `now` into plain strings, flags and tones, so that
 * painting a row needs no further look at the item. The look is worked out anew on each call and
 * nothing is kept between calls. A badge with nothing to show stays unset, which later decides
 * whether the row gets a badge line at all.
 */
#include "Features/Tasks/ItemRow.h"

#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/DueText.h"

#include <QStringList>

#include <cmath>

namespace wren {

QString ItemRow::weightText(double weight, const QLocale& locale)
{
    // 12.3456 becomes 12.346, while 12.5 stays 12.5 because the shortest form adds no trailing
    // zeros.
    const double rounded = std::round(weight * 1000.0) / 1000.0;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounding can leave -0 for a tiny negative weight; it reads as 0.
    return plain.toString(rounded == 0.0 ? 0.0 : rounded, 'f', QLocale::FloatingPointShortest) + u'%';
}

ItemRowLook ItemRow::look(const Calendar& calendar) const
{
    ItemRowLook look;
    const bool done = item.isDone();
    look.toggleSymbol = done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    look.toggleTone = done ? ItemRowTone::accent : ItemRowTone::secondary;
    look.toggleAccessibleName = done ? QStringLiteral("Mark as not done") : QStringLiteral("Mark as done");
    look.title = item.title;
    look.struck = done;
    look.titleTone = done ? ItemRowTone::secondary : ItemRowTone::primary;
    look.highPriority = item.priority == Item::Priority::high;
    if (item.kind == Item::Kind::assignment)
        look.kindBadge = QStringLiteral("Assignment");
    else if (item.kind == Item::Kind::exam)
        look.kindBadge = QStringLiteral("Exam");
    if (item.groupID && course) {
        look.courseName = course->name;
        look.courseColor = CoursePalette::color(course->colorSlot);
    }
    // Infinity and NaN get no badge, as neither makes sense before a percent sign.
    if (item.weight && std::isfinite(*item.weight))
        look.weight = weightText(*item.weight, calendar.locale());
    if (item.location && !item.location->isEmpty())
        look.place = *item.location;
    look.due = DueText::text(item, now, calendar);
    // Done wins over overdue: a finished item keeps its due label, but neither red nor spoken as
    // overdue.
    look.dueTone = isOverdue && !done ? ItemRowTone::red : ItemRowTone::secondary;

    QStringList spoken;
    if (look.highPriority)
        spoken << QStringLiteral("High priority");
    spoken << look.title;
    if (done)
        spoken << QStringLiteral("Done");
    // The spoken order follows the painted badges, as in "Final, Exam, Algebra, 20%".
    for (const std::optional<QString>* part : {&look.kindBadge, &look.courseName, &look.weight, &look.place})
        if (*part)
            spoken << **part;
    if (look.due)
        spoken << (isOverdue && !done ? QStringLiteral("Overdue, ") + *look.due : *look.due);
    look.accessibleName = spoken.join(QStringLiteral(", "));
    return look;
}

} // namespace wren
