#pragma once

#include "Features/Home/HomeCard.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace wren {

class CoinAmount;
class FocusModel;
class LibraryModel;
class PlantThumbnail;
class StudyBalanceBar;

/// "Focus": the plant of the current or next session beside the countdown or today's focused time and the "Plant"
/// button, the coin balance, this week's totals and the week's split across courses.
class FocusCard final : public HomeCard
{
    Q_OBJECT

public:
    FocusCard(FocusModel& focus, LibraryModel& library, std::function<void()> openFocus, Instant now,
              const Calendar& calendar, QWidget* parent = nullptr);

    void setNow(Instant now, const Calendar& calendar);
    /// Reads every model again.
    void refresh();

    PlantThumbnail* plant() const { return m_plant; }
    /// The countdown while a session runs or is paused.
    QLabel* countdownLabel() const { return m_countdown; }
    /// "Growing" or "Paused".
    QLabel* statusLabel() const { return m_status; }
    /// Today's focused time while no session runs.
    QLabel* todayLabel() const { return m_today; }
    QPushButton* plantButton() const { return m_plantButton; }
    /// Null until the sessions and purchases are in: the first balance shows at once, later ones roll.
    CoinAmount* coins() const { return m_coins; }
    QLabel* weekLabel() const { return m_week; }
    /// This week's split across courses; null until the sessions are in.
    StudyBalanceBar* balanceBar() const { return m_balance; }
    /// Dismisses a result that still shows, starts a session of the selected length and opens the Focus page.
    void plantSession();

protected:
    void paletteChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshSession();
    void refreshCoins();
    void refreshWeek();
    void refreshBalance();

    FocusModel& m_focus;
    LibraryModel& m_library;
    std::function<void()> m_openFocus;
    Instant m_now;
    Calendar m_calendar;

    /// The plant, the times and the coins; with the week line and the bar, shown once the sessions are in.
    QWidget* m_top;
    PlantThumbnail* m_plant;
    bool m_plantPrepared = false;
    QWidget* m_activeBox;
    QLabel* m_countdown;
    QLabel* m_status;
    QWidget* m_idleBox;
    QLabel* m_todayCaption;
    QLabel* m_today;
    QPushButton* m_plantButton;
    QHBoxLayout* m_row;
    CoinAmount* m_coins = nullptr;
    QLabel* m_week;
    QWidget* m_balanceSlot;
    QVBoxLayout* m_balanceLayout;
    StudyBalanceBar* m_balance = nullptr;
};

} // namespace wren
