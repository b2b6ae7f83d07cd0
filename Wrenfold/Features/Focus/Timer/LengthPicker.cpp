/*
 * Shows the selected session length as large text over a slider and writes slider moves to the
 * session controller. The slider's handler snaps a value to the step grid before storing it;
 * refresh goes the other way, reading the stored minutes into the text and the slider with signals
 * blocked. The handler does not touch the text, which changes when refresh runs.
 */
#include "Features/Focus/Timer/LengthPicker.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/NumericText.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/TrackSlider.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SessionDuration.h"
#include "WrenCore/Focus/TimeFormatting.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wren {

namespace {

QLabel* lengthEndLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::caption).apply(*label);
    AppliedTextColors::shared().keep(*label, UiColor::secondary);
    return label;
}

/// The nearest length on the slider's grid: a multiple of the step within the slider's range.
int lengthSliderPosition(qint64 minutes)
{
    // With a step of 5, for example, 52 minutes make 10.4 steps, which round to 10 and give 50.
    const double steps = std::round(static_cast<double>(minutes) / SessionDuration::stepMinutes);
    // Clamped while still a double, so a huge stored length cannot overflow the conversion to int.
    const double onGrid = std::clamp(steps, double(SessionDuration::minimumMinutes / SessionDuration::stepMinutes),
                                     double(SessionDuration::maximumMinutes / SessionDuration::stepMinutes));
    return static_cast<int>(onGrid) * SessionDuration::stepMinutes;
}

// The stored minutes are 64-bit and the label takes an int; values beyond its range stop at the
// limit instead of wrapping.
int lengthLabelMinutes(qint64 minutes)
{
    return static_cast<int>(std::clamp<qint64>(minutes, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace

LengthPicker::LengthPicker(SessionController& controller, ArtEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_length(new NumericText(this)),
      m_slider(new TrackSlider(this))
{
    m_length->setObjectName(QStringLiteral("length"));
    QFont font = TextStyle::scaled(QGuiApplication::font(), lengthPixels);
    font.setWeight(QFont::DemiBold);
    m_length->setFont(font);
    m_length->setEnvironment(&environment);

    m_slider->setObjectName(QStringLiteral("lengthSlider"));
    m_slider->setAccessibleName(QStringLiteral("Duration"));
    // In minutes, so a screen reader reads the length itself; a drag between steps settles on the nearest.
    m_slider->setRange(SessionDuration::minimumMinutes, SessionDuration::maximumMinutes);
    m_slider->setSingleStep(SessionDuration::stepMinutes);
    m_slider->setPageStep(3 * SessionDuration::stepMinutes);
    m_slider->setMinimumWidth(200);
    // Connected after the range is set, because setting a range can move the slider's value, and
    // that would be stored as if the user had chosen it.
    connect(m_slider, &QSlider::valueChanged, this, [this](int minutes) {
        const int onGrid = lengthSliderPosition(minutes);
        if (onGrid != minutes) {
            // Setting the value calls this handler again with the snapped length, and that inner
            // call stores it; the return keeps the raw value from the controller.
            m_slider->setValue(onGrid);
            return;
        }
        m_controller.setSelectedMinutes(minutes);
    });

    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(8);
    sliderRow->addWidget(lengthEndLabel(QString::number(SessionDuration::minimumMinutes) + QStringLiteral("m"), this));
    // The stretch gives the slider the spare width, while the end labels keep theirs.
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(lengthEndLabel(QString::number(3) + QStringLiteral("h"), this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_length, 0, Qt::AlignHCenter);
    layout->addLayout(sliderRow);
    // Comes last because the slider needs its range before it can hold the stored length.
    refresh();
}

void LengthPicker::refresh()
{
    const qint64 minutes = m_controller.selectedMinutes();
    m_length->setText(TimeFormatting::durationLabel(lengthLabelMinutes(minutes)));
    // Without the blocker, showing a length off the grid would overwrite it. With a step of 5 and
    // 52 stored, the text is made from 52, the slider stands at 50 and the controller keeps 52.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(lengthSliderPosition(minutes));
}

} // namespace wren
