#include "Features/Focus/Timer/CoursePicker.h"

#include "Features/Focus/Shop/TreeShopButton.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// The shop capsule's measures, so the two sit side by side as a pair.
constexpr int kCoursePickerPadding = 16;
constexpr int kCoursePickerVerticalPadding = 9;
constexpr int kCoursePickerSpacing = 10;

double coursePickerChevronSize(const QFont& base)
{
    return QFontMetricsF(TextStyle(TextStyle::caption, QFont::Bold).font(base)).height() * 0.8;
}

int coursePickerArrowRoom(const QFont& base)
{
    return kCoursePickerSpacing + static_cast<int>(std::ceil(coursePickerChevronSize(base)));
}

/// The widest the course name may make the button.
constexpr int kCoursePickerMaximumLabelWidth = 320;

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
    m_layout = new QHBoxLayout(this);
    m_layout->addWidget(m_label, 0, Qt::AlignVCenter);
    fitMargins();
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

void CoursePicker::fitMargins()
{
    m_layout->setContentsMargins(kCoursePickerPadding, 0, kCoursePickerPadding + coursePickerArrowRoom(font()), 0);
}

void CoursePicker::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitMargins();
        updateGeometry();
    }
}

QSize CoursePicker::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    const int chevron = static_cast<int>(std::ceil(coursePickerChevronSize(font())));
    // As tall as the shop capsule, whose coin sets its height.
    const int content = std::max({label.height(), chevron, static_cast<int>(std::ceil(TreeShopButton::coinSize))});
    // A very long course name is elided by the label; the button stays a button.
    const int width = std::min(label.width(), kCoursePickerMaximumLabelWidth);
    return {width + 2 * kCoursePickerPadding + coursePickerArrowRoom(font()),
            2 * kCoursePickerVerticalPadding + content};
}

void CoursePicker::paintEvent(QPaintEvent*)
{
    // The shop capsule's look: a pill in the faint text colour, brighter while pressed, with a chevron pointing
    // down to the menu, in place of the style's square button and corner arrow.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPalette& colors = palette();
    TreeShopButton::paintCapsule(painter, box, colors, isDown(), hasFocus());
    const double chevron = coursePickerChevronSize(font());
    painter.translate(box.right() - kCoursePickerPadding - chevron / 2, box.center().y());
    painter.rotate(180);
    SymbolIcon::paint(painter, QRectF(-chevron / 2, -chevron / 2, chevron, chevron), u"chevron.up",
                      UiColor::secondary(colors));
}

} // namespace wren
