#pragma once

// Items and printers shared by the task-rule suites.

#include "WrenCore/Calendar.h"
#include "WrenCore/Item.h"

#include "support/TestTime.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace wren::test::tasks {

/// Berlin, en_GB (weeks from Monday), and the usual "now": Wednesday 2025-03-12 10:00.
inline const Calendar& gb()
{
    static const Calendar calendar = test::berlin();
    return calendar;
}

inline const Calendar& us()
{
    static const Calendar calendar = test::berlin(QLocale(QStringLiteral("en_US")));
    return calendar;
}

inline Instant local(const char* text, const Calendar& calendar = gb())
{
    return test::at(QString::fromLatin1(text), calendar);
}

/// An open item; `due` is local Berlin wall time or null for none.
inline Item item(const char* title, const char* due = nullptr, bool hasTime = true, Item::Kind kind = Item::Kind::task,
                 Item::Priority priority = Item::Priority::normal)
{
    Item result;
    result.id = QUuid::createUuid();
    result.kind = kind;
    result.title = QString::fromUtf8(title);
    if (due)
        result.dueAt = local(due);
    result.dueHasTime = due && hasTime;
    result.priority = priority;
    return result;
}

inline QStringList titles(const QList<Item>& items)
{
    QStringList result;
    for (const Item& item : items)
        result << item.title;
    return result;
}

} // namespace wren::test::tasks
