#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TrophyForest.h"
#include "WrenCore/ItemGroup.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QUuid>

class QScrollArea;

namespace wren {

class BadgesList;

/// The popup below "Badges": the badges list in a 380 × 360 scroll view. It closes on a click elsewhere or
/// Escape, as popups do.
class BadgesPopover final : public QFrame
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 380;
    static constexpr int popoverHeight = 360;

    BadgesPopover(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses,
                  const Calendar& calendar, QWidget* parent = nullptr);

    BadgesList& list() const { return *m_list; }
    /// Shows it below `anchor`, centred on it.
    void showBelow(QWidget& anchor);

private:
    QScrollArea* m_scroll;
    BadgesList* m_list;
};

} // namespace wren
