#include "Features/Focus/Timer/SoundButton.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Timer/SoundPopover.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace wren {

SoundButton::SoundButton(MusicController& music, QWidget* parent)
    : QToolButton(parent), m_music(music), m_popover(new SoundPopover(music, this))
{
    setObjectName(QStringLiteral("soundButton"));
    setToolTip(QStringLiteral("Background sound"));
    setAccessibleName(QStringLiteral("Background sound"));
    setIconSize(QSize(iconSide, iconSide));
    connect(this, &QToolButton::clicked, this, &SoundButton::toggle);
    connect(&m_music, &MusicController::isSessionPlayingChanged, this, &SoundButton::refreshIcon);
    connect(&m_music, &MusicController::noOutputChanged, this, &SoundButton::refreshIcon);
    refreshIcon();
}

QString SoundButton::iconName() const
{
    return m_music.isSessionPlaying() ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.slash");
}

bool SoundButton::showsProblem() const
{
    return m_music.hasNoOutput();
}

bool SoundButton::isOpen() const
{
    return m_popover->isVisible();
}

void SoundButton::toggle()
{
    if (isOpen()) {
        m_popover->hide();
        return;
    }
    m_popover->adjustSize();
    const QSize size = m_popover->sizeHint();
    const QPoint below = mapToGlobal(QPoint(width() / 2 - size.width() / 2, height() + 4));
    QPoint at = below;
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        if (below.y() + size.height() > available.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - 4 - size.height());
        at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - size.width())));
    }
    m_popover->move(at);
    m_popover->show();
}

void SoundButton::refreshIcon()
{
    const double ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(iconSide, iconSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Sound that should play but has no output to play on: the slashed speaker in the warning colour.
    const QColor color = showsProblem() ? UiColor::orange().resolve(palette()) : palette().color(QPalette::ButtonText);
    SymbolIcon::paint(painter, QRectF(0, 0, iconSide, iconSide), iconName(), color);
    painter.end();
    setIcon(QIcon(pixmap));
}

void SoundButton::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshIcon();
}

} // namespace wren
