#pragma once

#include "Platform/DesktopSession.h"
#include "Platform/ScriptResult.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace wren {

/// On GNOME's Wayland session only our GNOME Shell extension can tell Wrenfold which app is in front: a note, the
/// "Install GNOME Extension" button, and what came of it. The extension takes effect at the next login.
class ShellExtensionRow final : public QWidget
{
    Q_OBJECT

public:
    struct Installer
    {
        /// Writes the extension's files (quick: the main thread runs it); the error text on failure.
        std::function<std::optional<QString>()> install;
        /// Enables it (`gnome-extensions enable`); runs on a pool thread.
        std::function<ScriptResult()> enable;
    };

    /// Whether the tab shows the row: a Wayland session whose `XDG_CURRENT_DESKTOP` names GNOME.
    static bool wanted(DesktopSession::Kind kind, const QString& currentDesktop);
    /// The installer into the user's extensions folder, enabling with `gnome-extensions`.
    static Installer standardInstaller();

    explicit ShellExtensionRow(Installer installer, QWidget* parent = nullptr);

    /// What the button does: installs, then enables off the main thread and shows the outcome.
    void install();
    /// The outcome shown; empty before.
    QString status() const;
    QPushButton* button() const { return m_button; }

Q_SIGNALS:
    /// The outcome is on screen.
    void finished();

private:
    void showOutcome(const QString& text, bool problem);

    Installer m_installer;
    QPushButton* m_button;
    QLabel* m_status;
};

} // namespace wren
