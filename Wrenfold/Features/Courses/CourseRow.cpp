#include "Features/Courses/CourseRow.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/UiColor.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace wren {

CourseRow::CourseRow(const ItemGroup& group, int openCount, QWidget* parent)
    : QWidget(parent), m_group(group), m_label(new CourseLabel(group, this)),
      m_count(new QLabel(countText(openCount), this)), m_edit(new QToolButton(this)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("courseRow"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    // The labels let the mouse through, so a double click anywhere on the row reaches the row.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(m_label);
    if (group.code) {
        m_code = new QLabel(*group.code, this);
        m_code->setObjectName(QStringLiteral("courseCode"));
        m_code->setTextFormat(Qt::PlainText);
        // The system's fixed-pitch family at the row's size.
        QFont fixed = font();
        fixed.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
        fixed.setStyleHint(QFont::Monospace);
        fixed.setFixedPitch(true);
        m_code->setFont(fixed);
        m_code->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A reader goes through the row in the order of its children: the code comes right after the name, as it
        // shows, not after "Edit…".
        m_code->stackUnder(m_count);
        line->addWidget(m_code);
    }
    line->addStretch(1);
    m_count->setObjectName(QStringLiteral("courseOpenCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(m_count);
    m_edit->setObjectName(QStringLiteral("editCourse"));
    m_edit->setText(QStringLiteral("Edit\u2026"));
    m_edit->setAutoRaise(true);
    // Every row has one: the reader also hears which course it edits.
    m_edit->setAccessibleDescription(group.name);
    m_edit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_edit, &QToolButton::clicked, this, [this] { Q_EMIT editRequested(m_group); });
    line->addWidget(m_edit);

    connect(m_menu->addAction(QStringLiteral("Edit\u2026")), &QAction::triggered, this,
            [this] { Q_EMIT editRequested(m_group); });
    connect(m_menu->addAction(QStringLiteral("Archive")), &QAction::triggered, this,
            [this] { Q_EMIT archiveRequested(m_group); });
    applySecondaryText();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { m_menu->popup(mapToGlobal(position)); });
}

QString CourseRow::countText(int openCount)
{
    if (openCount == 1)
        return QStringLiteral("1 open item");
    return QString::number(openCount) + QStringLiteral(" open items");
}

void CourseRow::applySecondaryText()
{
    // From the row's own palette, which follows the desktop's appearance.
    for (QLabel* label : {m_code, m_count}) {
        if (label)
            AppliedTextColors::shared().keep(*label, UiColor::secondary);
    }
}

void CourseRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applySecondaryText();
    QWidget::changeEvent(event);
}

void CourseRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT editRequested(m_group);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace wren
