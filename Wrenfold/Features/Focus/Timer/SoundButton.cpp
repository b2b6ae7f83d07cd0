#include "Features/Focus/Timer/SoundButton.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Timer/SoundPopover.h"
#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace wren {

namespace {

/// The button as a reader meets it: a button that presses, with its open popover as its one child, since a
/// popup window is no child of the application's in the reader's tree.
class SoundButtonAccessible final : public QAccessibleWidget
{
public:
    explicit SoundButtonAccessible(SoundButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    int childCount() const override { return popover() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && popover() ? QAccessible::queryAccessibleInterface(popover()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && popover() && child->object() == popover() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* open = child(0);
        return open && open->rect().contains(x, y) ? open : nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.expanded = popover() != nullptr;
        state.collapsed = !state.expanded;
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<SoundButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The popover while it is open.
    SoundPopover* popover() const
    {
        SoundPopover& open = static_cast<SoundButton*>(widget())->popover();
        return open.isVisible() ? &open : nullptr;
    }
};

/// The popover as a dialog under the button that opened it.
class SoundPopoverAccessible final : public QAccessibleWidget
{
public:
    explicit SoundPopoverAccessible(SoundPopover* popover) : QAccessibleWidget(popover, QAccessible::Dialog) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
};

QAccessibleInterface* soundButtonFactory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<SoundButton*>(object))
        return new SoundButtonAccessible(button);
    if (auto* popover = qobject_cast<SoundPopover*>(object))
        return new SoundPopoverAccessible(popover);
    return nullptr;
}

} // namespace

SoundButton::SoundButton(MusicController& music, QWidget* parent)
    : QToolButton(parent), m_music(music)
{
    // Before the popover exists: its making already asks for its interface (a change of its name does), and the
    // answer is kept for its lifetime.
    installAccessibleFactoryOnce(soundButtonFactory);
    m_popover = new SoundPopover(music, this);
    setObjectName(QStringLiteral("soundButton"));
    setToolTip(QStringLiteral("Background sound"));
    // Its reader learns of the popover's showing and hiding as a change of the button's children.
    m_popover->installEventFilter(this);
    setIconSize(QSize(iconSide, iconSide));
    connect(this, &QToolButton::clicked, this, &SoundButton::toggle);
    connect(&m_music, &MusicController::isSessionPlayingChanged, this, &SoundButton::refreshIcon);
    connect(&m_music, &MusicController::noOutputChanged, this, &SoundButton::refreshIcon);
    connect(&m_music, &MusicController::playerProblemChanged, this, &SoundButton::refreshIcon);
    refreshIcon();
}

QString SoundButton::iconName() const
{
    return isHeard() ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.slash");
}

bool SoundButton::isHeard() const
{
    // The session's sound is asked for, but a player app that failed, quit, hangs or has not yet said that it
    // plays gives none of it.
    return m_music.isSessionHeard();
}

bool SoundButton::showsProblem() const
{
    return m_music.hasNoOutput() || (m_music.isSessionPlaying() && m_music.playerProblem());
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

QString SoundButton::spokenName() const
{
    // The icon's meaning, which a reader cannot see.
    if (m_music.hasNoOutput())
        return QStringLiteral("Background sound, no sound output");
    return isHeard() ? QStringLiteral("Background sound, playing") : QStringLiteral("Background sound, not playing");
}

bool SoundButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popover && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
        QAccessibleStateChangeEvent expanded(this, [] {
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            return changed;
        }());
        QAccessible::updateAccessibility(&expanded);
    }
    return QToolButton::eventFilter(watched, event);
}

void SoundButton::refreshIcon()
{
    if (accessibleName() != spokenName())
        setAccessibleName(spokenName());
    const double ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(iconSide, iconSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Sound that should play but has no output to play on, or whose player app has a problem: the slashed
    // speaker in the warning colour.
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
