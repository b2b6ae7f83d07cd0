/*
 * Shows a note and an install button, and swaps them for an "active" note while the extension
 * answers. A click copies the installer to a pool thread, where `outcome` runs its steps and turns
 * them into one text and a problem flag. That pair is posted back to the main thread, which alone
 * touches the widgets, and `showOutcome` displays it. Separately, `followExtension` runs at
 * creation and at each `answerChanged`, so the row can turn active, or back, at any time.
 */
#include "Features/Settings/ShellExtensionRow.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/UiColor.h"
#include "Platform/ChildProcessRunner.h"
#include "Platform/GnomeShellExtension.h"
#include "Platform/ScriptRun.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <chrono>

namespace wren {

// The variable is a list split at colons, and a whole part must match: "ubuntu:GNOME" gives
// "ubuntu" and "GNOME" and passes, while "GNOME-Classic" alone doesn't. An empty value never
// passes.
bool ShellExtensionRow::wanted(DesktopSession::Kind kind, const QString& currentDesktop)
{
    return kind == DesktopSession::Kind::wayland
        && currentDesktop.split(QLatin1Char(':')).contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

ShellExtensionRow::Installer ShellExtensionRow::standardInstaller()
{
    return {
        [] { return GnomeShellExtension::readShellVersion(); },
        [](GnomeShellExtension::Variant variant) {
            return GnomeShellExtension::install(
                GnomeShellExtension::installFolder(QProcessEnvironment::systemEnvironment()), variant);
        },
        [] {
            // The first item is the program and the rest are its arguments, so the command must
            // hold at least one item.
            const QStringList command = GnomeShellExtension::enableCommand();
            ScriptRun run;
            return ChildProcessRunner::run(command.front(), command.mid(1), std::chrono::seconds(10), run);
        },
    };
}

QString ShellExtensionRow::noteText()
{
    return tr("On GNOME, Wrenfold needs its GNOME Shell extension (GNOME 42 or later) to see which app is in front. "
              "It takes effect at your next login.");
}

QString ShellExtensionRow::focusTabHint()
{
    return tr("On GNOME, install Wrenfold's extension under Allowed Apps so that it can.");
}

namespace {

/// What came of an install: the text and whether it is a problem.
std::pair<QString, bool> outcome(const ShellExtensionRow::Installer& installer)
{
    // Each step decides whether the next one runs: with no variant for this shell version nothing
    // is written, and after a failed install nothing is enabled.
    const std::optional<GnomeShellExtension::Variant> variant =
        GnomeShellExtension::variantFor(installer.shellVersion());
    if (!variant)
        return {ShellExtensionRow::tr("Leaving your apps can't end a session here: that needs Wrenfold's GNOME "
                                      "extension, and the extension needs GNOME 42 or later."),
                true};
    if (const std::optional<QString> error = installer.install(*variant))
        return {*error, true};
    // The files are in place from here on, so each text below begins with "Installed", even where
    // enabling failed.
    const ScriptResult result = installer.enable();
    if (result.status == 0)
        return {ShellExtensionRow::tr("Installed. It takes effect at your next login."), false};
    // No gnome-extensions program: nothing went wrong that the student must know of.
    if (result.status == ChildProcessRunner::failedToStart)
        return {ShellExtensionRow::tr("Installed. Turn it on in the Extensions app after your next login."), false};
    // Keeps the first line of the error only, so the sentence stays short. Trimming comes first:
    // "\nNo such extension\nTry again" gives "No such extension", where the untrimmed text would
    // give an empty line. Empty output falls back to a fixed reason below.
    const QString reason = result.error.trimmed().section(QLatin1Char('\n'), 0, 0);
    return {ShellExtensionRow::tr("Installed, but it could not be turned on (%1). Turn it on in the Extensions app "
                                  "after your next login.")
                .arg(reason.isEmpty() ? ShellExtensionRow::tr("gnome-extensions failed") : reason),
            true};
}

} // namespace

ShellExtensionRow::ShellExtensionRow(Installer installer, std::shared_ptr<DesktopWindows> extension, QWidget* parent)
    : QWidget(parent), m_installer(std::move(installer)), m_extension(std::move(extension))
{
    setObjectName(QStringLiteral("shellExtensionRow"));
    auto* note = FormSection::makeNote(noteText(), TextStyle::callout, std::nullopt, this);
    m_note = note;
    m_button = new QPushButton(tr("Install GNOME Extension"), this);
    m_button->setObjectName(QStringLiteral("installShellExtension"));
    m_status = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this);
    // Hidden explicitly, because `status()` reads the hidden flag to tell that there is no outcome
    // yet.
    m_status->hide();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_button);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(note);
    layout->addLayout(buttonRow);
    layout->addWidget(m_status);
    connect(m_button, &QPushButton::clicked, this, &ShellExtensionRow::install);
    // Without an extension object there is nothing to follow: `showsActive()` stays false and the
    // row keeps offering the install.
    if (m_extension)
        connect(m_extension.get(), &DesktopWindows::answerChanged, this, &ShellExtensionRow::followExtension);
    followExtension();
}

bool ShellExtensionRow::showsActive() const
{
    return m_extension && m_extension->answer() == BackendAnswer::works;
}

QString ShellExtensionRow::noteShown() const
{
    return m_note->text();
}

void ShellExtensionRow::followExtension()
{
    // Running and answering: nothing to install, and no login to wait for.
    const bool active = showsActive();
    // Both texts are set from here, so an extension that stops answering brings back the install
    // note and the button.
    m_note->setText(active ? tr("Wrenfold's GNOME extension is active: Wrenfold sees which app is in front.")
                           : noteText());
    m_button->setVisible(!active);
    if (active)
        m_status->hide();
}

void ShellExtensionRow::install()
{
    // Off until the outcome arrives, so a second click can't start another install while the first
    // is writing files.
    m_button->setEnabled(false);
    // The task owns a copy of the installer and never looks inside the row, which may be destroyed
    // while the steps run. The `QPointer` is only carried along here and is tested on the main
    // thread, where widgets are deleted.
    QThreadPool::globalInstance()->start([installer = m_installer, row = QPointer<ShellExtensionRow>(this)] {
        const auto [text, problem] = outcome(installer);
        // Posted to the application object rather than to the row: it lives on the main thread,
        // and using it needs no access to a row that may be gone. If the row is gone when the call
        // runs, the outcome is dropped.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [row, text, problem] {
                if (!row)
                    return;
                row->m_button->setEnabled(true);
                row->showOutcome(text, problem);
            },
            Qt::QueuedConnection);
    });
}

QString ShellExtensionRow::status() const
{
    // `isHidden()` is true only for a label hidden itself, so the text is still reported while the
    // row's window or tab isn't on screen. `!isVisible()` would give an empty status there.
    return m_status->isHidden() ? QString() : m_status->text();
}

void ShellExtensionRow::showOutcome(const QString& text, bool problem)
{
    m_status->setText(text);
    AppliedTextColors::shared().keep(*m_status, problem ? AppliedTextColors::variant(UiColor::orange())
                                                        : PaletteColor(UiColor::secondary));
    m_status->show();
    // Emitted last, so a listener that reads `status()` already gets the new text.
    Q_EMIT finished();
}

} // namespace wren
