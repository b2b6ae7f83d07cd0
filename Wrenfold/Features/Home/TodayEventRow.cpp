#include "Features/Home/TodayEventRow.h"

#include "Features/Home/HomeCard.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr int todayBarWidth = 4;
constexpr int todayBarHeight = 18;
constexpr int todayTimeWidth = 64;

} // namespace

TodayEventRow::TodayEventRow(ScheduleEvent event, const QString& time, QWidget* parent)
    : QWidget(parent), m_event(std::move(event)), m_time(homeLabel(time, TextStyle::body, this)),
      m_title(new ElidedLabel(m_event.title, this))
{
    auto* row = new QHBoxLayout(this);
    // The colour bar is painted in the left margin.
    row->setContentsMargins(todayBarWidth + 8, 0, 0, 0);
    row->setSpacing(8);
    m_time->setFixedWidth(neededTimeWidth());
    m_time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_time);
    row->addWidget(m_title, 1);
    setMinimumHeight(todayBarHeight);
    setHomeTextColor(*m_time, UiColor::secondary);
    // The time's text style follows a desktop font changed while the card shows; its box is measured again then.
    m_time->installEventFilter(this);
}

int TodayEventRow::neededTimeWidth() const
{
    // The box is 64 wide at the usual font; a larger desktop font or a 12-hour time ("12:15 PM") needs more.
    return std::max(todayTimeWidth,
                    static_cast<int>(std::ceil(QFontMetricsF(m_time->font()).horizontalAdvance(m_time->text()))));
}

void TodayEventRow::setTimeWidth(int width)
{
    m_sharedTimeWidth = width;
    m_time->setFixedWidth(std::max(width, neededTimeWidth()));
}

bool TodayEventRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_time && event->type() == QEvent::FontChange) {
        m_time->setFixedWidth(std::max(m_sharedTimeWidth, neededTimeWidth()));
        Q_EMIT neededTimeWidthChanged();
    }
    return QWidget::eventFilter(watched, event);
}

void TodayEventRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(static_cast<float>(m_event.color.red), static_cast<float>(m_event.color.green),
                                      static_cast<float>(m_event.color.blue)));
    painter.drawRoundedRect(QRectF(0, (height() - todayBarHeight) / 2.0, todayBarWidth, todayBarHeight), 2, 2);
}

void TodayEventRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        setHomeTextColor(*m_time, UiColor::secondary);
}

} // namespace wren
