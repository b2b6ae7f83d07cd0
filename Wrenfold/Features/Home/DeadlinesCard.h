#pragma once

#include "Features/Home/ItemShortlistCard.h"
#include "WrenCore/DeadlineCountdown.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/StartNudge.h"

#include <QList>

#include <optional>

namespace wren {

class DeadlineRow;

/// "Assignments & exams": the open assignments and exams from a week back on, earliest first, each with its
/// countdown ring, at most `limit` of them and a link to the Tasks page for the rest.
class DeadlinesCard final : public ItemShortlistCard
{
    Q_OBJECT

public:
    DeadlinesCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                  const Calendar& calendar, QWidget* parent = nullptr);

    void refresh() override;

    QList<DeadlineRow*> rows() const;

protected:
    HomeLists::Shortlist pick() const override;

private:
    /// What a row reads besides its item: a row whose countdown, nudge or course changes is made again.
    struct Detail
    {
        std::optional<DeadlineCountdown> countdown;
        std::optional<StartNudge> nudge;
        std::optional<ItemGroup> course;
        bool operator==(const Detail&) const = default;
    };

    std::optional<Shown<Detail>> m_shown;
};

} // namespace wren
