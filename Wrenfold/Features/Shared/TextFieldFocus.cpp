#include "Features/Shared/TextFieldFocus.h"

#include "Features/Shared/ReaderBus.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace wren {

namespace {

class FocusFirst final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the focus-in before the field does; Qt's own focus event comes after the
        // field has handled it, and the reader hears it as a repeat.
        if (event->type() == QEvent::FocusIn && ReaderBus::isListening() && isTextField(watched)) {
            auto* field = static_cast<QWidget*>(watched);
            if (field == QApplication::focusWidget()) {
                QAccessibleEvent focused(field, QAccessible::Focus);
                ReaderBus::tell(focused);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isTextField(const QObject* object)
    {
        return qobject_cast<const QLineEdit*>(object) != nullptr ||
               qobject_cast<const QPlainTextEdit*>(object) != nullptr ||
               qobject_cast<const QTextEdit*>(object) != nullptr;
    }
};

} // namespace

void TextFieldFocus::installForApplication()
{
    static QObject* installed = nullptr;
    if (installed != nullptr || qApp == nullptr)
        return;
    installed = new FocusFirst(qApp);
    qApp->installEventFilter(installed);
}

} // namespace wren
