#pragma once

#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitProgress.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Instant.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;
class QToolButton;

namespace wren {

class ElidedLabel;
class HabitsModel;
class SpokenNotice;
class WeekDots;

/// The row's rounded background: the alert colour at 12 % (nothing for an invalid colour), radius 10.
void paintHabitRowBackground(QPainter& painter, const QRectF& rect, const QColor& alert);

/// One habit on one logical day: the tick button, the name with this week's standing, and the Min button. The
/// full variant (habits page) adds the symbol, the week line and the alert or bad-day line; the compact one (home
/// card) shows the dots and "count/target" beside the name. Re-renders itself whenever the model's habits, ticks,
/// clock or inputs change; the tick buttons go through `HabitsModel::toggle`.
class HabitTickRow final : public QWidget
{
    Q_OBJECT

public:
    HabitTickRow(HabitsModel& model, Habit habit, Instant day, bool compact, QWidget* parent = nullptr);

    const Habit& habit() const { return m_habit; }
    void setHabit(const Habit& habit);
    Instant day() const { return m_day; }
    void setDay(Instant day);
    bool isCompact() const { return m_compact; }

    /// What the tick button shows now, for tests and the gallery.
    QString tickGlyph() const { return m_glyph; }
    QColor tickColor() const { return m_tickColor; }
    /// The alert colour, invalid when there is no alert.
    QColor alertColor() const { return m_alert; }
    QToolButton* tickButton() const { return m_tick; }
    QPushButton* minButton() const { return m_min; }
    ElidedLabel* nameLabel() const { return m_name; }
    QLabel* weekLabel() const { return m_week; }
    QLabel* noteLabel() const { return m_note; }
    QLabel* countLabel() const { return m_count; }
    QLabel* focusLabel() const { return m_focus; }
    WeekDots* dots() const { return m_dots; }

    /// Reads the model again and shows what it says.
    void refresh();

Q_SIGNALS:
    /// The full row's context menu or a double click asks to edit or archive its habit.
    void editRequested(const wren::Habit& habit);
    void archiveRequested(const wren::Habit& habit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// Everything a render shows; a refresh that reads the same state again changes nothing.
    struct Shown
    {
        Habit habit;
        HabitProgress progress;
        std::optional<HabitTick::Kind> kind;
        bool focusTick = false;
        std::array<std::optional<HabitTick::Kind>, 7> marks;
        bool operator==(const Shown&) const = default;
    };

    void build();
    void render(const Shown& shown);

    HabitsModel& m_model;
    Habit m_habit;
    Instant m_day;
    bool m_compact;

    std::optional<Shown> m_shown;
    QString m_glyph;
    QColor m_tickColor;
    QColor m_alert;
    /// Made at the first tick heard from the keyboard.
    SpokenNotice* m_notice = nullptr;

    QToolButton* m_tick = nullptr;
    QLabel* m_symbol = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_week = nullptr;
    WeekDots* m_dots = nullptr;
    QLabel* m_focus = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_min = nullptr;
};

} // namespace wren
