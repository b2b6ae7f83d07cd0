#pragma once

#include "Platform/DesktopSession.h"
#include "Platform/DesktopWindows.h"
#include "Platform/GnomeShellExtension.h"
#include "Platform/ScriptResult.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace wren {

/// On GNOME's Wayland session only our GNOME Shell extension can tell Wrenfold which app is in front: a note, the
/// "Install GNOME Extension" button, and what came of it. The extension takes effect at the next login; once it
/// answers, the row says it is active and offers nothing.
class ShellExtensionRow final : public QWidget
{
    Q_OBJECT

public:
    /// Each step runs on a pool thread, in this order.
    struct Installer
    {
        /// GNOME Shell's `ShellVersion`; empty when it does not answer.
        std::function<QString()> shellVersion;
        /// Writes the extension's files in the form for that version; the error text on failure.
        std::function<std::optional<QString>(GnomeShellExtension::Variant)> install;
        /// Enables it (`gnome-extensions enable`).
        std::function<ScriptResult()> enable;
    };

    /// The row's note and the Focus tab's pointer to it.
    static QString noteText();
    static QString focusTabHint();

    /// Whether the tab shows the row: a Wayland session whose `XDG_CURRENT_DESKTOP` names GNOME.
    static bool wanted(DesktopSession::Kind kind, const QString& currentDesktop);
    /// The installer into the user's extensions folder, enabling with `gnome-extensions`.
    static Installer standardInstaller();

    /// `extension`: the windows our extension reports (none in tests that only install).
    explicit ShellExtensionRow(Installer installer, std::shared_ptr<DesktopWindows> extension = nullptr,
                               QWidget* parent = nullptr);

    /// Whether the extension answers, and the row says so.
    bool showsActive() const;
    /// The row's note as shown.
    QString noteShown() const;

    /// What the button does: reads GNOME Shell's version, installs the extension's form for it and enables it,
    /// off the main thread, and shows the outcome.
    void install();
    /// The outcome shown; empty before.
    QString status() const;
    QPushButton* button() const { return m_button; }

Q_SIGNALS:
    /// The outcome is on screen.
    void finished();

private:
    void showOutcome(const QString& text, bool problem);
    void followExtension();

    Installer m_installer;
    std::shared_ptr<DesktopWindows> m_extension;
    QLabel* m_note;
    QPushButton* m_button;
    QLabel* m_status;
};

} // namespace wren
