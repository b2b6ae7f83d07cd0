#include "Features/Focus/Timer/CoursePicker.h"

#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/TextStyle.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>

namespace wren {

namespace {

/// Room for the menu arrow that the style draws in the button's corner.
constexpr int kCoursePickerArrowRoom = 14;
constexpr int kCoursePickerPadding = 10;

} // namespace

CoursePicker::CoursePicker(FocusModel& focus, LibraryModel& library, QWidget* parent)
    : QToolButton(parent), m_focus(focus), m_library(library), m_label(new CourseLabel(std::nullopt, this))
{
    setObjectName(QStringLiteral("coursePicker"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setToolTip(QStringLiteral("Which course this session is for"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMenu(new QMenu(this));
    menu()->setObjectName(QStringLiteral("courseMenu"));
    TextStyle(TextStyle::callout, QFont::DemiBold).apply(*m_label);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kCoursePickerPadding, 0, kCoursePickerPadding + kCoursePickerArrowRoom, 0);
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    refresh();
}

void CoursePicker::refresh()
{
    m_label->setGroup(m_focus.selectedCourse());
    setAccessibleName(m_label->text());
    rebuildMenu();
    updateGeometry();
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
        const QUuid id = group.id;
        connect(action, &QAction::triggered, this, [&controller, id] { controller.setSelectedGroupID(id); });
    }
}

QSize CoursePicker::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    return {label.width() + 2 * kCoursePickerPadding + kCoursePickerArrowRoom, std::max(label.height() + 12, 28)};
}

} // namespace wren
