#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TrophyForest.h"
#include "WrenCore/ItemGroup.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>

class QLabel;

namespace wren {

/// The badges popover's content: "Badges", the most-focused course when there is one, and one row per record or
/// achievement, newest first, each a medal beside its description and date; or a sentence when there are none.
/// Every text is plain: course names never become markup.
class BadgesList final : public QWidget
{
    Q_OBJECT

public:
    BadgesList(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses,
               const Calendar& calendar, QWidget* parent = nullptr);

    /// The course line, or null.
    QLabel* championLabel() const { return m_champion; }
    /// The empty-state sentence, or null.
    QLabel* emptyLabel() const { return m_empty; }
    /// The rows' detail and date texts, in order.
    QList<QLabel*> detailLabels() const { return m_details; }
    QList<QLabel*> dateLabels() const { return m_dates; }

private:
    QLabel* m_champion = nullptr;
    QLabel* m_empty = nullptr;
    QList<QLabel*> m_details;
    QList<QLabel*> m_dates;
};

} // namespace wren
