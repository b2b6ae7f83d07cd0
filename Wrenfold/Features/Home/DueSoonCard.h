#pragma once

#include "Features/Home/HomeCard.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/HomeLists.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;

namespace wren {

class DueSoonRow;
class LibraryModel;

/// "Due soon": the open tasks overdue or due within seven days, earliest first, each with its tick-off circle,
/// at most `limit` of them and a link to the Tasks page for the rest.
class DueSoonCard final : public HomeCard
{
    Q_OBJECT

public:
    static constexpr int days = 7;

    DueSoonCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                const Calendar& calendar, QWidget* parent = nullptr);

    void setNow(Instant now, const Calendar& calendar);
    void refresh();

    QList<DueSoonRow*> rows() const;
    /// "Nothing due in the next week."; null while rows show.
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
        QStringList dueTexts;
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
    QList<QPointer<DueSoonRow>> m_rows;
    QLabel* m_empty = nullptr;
    QWidget* m_more = nullptr;
};

} // namespace wren
