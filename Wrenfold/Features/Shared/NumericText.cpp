#include "Features/Shared/NumericText.h"

#include "Features/Shared/AccessibleRole.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsEffect>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

namespace wren {

namespace {

double widestDigitAdvance(const QFontMetricsF& metrics)
{
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

double numericAdvance(const QFontMetricsF& metrics, QChar character, double digitAdvance)
{
    return character.isDigit() ? digitAdvance : metrics.horizontalAdvance(character);
}

/// Whether `widget` or a parent of it is drawn through a graphics effect, which composes it over what lies below.
bool composedByEffect(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const QGraphicsEffect* effect = widget->graphicsEffect(); effect && effect->isEnabled())
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

} // namespace

NumericText::NumericText(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Painted, so the reader hears it as the text it shows.
    AccessibleRole::set(*this, QAccessible::StaticText);
    setRollClock(nullptr);
    m_rollTimer.setInterval(rollFrameIntervalMs);
    connect(&m_rollTimer, &FrameTimer::timeout, this, &NumericText::advanceRoll);
}

void NumericText::setRollClock(RollClock clock)
{
    if (!clock) {
        clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    m_rollClock = std::move(clock);
}

void NumericText::setText(const QString& text, Change change)
{
    if (text == m_text)
        return;
    const bool wasRolling = isRolling();
    m_rollTimer.stop();
    m_previous = m_text;
    m_text = text;
    setAccessibleName(text);
    const bool rolls = change == Change::roll && !m_previous.isEmpty() && !motionReduced();
    if (rolls) {
        m_askedRoll = 0;
        m_smallestRollStep = smallestRollStep();
        m_rollRect = rollingRect();
        m_rollStart = m_rollClock();
        m_rollElapsed = 0;
        m_rollTimer.start();
    } else {
        m_previous.clear();
    }
    updateGeometryIfResized();
    if (change == Change::unseen) {
        m_stale = true;
        return;
    }
    // A roll's first frame is the old text where it stands: what the screen shows unless a roll was cut short, the
    // length changed (the line moves) or a change went unpainted.
    const bool screenShowsStart = rolls && !wasRolling && !m_stale && m_previous.size() == m_text.size();
    if (!screenShowsStart) {
        m_stale = false;
        update();
    }
}

void NumericText::advanceRoll()
{
    if (!isRolling())
        return;
    m_rollElapsed = static_cast<int>(std::clamp<qint64>(m_rollClock() - m_rollStart, 0, rollDurationMs));
    if (m_rollElapsed >= rollDurationMs)
        finishRoll();
    else
        rollStepped(rollProgress());
}

double NumericText::rollProgress() const
{
    if (!isRolling())
        return 1.0;
    static const QEasingCurve curve(QEasingCurve::OutCubic);
    return curve.valueForProgress(double(m_rollElapsed) / rollDurationMs);
}

void NumericText::finishRoll()
{
    m_rollTimer.stop();
    // The last steps may each have moved too little to ask for a repaint; the settled text is always painted, once.
    updateOpacity();
    update(m_rollRect);
    m_previous.clear();
    updateGeometryIfResized();
}

void NumericText::updateGeometryIfResized()
{
    const QSize size = sizeHint();
    if (size == m_askedSize)
        return;
    m_askedSize = size;
    updateGeometry();
}

const NumericText::Measures& NumericText::measures() const
{
    if (!m_measures) {
        const QFontMetricsF metrics(font());
        m_measures = Measures{widestDigitAdvance(metrics), metrics.height()};
    }
    return *m_measures;
}

double NumericText::advance(QChar character) const
{
    return character.isDigit() ? measures().digitAdvance : glyph(character).advance;
}

double NumericText::widthOf(const QString& text) const
{
    double width = 0;
    for (const QChar character : text)
        width += advance(character);
    return width;
}

std::pair<double, double> NumericText::textSpan() const
{
    const double width = widthOf(m_text);
    double left = 0;
    if (m_alignment & Qt::AlignRight)
        left = this->width() - width;
    else if (m_alignment & Qt::AlignHCenter)
        left = (this->width() - width) / 2.0;
    return {left, left + width};
}

double NumericText::overhang() const
{
    // A glyph may overhang its advance a little.
    return measures().lineHeight / 4;
}

QRect NumericText::rollingRect() const
{
    const double right = textSpan().second;
    // From the right, the widest run of either text up to its leftmost character that differs from the other's.
    double reach = 0;
    for (const QString* text : {&m_text, &m_previous}) {
        const QString& other = text == &m_text ? m_previous : m_text;
        double x = 0;
        for (qsizetype fromRight = 0; fromRight < text->size(); ++fromRight) {
            const QChar character = text->at(text->size() - 1 - fromRight);
            x += advance(character);
            const qsizetype otherIndex = other.size() - 1 - fromRight;
            if (otherIndex < 0 || other.at(otherIndex) != character)
                reach = std::max(reach, x);
        }
    }
    if (reach <= 0)
        return {};
    const int left = static_cast<int>(std::floor(right - reach - overhang()));
    const int end = static_cast<int>(std::ceil(right + overhang()));
    return QRect(left, 0, end - left, height()).intersected(rect());
}

const NumericText::Glyph& NumericText::glyph(QChar character) const
{
    auto found = m_glyphs.find(character);
    if (found == m_glyphs.end()) {
        QStaticText text{QString(character)};
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font());
        found = m_glyphs.insert(character, Glyph{text, QFontMetricsF(font()).horizontalAdvance(character)});
    }
    return *found;
}

double NumericText::smallestRollStep() const
{
    // The rolling characters move by lineHeight · Δt and fade by Δt: steps below what a screen shows wait.
    const double lineHeight = measures().lineHeight * devicePixelRatioF();
    return std::min(0.25 / std::max(lineHeight, 1.0), 1.0 / 255);
}

void NumericText::rollStepped(double t)
{
    if (std::abs(t - m_askedRoll) < m_smallestRollStep)
        return;
    m_askedRoll = t;
    updateOpacity();
    update(m_rollRect);
}

void NumericText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    if (isRolling())
        m_rollRect = rollingRect();
    update();
}

void NumericText::setColor(const std::optional<QColor>& color)
{
    m_color = color;
    update();
}

void NumericText::setFillsBackground(bool fills)
{
    if (fills == m_fillsBackground)
        return;
    m_fillsBackground = fills;
    // Opacity is claimed at the next step of a roll, where it pays; giving it up cannot wait.
    if (!fills)
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

const QWidget* NumericText::backdropOwner() const
{
    for (const QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (widget->isWindow()) {
            const bool paintsNone =
                widget->testAttribute(Qt::WA_TranslucentBackground) || widget->testAttribute(Qt::WA_NoSystemBackground);
            return paintsNone ? nullptr : widget;
        }
        if (widget->autoFillBackground())
            return widget;
    }
    return nullptr;
}

void NumericText::updateOpacity()
{
    // Checked at every roll step rather than once: a parent may be given an effect (a cross-fade) at any time.
    bool opaque = m_fillsBackground && !composedByEffect(this);
    if (opaque) {
        const QWidget* owner = backdropOwner();
        opaque = owner && owner->palette().brush(owner->backgroundRole()).isOpaque();
    }
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

bool NumericText::motionReduced() const
{
    return m_reduceMotion && m_reduceMotion();
}

double NumericText::textWidth(const QFontMetricsF& metrics, const QString& text)
{
    const double digit = widestDigitAdvance(metrics);
    double width = 0;
    for (const QChar character : text)
        width += numericAdvance(metrics, character, digit);
    return width;
}

QSize NumericText::sizeHint() const
{
    double width = widthOf(m_text);
    if (isRolling())
        width = std::max(width, widthOf(m_previous));
    return {static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(measures().lineHeight))};
}

QSize NumericText::minimumSizeHint() const
{
    return sizeHint();
}

void NumericText::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (dirty.contains(rect()))
        m_stale = false;
    // Claimed opaque, it stands in for the parents Qt no longer paints beneath it; an effect composes it over them.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !composedByEffect(this)) {
        if (const QWidget* owner = backdropOwner()) {
            painter.setBrushOrigin(-QPointF(mapTo(owner, QPoint())));
            painter.fillRect(dirty, owner->palette().brush(owner->backgroundRole()));
        }
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const QColor color = m_color.value_or(palette().color(QPalette::WindowText));
    const Measures& measured = measures();
    const double lineHeight = measured.lineHeight;
    const double reach = overhang();

    // Both texts share their right edge, which the new text's alignment places.
    const double right = textSpan().second;
    const double top = (height() - lineHeight) / 2.0;

    const bool rolling = isRolling();
    const double t = rollProgress();
    // Upwards: the new text rises from one line below, the old one leaves one line above.
    const double travel = lineHeight * (m_countsDown ? -1.0 : 1.0);

    const auto drawRow = [&](const QString& text, const std::function<std::optional<std::pair<double, double>>(
                                                      qsizetype fromRight)>& placement) {
        double x = right;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar character = text.at(i);
            const double cell = advance(character);
            x -= cell;
            // A roll step repaints a few characters; the others are clipped away anyway.
            if (x + cell + reach < dirty.left() || x - reach > dirty.right() + 1)
                continue;
            const std::optional<std::pair<double, double>> place = placement(text.size() - 1 - i);
            if (!place)
                continue;
            const auto [dy, opacity] = *place;
            if (opacity <= 0)
                continue;
            QColor tinted = color;
            tinted.setAlphaF(static_cast<float>(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
            painter.setPen(tinted);
            const Glyph& laidOut = glyph(character);
            // A digit is centred in its cell so that narrow digits do not lean right.
            const double inset = character.isDigit() ? (cell - laidOut.advance) / 2.0 : 0;
            painter.drawStaticText(QPointF(x + inset, top + dy), laidOut.text);
        }
    };

    const auto same = [&](qsizetype fromRight) {
        const qsizetype newIndex = m_text.size() - 1 - fromRight;
        const qsizetype oldIndex = m_previous.size() - 1 - fromRight;
        return newIndex >= 0 && oldIndex >= 0 && m_text.at(newIndex) == m_previous.at(oldIndex);
    };

    if (rolling) {
        painter.save();
        painter.setClipRect(rect());
        drawRow(m_previous, [&](qsizetype fromRight) -> std::optional<std::pair<double, double>> {
            if (same(fromRight))
                return std::nullopt; // drawn once, with the new text
            return std::pair{-travel * t, 1.0 - t};
        });
        drawRow(m_text, [&](qsizetype fromRight) -> std::optional<std::pair<double, double>> {
            if (same(fromRight))
                return std::pair{0.0, 1.0};
            return std::pair{travel * (1.0 - t), t};
        });
        painter.restore();
    } else {
        drawRow(m_text, [](qsizetype) -> std::optional<std::pair<double, double>> { return std::pair{0.0, 1.0}; });
    }
}

void NumericText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isRolling())
        m_rollRect = rollingRect();
}

void NumericText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_glyphs.clear();
        m_measures.reset();
        m_askedSize = QSize();
        if (isRolling()) {
            m_smallestRollStep = smallestRollStep();
            m_rollRect = rollingRect();
        }
        updateGeometryIfResized();
    }
    QWidget::changeEvent(event);
}

} // namespace wren
