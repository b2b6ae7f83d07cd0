#pragma once

#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace wren {

/// The floating card over a hovered day of the daily chart: the date (caption semibold), the day's total
/// (callout semibold) and a line per course, in the material colour with rounded corners. It never takes the
/// mouse, so the chart under it keeps its hover.
class DayTooltip final : public QWidget
{
    Q_OBJECT

public:
    struct Line
    {
        std::optional<ItemGroup> course;
        QString duration;
    };

    static constexpr int padding = 8;
    static constexpr int minimumWidth = 150;
    static constexpr double plotGap = 4;

    explicit DayTooltip(QWidget* parent = nullptr);

    void setContent(const QString& date, const QString& total, const QList<Line>& lines);
    QString dateText() const;
    QString totalText() const;
    /// Each line's course name and duration, for tests.
    QList<std::pair<QString, QString>> lineTexts() const;

    /// Centred on the band, its bottom `plotGap` above the plot, shifted sideways to stay inside `chart`; it may
    /// rise above the chart.
    static QRectF tooltipRect(const QSizeF& size, const QRectF& band, double plotTop, const QRectF& chart);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_date;
    QLabel* m_total;
    QVBoxLayout* m_lines;
};

} // namespace wren
