#include "Features/Shared/TextFieldFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

namespace wren {

namespace {

class SelectAfterFocus final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the focus-in before the field does, and Qt tells a reader of the focus only
        // after the field has handled it.
        if (event->type() != QEvent::FocusIn)
            return QObject::eventFilter(watched, event);
        auto* field = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool selects =
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (field == nullptr || !selects || !field->inputMask().isEmpty() || field->hasSelectedText())
            return QObject::eventFilter(watched, event);
        // The field takes the focus without selecting, and selects once the reader has heard of the focus.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &plain);
        QMetaObject::invokeMethod(
            field,
            [edit = QPointer<QLineEdit>(field)] {
                if (edit && edit->hasFocus() && !edit->hasSelectedText())
                    edit->selectAll();
            },
            Qt::QueuedConnection);
        return true;
    }
};

} // namespace

void TextFieldFocus::installForApplication()
{
    static QObject* installed = nullptr;
    if (installed != nullptr || qApp == nullptr)
        return;
    installed = new SelectAfterFocus(qApp);
    qApp->installEventFilter(installed);
}

} // namespace wren
