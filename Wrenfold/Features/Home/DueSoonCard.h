#pragma once

#include "Features/Home/ItemShortlistCard.h"
#include "WrenCore/Item.h"

#include <QList>
#include <QStringList>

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
    struct Shown
    {
        bool loaded = false;
        QList<Item> items;
        QStringList dueTexts;
        qsizetype extra = 0;
        bool operator==(const Shown&) const = default;
    };

    std::optional<Shown> m_shown;
};

} // namespace wren
