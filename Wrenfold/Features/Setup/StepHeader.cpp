#include "Features/Setup/StepHeader.h"

#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wren {

StepHeader::StepHeader(const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title)), m_text(new QLabel(text))
{
    m_title->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::largeTitle, QFont::Bold).apply(*m_title);
    // The sheet hands the keyboard to a new step's header, so that a reader says where the student now is; the
    // explanation comes with it. A heading named by the title: readers speak no description of a label, and the
    // explanation went unheard. Not a Tab stop: Shift+Tab leads back to the controls.
    setFocusPolicy(Qt::ClickFocus);
    AccessibleRole::set(*this, QAccessible::Heading, AccessibleRole::Children::hidden);
    setAccessibleName(title);
    setAccessibleDescription(text);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    TextStyle(TextStyle::body).apply(*m_text);
    AppliedTextColors::shared().keep(*m_text, UiColor::secondary);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
}

} // namespace wren
