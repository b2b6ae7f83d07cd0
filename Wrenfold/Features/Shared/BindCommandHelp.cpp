#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shared/AppliedTextColors.h"

#include "Features/Shared/FormSection.h"
#include "Features/Shared/ShortcutWarning.h"
#include "Features/Shared/UiColor.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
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

QStringList BindCommandHelp::lines(const QString& command, CaptureShortcut shortcut, DesktopSession::Desktop desktop,
                                   bool declined)
{
    using Desktop = DesktopSession::Desktop;
    const QString keys = shortcut == CaptureShortcut::off ? tr("a key") : label(shortcut);
    const QString sway = swayKeys(shortcut == CaptureShortcut::off ? CaptureShortcuts::defaultShortcut : shortcut);
    QStringList result{
        declined ? tr("You declined the desktop's request for the shortcut, but you can still bind %1 to this command:").arg(keys)
                 : tr("This desktop lets no app set a global shortcut, but you can bind %1 to this command:").arg(keys)};
    if (desktop == Desktop::gnome || desktop == Desktop::unknown)
        result.append(tr("GNOME: Settings › Keyboard › View and Customize Shortcuts › Custom Shortcuts, add one with the command."));
    if (desktop == Desktop::kde || desktop == Desktop::unknown)
        result.append(tr("KDE Plasma: in the Shortcuts page of Plasma's settings, add a new command shortcut with the command."));
    if (desktop == Desktop::sway || desktop == Desktop::unknown)
        result.append(tr("sway: add “bindsym %1 exec %2” to your sway config.").arg(sway, command));
    return result;
}

BindCommandHelp::BindCommandHelp(QString command, QWidget* parent, std::optional<DesktopSession::Desktop> desktop,
                                 std::unique_ptr<GnomeCustomShortcut> gnome)
    : QWidget(parent), m_command(std::move(command)),
      m_desktop(desktop.value_or(DesktopSession::currentDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP")))),
      m_gnome(std::move(gnome))
{
    if (m_desktop == DesktopSession::Desktop::gnome && !m_gnome)
        m_gnome = GnomeCustomShortcut::makeStandard();
    else if (m_desktop != DesktopSession::Desktop::gnome)
        m_gnome.reset();
    setObjectName(QStringLiteral("bindCommandHelp"));
    m_lines = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this);
    m_lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A read-only field, drawn as text: a long path (Wrenfold run from its build or unpacked folder) scrolls inside
    // it instead of widening the settings past their window, and selecting it copies the command exactly.
    auto* commandField = new QLineEdit(m_command, this);
    commandField->setObjectName(QStringLiteral("captureCommand"));
    commandField->setAccessibleName(tr("Capture command"));
    commandField->setReadOnly(true);
    commandField->setFrame(false);
    commandField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette fieldPalette = commandField->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    commandField->setPalette(fieldPalette);
    commandField->setCursorPosition(0);
    // As wide as the command where it fits, narrower where it does not.
    commandField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    commandField->setMaximumWidth(commandField->fontMetrics().horizontalAdvance(m_command) + 12);
    m_copy = new QPushButton(tr("Copy Command"), this);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(m_command);
    });
    auto* commandRow = new QHBoxLayout;
    commandRow->setContentsMargins(0, 0, 0, 0);
    // The field takes the room first, up to the command's width; the rest stays empty after the button.
    commandRow->addWidget(commandField, 1);
    commandRow->addWidget(m_copy);
    commandRow->addStretch(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_lines);
    layout->addLayout(commandRow);
    if (m_gnome) {
        m_addToGnome = new QPushButton(tr("Add to GNOME Keyboard Shortcuts"), this);
        m_addToGnome->setObjectName(QStringLiteral("addToGnomeShortcuts"));
        connect(m_addToGnome, &QPushButton::clicked, this, [this] {
            m_gnome->write(m_shortcut, m_command);
            showGnome();
        });
        m_gnomeNote = FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this);
        m_gnomeNote->setObjectName(QStringLiteral("gnomeNote"));
        auto* gnomeRow = new QHBoxLayout;
        gnomeRow->setContentsMargins(0, 0, 0, 0);
        gnomeRow->addWidget(m_addToGnome);
        gnomeRow->addStretch(1);
        layout->addLayout(gnomeRow);
        layout->addWidget(m_gnomeNote);
        // A change in GNOME's settings while this shows (our entry removed, its keys changed or freed there) comes
        // as one signal per key: one look after them all.
        m_gnome->setChangedHandler([this] {
            if (m_gnomeChangeQueued)
                return;
            m_gnomeChangeQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_gnomeChangeQueued = false;
                    showGnome();
                    Q_EMIT gnomeChanged();
                },
                Qt::QueuedConnection);
        });
    }
    m_lines->setText(lines(m_command, m_shortcut, m_desktop).join(QLatin1Char('\n')));
    showGnome();
}

BindCommandHelp::~BindCommandHelp() = default;

QString BindCommandHelp::gnomeText() const
{
    return m_gnomeNote && !m_gnomeNote->isHidden() ? m_gnomeNote->text() : QString();
}

void BindCommandHelp::showGnome()
{
    if (!m_gnome)
        return;
    const std::optional<QString> bound = m_gnome->bound();
    // The keys our entry runs with, or would: GNOME cannot grab keys it holds itself (its window menu's Alt+Space),
    // and a custom shortcut on them does nothing.
    const QString binding = bound.value_or(GnomeCustomShortcut::binding(m_shortcut));
    const bool taken = !binding.isEmpty() && m_gnome->holder(binding).has_value();
    // The binding in our own words when it is one of ours; GNOME's text when it was changed there.
    QString keys = binding;
    for (const CaptureShortcut shortcut : CaptureShortcuts::allCases) {
        if (shortcut != CaptureShortcut::off && GnomeCustomShortcut::sameKeys(binding, GnomeCustomShortcut::binding(shortcut)))
            keys = label(shortcut);
    }
    QString text;
    if (taken)
        text = ShortcutWarning::text(keys, true);
    else if (bound)
        text = tr("GNOME Keyboard Shortcuts runs this command with %1.").arg(keys);
    m_gnomeTaken = taken;
    m_gnomeNote->setText(text);
    AppliedTextColors::shared().keep(*m_gnomeNote, taken ? AppliedTextColors::variant(UiColor::orange())
                                                         : PaletteColor(UiColor::secondary));
    m_gnomeNote->setVisible(!text.isEmpty());
    m_addToGnome->setVisible(!bound && !taken && m_shortcut != CaptureShortcut::off);
}

void BindCommandHelp::setShortcut(CaptureShortcut shortcut, bool declined)
{
    m_lines->setText(lines(m_command, shortcut, m_desktop, declined).join(QLatin1Char('\n')));
    // An entry of ours in GNOME's settings follows a change of the choice (off removes it). The first value only
    // says what the choice is: a help made later (the settings opened after the first run) must not undo keys
    // the student set in GNOME's own settings.
    const bool changed = m_shortcutKnown && shortcut != m_shortcut;
    m_shortcut = shortcut;
    m_shortcutKnown = true;
    if (changed && m_gnome && m_gnome->bound() && m_gnome->bound() != GnomeCustomShortcut::binding(shortcut))
        m_gnome->write(shortcut, m_command);
    showGnome();
}

QString BindCommandHelp::text() const
{
    return m_lines->text();
}

} // namespace wren
