#pragma once

#include "Models/Page.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QDialog;
class QScrollArea;
class QVBoxLayout;

namespace wren {

class CalendarModel;
class CardGridLayout;
class DeadlinesCard;
class DueSoonCard;
class FocusCard;
class FocusModel;
class HabitsCard;
class HabitsModel;
class HomeHeader;
class LibraryModel;
class NextUpCard;
class SetupModel;
class TodayCard;
struct AppEnvironment;

/// The "Home" page: the greeting, the set-up card's place, the "Next up" card across the column and the grid of
/// Today, Due soon, Assignments & exams, Focus and Habits. Every 30 s while shown it hands the clock's time to the
/// header and the cards; model changes re-render the cards that read them at once.
class HomeView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnMaximumWidth = 1100;
    static constexpr int redrawMilliseconds = 30'000;
    static constexpr int dueSoonLimit = 6;
    static constexpr int deadlinesLimit = 5;

    /// The models and the environment outlive the page; `setup` may be null (no set-up card then). `openPage`
    /// switches the sidebar page; the root view drops this page later, never inside the call.
    HomeView(LibraryModel& library, CalendarModel& calendar, FocusModel& focus, HabitsModel& habits, SetupModel* setup,
             std::function<void(Page)> openPage, AppEnvironment& environment, QWidget* parent = nullptr);
    ~HomeView() override;

    /// Hands the clock's time and the user's calendar to the header and every card.
    void refresh();
    /// Opens the calendar chooser, or raises the one already open.
    void chooseCalendars();
    /// True while the calendar chooser is open.
    bool isChoosingCalendars() const;
    QDialog* chooser() const;

    /// The page wants the set-up card: a set-up model, every model its checklist reads delivered once, the card
    /// not dismissed, the checklist incomplete and the first-run sheet closed.
    bool wantsSetupCard() const;
    /// Where the set-up card goes; shown only while `wantsSetupCard()`.
    QWidget* setupSlot() const { return m_setupSlot; }

    HomeHeader* header() const { return m_header; }
    NextUpCard* nextUpCard() const { return m_nextUp; }
    TodayCard* todayCard() const { return m_today; }
    DueSoonCard* dueSoonCard() const { return m_dueSoon; }
    DeadlinesCard* deadlinesCard() const { return m_deadlines; }
    FocusCard* focusCard() const { return m_focus; }
    HabitsCard* habitsCard() const { return m_habits; }
    CardGridLayout* grid() const { return m_grid; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QTimer& redrawTimer() { return m_timer; }

    /// The page's Tab stops in reading order: the header, the set-up card, Next up, then the cards as the grid
    /// reads them, each from its top. Rows built later (a list delivered after the page) would otherwise come last.
    QList<QWidget*> tabStops() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void syncSetupSlot();
    /// Chains `tabStops()` in the window's focus chain.
    void orderTabs();

    LibraryModel& m_library;
    CalendarModel& m_calendar;
    HabitsModel& m_habitsModel;
    SetupModel* m_setup;
    std::function<void(Page)> m_openPage;
    AppEnvironment& m_environment;
    QTimer m_timer;
    QPointer<QDialog> m_chooser;

    QScrollArea* m_scroll;
    HomeHeader* m_header;
    QWidget* m_setupSlot;
    NextUpCard* m_nextUp;
    CardGridLayout* m_grid;
    TodayCard* m_today;
    DueSoonCard* m_dueSoon;
    DeadlinesCard* m_deadlines;
    FocusCard* m_focus;
    HabitsCard* m_habits;
    bool m_tabsPending = false;
};

} // namespace wren
