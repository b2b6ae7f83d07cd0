/*
 * Copies the sound controller's state into a small popup and sends the user's changes back to it.
 * The check box and slider write straight to the controller, and its change signals return through
 * refresh(), which updates every control with its signals blocked, so the round trip ends there.
 * Controller state and palette are handled apart: refresh() follows the controller, refreshIcons()
 * follows the palette, and the constructor runs each once for the first fill.
 */
#include "Features/Focus/Timer/SoundPopover.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Timer/SoundStatus.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/TrackSlider.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/TextRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace wren {

namespace {

constexpr int kSoundPopoverIconSize = 16;

QPixmap soundPopoverGlyph(const QString& name, const QColor& color, double ratio)
{
    // The backing store is in device pixels while painting stays in logical units: at ratio 2 the
    // pixmap is 32 × 32, yet the symbol is still drawn into 0 to 16.
    QPixmap pixmap(QSize(kSoundPopoverIconSize, kSoundPopoverIconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SymbolIcon::paint(painter, QRectF(0, 0, kSoundPopoverIconSize, kSoundPopoverIconSize), name, color);
    return pixmap;
}

} // namespace

SoundPopover::SoundPopover(MusicController& music, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_music(music), m_enabled(new QCheckBox(QStringLiteral("Background sound"))),
      m_quietIcon(new QLabel), m_volume(new TrackSlider), m_loudIcon(new QLabel), m_status(new QLabel)
{
    setObjectName(QStringLiteral("soundPopover"));
    setFrameShape(QFrame::StyledPanel);
    // A click on the button that opened it only closes it.
    setAttribute(Qt::WA_NoMouseReplay);
    // The reader finds it as a dialog under the button that opened it (see SoundButton), follows the focus into
    // it, and hears the sound's status (such as "No sound output") as the dialog's description.
    setAccessibleName(QStringLiteral("Sound"));

    m_enabled->setObjectName(QStringLiteral("soundEnabled"));
    m_volume->setObjectName(QStringLiteral("soundVolume"));
    m_volume->setAccessibleName(QStringLiteral("Volume"));
    m_volume->setRange(0, sliderSteps);
    m_volume->setFixedWidth(sliderWidth);
    m_status->setObjectName(QStringLiteral("soundStatus"));
    // The summary and the player's problem carry playlist names.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    TextStyle(TextStyle::callout).apply(*m_status);

    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(m_quietIcon);
    volumeRow->addWidget(m_volume);
    volumeRow->addWidget(m_loudIcon);
    volumeRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(m_enabled);
    // The controls were created without a parent; adding the row to the frame's own layout gives
    // them one, and with it an owner.
    layout->addLayout(volumeRow);
    layout->addWidget(m_status);
    // The wrapping label could otherwise settle on a narrower width than the controls above it.
    m_status->setMinimumWidth(volumeRow->sizeHint().width());

    connect(m_enabled, &QCheckBox::toggled, &m_music, &MusicController::setEnabled);
    // The cast comes before the division, so 35 becomes 0.35; integer division would give 0 for
    // anything below 100.
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int value) { m_music.setVolume(static_cast<double>(value) / sliderSteps); });
    // The status line depends on several of these values at once, so each change runs the full
    // refresh. The braced list deduces a single pointer type, so a signal with other parameters
    // needs its own connect.
    for (auto signal : {&MusicController::enabledChanged, &MusicController::volumeChanged,
                        &MusicController::mutedByHeadphonesChanged, &MusicController::playerProblemChanged,
                        &MusicController::musicSourceChanged, &MusicController::appleMusicPlaylistChanged,
                        &MusicController::spotifyLinkChanged, &MusicController::soundscapeChanged,
                        &MusicController::modeChanged, &MusicController::bandsChanged,
                        &MusicController::sessionMinutesChanged, &MusicController::noOutputChanged})
        connect(&m_music, signal, this, &SoundPopover::refresh);
    refresh();
    refreshIcons();
}

void SoundPopover::refresh()
{
    {
        // Unblocked, setValue() would write the rounded position back: a volume of 0.333 shows as
        // 33 and would return to the controller as 0.33. The inner scope lifts the blocks as soon
        // as both controls are set.
        const QSignalBlocker enabledBlocker(m_enabled);
        const QSignalBlocker volumeBlocker(m_volume);
        m_enabled->setChecked(m_music.isEnabled());
        // Rounding matters because 0.29 * 100 is slightly below 29 in floating point and would
        // truncate to 28. The slider clamps the result to its range.
        m_volume->setValue(TextRules::saturatingInt(std::round(m_music.volume() * sliderSteps)));
    }
    m_status->setText(SoundStatus::text(m_music.isEnabled(), m_music.mutedByHeadphones(), m_music.playerProblem(),
                                        m_music.hasNoOutput(), m_music.sourceSummary()));
    setAccessibleDescription(m_status->text());
}

void SoundPopover::refreshIcons()
{
    const QColor color = UiColor::secondary(palette());
    const double ratio = devicePixelRatioF();
    // A pixmap keeps the colour it was painted with, so a new palette needs new pixmaps.
    m_quietIcon->setPixmap(soundPopoverGlyph(QStringLiteral("speaker.fill"), color, ratio));
    m_loudIcon->setPixmap(soundPopoverGlyph(QStringLiteral("speaker.wave.3.fill"), color, ratio));
    AppliedTextColors::shared().keep(*m_status, UiColor::secondary);
}

void SoundPopover::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The reader follows the focus into the popup.
    m_enabled->setFocus(Qt::PopupFocusReason);
}

void SoundPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Emitted on any hide, whether from a click outside or a call to hide(), so listeners need
    // only this one signal.
    Q_EMIT closed();
}

void SoundPopover::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshIcons();
}

} // namespace wren
