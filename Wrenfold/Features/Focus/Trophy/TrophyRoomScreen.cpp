/*
 * Joins the header and the scene into one dialog and feeds both from a single ForestData snapshot.
 * A change in the sessions or in either course list runs rebuild, which makes a new snapshot and
 * passes it on. The badges popup is filled from the same snapshot, so it is replaced when it is
 * open during a rebuild.
 */
#include "Features/Focus/Trophy/TrophyRoomScreen.h"

#include "Features/Focus/Trophy/BadgesPopover.h"
#include "Features/Focus/Trophy/ForestScrollArea.h"
#include "Features/Focus/Trophy/TrophyForestScene.h"
#include "Features/Focus/Trophy/TrophyHeader.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

TrophyRoomScreen::TrophyRoomScreen(const FocusContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_header(new TrophyHeader(this)),
      m_scene(new TrophyForestScene(context.art, context.environment.clock, this))
{
    setObjectName(QStringLiteral("forestSheet"));
    setWindowTitle(QStringLiteral("Your Forest"));
    setFixedWidth(sheetWidth);
    m_scene->setFixedHeight(sceneHeight);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_header);
    stack->addWidget(divider);
    stack->addWidget(m_scene);

    connect(&m_header->done(), &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_header->badges(), &QPushButton::clicked, this, &TrophyRoomScreen::showBadges);
    connect(&m_header->first(), &QPushButton::clicked, this, [this] { m_scene->scrollArea().scrollToFirst(); });
    connect(&m_header->newest(), &QPushButton::clicked, this, [this] { m_scene->scrollArea().scrollToNewest(); });

    connect(&context.focus, &FocusModel::sessionsChanged, this, &TrophyRoomScreen::rebuild);
    connect(&context.library, &LibraryModel::activeGroupsChanged, this, &TrophyRoomScreen::rebuild);
    connect(&context.library, &LibraryModel::archivedGroupsChanged, this, &TrophyRoomScreen::rebuild);
    // The snapshot is null until this call, and both data() and showBadges dereference it.
    rebuild();
}

void TrophyRoomScreen::rebuild()
{
    // A new constant object replaces the old one instead of changing it, so a holder of the
    // earlier pointer still sees consistent data.
    m_data = std::make_shared<const ForestData>(
        ForestData::make(m_context.focus.sessions(), m_context.library.activeGroups(),
                         m_context.library.archivedGroups(), m_context.environment.currentCalendar()));
    m_header->setPlantCount(m_data->plants.size());
    // The clock is read once per rebuild, so the scene's sky and hour stay as they are until the
    // next one.
    m_scene->setContent(m_data, m_context.environment.clock.now());
    // An open list shows the new badges too.
    if (m_badges && m_badges->isVisible())
        showBadges();
}

void TrophyRoomScreen::showBadges()
{
    // The tracking pointer turns null when the popup is destroyed, so this test also covers one
    // that is already gone.
    if (m_badges)
        m_badges->close();
    auto* popover = new BadgesPopover(m_data->plants, m_data->courses, m_data->calendar, this);
    m_badges = popover;
    popover->showBelow(m_header->badges());
}

} // namespace wren
