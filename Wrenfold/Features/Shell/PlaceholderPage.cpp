/*
 * Fills the widget with a single bold, enlarged label and keeps the title for `title()`.
 */
#include "Features/Shell/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wren {

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("placeholder"));
    auto* label = new QLabel(title, this);
    // Markup in a title shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // Scales the label's own size: 10 pt becomes 16 pt.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    label->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

} // namespace wren
