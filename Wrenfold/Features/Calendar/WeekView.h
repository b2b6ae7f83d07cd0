#pragma once

#include "Features/Calendar/WeekGrid.h"
#include "Features/Calendar/WeekHeader.h"

#include <QWidget>

#include <optional>

class QScrollArea;

namespace wren {

/// The week as the calendar page shows it with access: the fixed header of day cells, a divider, and the hour
/// grid in a vertical scroll area whose bar is always shown (the header leaves room for it). The header takes at
/// most half the view's height, so the grid always keeps the other half.
class WeekView final : public QWidget
{
    Q_OBJECT

public:
    WeekView(double hourHeight, double gutter, QWidget* parent = nullptr);

    void setWeek(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input,
                 const WeekHeader::DueLookup& due, const DayHeaderCell::CourseLookup& course);

    /// Scrolls so that `hour`'s line is at the top, now or as soon as the grid is tall enough.
    void scrollToHour(int hour);
    int scrollPosition() const;

    WeekHeader* header() const { return m_header; }
    WeekGrid* grid() const { return m_grid; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPendingScroll();

    double m_hourHeight;
    WeekHeader* m_header;
    QScrollArea* m_scroll;
    WeekGrid* m_grid;
    std::optional<int> m_pendingScroll;
};

} // namespace wren
