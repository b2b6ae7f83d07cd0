#include "Features/Home/HomeView.h"

#include "Features/Calendar/CalendarChooser.h"
#include "Features/Home/CardGridLayout.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/FocusCard.h"
#include "Features/Home/HabitsCard.h"
#include "Features/Home/HomeHeader.h"
#include "Features/Home/NextUpCard.h"
#include "Features/Home/TodayCard.h"
#include "Features/Setup/SetupCard.h"
#include "Features/Shared/CentredColumn.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"
#include "WrenCore/Clock.h"

#include <QDialog>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wren {

HomeView::HomeView(LibraryModel& library, CalendarModel& calendar, FocusModel& focus, HabitsModel& habits,
                   SetupModel* setup, std::function<void(Page)> openPage, AppEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_library(library), m_calendar(calendar), m_habitsModel(habits), m_setup(setup),
      m_openPage(std::move(openPage)),
      m_environment(environment), m_scroll(new QScrollArea(this)), m_header(new HomeHeader), m_setupSlot(new QWidget)
{
    setObjectName(QStringLiteral("homeView"));
    setWindowTitle(QStringLiteral("Home"));
    const Instant now = m_environment.clock.now();
    const Calendar userCalendar = m_environment.currentCalendar();
    // Each action copies what it needs: the root view replaces this page once the switch returns.
    const auto opener = [this](Page page) {
        return [this, page] {
            if (const std::function<void(Page)> open = m_openPage)
                open(page);
        };
    };

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scroll);

    // The column is at most 1,100 wide (margins included) and centred in a wider scroll area.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("homeCanvas"));
    QVBoxLayout* column = centredColumn(*canvas, columnMaximumWidth);
    column->parentWidget()->setObjectName(QStringLiteral("homeColumn"));
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);

    m_header->setNow(now, userCalendar);
    column->addWidget(m_header);
    m_setupSlot->setObjectName(QStringLiteral("setupSlot"));
    auto* setupLayout = new QVBoxLayout(m_setupSlot);
    setupLayout->setContentsMargins(0, 0, 0, 0);
    if (m_setup)
        setupLayout->addWidget(new SetupCard(*m_setup));
    column->addWidget(m_setupSlot);
    m_nextUp = new NextUpCard(calendar, [this] { chooseCalendars(); }, now, userCalendar);
    column->addWidget(m_nextUp);

    // All five cards are built at once: they are small, and a lazy grid would only delay the same work.
    auto* gridWidget = new QWidget;
    gridWidget->setObjectName(QStringLiteral("homeGrid"));
    m_grid = new CardGridLayout(gridWidget);
    m_today = new TodayCard(calendar, now, userCalendar);
    m_dueSoon = new DueSoonCard(library, opener(Page::Tasks), dueSoonLimit, now, userCalendar);
    m_deadlines = new DeadlinesCard(library, opener(Page::Tasks), deadlinesLimit, now, userCalendar);
    m_focus = new FocusCard(focus, library, opener(Page::Focus), now, userCalendar);
    m_habits = new HabitsCard(habits, environment, opener(Page::Habits));
    for (QWidget* card : std::initializer_list<QWidget*>{m_today, m_dueSoon, m_deadlines, m_focus, m_habits})
        m_grid->addWidget(card);
    column->addWidget(gridWidget);
    column->addStretch(1);

    m_scroll->setWidget(canvas);
    m_scroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The lecture card names courses; the set-up card follows everything its checklist reads.
    connect(&m_library, &LibraryModel::activeGroupsChanged, m_nextUp, &NextUpCard::refresh);
    connect(&m_library, &LibraryModel::activeGroupsChanged, this, &HomeView::syncSetupSlot);
    for (auto signal : {&CalendarModel::accessChanged, &CalendarModel::choicesChanged, &CalendarModel::calendarsChanged})
        connect(&m_calendar, signal, this, &HomeView::syncSetupSlot);
    connect(&habits, &HabitsModel::habitsChanged, this, &HomeView::syncSetupSlot);
    connect(&m_library, &LibraryModel::isLoadedChanged, this, &HomeView::syncSetupSlot);
    connect(&m_calendar, &CalendarModel::isLoadedChanged, this, &HomeView::syncSetupSlot);
    connect(&habits, &HabitsModel::isLoadedChanged, this, &HomeView::syncSetupSlot);
    if (m_setup) {
        for (auto signal : {&SetupModel::hasCapturedChanged, &SetupModel::cardDismissedChanged,
                            &SetupModel::isShowingChanged, &SetupModel::isLoadedChanged})
            connect(m_setup, signal, this, &HomeView::syncSetupSlot);
    }
    syncSetupSlot();

    // A card that changes its rows asks for a layout: its new stops then take their place in the Tab order.
    for (QWidget* part : std::initializer_list<QWidget*>{m_header, m_setupSlot, m_nextUp, m_today, m_dueSoon,
                                                         m_deadlines, m_focus, m_habits})
        part->installEventFilter(this);
    orderTabs();

    m_timer.setInterval(redrawMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &HomeView::refresh);
    m_timer.start();
}

