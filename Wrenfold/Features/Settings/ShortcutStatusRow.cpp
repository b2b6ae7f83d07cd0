#include "Features/Settings/ShortcutStatusRow.h"

#include "Features/Settings/ShortcutWarning.h"
#include "Features/Settings/SymbolNote.h"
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
    m_offNote = FormSection::makeNote(tr("You can still capture from the Wrenfold tray icon."), TextStyle::body,
                                      std::nullopt, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_warning);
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
    case Shows::offNote:
        return m_offNote->text();
    case Shows::nothing:
        break;
    }
    return {};
}

void ShortcutStatusRow::refresh()
{
    if (!m_model.shortcutWorks())
        m_shows = Shows::warning;
    else if (m_model.captureShortcut() == CaptureShortcut::off)
        m_shows = Shows::offNote;
    else
        m_shows = Shows::nothing;
    m_warning->setText(ShortcutWarning::text(label(m_model.captureShortcut()), m_isX11));
    m_warning->setVisible(m_shows == Shows::warning);
    m_offNote->setVisible(m_shows == Shows::offNote);
    setVisible(m_shows != Shows::nothing);
}

} // namespace wren
