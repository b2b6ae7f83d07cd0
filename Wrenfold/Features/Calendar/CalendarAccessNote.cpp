#include "Features/Calendar/CalendarAccessNote.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/UiColor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

CalendarAccessNote::CalendarAccessNote(const QString& message, const QString& buttonText, QWidget* parent)
    : QWidget(parent), m_text(new QLabel(message, this)), m_button(new QPushButton(buttonText, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    AppliedTextColors::shared().keep(*m_text, UiColor::secondary);
    layout->addWidget(m_text);
    layout->addWidget(m_button, 0, Qt::AlignLeft);
}

} // namespace wren
