#pragma once

#include "Features/Focus/FocusContext.h"
#include "Features/Focus/Timer/TimerPhase.h"

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace wren {

class ArtEnvironment;
class WindowVisibilityTracker;

/// The timer tab: one phase view at a time (set-up, session or result), chosen by the controller's state, in a
/// centred column at most 620 wide with 24 of padding. Where the page is too short for the phase view, the
/// padding above and below yields first, down to the room the garden's shadow needs above the column, and then the
/// garden's card (`Garden::leastGardenHeight`). The view
/// itself reaches `Garden::viewRoom` beyond the column, for that shadow. A phase view is built afresh only when
/// the phase changes, so pause and resume keep the session view. Starting or ending an active session
/// cross-fades (350 ms in-out-quad): the outgoing view is grabbed into a picture and deleted at once, so two
/// phases never hold the same keys, and the picture fades out while the new view fades in. Outside a cross-fade the
/// view fills the window's background beneath itself, so that its own repaints stop at it. The host owns the
/// phases' art environment, which follows whether its window can be seen.
///
/// The keyboard follows the page: a new phase view takes the focus when the old one held the window's focus.
/// The result view takes it also when the window's focus is nowhere or elsewhere on the focus page, so that
/// Return ends it; focus in another page or window stays where it is (the window then returns to the result).
class PhaseHost final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 24;
    /// The least padding above and below the column on a short page.
    static constexpr int minimumVerticalPadding = 12;
    static constexpr int maximumColumnWidth = 620;
    static constexpr int fadeDurationMs = 350;

    /// `context` outlives the host.
    explicit PhaseHost(const FocusContext& context, QWidget* parent = nullptr);
    ~PhaseHost() override;

    TimerPhase::Kind phase() const { return m_phase; }
    /// The current phase view.
    QWidget* phaseView() const { return m_view; }
    /// Where the keyboard lands in the phase view: "Plant", "Pause" or "Done".
    QWidget* keyboardHome() const;
    /// The environment every art widget and animator of a phase gets.
    ArtEnvironment& art() const { return *m_art; }

    /// The cross-fade; tests step it with `setCurrentTime`.
    QVariantAnimation& fade() { return m_fade; }
    bool isFading() const { return m_fade.state() == QAbstractAnimation::Running; }

    /// The column the phase view's rows fill.
    QRect columnRect() const;
    /// The padding above and below the column: 24, less where the page is short.
    int verticalPadding() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// A new phase view is in place.
    void phaseViewChanged();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void stateChanged();
    QWidget* makePhaseView(TimerPhase::Kind phase);
    void showPhase(TimerPhase::Kind phase, bool fade);
    void fadeStep(double t);
    void fadeFinished();
    /// Where the phase view lies: the column and the view's room around it.
    QRect viewRect() const;
    /// Lets the view paint the window's background beneath it whenever that is all that lies there.
    void updateViewBackground();
    /// Whether the result view takes the keyboard from `focused`, the window's focus widget: everywhere in the
    /// window but inside another page beside this one.
    bool resultTakesFocus(const QWidget* focused) const;
    const QWidget* focusPage() const;

    FocusContext m_context;
    ArtEnvironment* m_art;
    WindowVisibilityTracker* m_tracker;
    TimerPhase::Kind m_phase;
    QPointer<QWidget> m_view;
    QPixmap m_outgoing;
    QPoint m_outgoingPos;
    /// A phase view built while the host was hidden takes the keyboard when the host shows.
    bool m_focusWhenShown = false;
    QVariantAnimation m_fade;
};

} // namespace wren
