/*
 * Turns Return and the keypad's Enter into one signal and hands other keys to the base class,
 * whose own `returnPressed` therefore stays silent for these two.
 */
#include "Features/Shared/SubmitLineEdit.h"

#include <QKeyEvent>

namespace wren {

SubmitLineEdit::SubmitLineEdit(QWidget* parent) : QLineEdit(parent) {}

void SubmitLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Q_EMIT submitted();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace wren
