#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace wren {

class CountdownRing;
class CourseLabel;
class ElidedLabel;
class PlaceLabel;

/// One assignment or exam: its countdown ring beside the title with the kind's badge, over a line with the
/// countdown text, the course, the start nudge (assignments only) and the place.
class DeadlineRow final : public QWidget
{
    Q_OBJECT

public:
    DeadlineRow(Item item, Instant due, std::optional<ItemGroup> course, Instant now, const Calendar& calendar,
                QWidget* parent = nullptr);

    const Item& item() const { return m_item; }
    CountdownRing* ring() const { return m_ring; }
    ElidedLabel* titleLabel() const { return m_title; }
    QWidget* kindBadge() const { return m_badge; }
    QLabel* countdownLabel() const { return m_countdown; }
    /// Null without a course.
    CourseLabel* courseLabel() const { return m_course; }
    /// "Start now" or "Start by …"; null without a nudge.
    QLabel* nudgeLabel() const { return m_nudge; }
    /// Null without a place.
    PlaceLabel* placeLabel() const { return m_place; }
    bool startsNow() const { return m_startNow; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    Item m_item;
    bool m_overdue = false;
    bool m_startNow = false;
    CountdownRing* m_ring;
    ElidedLabel* m_title;
    QWidget* m_badge;
    QLabel* m_countdown;
    CourseLabel* m_course = nullptr;
    QLabel* m_nudge = nullptr;
    PlaceLabel* m_place = nullptr;
};

} // namespace wren
