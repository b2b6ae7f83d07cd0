#pragma once

#include "Features/Shared/ThemeColor.h"

#include <QList>
#include <QPalette>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace wren {

struct ShareBarParams
{
    QList<double> minutes;
    QList<ThemeColor> colors;
    double total = 0.0;
    QPalette palette;
};

/// The widths of a share bar's segments in `width`: each max(3, minutes · (width − 2(n − 1)) / total), so the
/// gaps are left out and a tiny share stays visible (the row may then overrun). Nothing without a positive total.
QList<double> shareWidths(const QList<double>& minutes, double total, double width);

/// Rounded segments (radius 3) in their colours, 2 apart, from the left of `rect`.
void paintShareBar(QPainter& painter, const QRectF& rect, const ShareBarParams& params);

/// A 10 px bar split into one segment per course by its share of the week; hidden from screen readers.
class ShareBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 10;
    static constexpr double gap = 2;
    static constexpr double radius = 3;
    static constexpr double minimumSegment = 3;

    explicit ShareBar(QWidget* parent = nullptr);

    void setShares(const QList<double>& minutes, const QList<ThemeColor>& colors, double total);
    const ShareBarParams& params() const { return m_params; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShareBarParams m_params;
};

} // namespace wren
