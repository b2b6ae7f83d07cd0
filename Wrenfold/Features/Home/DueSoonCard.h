#pragma once

#include "Features/Home/ItemShortlistCard.h"
#include "WrenCore/Item.h"

#include <QList>
#include <QString>

#include <optional>

namespace wren {

class DueSoonRow;

/// "Due soon": the open tasks overdue or due within seven days, earliest first, each with its tick-off circle,
/// at most `limit` of them and a link to the Tasks page for the rest.
class DueSoonCard final : public ItemShortlistCard
{
    Q_OBJECT

public:
    static constexpr int days = 7;

    DueSoonCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                const Calendar& calendar, QWidget* parent = nullptr);

    void refresh() override;

    QList<DueSoonRow*> rows() const;

protected:
    HomeLists::Shortlist pick() const override;

private:
    /// The rows' due texts, so that a row whose text changes with the day is made again.
    std::optional<Shown<QString>> m_shown;
};

} // namespace wren
