#include "Features/Home/FocusCard.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/Stats/StudyBalanceBar.h"
#include "Features/Home/HomeText.h"
#include "Features/Home/PlantThumbnail.h"
#include "Features/Home/ShrinkingLabel.h"
#include "Features/Shared/UiColor.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/StudyBalance.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/Wallet.h"
#include "WrenCore/Focus/WeekSummary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace wren {

namespace {

QString focusCardDuration(qint64 minutes)
{
    return TimeFormatting::durationLabel(static_cast<int>(std::clamp<qint64>(minutes, -1'000'000'000, 1'000'000'000)));
}

} // namespace

FocusCard::FocusCard(FocusModel& focus, LibraryModel& library, std::function<void()> openFocus, Instant now,
                     const Calendar& calendar, QWidget* parent)
    : HomeCard(QStringLiteral("Focus"), QStringLiteral("leaf"), std::nullopt, parent), m_focus(focus),
      m_library(library), m_openFocus(std::move(openFocus)), m_now(now), m_calendar(calendar), m_top(new QWidget),
      m_plant(new PlantThumbnail(64, 0.32)), m_activeBox(new QWidget),
      m_countdown(homeLabel(QString(), TextStyle(TextStyle::title2, QFont::DemiBold), m_activeBox)),
      m_status(homeLabel(QString(), TextStyle::body, m_activeBox)), m_idleBox(new QWidget),
      m_todayCaption(homeLabel(QStringLiteral("Today"), TextStyle::callout, m_idleBox)),
      m_today(new ShrinkingLabel(0.8, m_idleBox)), m_plantButton(new QPushButton(m_idleBox)),
      m_row(new QHBoxLayout(m_top)), m_week(homeLabel(QString(), TextStyle::callout)), m_balanceSlot(new QWidget),
      m_balanceLayout(new QVBoxLayout(m_balanceSlot))
{
    setObjectName(QStringLiteral("focusCard"));
    setLink(CardLink{QStringLiteral("Open"), [this] {
                         if (const std::function<void()> open = m_openFocus)
                             open();
                     }});

    auto* active = new QVBoxLayout(m_activeBox);
    active->setContentsMargins(0, 0, 0, 0);
    active->setSpacing(4);
    active->addWidget(m_countdown);
    active->addWidget(m_status);

    // Today's minutes draw smaller, down to 80 %, before a narrow card would cut them.
    TextStyle(TextStyle::title3, QFont::DemiBold).apply(*m_today);
    auto* idle = new QVBoxLayout(m_idleBox);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->setSpacing(4);
    idle->addWidget(m_todayCaption);
    idle->addWidget(m_today);
    idle->addWidget(m_plantButton, 0, Qt::AlignLeft);
    m_plantButton->setObjectName(QStringLiteral("plantButton"));
    connect(m_plantButton, &QPushButton::clicked, this, &FocusCard::plantSession);

    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(14);
    m_row->addWidget(m_plant);
    m_row->addWidget(m_activeBox);
    m_row->addWidget(m_idleBox);
    m_row->addStretch(1);
    contentLayout()->addWidget(m_top);
    m_week->setWordWrap(true);
    contentLayout()->addWidget(m_week);
    m_balanceLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout()->addWidget(m_balanceSlot);

    SessionController& controller = m_focus.controller();
    for (auto signal : {&SessionController::stateChanged, &SessionController::selectedMinutesChanged,
                        &SessionController::selectedSpeciesChanged})
        connect(&controller, signal, this, &FocusCard::refreshSession);
    // The controller's second only moves what a session shows; idle, the card follows the page's clock, and
    // summing today's sessions every second would keep an idle app busy.
    connect(&controller, &SessionController::nowChanged, this, [this] {
        if (m_focus.controller().state().isActive())
            refreshSession();
    });
    connect(&m_focus, &FocusModel::sessionsChanged, this, [this] {
        // Until the model has loaded, the card shows only its frame, and the load refreshes all of it: summing
        // every session here first would do the first delivery's largest work twice.
        if (!m_focus.isLoaded())
            return;
        refreshSession();
        refreshCoins();
        refreshWeek();
        refreshBalance();
    });
    connect(&m_focus, &FocusModel::unlocksChanged, this, &FocusCard::refreshCoins);
    connect(&m_focus, &FocusModel::isLoadedChanged, this, &FocusCard::refresh);
    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&m_library, signal, this, &FocusCard::refreshBalance);
    refresh();
    paletteChanged();
}

