/*
 * Lays out one deadline as a ring beside two lines: title and kind, then the countdown text with
 * course, start hint and place where there are any. The constructor builds everything from the
 * item, the due time and a given `now`. It keeps two flags, overdue and start now, from which
 * applyColors picks the text colours, both at the end of construction and after each palette
 * change.
 */
#include "Features/Home/DeadlineRow.h"

#include "Features/Home/CountdownRing.h"
#include "Features/Home/HomeCard.h"
#include "Features/Home/HomeText.h"
#include "Features/Home/PlaceLabel.h"
#include "Features/Shared/CapsuleTag.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/ItemKindText.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/DeadlineCountdown.h"
#include "WrenCore/StartNudge.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

namespace {

/// The kind's badge.
QWidget* makeDeadlineKindBadge(Item::Kind kind)
{
    // Made without a parent; the row takes it over once the layouts are installed.
    auto* badge = new CapsuleTag(ItemKindText::name(kind));
    TextStyle(TextStyle::caption2, QFont::DemiBold).apply(*badge);
    return badge;
}

} // namespace

// `item` is moved from, so the other initialisers read m_item. Members are initialised in
// declaration order: m_item must be declared before the ring, title and badge, and m_ring before
// m_countdown.
DeadlineRow::DeadlineRow(Item item, Instant due, std::optional<ItemGroup> course, Instant now,
                         const Calendar& calendar, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)),
      m_ring(new CountdownRing(DeadlineCountdown::make(due, m_item.dueHasTime, now, calendar), this)),
      m_title(new ElidedLabel(m_item.title, this)), m_badge(makeDeadlineKindBadge(m_item.kind)),
      m_countdown(homeLabel(m_ring->countdown().text, TextStyle::caption, this))
{
    // Taken from the ring's countdown, so the red text and the ring's overdue colour agree.
    m_overdue = m_ring->countdown().urgency == DeadlineCountdown::Urgency::overdue;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_ring, 0, Qt::AlignVCenter);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(m_title, 0);
    first->addWidget(m_badge, 0, Qt::AlignVCenter);
    // Takes up the free width, which keeps the badge next to the title.
    first->addStretch(1);
    lines->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(10);
    second->addWidget(m_countdown);
    // Without a course m_course stays unset, and applyColors tests for that.
    if (course) {
        m_course = new CourseLabel(std::move(course), this);
        TextStyle(TextStyle::caption).apply(*m_course);
        second->addWidget(m_course);
    }
    // Only assignments can get a start hint, and StartNudge::make may still return none.
    if (m_item.kind == Item::Kind::assignment) {
        if (const std::optional<StartNudge> nudge = StartNudge::make(due, m_item.weight, now, calendar)) {
            m_startNow = nudge->status == StartNudge::Status::startNow;
            m_nudge = homeLabel(m_startNow ? QStringLiteral("Start now") : HomeText::startByText(nudge->date, calendar),
                                TextStyle::caption, this);
            second->addWidget(m_nudge);
        }
    }
    // A missing location and an empty one are treated alike: no place label.
    if (m_item.location && !m_item.location->isEmpty()) {
        m_place = new PlaceLabel(*m_item.location, this);
        TextStyle(TextStyle::caption).apply(*m_place);
        // The place gets the stretch, so it has first claim on the width left in the second line.
        second->addWidget(m_place, 1);
    }
    // Without a place, this spacer takes the spare width and keeps the labels to the left.
    second->addStretch(0);
    lines->addLayout(second);
    row->addLayout(lines, 1);
    // Must come after the optional labels are made, or they would miss their first colours.
    applyColors();
}

void DeadlineRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a palette change needs new colours.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void DeadlineRow::applyColors()
{
    const PaletteColor secondary = UiColor::secondary;
    // Red only when overdue; the nearer stages of urgency show in the ring's colour alone.
    setHomeTextColor(*m_countdown, m_overdue ? AppliedTextColors::variant(UiColor::red()) : secondary);
    if (m_course)
        setHomeTextColor(*m_course, secondary);
    if (m_nudge)
        setHomeTextColor(*m_nudge, m_startNow ? AppliedTextColors::variant(UiColor::orange()) : secondary);
}

} // namespace wren