HomeView::~HomeView()
{
    // The chooser is a window of its own over the calendar model; it goes with the page that opened it.
    delete m_chooser.data();
}

void HomeView::refresh()
{
    const Instant now = m_environment.clock.now();
    const Calendar calendar = m_environment.currentCalendar();
    m_header->setNow(now, calendar);
    m_nextUp->setNow(now, calendar);
    m_today->setNow(now, calendar);
    m_dueSoon->setNow(now, calendar);
    m_deadlines->setNow(now, calendar);
    m_focus->setNow(now, calendar);
}

QList<QWidget*> HomeView::tabStops() const
{
    QList<QWidget*> stops;
    for (QWidget* part : std::initializer_list<QWidget*>{m_header, m_setupSlot, m_nextUp, m_today, m_dueSoon,
                                                         m_deadlines, m_focus, m_habits}) {
        if ((part->focusPolicy() & Qt::TabFocus) != 0)
            stops.append(part);
        for (QWidget* child : part->findChildren<QWidget*>()) {
            if ((child->focusPolicy() & Qt::TabFocus) != 0 && !child->isWindow() && child->focusProxy() == nullptr)
                stops.append(child);
        }
    }
    return stops;
}

void HomeView::orderTabs()
{
    m_tabsPending = false;
    const QList<QWidget*> stops = tabStops();
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops.at(index - 1), stops.at(index));
}

bool HomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && !m_tabsPending) {
        m_tabsPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_tabsPending)
                orderTabs();
        });
    }
    return QWidget::eventFilter(watched, event);
}

bool HomeView::focusNextPrevChild(bool next)
{
    if (m_tabsPending)
        orderTabs();
    return QWidget::focusNextPrevChild(next);
}

void HomeView::chooseCalendars()
{
    if (m_chooser) {
        m_chooser->raise();
        m_chooser->activateWindow();
        return;
    }
    // The sheet deletes itself when closed, which ends the choosing.
    auto* chooser = new CalendarChooser(m_calendar, this);
    m_chooser = chooser;
    chooser->open();
}

bool HomeView::isChoosingCalendars() const
{
    return m_chooser != nullptr;
}

QDialog* HomeView::chooser() const
{
    return m_chooser;
}

bool HomeView::wantsSetupCard() const
{
    // The checklist is read from four models; until each has delivered once, a step the student has done would
    // show as not done, so the card waits for all of them.
    const bool read = m_setup != nullptr && m_setup->isLoaded() && m_library.isLoaded() && m_calendar.isLoaded() &&
                      m_habitsModel.isLoaded();
    return read && !m_setup->cardDismissed() && !m_setup->checklist().isComplete() && !m_setup->isShowing();
}

void HomeView::syncSetupSlot()
{
    const bool filled = m_setupSlot->layout()->count() > 0;
    m_setupSlot->setVisible(filled && wantsSetupCard());
}

void HomeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    m_timer.start();
}

void HomeView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

} // namespace wren
