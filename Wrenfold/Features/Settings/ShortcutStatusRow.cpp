#include "Features/Settings/ShortcutStatusRow.h"

#include "Features/Shared/ShortcutWarning.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wren {

ShortcutStatusRow::ShortcutStatusRow(AppModel& model, bool isX11, QWidget* parent)
    : QWidget(parent), m_model(model), m_isX11(isX11)
{
    setObjectName(QStringLiteral("shortcutStatus"));
    const QColor orange = UiColor::orange().resolve(palette());
    m_warning = new SymbolNote(QStringLiteral("exclamationmark.triangle.fill"), orange, this);
    m_warning->setTextColor(orange);
    m_bindHelp = new BindCommandHelp(BindCommandHelp::standardCommand(), this);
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
    const bool bound = answer && answer->state == HotKeyAnswer::State::held && !answer->trigger.isEmpty();
    // Refused on X11, or answered with no keys by a shortcuts service: another program holds the keys. Elsewhere a
    // refusal means no shortcuts service took it, and the desktop's own settings can.
    const bool taken = m_isX11 || (answer && answer->state == HotKeyAnswer::State::taken);
    if (!m_model.shortcutWorks())
        m_shows = taken ? Shows::warning : Shows::bindCommand;
    else if (shortcut == CaptureShortcut::off)
        m_shows = Shows::offNote;
    else if (bound)
        m_shows = Shows::boundNote;
    else
        m_shows = Shows::nothing;
    m_warning->setText(ShortcutWarning::text(label(shortcut), taken));
    m_bindHelp->setShortcut(shortcut, answer && answer->state == HotKeyAnswer::State::declined);
    m_boundNote->setText(bound ? tr("Your desktop bound the capture shortcut to %1.").arg(answer->trigger) : QString());
    m_warning->setVisible(m_shows == Shows::warning);
    m_bindHelp->setVisible(m_shows == Shows::bindCommand);
    m_boundNote->setVisible(m_shows == Shows::boundNote);
    m_offNote->setVisible(m_shows == Shows::offNote);
    setVisible(m_shows != Shows::nothing);
}

} // namespace wren
