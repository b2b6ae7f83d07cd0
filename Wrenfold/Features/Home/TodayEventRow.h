#pragma once

#include "WrenCore/ScheduleEvent.h"

#include <QWidget>

class QLabel;

namespace wren {

class ElidedLabel;

/// One event of the "Today" card: the calendar's colour bar, the time ("All day" or the start) in a 64-point box
/// (wider where the font needs it, so the time is never cut, also after the desktop font changes) and the title on
/// one line.
class TodayEventRow final : public QWidget
{
    Q_OBJECT

public:
    TodayEventRow(ScheduleEvent event, const QString& time, QWidget* parent = nullptr);

    const ScheduleEvent& event() const { return m_event; }
    QLabel* timeLabel() const { return m_time; }
    ElidedLabel* titleLabel() const { return m_title; }
    /// The width the time needs in its font: 64, or the time's own width when that is more.
    int neededTimeWidth() const;
    /// Widens the time box to `width` (never below what the time needs), so the card's titles line up.
    void setTimeWidth(int width);

Q_SIGNALS:
    /// The time's font changed (a desktop font changed while the card shows): its box has been fitted to it, and
    /// the card lines its rows up again.
    void neededTimeWidthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScheduleEvent m_event;
    QLabel* m_time;
    ElidedLabel* m_title;
    /// The width the card asked for, kept to fit the box again when the font changes.
    int m_sharedTimeWidth = 0;
};

} // namespace wren
