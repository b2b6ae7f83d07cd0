/*
 * Builds a dialog that shows its title both in the window bar and in a bold label above the
 * button.
 */
#include "Features/Shell/PlaceholderSheet.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

PlaceholderSheet::PlaceholderSheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    auto* label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so clicking it emits `rejected`; without this connection the
    // button would do nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(buttons);
    resize(480, 320);
}

} // namespace wren
