/*
 * Shows the selected course in a child label on a push button and offers the choices in its menu.
 * A pick only writes to the session controller; refresh brings the label, accessible name and menu
 * up to date, so it has to run after the selection or the course list changes. The button has no
 * text of its own, so its size hints and label position are worked out from the label and the
 * style's metrics.
 */
#include "Features/Focus/Timer/CoursePicker.h"

#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/TextStyle.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace wren {

CoursePicker::CoursePicker(FocusModel& focus, LibraryModel& library, QWidget* parent)
    : QPushButton(parent), m_focus(focus), m_library(library), m_label(new CourseLabel(std::nullopt, this))
{
    setObjectName(QStringLiteral("coursePicker"));
    setToolTip(QStringLiteral("Which course this session is for"));
    // Its ideal size, narrower only where the column is narrower than the name.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // An auto-default button would claim Return in ControlKeys::takes; turning it off leaves that
    // key to the page.
    setAutoDefault(false);
    setMenu(new QMenu(this));
    menu()->setObjectName(QStringLiteral("courseMenu"));
    TextStyle(TextStyle::callout, QFont::DemiBold).apply(*m_label);
    m_label->setForegroundRole(QPalette::ButtonText);
    // Clicks on the label have to reach the button beneath, or the menu would not open there.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void CoursePicker::refresh()
{
    m_label->setGroup(m_focus.selectedCourse());
    setAccessibleName(m_label->text());
    rebuildMenu();
    updateGeometry();
    // A new name may leave the button's size unchanged, and then no resize event would place the
    // label.
    placeLabel();
}

void CoursePicker::rebuildMenu()
{
    QMenu* courses = menu();
    courses->clear();
    SessionController& controller = m_focus.controller();
    QAction* none = courses->addAction(QStringLiteral("No course"));
    connect(none, &QAction::triggered, this, [&controller] { controller.setSelectedGroupID(std::nullopt); });
    const QList<ItemGroup>& groups = m_library.activeGroups();
    if (!groups.isEmpty())
        courses->addSeparator();
    for (const ItemGroup& group : groups) {
        // Names are the user's: "&" must not turn into a mnemonic.
        QAction* action = courses->addAction(menuText(group.name));
        // Copied for the lambda, since the group belongs to a list that may change before the
        // pick.
        const QUuid id = group.id;
        connect(action, &QAction::triggered, this, [&controller, id] { controller.setSelectedGroupID(id); });
    }
}

int CoursePicker::indicatorWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
}

// Splits the width the style adds around the label: if a label 80 wide comes back as 104, each
// side gets 12.
int CoursePicker::sidePadding() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize contents = m_label->sizeHint();
    const QSize full = style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
    return std::max(0, (full.width() - contents.width()) / 2);
}

QSize CoursePicker::sizeHint() const
{
    // As the style sizes a push button with a menu: the label, the indicator beside it, the style's margins.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize label = m_label->sizeHint();
    const QSize contents(label.width() + indicatorWidth(), label.height());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

QSize CoursePicker::minimumSizeHint() const
{
    // The dot, a little of the name and the indicator: the rest of a long name elides.
    const QSize hint = sizeHint();
    const int least = 2 * sidePadding() + indicatorWidth() + m_label->minimumSizeHint().width() +
                      fontMetrics().averageCharWidth() * 6;
    // The ideal width is the cap, so a short name never gets a minimum above its size hint.
    return {std::min(hint.width(), least), hint.height()};
}

void CoursePicker::placeLabel()
{
    const int padding = sidePadding();
    const int labelHeight = m_label->sizeHint().height();
    // The indicator's width comes off the right only: a button 160 wide with padding 12 and an
    // indicator of 16 leaves the label 120. A button too narrow for these gives it 0, not a
    // negative width.
    m_label->setGeometry(padding, (height() - labelHeight) / 2,
                         std::max(0, width() - 2 * padding - indicatorWidth()), labelHeight);
}

void CoursePicker::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeLabel();
}

void CoursePicker::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // Both changes alter the measurements behind the hints and the padding, possibly without a
    // resize.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        placeLabel();
    }
}

} // namespace wren
