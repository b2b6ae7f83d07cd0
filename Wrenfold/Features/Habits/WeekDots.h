#pragma once

#include "WrenCore/Habits/HabitTick.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;
class QPalette;

namespace wren {

/// The ticks of the seven days of a habit week, Monday first (what `HabitsModel::weekMarks` gives).
using WeekMarks = std::array<std::optional<HabitTick::Kind>, 7>;

/// What each kind of day is filled with.
struct DotColors
{
    QColor full;
    QColor minimum;
    QColor none;

    /// Accent for a full tick, accent at half opacity for a minimum one, the text colour at 15 % for none.
    static DotColors from(const QPalette& palette);
};

/// Seven circles of `weekDotDiameter`, `weekDotSpacing` apart, left to right from the top left of `rect`,
/// vertically centred.
void paintWeekDots(QPainter& painter, const QRectF& rect, const WeekMarks& marks, const DotColors& colors);

inline constexpr double weekDotDiameter = 6;
inline constexpr double weekDotSpacing = 3;

/// The painted dots as a widget of fixed size. Purely visual: it takes no focus and speaks nothing.
class WeekDots final : public QWidget
{
    Q_OBJECT

public:
    explicit WeekDots(QWidget* parent = nullptr);

    const WeekMarks& marks() const { return m_marks; }
    void setMarks(const WeekMarks& marks);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WeekMarks m_marks;
};

} // namespace wren
