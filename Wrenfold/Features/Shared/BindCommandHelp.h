#pragma once

#include "Platform/CaptureShortcut.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

/// Where no shortcuts service answers, how to bind the capture command to a key in the desktop's own keyboard
/// settings: one line each for GNOME, KDE Plasma and sway, and a "Copy Command" button that puts the command on
/// the clipboard. The settings' shortcut row and the capture step show it.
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
    /// The three lines for `command` and `shortcut`.
    static QStringList lines(const QString& command, CaptureShortcut shortcut);

    explicit BindCommandHelp(QString command, QWidget* parent = nullptr);

    /// Shows the lines for `shortcut`.
    void setShortcut(CaptureShortcut shortcut);
    QString text() const;
    QPushButton* copyButton() const { return m_copy; }

private:
    QString m_command;
    QLabel* m_lines;
    QPushButton* m_copy;
};

} // namespace wren