void FocusCard::setNow(Instant now, const Calendar& calendar)
{
    // The page's clock comes every 30 s; what the card shows changes with the day (its sessions and the running
    // session refresh it themselves), and the week's sums over every session are an idle app's largest cost.
    const bool sameDay = calendar == m_calendar && calendar.dateOf(now) == m_calendar.dateOf(m_now);
    m_now = now;
    m_calendar = calendar;
    if (!sameDay)
        refresh();
}

void FocusCard::refresh()
{
    // Nothing but the frame until the sessions and purchases are in, rather than a moment of 0 coins.
    const bool loaded = m_focus.isLoaded();
    // The first data shows three parts and adds the coins and the balance bar: together, one layout pass.
    std::optional<ContentBatch> batch;
    if (m_top->isHidden() == loaded || (loaded && (!m_coins || !m_balance)))
        batch.emplace(*this);
    m_top->setVisible(loaded);
    m_week->setVisible(loaded);
    m_balanceSlot->setVisible(loaded);
    refreshSession();
    refreshCoins();
    refreshWeek();
    refreshBalance();
}

void FocusCard::plantSession()
{
    // Copies: opening the Focus page replaces the home page, and with it this card, once this handler returns.
    SessionController& controller = m_focus.controller();
    const std::function<void()> openFocus = m_openFocus;
    if (controller.state().kind() != TimerState::Kind::Idle)
        controller.dismissResult();
    controller.start(false);
    if (openFocus)
        openFocus();
}

void FocusCard::refreshSession()
{
    const SessionController& controller = m_focus.controller();
    const TimerState& state = controller.state();
    const std::optional<PlannedSession> session = state.session();
    const TreeSpecies species = session ? session->species() : controller.selectedSpecies();
    const bool active = state.isActive();
    m_plant->setPlant(species, active ? std::optional<double>(controller.progress()) : std::nullopt);
    m_activeBox->setVisible(active);
    m_idleBox->setVisible(!active);
    if (active) {
        m_countdown->setText(TimeFormatting::countdown(controller.remaining()));
        m_status->setText(controller.isRunning() ? QStringLiteral("Growing") : QStringLiteral("Paused"));
    } else {
        m_today->setText(focusCardDuration(HomeText::todayMinutes(m_focus.sessions(), m_now, m_calendar)));
        m_plantButton->setText(QStringLiteral("Plant ") + focusCardDuration(controller.selectedMinutes()));
    }
}

void FocusCard::refreshCoins()
{
    if (!m_focus.isLoaded())
        return;
    const qint64 balance = Wallet::balance(m_focus.sessions(), m_focus.unlocks());
    if (m_coins) {
        m_coins->setAmount(balance);
        return;
    }
    m_coins = new CoinAmount(balance, false, 16, TextStyle(TextStyle::callout, QFont::DemiBold));
    m_coins->setColor(CoinAmount::gold());
    m_row->addWidget(m_coins, 0, Qt::AlignVCenter);
}

void FocusCard::refreshWeek()
{
    m_week->setText(HomeText::weekLine(WeekSummary::make(m_focus.sessions(), m_now, m_calendar)));
}

void FocusCard::refreshBalance()
{
    if (!m_focus.isLoaded())
        return;
    const QList<StudyBalance::Part> parts = StudyBalance::parts(
        m_focus.sessions(), m_library.activeGroups() + m_library.archivedGroups(), m_now, m_calendar);
    if (m_balance) {
        // The bar rebuilds its contents on every new list; most redraws bring the same one.
        if (!(m_balance->parts() == parts))
            m_balance->setParts(parts);
        return;
    }
    m_balance = new StudyBalanceBar(parts, false);
    m_balanceLayout->addWidget(m_balance);
}

void FocusCard::paintEvent(QPaintEvent* event)
{
    HomeCard::paintEvent(event);
    if (m_plantPrepared)
        return;
    m_plantPrepared = true;
    // The plant shows with the sessions, and drawing it is the card's largest cost then. At launch the card is
    // first painted empty, long before the sessions come: the picture is drawn right after that paint, while the
    // main thread mostly waits for the data, rather than when the data is there.
    QTimer::singleShot(0, m_plant, &PlantThumbnail::preparePicture);
}

void FocusCard::paletteChanged()
{
    const PaletteColor secondary = UiColor::secondary;
    setHomeTextColor(*m_status, secondary);
    setHomeTextColor(*m_todayCaption, secondary);
    setHomeTextColor(*m_week, secondary);
}

} // namespace wren
