#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QParallelAnimationGroup;
class QPainter;
class QPropertyAnimation;
class QPushButton;
class QShortcut;

namespace wren {

/// The offer the banner shows: the offer's identity (a new one slides in) and its message.
struct UndoBannerOffer
{
    QUuid id;
    QString message;
};

struct UndoBannerParams
{
    QColor fill;
};

/// The banner's capsule with its soft shadow below; `capsule` leaves room for the shadow around it.
void paintUndoBanner(QPainter& painter, const QRectF& capsule, const UndoBannerParams& params);

/// The current undo offer over the bottom centre of its parent (the detail column): the message on one line and
/// an "Undo" button, also reached with Ctrl+Z while an offer shows. A new offer slides the old banner out and the
/// new one in; with no offer the banner is hidden and Ctrl+Z is left to everyone else. Whoever makes it gives it
/// the offers and answers `undoRequested` (`connectUndoBanner()` ties it to the library).
class UndoBanner final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int bottomGap = 16;
    static constexpr int shadowRadius = 4;
    static constexpr int shadowOffset = 2;

    /// Hidden until it is given an offer.
    explicit UndoBanner(QWidget* detailColumn);
    ~UndoBanner() override;

    /// The offer shown, if any.
    std::optional<QUuid> offerId() const { return m_offerId; }
    /// Whether Ctrl+Z currently reaches the banner.
    bool shortcutEnabled() const;
    /// "Undo".
    QPushButton* undoButton() const { return m_undo; }

    /// Shows `offer`, or hides the banner when there is none; the same offer again changes nothing.
    void setOffer(const std::optional<UndoBannerOffer>& offer);

    /// `message` cut to `width`: the quoted title (between “ and ”) gives way first, then the whole line.
    static QString fitted(const QString& message, const QFontMetrics& metrics, int width);

Q_SIGNALS:
    /// "Undo" was clicked or Ctrl+Z pressed while an offer shows.
    void undoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    QPoint restingPosition() const;
    void slideOldBannerOut();
    void slideIn();
    /// Moves a focus inside the banner back to where it came from.
    void handFocusBack();

    QLabel* m_message;
    QPushButton* m_undo;
    QPointer<QShortcut> m_shortcut; // the column's child: it must not outlive the banner
    QPointer<QWidget> m_focusBefore;
    QGraphicsOpacityEffect* m_opacity;
    QParallelAnimationGroup* m_enter;
    QPropertyAnimation* m_slide;
    QPropertyAnimation* m_fade;
    std::optional<QUuid> m_offerId;
    QString m_fullMessage;
};

} // namespace wren
