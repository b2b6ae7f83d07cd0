#include "Features/Shared/NumericText.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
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

} // namespace

NumericText::NumericText(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_roll.setDuration(rollDurationMs);
    m_roll.setEasingCurve(QEasingCurve::OutCubic);
    m_roll.setStartValue(0.0);
    m_roll.setEndValue(1.0);
    connect(&m_roll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { rollStepped(value.toDouble()); });
    connect(&m_roll, &QVariantAnimation::finished, this, [this] {
        update(rollingRect());
        m_previous.clear();
        updateGeometryIfResized();
    });
}

void NumericText::setText(const QString& text, Change change)
{
    if (text == m_text)
        return;
    const bool wasRolling = isRolling();
    m_roll.stop();
    const QRect before = wasRolling ? rollingRect() : QRect();
    m_previous = m_text;
    m_text = text;
    if (change == Change::roll && !m_previous.isEmpty() && !motionReduced()) {
        m_askedRoll = 0;
        m_roll.start();
    } else {
        m_previous.clear();
    }
    updateGeometryIfResized();
    // Only the characters that change need painting; a new length or a cut-short roll repaints the line.
    if (wasRolling || m_previous.isEmpty() || m_previous.size() != m_text.size())
        update();
    else
        update(rollingRect().united(before));
}

void NumericText::updateGeometryIfResized()
{
    const QSize size = sizeHint();
    if (size == m_askedSize)
        return;
    m_askedSize = size;
    updateGeometry();
}

std::pair<double, double> NumericText::textSpan(const QFontMetricsF& metrics) const
{
    const double width = textWidth(metrics, m_text);
    double left = 0;
    if (m_alignment & Qt::AlignRight)
        left = this->width() - width;
    else if (m_alignment & Qt::AlignHCenter)
        left = (this->width() - width) / 2.0;
    return {left, left + width};
}

QRect NumericText::rollingRect() const
{
    const QFontMetricsF metrics(font());
    const double digit = widestDigitAdvance(metrics);
    const double right = textSpan(metrics).second;
    // From the right, the widest run of either text up to its leftmost character that differs from the other's.
    double reach = 0;
    for (const QString* text : {&m_text, &m_previous}) {
        const QString& other = text == &m_text ? m_previous : m_text;
        double x = 0;
        for (qsizetype fromRight = 0; fromRight < text->size(); ++fromRight) {
            const QChar character = text->at(text->size() - 1 - fromRight);
            x += numericAdvance(metrics, character, digit);
            const qsizetype otherIndex = other.size() - 1 - fromRight;
            if (otherIndex < 0 || other.at(otherIndex) != character)
                reach = std::max(reach, x);
        }
    }
    if (reach <= 0)
        return {};
    // A glyph may overhang its advance a little.
    const double overhang = metrics.height() / 4;
    const int left = static_cast<int>(std::floor(right - reach - overhang));
    const int end = static_cast<int>(std::ceil(right + overhang));
    return QRect(left, 0, end - left, height()).intersected(rect());
}

const QStaticText& NumericText::glyph(QChar character) const
{
    auto found = m_glyphs.find(character);
    if (found == m_glyphs.end()) {
        QStaticText text{QString(character)};
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font());
        found = m_glyphs.insert(character, text);
    }
    return *found;
}

void NumericText::rollStepped(double t)
{
    const double lineHeight = QFontMetricsF(font()).height() * devicePixelRatioF();
    // The rolling characters move by lineHeight · Δt and fade by Δt: steps below what a screen shows wait.
    const double smallestStep = std::min(0.25 / std::max(lineHeight, 1.0), 1.0 / 255);
    if (std::abs(t - m_askedRoll) < smallestStep)
        return;
    m_askedRoll = t;
    update(rollingRect());
}

void NumericText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void NumericText::setColor(const std::optional<QColor>& color)
{
    m_color = color;
    update();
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
    const QFontMetricsF metrics(font());
    double width = textWidth(metrics, m_text);
    if (isRolling())
        width = std::max(width, textWidth(metrics, m_previous));
    return {static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(metrics.height()))};
}

QSize NumericText::minimumSizeHint() const
{
    return sizeHint();
}

void NumericText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const QColor color = m_color.value_or(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const double digit = widestDigitAdvance(metrics);
    const double lineHeight = metrics.height();

    // Both texts share their right edge, which the new text's alignment places.
    const double right = textSpan(metrics).second;
    const double baseline = (height() - lineHeight) / 2.0 + metrics.ascent();

    const bool rolling = isRolling();
    const double t = rolling ? m_roll.currentValue().toDouble() : 1.0;
    // Upwards: the new text rises from one line below, the old one leaves one line above.
    const double travel = lineHeight * (m_countsDown ? -1.0 : 1.0);

    const auto drawRow = [&](const QString& text, const std::function<std::optional<std::pair<double, double>>(
                                                      qsizetype fromRight)>& placement) {
        double x = right;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar character = text.at(i);
            const double advance = numericAdvance(metrics, character, digit);
            x -= advance;
            const std::optional<std::pair<double, double>> place = placement(text.size() - 1 - i);
            if (!place)
                continue;
            const auto [dy, opacity] = *place;
            if (opacity <= 0)
                continue;
            QColor tinted = color;
            tinted.setAlphaF(static_cast<float>(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
            painter.setPen(tinted);
            // A digit is centred in its cell so that narrow digits do not lean right.
            const double inset = character.isDigit() ? (advance - metrics.horizontalAdvance(character)) / 2.0 : 0;
            painter.drawStaticText(QPointF(x + inset, baseline + dy - metrics.ascent()), glyph(character));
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

void NumericText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_glyphs.clear();
        m_askedSize = QSize();
        updateGeometryIfResized();
    }
    QWidget::changeEvent(event);
}

} // namespace wren
