#include "Features/Shared/BindCommandHelp.h"

#include "Features/Shared/FormSection.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace wren {

QString BindCommandHelp::command(const QString& executable, const QString& pathProgram)
{
    const QString canonical = QFileInfo(executable).canonicalFilePath();
    if (!pathProgram.isEmpty() && !canonical.isEmpty() && QFileInfo(pathProgram).canonicalFilePath() == canonical)
        return QStringLiteral("wrenfold --capture");
    const QString program = executable.contains(QLatin1Char(' ')) ? QLatin1Char('"') + executable + QLatin1Char('"')
                                                                  : executable;
    return program + QStringLiteral(" --capture");
}

QString BindCommandHelp::standardCommand()
{
    return command(QCoreApplication::applicationFilePath(), QStandardPaths::findExecutable(QStringLiteral("wrenfold")));
}

QString BindCommandHelp::swayKeys(CaptureShortcut shortcut)
{
    switch (shortcut) {
    case CaptureShortcut::optionSpace:
        return QStringLiteral("Mod1+space");
    case CaptureShortcut::controlOptionSpace:
        return QStringLiteral("Ctrl+Mod1+space");
    case CaptureShortcut::shiftCommandSpace:
        return QStringLiteral("Shift+Ctrl+space");
    case CaptureShortcut::off:
        break;
    }
    return {};
}

QStringList BindCommandHelp::lines(const QString& command, CaptureShortcut shortcut)
{
    const QString keys = shortcut == CaptureShortcut::off ? tr("a key") : label(shortcut);
    const QString sway = swayKeys(shortcut == CaptureShortcut::off ? CaptureShortcut::optionSpace : shortcut);
    return {
        tr("This desktop lets no app set a global shortcut, but you can bind %1 to this command:").arg(keys),
        tr("GNOME: Settings › Keyboard › View and Customize Shortcuts › Custom Shortcuts, add one with the command."),
        tr("KDE Plasma: in the Shortcuts page of Plasma's settings, add a new command shortcut with the command."),
        tr("sway: add “bindsym %1 exec %2” to your sway config.").arg(sway, command),
    };
}

BindCommandHelp::BindCommandHelp(QString command, QWidget* parent)
    : QWidget(parent), m_command(std::move(command))
{
    setObjectName(QStringLiteral("bindCommandHelp"));
    m_lines = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this);
    m_lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* commandLabel = new QLabel(m_command, this);
    commandLabel->setTextFormat(Qt::PlainText);
    commandLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    commandLabel->setFont(mono);
    m_copy = new QPushButton(tr("Copy Command"), this);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(m_command);
    });
    auto* commandRow = new QHBoxLayout;
    commandRow->setContentsMargins(0, 0, 0, 0);
    commandRow->addWidget(commandLabel);
    commandRow->addWidget(m_copy);
    commandRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_lines);
    layout->addLayout(commandRow);
    setShortcut(CaptureShortcut::off);
}

void BindCommandHelp::setShortcut(CaptureShortcut shortcut)
{
    m_lines->setText(lines(m_command, shortcut).join(QLatin1Char('\n')));
}

QString BindCommandHelp::text() const
{
    return m_lines->text();
}

} // namespace wren
