#include "Features/Shared/UndoBanner.h"

#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/MenuText.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace wren {

namespace {

constexpr int transitionMs = 400;
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 10;
constexpr int itemSpacing = 12;
// Room around the capsule for its shadow.
constexpr int shadowRoom = UndoBanner::shadowRadius + UndoBanner::shadowOffset;

QPainterPath capsulePath(const QRectF& rect)
{
    QPainterPath path;
    const double radius = rect.height() / 2.0;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void configureTransition(QPropertyAnimation* animation)
{
    animation->setDuration(transitionMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
}

} // namespace

void paintUndoBanner(QPainter& painter, const QRectF& capsule, const UndoBannerParams& params)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A blur of radius 4 approximated by nested capsules whose alphas add up to black at 0.33.
    const QRectF shadow = capsule.translated(0, UndoBanner::shadowOffset);
    constexpr int steps = UndoBanner::shadowRadius;
    for (int i = steps; i >= 1; --i) {
        const double grow = i - 0.5;
        painter.setBrush(QColor(0, 0, 0, int(0.33 * 255 / steps)));
        painter.drawPath(capsulePath(shadow.adjusted(-grow, -grow, grow, grow)));
    }
    painter.setBrush(params.fill);
    painter.drawPath(capsulePath(capsule));
    painter.restore();
}

UndoBanner::UndoBanner(QWidget* detailColumn)
    : QWidget(detailColumn), m_message(new QLabel(this)), m_undo(new QPushButton(this)),
      m_shortcut(new QShortcut(QKeySequence::Undo, detailColumn)), m_opacity(new QGraphicsOpacityEffect(this)),
      m_enter(new QParallelAnimationGroup(this)), m_slide(new QPropertyAnimation(this, "pos", m_enter)),
      m_fade(new QPropertyAnimation(m_opacity, "opacity", m_enter))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A reader announces a notification as it appears (an alert it would not), with its whole message.
    AccessibleRole::set(*this, QAccessible::Notification);
    // Offer messages hold the user's titles: never read them as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(false);
    m_message->setObjectName(QStringLiteral("undoMessage"));
    m_undo->setText(QStringLiteral("Undo"));
    m_undo->setObjectName(QStringLiteral("undoButton"));

    auto* row = new QHBoxLayout(this);
    row->setSpacing(itemSpacing);
    row->setContentsMargins(horizontalPadding + shadowRoom, verticalPadding + shadowRoom,
                            horizontalPadding + shadowRoom, verticalPadding + shadowRoom);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    row->addWidget(m_undo, 0, Qt::AlignVCenter);
    row->setSizeConstraint(QLayout::SetNoConstraint);

    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
    configureTransition(m_slide);
    configureTransition(m_fade);
    m_enter->addAnimation(m_slide);
    m_enter->addAnimation(m_fade);

    // Window-wide, and only while an offer shows; a focused text field still takes Ctrl+Z first through its
    // shortcut override.
    m_shortcut->setContext(Qt::WindowShortcut);
    m_shortcut->setEnabled(false);
    connect(m_shortcut, &QShortcut::activated, this, &UndoBanner::undoRequested);
    connect(m_undo, &QPushButton::clicked, this, &UndoBanner::undoRequested);
    // Where the keyboard focus came from, to hand it back when the banner goes with the focus on it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && isAncestorOf(now) && old && !isAncestorOf(old))
            m_focusBefore = old;
    });

    detailColumn->installEventFilter(this);
    hide();
}

UndoBanner::~UndoBanner()
{
    delete m_shortcut.data();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

bool UndoBanner::shortcutEnabled() const
{
    return m_shortcut->isEnabled();
}

void UndoBanner::setOffer(const std::optional<UndoBannerOffer>& offer)
{
    const std::optional<QUuid> id = offer ? std::optional(offer->id) : std::nullopt;
    if (id == m_offerId)
        return;
    const bool replacing = m_offerId && isVisible();
    if (replacing)
        slideOldBannerOut();
    m_offerId = id;
    m_shortcut->setEnabled(offer.has_value());
    if (!offer) {
        m_enter->stop();
        handFocusBack();
        hide();
        return;
    }
    // One line: a title's line break must not push the rest under the button.
    m_fullMessage = oneLine(offer->message);
    setAccessibleName(m_fullMessage);
    // A reader announces the banner as it shows: a new offer over an old one shows it anew.
    if (replacing) {
        handFocusBack();
        hide();
    }
    show();
    raise();
    layOut();
    slideIn();
}

void UndoBanner::handFocusBack()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return;
    // Hiding the focused button would pass the focus on down the window (to the sidebar): it goes back to where
    // the student was, the list whose row was just undone.
    QWidget* back = m_focusBefore.data();
    if (back && back->isVisible() && back->isEnabled() && back->window() == window())
        back->setFocus(Qt::OtherFocusReason);
}

