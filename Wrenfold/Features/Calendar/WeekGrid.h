#pragma once

#include "Features/Calendar/WeekGridScene.h"

#include <QWidget>

class QPainter;

namespace wren {

/// Draws `scene` with its top-left corner at `rect`'s: hour labels, today's tint, day lines, hour rules, event
/// blocks and the now line. Texts are drawn as plain text.
void paintWeekGrid(QPainter& painter, const QRectF& rect, const WeekGridScene& scene);

/// The scrolling part of the week: 24 hour rows of day columns with their event blocks. Read-only; a block
/// explains itself in a plain tooltip. The scene is rebuilt when the data or the width changes.
class WeekGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit WeekGrid(QWidget* parent = nullptr);

    /// The week to show; `input.width` is replaced by the widget's width and its colours by the palette's.
    void setWeek(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input);
    const WeekGridScene& scene() const { return m_scene; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    QList<DayAgenda> m_agendas;
    Instant m_now;
    WeekGridInput m_input;
    WeekGridScene m_scene;
};

} // namespace wren
