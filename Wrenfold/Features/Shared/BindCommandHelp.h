#pragma once

#include "Platform/CaptureShortcut.h"
#include "Platform/DesktopSession.h"
#include "Platform/GnomeCustomShortcut.h"

#include <QString>
#include <QStringList>
#include <QPalette>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace wren {

/// Where no shortcuts service answers (or the student declined its dialog), how to bind the capture command to a
/// key in the desktop's own keyboard settings: the line for the current desktop (GNOME, KDE Plasma or sway; all
/// three where it is none of them), and a "Copy Command" button that puts the command on the clipboard. The
/// settings' shortcut row and the capture step show it.
class BindCommandHelp final : public QWidget
{
    Q_OBJECT

public:
    /// The command that toggles the capture panel: "wrenfold --capture" when `executable` is the "wrenfold" found
    /// on PATH (`pathProgram`, empty when none), else the executable's own path (quoted when it holds a space).
    static QString command(const QString& executable, const QString& pathProgram);
    /// `command` for this process's executable and the "wrenfold" on PATH.
    static QString standardCommand();
    /// sway's name for the keys of `shortcut` ("Mod1+space"); empty for `off`.
    static QString swayKeys(CaptureShortcut shortcut);
    /// The lines for `command` and `shortcut` on `desktop`; the first says why the command is needed.
    static QStringList lines(const QString& command, CaptureShortcut shortcut, DesktopSession::Desktop desktop,
                             bool declined = false);

    /// For `desktop`: this session's, from `XDG_CURRENT_DESKTOP`, when absent. On GNOME it offers "Add to GNOME
    /// Keyboard Shortcuts", which writes the command into `gnome` (GNOME's own settings when null; none where
    /// they are missing) and keeps that entry in step with the chosen shortcut; where GNOME holds the keys itself
    /// it says so instead.
    explicit BindCommandHelp(QString command, QWidget* parent = nullptr,
                             std::optional<DesktopSession::Desktop> desktop = std::nullopt,
                             std::unique_ptr<GnomeCustomShortcut> gnome = nullptr);
    ~BindCommandHelp() override;

    /// Shows the lines for `shortcut`; `declined`: the student declined the desktop's dialog. A shortcut other
    /// than the one given before moves GNOME's entry of ours to its keys (off removes it).
    void setShortcut(CaptureShortcut shortcut, bool declined = false);
    QString text() const;
    QPushButton* copyButton() const { return m_copy; }
    /// Null where the desktop is not GNOME or its keyboard settings are missing.
    QPushButton* gnomeButton() const { return m_addToGnome; }
    /// What GNOME's keyboard settings run the command with, or that GNOME holds the keys itself (then in orange);
    /// empty while neither.
    QString gnomeText() const;
    /// Whether GNOME holds the keys of our entry (or of the choice, before there is one) for something else.
    bool gnomeTaken() const { return m_gnomeTaken; }

Q_SIGNALS:
    /// GNOME's keyboard settings changed (in GNOME's own settings too) and `gnomeText`, `gnomeTaken` and the button
    /// follow them now.
    void gnomeChanged();

private:
    void showGnome();

    QString m_command;
    DesktopSession::Desktop m_desktop;
    std::unique_ptr<GnomeCustomShortcut> m_gnome;
    CaptureShortcut m_shortcut = CaptureShortcut::off;
    /// Set by the first `setShortcut`; until then the choice is not known and GNOME's entry is left alone.
    bool m_shortcutKnown = false;
    QPushButton* m_addToGnome = nullptr;
    QLabel* m_gnomeNote = nullptr;
    bool m_gnomeTaken = false;
    bool m_gnomeChangeQueued = false;
    QLabel* m_lines;
    QPushButton* m_copy;
};

} // namespace wren
