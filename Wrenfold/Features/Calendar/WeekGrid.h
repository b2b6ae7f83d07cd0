#pragma once

#include "Features/Calendar/WeekGridScene.h"

#include <QWidget>

#include <optional>
#include <utility>

class QPainter;

namespace wren {

/// Draws `scene` with its top-left corner at `rect`'s: hour labels, today's tint, day lines, hour rules, event
/// blocks and the now line. Texts are drawn as plain text.
void paintWeekGrid(QPainter& painter, const QRectF& rect, const WeekGridScene& scene);

/// The ring around the block that has the keyboard focus, drawn over the grid.
void paintWeekGridFocus(QPainter& painter, const QRectF& frame, const QColor& color);

/// The scrolling part of the week: 24 hour rows of day columns with their event blocks. Read-only; a block
/// explains itself in a plain tooltip. The scene is rebuilt when the data or the width changes. One Tab stop:
/// Up and Down move through a day's events, Left and Right to the nearest event of the day before or after;
/// other keys (Page Up and Down) go on to the scroll area around it.
class WeekGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit WeekGrid(QWidget* parent = nullptr);

    /// The week to show; `input.width` is replaced by the widget's width and its colours by the palette's.
    void setWeek(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input);
    const WeekGridScene& scene() const { return m_scene; }

    /// The current block as (column, block) in the scene; none before the keys have reached one.
    std::optional<std::pair<int, int>> current() const;
    /// The current block's place among all blocks, day by day (the reader's child index); -1 without one.
    int currentIndex() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rebuild();
    /// Makes (column, block) current: shown in the scroll area and told to a reader.
    void setCurrent(int column, int block);
    /// The current block found again in a new scene, by its event and day.
    void findCurrentAgain();

    QList<DayAgenda> m_agendas;
    Instant m_now;
    WeekGridInput m_input;
    WeekGridScene m_scene;
    std::optional<std::pair<int, int>> m_current;
    QString m_currentEvent;
    Instant m_currentDay;
};

} // namespace wren
