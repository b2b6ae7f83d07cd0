#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QToolButton;

namespace wren {

class NotificationCenter;
class NotificationStatusRow;
class SessionController;
class SoundPreview;
class UserDefaults;

/// The "Focus" tab: the idle pause (the controller's `idleGrace`), the session sounds (four "feedback." keys
/// of the user defaults) with previews, and whether notifications show. Controls write only on the student's
/// actions; the controller's and the defaults' own changes move them silently.
class FocusSettings final : public QWidget
{
    Q_OBJECT

public:
    /// Everything given outlives the tab.
    FocusSettings(SessionController& controller, UserDefaults& defaults, SoundPreview& preview,
                  NotificationCenter& notifications, QWidget* parent = nullptr);

    QComboBox* idlePicker() const { return m_idle; }
    QCheckBox* soundsToggle() const { return m_sounds; }
    QCheckBox* beepToggle() const { return m_beep; }
    QComboBox* beepPicker() const { return m_beepStyle; }
    QToolButton* beepPreview() const { return m_beepPreview; }
    QComboBox* deathPicker() const { return m_deathStyle; }
    QToolButton* deathPreview() const { return m_deathPreview; }
    NotificationStatusRow* notificationRow() const { return m_notifications; }
    /// "Wrenfold can't see which app is in front…", shown only where that is so.
    QWidget* awayGuardNote() const { return m_blindNote; }

private:
    void showIdleGrace();
    void showSounds();

    SessionController& m_controller;
    UserDefaults& m_defaults;
    QWidget* m_blindNote;
    QComboBox* m_idle;
    QCheckBox* m_sounds;
    QCheckBox* m_beep;
    QComboBox* m_beepStyle;
    QToolButton* m_beepPreview;
    QWidget* m_beepRow;
    QComboBox* m_deathStyle;
    QToolButton* m_deathPreview;
    QWidget* m_deathRow;
    NotificationStatusRow* m_notifications;
};

} // namespace wren
