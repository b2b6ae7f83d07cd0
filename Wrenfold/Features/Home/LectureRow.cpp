/*
 * Lays out one lecture as a column of label, title and an optional line with course and place. The
 * texts are fixed at construction from the line it is given; afterwards only the colours change,
 * worked out again when the palette does. Course and place stay null when the lecture has none, so
 * code using them has to check.
 */
#include "Features/Home/LectureRow.h"

#include "Features/Home/HomeCard.h"
#include "Features/Home/PlaceLabel.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

// The labels read m_line, not the moved-from parameter; this works because m_line is declared
// before them and so is initialised first.
LectureRow::LectureRow(HomeText::LectureLine line, std::optional<ItemGroup> course, QWidget* parent)
    : QWidget(parent), m_line(std::move(line)),
      m_label(homeLabel(m_line.label, TextStyle(TextStyle::caption, QFont::DemiBold), this)),
      m_title(homeLabel(m_line.event.title, TextStyle(TextStyle::title3, QFont::DemiBold), this))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(m_label);
    m_title->setWordWrap(true);
    // At most two lines: the rest of a long title is cut.
    m_title->setMaximumHeight(2 * QFontMetrics(m_title->font()).lineSpacing());
    // Aligned to the top, a title taller than the limit loses its last lines rather than its
    // first.
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stack->addWidget(m_title);

    auto* details = new QHBoxLayout;
    details->setSpacing(12);
    if (course) {
        m_course = new CourseLabel(std::move(course), this);
        TextStyle(TextStyle::callout).apply(*m_course);
        details->addWidget(m_course);
    }
    if (m_line.event.location && !m_line.event.location->isEmpty()) {
        m_place = new PlaceLabel(*m_line.event.location, this);
        TextStyle(TextStyle::callout).apply(*m_place);
        // The stretch gives the place the width that the course leaves over.
        details->addWidget(m_place, 1);
    }
    details->addStretch(0);
    // The detail layout has no owner until it is added to the column, so an unused one, holding
    // just the stretch, must be deleted by hand.
    if (m_course || m_place)
        stack->addLayout(details);
    else
        delete details;
    // Comes last because it also colours the course label, which exists only from here on.
    applyColors();
}

QColor LectureRow::tintColor(HomeText::LectureTint tint, const QPalette& palette)
{
    switch (tint) {
    case HomeText::LectureTint::green:
        return UiColor::green().resolve(palette);
    case HomeText::LectureTint::red:
        return UiColor::red().resolve(palette);
    case HomeText::LectureTint::orange:
        return UiColor::orange().resolve(palette);
    // Accent leaves the switch for the shared return below.
    case HomeText::LectureTint::accent:
        break;
    }
    // Accent-tinted text on the page: the palette's link colour, which reads on the window where a highlight may not.
    return UiColor::link(palette);
}

void LectureRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void LectureRow::applyColors()
{
    // The tint is captured by value, so the colour function does not depend on the row and can be
    // run for another palette.
    setHomeTextColor(*m_label, [tint = m_line.tint](const QPalette& colors) { return tintColor(tint, colors); });
    if (m_course)
        setHomeTextColor(*m_course, UiColor::secondary);
}

} // namespace wren
