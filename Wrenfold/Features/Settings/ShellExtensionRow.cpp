#include "Features/Settings/ShellExtensionRow.h"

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

bool ShellExtensionRow::wanted(DesktopSession::Kind kind, const QString& currentDesktop)
{
    return kind == DesktopSession::Kind::wayland
        && currentDesktop.split(QLatin1Char(':')).contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

ShellExtensionRow::Installer ShellExtensionRow::standardInstaller()
{
    return {
        [] {
            return GnomeShellExtension::install(
                GnomeShellExtension::installFolder(QProcessEnvironment::systemEnvironment()));
        },
        [] {
            const QStringList command = GnomeShellExtension::enableCommand();
            ScriptRun run;
            return ChildProcessRunner::run(command.front(), command.mid(1), std::chrono::seconds(10), run);
        },
    };
}

ShellExtensionRow::ShellExtensionRow(Installer installer, QWidget* parent)
    : QWidget(parent), m_installer(std::move(installer))
{
    setObjectName(QStringLiteral("shellExtensionRow"));
    auto* note = FormSection::makeNote(tr("On GNOME, Wrenfold needs its GNOME Shell extension to see which app is "
                                          "in front. It takes effect at your next login."),
                                       TextStyle::callout, std::nullopt, this);
    m_button = new QPushButton(tr("Install GNOME Extension"), this);
    m_button->setObjectName(QStringLiteral("installShellExtension"));
    m_status = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this);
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
}

void ShellExtensionRow::install()
{
    if (const std::optional<QString> error = m_installer.install()) {
        showOutcome(*error, true);
        return;
    }
    m_button->setEnabled(false);
    QThreadPool::globalInstance()->start([enable = m_installer.enable, row = QPointer<ShellExtensionRow>(this)] {
        const ScriptResult result = enable();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [row, result] {
                if (!row)
                    return;
                row->m_button->setEnabled(true);
                if (result.status == 0) {
                    row->showOutcome(tr("Installed. It takes effect at your next login."), false);
                    return;
                }
                const QString reason = result.error.trimmed().section(QLatin1Char('\n'), 0, 0);
                row->showOutcome(tr("Installed, but it could not be turned on (%1). Turn it on in the Extensions "
                                    "app after your next login.")
                                     .arg(reason.isEmpty() ? tr("gnome-extensions failed") : reason),
                                 true);
            },
            Qt::QueuedConnection);
    });
}

QString ShellExtensionRow::status() const
{
    return m_status->isHidden() ? QString() : m_status->text();
}

void ShellExtensionRow::showOutcome(const QString& text, bool problem)
{
    m_status->setText(text);
    QPalette palette = m_status->palette();
    if (problem)
        palette.setColor(QPalette::WindowText, UiColor::orange().resolve(this->palette()));
    m_status->setPalette(palette);
    m_status->show();
    Q_EMIT finished();
}

} // namespace wren
