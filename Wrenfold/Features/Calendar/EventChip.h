#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace wren {

struct EventChipParams
{
    QString title;
    QColor color;     // the event's colour; the chip fills it at 25 %
    QColor textColor;
};

/// An all-day event: its title on one line, 4 px in from the sides, on its colour at 25 %, radius 3.
void paintEventChip(QPainter& painter, const QRectF& rect, const EventChipParams& params);

/// An all-day event in a day's header cell, as wide as the cell.
class EventChip final : public QWidget
{
    Q_OBJECT

public:
    EventChip(const QString& title, const QColor& color, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QColor m_color;
};

} // namespace wren