void UndoBanner::layOut()
{
    const QWidget* column = parentWidget();
    if (!column)
        return;
    // At most the column's width less a margin each side; the message gives way, cut to one line.
    const int maxWidth = std::max(0, column->width() - 2 * bottomGap);
    const int chrome = 2 * (horizontalPadding + shadowRoom) + itemSpacing + m_undo->sizeHint().width();
    const QFontMetrics metrics = m_message->fontMetrics();
    const int available = std::max(0, maxWidth - chrome);
    const int fullWidth = metrics.horizontalAdvance(m_fullMessage) + 1; // + 1: the advance is rounded
    const bool fits = fullWidth <= available;
    const int textWidth = fits ? fullWidth : available;
    m_message->setText(fits ? m_fullMessage : fitted(m_fullMessage, metrics, textWidth));
    m_message->setFixedWidth(textWidth);
    const int contentHeight = std::max(metrics.height(), m_undo->sizeHint().height());
    resize(chrome + textWidth, contentHeight + 2 * (verticalPadding + shadowRoom));
    if (m_enter->state() == QAbstractAnimation::Running)
        m_slide->setEndValue(restingPosition());
    else
        move(restingPosition());
}

QString UndoBanner::fitted(const QString& message, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(message) <= width)
        return message;
    // The quoted title gives way, so the verb and what happened stay readable: "Moved “Very lo…” to Recently
    // Deleted".
    const qsizetype open = message.indexOf(QChar(0x201C));
    const qsizetype close = message.lastIndexOf(QChar(0x201D));
    if (open >= 0 && close > open) {
        const QString before = message.left(open + 1);
        const QString after = message.mid(close);
        const int room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
        if (room >= 3 * metrics.horizontalAdvance(QChar(0x2026)))
            return before + metrics.elidedText(message.mid(open + 1, close - open - 1), Qt::ElideRight, room) + after;
    }
    return metrics.elidedText(message, Qt::ElideRight, width);
}

QPoint UndoBanner::restingPosition() const
{
    const QWidget* column = parentWidget();
    // The capsule's bottom sits `bottomGap` above the column's; the shadow room hangs below it.
    return {(column->width() - width()) / 2, column->height() - bottomGap - height() + shadowRoom};
}

void UndoBanner::slideIn()
{
    m_enter->stop();
    const QPoint rest = restingPosition();
    m_slide->setStartValue(QPoint(rest.x(), parentWidget()->height()));
    m_slide->setEndValue(rest);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_enter->start();
}

void UndoBanner::slideOldBannerOut()
{
    // The leaving banner is a picture of the old one: its offer is gone, so nothing on it can be pressed.
    m_enter->stop();
    m_opacity->setOpacity(1.0);
    m_opacity->setEnabled(false);
    const QPixmap picture = grab();
    m_opacity->setEnabled(true);

    auto* ghost = new QLabel(parentWidget());
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(picture);
    ghost->setGeometry(geometry());
    auto* fade = new QGraphicsOpacityEffect(ghost);
    ghost->setGraphicsEffect(fade);
    ghost->show();
    ghost->stackUnder(this);

    auto* leave = new QParallelAnimationGroup(ghost);
    auto* slide = new QPropertyAnimation(ghost, "pos", leave);
    configureTransition(slide);
    slide->setEndValue(QPoint(ghost->x(), parentWidget()->height()));
    auto* fadeOut = new QPropertyAnimation(fade, "opacity", leave);
    configureTransition(fadeOut);
    fadeOut->setStartValue(1.0);
    fadeOut->setEndValue(0.0);
    connect(leave, &QAbstractAnimation::finished, ghost, &QObject::deleteLater);
    leave->start();
}

bool UndoBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_offerId)
        layOut();
    return QWidget::eventFilter(watched, event);
}

void UndoBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.94f);
    const QRectF capsule = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    paintUndoBanner(painter, capsule, UndoBannerParams{fill});
}

void UndoBanner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && m_offerId)
        layOut();
    QWidget::changeEvent(event);
}

} // namespace wren
