#include "Features/Courses/ArchivedCourseRow.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace wren {

ArchivedCourseRow::ArchivedCourseRow(const ItemGroup& group, QWidget* parent)
    : QWidget(parent), m_group(group), m_label(new CourseLabel(group, this)),
      m_restore(new QPushButton(QStringLiteral("Restore"), this))
{
    setObjectName(QStringLiteral("archivedCourseRow"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    line->addWidget(m_label);
    line->addStretch(1);
    m_restore->setObjectName(QStringLiteral("restoreCourse"));
    m_restore->setAutoDefault(false);
    connect(m_restore, &QPushButton::clicked, this, [this] { Q_EMIT restoreRequested(m_group); });
    line->addWidget(m_restore);
    applySecondaryText();
}

void ArchivedCourseRow::applySecondaryText()
{
    // From the row's own palette, which follows the desktop's appearance. Only the course fades: a faded
    // "Restore" reads as disabled though it works.
    AppliedTextColors::shared().keep(*m_label, UiColor::secondary);
}

void ArchivedCourseRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applySecondaryText();
    QWidget::changeEvent(event);
}

} // namespace wren
