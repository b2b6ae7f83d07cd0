#pragma once

#include "Features/Home/HomeCard.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/HomeLists.h"
#include "WrenCore/DeadlineCountdown.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/StartNudge.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;

namespace wren {

class DeadlineRow;
class LibraryModel;

/// "Assignments & exams": the open assignments and exams from a week back on, earliest first, each with its
/// countdown ring, at most `limit` of them and a link to the Tasks page for the rest.
class DeadlinesCard final : public HomeCard
{
    Q_OBJECT

public:
    DeadlinesCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                  const Calendar& calendar, QWidget* parent = nullptr);

    void setNow(Instant now, const Calendar& calendar);
    void refresh();

    QList<DeadlineRow*> rows() const;
    /// "No assignments or exams coming up."; null while the list has items.
    QLabel* emptyLabel() const { return m_empty; }
    /// "N more…"; null unless the list is longer than the limit.
    QWidget* moreLink() const { return m_more; }

protected:
    void paletteChanged() override;

private:
    struct Shown
    {
        bool loaded = false;
        QList<Item> items;
        QList<std::optional<DeadlineCountdown>> countdowns;
        QList<std::optional<StartNudge>> nudges;
        QList<std::optional<ItemGroup>> courses;
        qsizetype extra = 0;
        bool operator==(const Shown&) const = default;
    };

    LibraryModel& m_library;
    std::function<void()> m_openTasks;
    int m_limit;
    Instant m_now;
    Calendar m_calendar;
    /// The head of the list as the rules give it, kept until the items change or the day does: it depends on
    /// nothing else, and picking it from thousands of items at every 30-second redraw would cost a frame.
    const HomeLists::Shortlist& list();
    std::optional<HomeLists::Shortlist> m_list;
    Instant m_listDay;
    std::optional<Shown> m_shown;
    QList<QPointer<DeadlineRow>> m_rows;
    QLabel* m_empty = nullptr;
    QWidget* m_more = nullptr;
};

} // namespace wren
