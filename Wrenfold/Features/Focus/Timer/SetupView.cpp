#include "Features/Focus/Timer/SetupView.h"

#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/FocusContext.h"
#include "Features/Focus/Shop/TreeDrawer.h"
#include "Features/Focus/Shop/TreeShopButton.h"
#include "Features/Focus/Timer/ControlKeys.h"
#include "Features/Focus/Timer/CoursePicker.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/LengthPicker.h"
#include "Features/Focus/Timer/PageShortcut.h"
#include "Features/Focus/Timer/PlantHost.h"
#include "Features/Shared/ButtonStyle.h"
#include "Features/Shared/FitRow.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

SetupView::SetupView(const FocusContext& context, ArtEnvironment& art, QWidget* parent)
    : QWidget(parent), m_context(context), m_art(art)
{
    setObjectName(QStringLiteral("setupView"));
    SessionController& controller = context.focus.controller();

    m_garden = new Garden(context.environment.clock, art, context.environment.currentCalendar, this);
    m_plant = new PlantHost(m_garden->scene(), context.environment.clock, art, plantScale, this);

    m_shopSlot = new QWidget;
    m_shopSlot->setObjectName(QStringLiteral("shopSlot"));
    auto* slotLayout = new QHBoxLayout(m_shopSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_shopButton = new TreeShopButton(context.focus, &art);
    slotLayout->addWidget(m_shopButton);
    connect(m_shopButton, &TreeShopButton::clicked, this, [this] { setShowingTrees(!m_showingTrees); });
    m_coursePicker = new CoursePicker(context.focus, context.library);
    m_shopRow = new FitRow(m_shopSlot, m_coursePicker, this);
    m_shopRow->setObjectName(QStringLiteral("shopRow"));

    m_lengthPicker = new LengthPicker(controller, art, this);

    m_plantButton = new QPushButton(QStringLiteral("Plant"), this);
    m_plantButton->setObjectName(QStringLiteral("plant"));
    m_plantButton->setAutoDefault(false);
    ButtonStyle::makeProminent(*m_plantButton);
    m_plantButton->setMinimumWidth(180);
    connect(m_plantButton, &QPushButton::clicked, this, &SetupView::plant);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Garden::viewRoom);
    layout->setSpacing(spacing);
    m_garden->addTo(*layout);
    layout->addWidget(m_shopRow);
    layout->addWidget(m_lengthPicker);
    layout->addStretch(1);
    layout->addWidget(m_plantButton, 0, Qt::AlignHCenter);

    // The phase's own keys: they die with the view, so a replaced phase never holds Return. Only while the
    // focus is inside it: Return on the sidebar's row or in the shop drawer plants nothing. A focused shop button
    // or course menu takes Return itself and opens.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new PageShortcut(key, Qt::WidgetWithChildrenShortcut, this);
        connect(shortcut, &PageShortcut::activated, this, &SetupView::plant);
    }
    ControlKeys::pressOnReturn(*m_shopButton);
    ControlKeys::pressOnReturn(*m_coursePicker);

    connect(&controller, &SessionController::selectedSpeciesChanged, this, &SetupView::refreshSpecies);
    connect(&controller, &SessionController::selectedMinutesChanged, m_lengthPicker, &LengthPicker::refresh);
    connect(&controller, &SessionController::selectedGroupIDChanged, m_coursePicker, &CoursePicker::refresh);
    connect(&context.library, &LibraryModel::activeGroupsChanged, m_coursePicker, &CoursePicker::refresh);
    refreshSpecies();
}

SetupView::~SetupView()
{
    // The drawers live in the parent, over this view: they go with it, an open dialog with them.
    for (const QPointer<TreeDrawer>& drawer : std::as_const(m_drawers))
        delete drawer.data();
}

void SetupView::plant()
{
    m_context.focus.controller().start(false);
}

TreeDrawer* SetupView::drawer() const
{
    return m_drawer;
}

void SetupView::setShowingTrees(bool showing)
{
    if (showing == m_showingTrees)
        return;
    m_showingTrees = showing;
    m_shopButton->setOpen(showing);
    if (showing) {
        // Laid in the parent where there is one, over this view and its siblings, on the garden's card.
        QWidget* host = parentWidget() != nullptr ? parentWidget() : this;
        m_drawers.removeAll(nullptr);
        m_drawer = new TreeDrawer(m_context.focus, *m_garden, &m_art, host);
        m_drawers.append(m_drawer);
        connect(m_drawer, &TreeDrawer::closing, this, [this] { setShowingTrees(false); });
        connect(m_drawer, &TreeDrawer::tabStopsChanged, this, &SetupView::orderDrawerTabs);
        orderDrawerTabs();
        m_drawer->open();
    } else if (m_drawer) {
        TreeDrawer* leaving = m_drawer;
        m_drawer = nullptr;
        // The keyboard comes back to the shop button, also from the drawer's own dialog (a purchase confirmed
        // in it): the window's focus, which the dialog hands back on closing, is in the drawer then.
        if (leaving->isAncestorOf(QApplication::focusWidget()) || leaving->isAncestorOf(window()->focusWidget()))
            m_shopButton->setFocus(Qt::OtherFocusReason);
        leaving->dismiss();
    }
    Q_EMIT showingTreesChanged(showing);
}

void SetupView::orderDrawerTabs()
{
    // The drawer reads right after the button that opened it and before the course menu beneath, not after the
    // rest of the window, where widgets made later land.
    if (!m_drawer)
        return;
    QList<QWidget*> stops{m_shopButton};
    stops.append(m_drawer->tabStops());
    stops.append(m_coursePicker);
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops.at(index - 1), stops.at(index));
}

void SetupView::refreshSpecies()
{
    const TreeSpecies species = m_context.focus.controller().selectedSpecies();
    TreeInputs inputs;
    inputs.progress = TreeStage(TreeStage::grown).representativeProgress();
    inputs.species = species;
    inputs.ambient = true;
    m_plant->setInputs(inputs);
    m_garden->scene().setGlowSpecies(species);
}

} // namespace wren
