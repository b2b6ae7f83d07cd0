#pragma once

#include "Features/Focus/FocusContext.h"
#include "Features/Focus/Timer/SessionStatus.h"

#include <QMessageBox>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QShortcut;

namespace wren {

class ArtEnvironment;
class CourseLabel;
class Garden;
class NumericText;
class PlantHost;
class SoundButton;
class SpokenNotice;

/// The timer tab while a session runs or is paused: the plant growing in the garden, the countdown, the course,
/// one status line, and Pause or Resume (also Space), "Give Up" behind a confirmation and the sound button. It
/// reads the controller again on every change it reports; pause and resume update this same view.
class SessionView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 18;
    static constexpr double plantScale = 0.95;
    static constexpr double pausedOpacity = 0.6;
    static constexpr int pauseFadeMs = 400;
    static constexpr int statusFadeMs = 200;
    static constexpr double countdownPixels = 56;
    static constexpr int controlHeight = 32;
    static constexpr int controlSpacing = 12;

    /// `context` and `art` (the phase's environment) outlive the view.
    SessionView(const FocusContext& context, ArtEnvironment& art, QWidget* parent = nullptr);
    ~SessionView() override;

    Garden& garden() const { return *m_garden; }
    PlantHost& plantHost() const { return *m_plant; }
    NumericText& countdown() const { return *m_countdown; }
    /// Hidden when the session has no course.
    CourseLabel& courseLabel() const { return *m_course; }
    const SessionStatus::Line& status() const { return m_status; }
    QWidget& statusLine() const { return *m_statusLine; }
    QPushButton& pauseButton() const { return *m_pauseButton; }
    QPushButton& giveUpButton() const { return *m_giveUpButton; }
    SoundButton& soundButton() const { return *m_soundButton; }
    /// The confirmation while it is open; null otherwise.
    QMessageBox* giveUpConfirmation() const { return m_confirmation; }
    bool confirmingGiveUp() const;
    /// The plant's fade into and out of the paused look; tests step it with `setCurrentTime`.
    QVariantAnimation& pauseFade() { return m_pauseFade; }
    QVariantAnimation& statusFade() { return m_statusFade; }

    /// What the pause button and Space do: resume when shown paused, else pause. Nothing while confirming.
    void togglePause();
    /// Opens "Give up this session?".
    void confirmGiveUp();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshCourse();
    void showStatus(const SessionStatus::Line& line);
    void paintStatus();

    FocusContext m_context;
    ArtEnvironment& m_art;
    Garden* m_garden;
    PlantHost* m_plant;
    NumericText* m_countdown;
    CourseLabel* m_course;
    QWidget* m_statusLine;
    QLabel* m_statusMain;
    QLabel* m_statusHint;
    QGraphicsOpacityEffect* m_statusEffect;
    QPushButton* m_pauseButton;
    QPushButton* m_giveUpButton;
    SoundButton* m_soundButton;
    SpokenNotice* m_notice;
    QPointer<QMessageBox> m_confirmation;
    SessionStatus::Line m_status;
    bool m_hasStatus = false;
    /// Whether the last refresh showed the paused look.
    bool m_shownPaused = false;
    bool m_hasShown = false;
    /// The student asked to pause or resume, by key or click, since the last refresh.
    bool m_pauseAsked = false;
    /// A pause or resume is to be told at the next turn of the event loop.
    bool m_pauseNoticeDue = false;
    /// Whether the window could be seen when the countdown last changed or visibility was last reported.
    bool m_countdownSeen = true;
    QVariantAnimation m_pauseFade;
    QVariantAnimation m_statusFade;
};

} // namespace wren
