/*
 * Shows the badges list in a fixed-size scrolling popup that deletes itself when closed. Each
 * opening therefore needs a new object, and a pointer to it or its list must not be used after
 * closing.
 */
#include "Features/Focus/Trophy/BadgesPopover.h"

#include "Features/Focus/Trophy/BadgesList.h"
#include "Features/Shared/AccessibleRole.h"

#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

BadgesPopover::BadgesPopover(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses,
                             const Calendar& calendar, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_scroll(new QScrollArea(this)), m_list(new BadgesList(plants, courses, calendar))
{
    setObjectName(QStringLiteral("badgesPopover"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    // A popup is no window the reader lists: it learns of it from the focus, which moves into the list.
    AccessibleRole::set(*this, QAccessible::Dialog);
    setAccessibleName(tr("Badges"));
    m_scroll->setAccessibleName(tr("Badges"));
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the list, which was created without a parent.
    m_scroll->setWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_scroll);
    resize(popoverWidth, popoverHeight);
}

void BadgesPopover::showBelow(QWidget& anchor)
{
    // Centres on the anchor with a gap of 4: for an anchor 100 wide, x starts at 50 - 190 = -140.
    QPoint at = anchor.mapToGlobal(QPoint(anchor.width() / 2 - width() / 2, anchor.height() + 4));
    if (const QScreen* screen = anchor.screen()) {
        const QRect area = screen->availableGeometry();
        // On a screen spanning 0 to 1919 the left edge stops at 1539. The inner max keeps the
        // upper bound from falling below the lower one, which std::clamp requires, when the screen
        // is narrower than the popup.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(at);
    show();
    m_scroll->setFocus(Qt::PopupFocusReason);
}

} // namespace wren
