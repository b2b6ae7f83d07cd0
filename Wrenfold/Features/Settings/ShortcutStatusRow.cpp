#include "Features/Settings/ShortcutStatusRow.h"

#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/ShortcutWarning.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppModel.h"

#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

namespace {

/// Whether the desktop's words for keys ("Ctrl+Alt+Space", a portal's "CTRL+ALT+space") name the keys of `shortcut`.
bool namesKeysOf(const QString& trigger, CaptureShortcut shortcut)
{
    const QKeySequence keys = QKeySequence::fromString(trigger, QKeySequence::PortableText);
    return !keys.isEmpty() && keys == QKeySequence::fromString(label(shortcut), QKeySequence::PortableText);
}

} // namespace

ShortcutStatusRow::ShortcutStatusRow(AppModel& model, bool isX11, BindCommandHelp* bindHelp, QWidget* parent)
    : QWidget(parent), m_model(model), m_isX11(isX11)
{
    setObjectName(QStringLiteral("shortcutStatus"));
    const QColor orange = UiColor::orange().resolve(palette());
    m_warning = new SymbolNote(QStringLiteral("exclamationmark.triangle.fill"), orange, this);
    m_warning->setTextColor(AppliedTextColors::variant(UiColor::orange()));
    m_bindHelp = bindHelp ? bindHelp : new BindCommandHelp(BindCommandHelp::standardCommand());
    m_bindHelp->setParent(this);
    m_boundNote = FormSection::makeNote(QString(), TextStyle::body, std::nullopt, this);
    m_offNote = FormSection::makeNote(tr("You can still capture from the Wrenfold tray icon."), TextStyle::body,
                                      std::nullopt, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_warning);
    layout->addWidget(m_bindHelp);
    layout->addWidget(m_boundNote);
    layout->addWidget(m_offNote);
    connect(&model, &AppModel::captureShortcutChanged, this, &ShortcutStatusRow::refresh);
    connect(&model, &AppModel::shortcutWorksChanged, this, &ShortcutStatusRow::refresh);
    connect(m_bindHelp, &BindCommandHelp::gnomeChanged, this, &ShortcutStatusRow::refresh);
    refresh();
}

QString ShortcutStatusRow::text() const
{
    switch (m_shows) {
    case Shows::warning:
        return m_warning->text();
    case Shows::bindCommand:
        return m_bindHelp->text();
    case Shows::boundNote:
        return m_boundNote->text();
    case Shows::offNote:
        return m_offNote->text();
    case Shows::nothing:
        break;
    }
    return {};
}

void ShortcutStatusRow::refresh()
{
    const CaptureShortcut shortcut = m_model.captureShortcut();
    const std::optional<HotKeyAnswer>& answer = m_model.shortcutAnswer();
    // Keys the desktop bound in place of the choice (a portal may bind others, or the student changed them in the
    // desktop's settings); the picker already names the choice itself, and a working choice shows no row.
    const bool bound = answer && answer->state == HotKeyAnswer::State::held && !answer->trigger.isEmpty()
        && !namesKeysOf(answer->trigger, shortcut);
    // First: the help learns whether GNOME holds the keys itself.
    m_bindHelp->setShortcut(shortcut, answer && answer->state == HotKeyAnswer::State::declined);
    // GNOME's own keybindings hold them (its window menu's Alt+Space): a custom shortcut on them would never run.
    const bool gnomeTaken = m_bindHelp->gnomeTaken();
    // Refused on X11, answered with no keys by a shortcuts service, or held by GNOME: something else has the keys.
    // Otherwise a refusal means no shortcuts service took it, and the desktop's own settings can.
    const bool taken = m_isX11 || (answer && answer->state == HotKeyAnswer::State::taken) || gnomeTaken;
    if (!m_model.shortcutWorks())
        m_shows = taken ? Shows::warning : Shows::bindCommand;
    else if (shortcut == CaptureShortcut::off)
        m_shows = Shows::offNote;
    else if (bound)
        m_shows = Shows::boundNote;
    else
        m_shows = Shows::nothing;
    // GNOME's words name the keys of our entry there, which the student may have changed in GNOME's settings.
    m_warning->setText(gnomeTaken ? m_bindHelp->gnomeText() : ShortcutWarning::text(label(shortcut), taken));
    m_boundNote->setText(bound ? tr("Your desktop bound the capture shortcut to %1.").arg(answer->trigger) : QString());
    m_warning->setVisible(m_shows == Shows::warning);
    m_bindHelp->setVisible(m_shows == Shows::bindCommand);
    m_boundNote->setVisible(m_shows == Shows::boundNote);
    m_offNote->setVisible(m_shows == Shows::offNote);
    setVisible(m_shows != Shows::nothing);
}

} // namespace wren
