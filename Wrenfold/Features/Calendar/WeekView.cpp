#include "Features/Calendar/WeekView.h"

#include "Features/Calendar/WeekGridScene.h"
#include "Features/Shared/UiColor.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// A hairline in the tertiary colour between the header and the grid.
class WeekDivider final : public QWidget
{
public:
    explicit WeekDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), UiColor::tertiary(palette()));
    }
};

} // namespace

WeekView::WeekView(double hourHeight, double gutter, QWidget* parent)
    : QWidget(parent),
      m_hourHeight(hourHeight),
      m_header(new WeekHeader(static_cast<int>(std::lround(gutter)), this)),
      m_scroll(new QScrollArea(this)),
      m_grid(new WeekGrid)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(new WeekDivider(this));
    layout->addWidget(m_scroll, 1);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidget(m_grid);
    // The grid inside is the Tab stop, its arrows move between events; the keys it leaves (Page Up and Down)
    // still scroll the hours. The reader hears what the area is.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAccessibleName(tr("Week"));
    m_header->setTrailingMargin(m_scroll->verticalScrollBar()->sizeHint().width());
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &WeekView::applyPendingScroll);
}

void WeekView::setWeek(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input,
                       const WeekHeader::DueLookup& due, const DayHeaderCell::CourseLookup& course)
{
    m_header->setWeek(agendas, now, due, course, input.calendar);
    m_grid->setWeek(agendas, now, input);
    // The bar is always on, so its width is the space the cells leave at the right.
    m_header->setTrailingMargin(m_scroll->verticalScrollBar()->isVisible() ? m_scroll->verticalScrollBar()->width()
                                                                           : m_scroll->verticalScrollBar()->sizeHint().width());
}

void WeekView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_header->setMaximumCellHeight(height() / 2);
}

void WeekView::scrollToHour(int hour)
{
    // The hour's label sits across its line, reaching above it; the label's top, not the line, meets the header.
    m_pendingScroll = std::max(0, static_cast<int>(std::lround(hour * m_hourHeight - WeekGridScene::labelShift)));
    applyPendingScroll();
}

int WeekView::scrollPosition() const
{
    return m_scroll->verticalScrollBar()->value();
}

void WeekView::applyPendingScroll()
{
    if (!m_pendingScroll)
        return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(*m_pendingScroll);
    // Until the grid is laid out the range is too short; the next range change tries again.
    if (bar->value() == *m_pendingScroll)
        m_pendingScroll.reset();
}

} // namespace wren
