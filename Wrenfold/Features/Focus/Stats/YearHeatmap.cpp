#include "Features/Focus/Stats/YearHeatmap.h"

#include "Features/Focus/Stats/HeatmapCanvas.h"
#include "Features/Focus/Stats/HeatmapLegend.h"
#include "Features/Focus/Stats/HeatmapTooltip.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace wren {

YearHeatmap::YearHeatmap(const HeatmapGrid& grid, double cell, double gap, const Calendar& calendar, QWidget* parent)
    : QWidget(parent), m_scrollArea(new QScrollArea(this)), m_canvas(new HeatmapCanvas(cell, gap, calendar)),
      m_legend(new HeatmapLegend(this))
{
    setObjectName(QStringLiteral("yearHeatmap"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    m_scrollArea->setObjectName(QStringLiteral("heatmapScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The card's own colour shows through.
    m_scrollArea->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_canvas->setGrid(grid, calendar);
    m_scrollArea->setWidget(m_canvas);
    m_canvas->setAutoFillBackground(false); // setWidget turns it on
    m_scrollArea->setFixedHeight(m_canvas->height());
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_scrollArea->viewport()->installEventFilter(this);
    layout->addWidget(m_scrollArea);
    layout->addWidget(m_legend);

    // Once laid out it shows the newest week, and keeps doing so as the card resizes until the user scrolls.
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_keepsNewestWeek)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::valueChanged, m_canvas, &HeatmapCanvas::setShownFrom);
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_keepsNewestWeek = false; });
    connect(m_canvas, &HeatmapCanvas::hoveredChanged, this, &YearHeatmap::showHovered);
    // The canvas is the Tab stop; the day the keyboard walks to scrolls into sight.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    connect(m_canvas, &HeatmapCanvas::currentMoved, this, [this, bar](const QRect& square) {
        const int before = bar->value();
        m_scrollArea->ensureVisible(square.center().x(), square.center().y(), square.width() + 4, 0);
        if (bar->value() != before)
            m_keepsNewestWeek = false;
    });
}

YearHeatmap::~YearHeatmap()
{
    // The canvas dies after this part of it, and may lose the keyboard on the way: it speaks to nobody then.
    m_canvas->disconnect(this);
}

void YearHeatmap::setGrid(const HeatmapGrid& grid, const Calendar& calendar)
{
    if (grid == m_canvas->grid() && calendar == m_canvas->calendar())
        return;
    m_canvas->setGrid(grid, calendar);
    m_scrollArea->setFixedHeight(m_canvas->height());
    fitWholeWeeks();
    showHovered();
}

void YearHeatmap::fitWholeWeeks()
{
    // A grid wider than the card is scrolled to its newest week; blank room after that week, less than one
    // week's step, makes the scrolled-off part a whole number of weeks, so the first week in sight is whole.
    const double step = m_canvas->params().cell + m_canvas->params().gap;
    const double over = m_canvas->geometry().size().width() - m_scrollArea->viewport()->width();
    int room = 0;
    if (over > 0 && step > 0)
        room = static_cast<int>(std::lround(std::ceil(over / step) * step - over));
    m_canvas->setTrailingRoom(room);
}

void YearHeatmap::showHovered()
{
    const std::optional<HeatmapGrid::Cell>& hovered = m_canvas->hovered();
    m_legend->setHoveredText(hovered ? std::optional(HeatmapTooltip::text(*hovered, m_canvas->calendar()))
                                     : std::nullopt);
}

bool YearHeatmap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        fitWholeWeeks();
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint angle = wheel->angleDelta();
        const QPoint pixels = wheel->pixelDelta();
        const bool vertical = std::abs(angle.y()) > std::abs(angle.x()) ||
                              (angle.isNull() && std::abs(pixels.y()) > std::abs(pixels.x()));
        if (vertical && (wheel->modifiers() & Qt::ShiftModifier)) {
            // Shift turns the wheel sideways: the same motion, handed to the horizontal bar without the Shift
            // (which would make it step by pages).
            QWheelEvent sideways(wheel->position(), wheel->globalPosition(), pixels, angle, wheel->buttons(),
                                 wheel->modifiers() & ~Qt::ShiftModifier, wheel->phase(), wheel->inverted(),
                                 wheel->source());
            QApplication::sendEvent(m_scrollArea->horizontalScrollBar(), &sideways);
            wheel->accept();
            return true;
        }
        if (vertical) {
            // Not ours: the page around the card scrolls.
            wheel->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace wren
