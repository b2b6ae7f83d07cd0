/*
 * Builds the Focus page and swaps its content between the timer and the statistics. The
 * constructor restores the stored tab and calls showTab(), which later runs again whenever
 * setTab() sees a real change. showTab() makes the content and the header's trailing widgets from
 * scratch, then orderTabs() rebuilds the Tab order, as it also does when the timer's phase view
 * changes. Widgets that come and go are held in QPointers, which turn null when the widget is
 * deleted, so other methods test them before use.
 */
#include "Features/Focus/FocusView.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/Stats/StatsView.h"
#include "Features/Focus/Timer/ControlKeys.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Focus/Trophy/TrophyRoomScreen.h"
#include "Features/Shared/PageHeader.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/Wallet.h"
#include "WrenCore/UserDefaults.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace wren {

const QString FocusView::tabKey = QStringLiteral("focus.tab");

// This text is what the user defaults store, so changing a word here loses the tab people had
// chosen.
QString toString(FocusView::Tab tab)
{
    return tab == FocusView::Tab::stats ? QStringLiteral("stats") : QStringLiteral("timer");
}

template<>
std::optional<FocusView::Tab> fromString<FocusView::Tab>(QStringView raw)
{
    // A new tab must be added to this list too, or its stored text will not be recognised.
    return fromStringAmong<FocusView::Tab>(raw, std::array{FocusView::Tab::timer, FocusView::Tab::stats});
}

FocusView::FocusView(const FocusContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_tab(fromString<FocusView::Tab>(context.environment.defaults.string(tabKey).value_or(QString()))
                .value_or(Tab::timer)),
      m_header(new PageHeader(QStringLiteral("Focus"), this)),
      m_picker(new SegmentedControl(QStringLiteral("Show"), {QStringLiteral("Timer"), QStringLiteral("Stats")})),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("focusView"));
    setWindowTitle(QStringLiteral("Focus"));
    m_picker->setObjectName(QStringLiteral("focusTabPicker"));
    // Set before the signal is connected, so restoring the tab does not run setTab() while the
    // page is half built.
    m_picker->setCurrentIndex(m_tab == Tab::stats ? 1 : 0);
    m_header->setPrincipal(m_picker);
    connect(m_picker, &SegmentedControl::currentIndexChanged, this,
            [this](int index) { setTab(index == 1 ? Tab::stats : Tab::timer); });

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_header);

    connect(&context.focus, &FocusModel::sessionsChanged, this, &FocusView::refreshBalance);
    connect(&context.focus, &FocusModel::unlocksChanged, this, &FocusView::refreshBalance);
    showTab();
}

FocusView::~FocusView()
{
    // The sheet's signals must not reach a half-destroyed page.
    delete m_forest.data();
}

void FocusView::setTab(Tab tab)
{
    if (tab == m_tab)
        return;
    // Must change before the picker does: if the picker then signals its new index, the nested
    // setTab() finds the same tab and returns at once.
    m_tab = tab;
    m_context.environment.defaults.set(tabKey, toString(tab));
    m_picker->setCurrentIndex(tab == Tab::stats ? 1 : 0);
    showTab();
}

void FocusView::showTab()
{
    // The old content goes first, so the two never share the layout. On the first call the pointer
    // is null and the delete does nothing.
    delete m_content.data();
    m_header->clearTrailing();
    if (m_tab == Tab::stats) {
        m_content = new StatsView(m_context, this);
    } else {
        auto* host = new PhaseHost(m_context, this);
        // A new phase view brings new widgets, which would otherwise sit at the end of the Tab
        // order. The connection ends with the host, so each new host needs its own.
        connect(host, &PhaseHost::phaseViewChanged, this, &FocusView::orderTabs);
        m_content = host;

        auto* forest = new QToolButton;
        forest->setObjectName(QStringLiteral("forestButton"));
        forest->setText(QStringLiteral("Your Forest"));
        forest->setIcon(SymbolIcon::icon(QStringLiteral("tree")));
        forest->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        forest->setAutoRaise(true);
        forest->setToolTip(QStringLiteral("Your forest and badges"));
        connect(forest, &QToolButton::clicked, this, &FocusView::openForest);
        ControlKeys::pressOnReturn(*forest);
        m_forestButton = forest;
        m_header->addTrailing(forest);

        // Computed from the current sessions and unlocks each time the Timer tab is built, so
        // changes made while Stats was showing are included.
        const qint64 coins = Wallet::balance(m_context.focus.sessions(), m_context.focus.unlocks());
        auto* balance = new CoinAmount(coins, false, balanceIconSize, TextStyle(TextStyle::callout, QFont::DemiBold),
                                       &m_context.art);
        balance->setObjectName(QStringLiteral("balance"));
        balance->setColor(CoinAmount::gold());
        balance->setContentsMargins(balancePadding, 0, balancePadding, 0);
        balance->setToolTip(QStringLiteral("Coins: 1 per focused minute, +20% for sessions of an hour or more"));
        m_balance = balance;
        m_header->addTrailing(balance);
    }
    // The stretch of 1 gives the content all the height the header leaves.
    m_layout->addWidget(m_content, 1);
    orderTabs();
}

// Collects the picker, the content and the forest button, each with its descendants. Left out are
// widgets that take no focus, those that pass it to a proxy, and those in another window, which
// cannot share a Tab order with the page.
QList<QWidget*> FocusView::tabStops() const
{
    QList<QWidget*> stops;
    const auto add = [&stops](QWidget* part) {
        if (part == nullptr)
            return;
        // A button of a group the arrows walk (the tab picker) may lack Tab focus just now: Qt gives it only to
        // the group's current button and moves it with the arrows, so every button of the group keeps its place.
        const auto isStop = [part](const QWidget* widget) {
            return widget->focusPolicy() != Qt::NoFocus && widget->focusProxy() == nullptr &&
                   widget->window() == part->window();
        };
        if (isStop(part))
            stops.append(part);
        for (QWidget* child : part->findChildren<QWidget*>()) {
            if (isStop(child))
                stops.append(child);
        }
    };
    add(m_picker);
    add(m_content);
    add(m_forestButton);
    return stops;
}

void FocusView::orderTabs()
{
    // Widgets join the window's Tab order as they are made or moved in, which put the shop, the course menu and
    // the length after everything else; the page reads top to bottom, the header's trailing button last.
    const QList<QWidget*> stops = tabStops();
    // Links neighbours pair by pair: stops A, B, C give A to B, then B to C. With fewer than two
    // stops the loop does nothing.
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops.at(index - 1), stops.at(index));
}

void FocusView::refreshBalance()
{
    // On the Stats tab there may be no balance to update; showTab() computes it afresh on the way
    // back.
    if (m_balance)
        m_balance->setAmount(Wallet::balance(m_context.focus.sessions(), m_context.focus.unlocks()));
}

void FocusView::openForest()
{
    if (m_forest)
        return;
    auto* sheet = new TrophyRoomScreen(m_context, this);
    // Closing deletes the sheet, which clears `m_forest` and lets the button open a new one.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_forest = sheet;
    // Returns at once instead of waiting for the sheet to close, so the page's signals go on being
    // handled.
    sheet->open();
}

} // namespace wren
