#include "Features/Shared/LineEditAccessible.h"

#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/FieldTextPieces.h"
#include "Features/Shared/TextBoundaries.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace wren {

namespace {

/// What the toolkit's line edit offers a reader (an editable text, its caret, selection and editing), with the
/// whole text as one attribute run and the placeholder only where there is no text.
class LineEditAccessible final : public QAccessibleWidget,
                                 public FieldTextPieces,
                                 public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override
    {
        QString said;
        if (kind == QAccessible::Value) {
            if (edit()->echoMode() == QLineEdit::Normal)
                said = edit()->text();
            else if (edit()->echoMode() != QLineEdit::NoEcho)
                said = QString(edit()->text().size(), QLatin1Char('*'));
        }
        if (said.isEmpty())
            said = QAccessibleWidget::text(kind);
        // The placeholder stands in for a value: beside one it would be read as a second.
        if (said.isEmpty() && kind == QAccessible::Description && edit()->text().isEmpty())
            said = edit()->placeholderText();
        return said;
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        if (!edit()->isReadOnly())
            edit()->setText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int length = characterCount();
        const int start = std::clamp(startOffset, 0, length);
        const int end = std::clamp(endOffset < 0 ? length : endOffset, 0, length);
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // A hidden entry keeps its letters to itself.
        if (edit()->echoMode() != QLineEdit::Normal)
            return {};
        return TextBoundaries::between(edit()->text(), startOffset, endOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Measured from the caret, which the field places wherever it has scrolled its text to.
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        QRect rect(x, caret.top(), metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        rect.moveTo(edit()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        // The field draws its text in one style: one run from its first letter to past its last.
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        QString all = edit()->text();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = std::clamp(endOffset, start, int(all.size()));
        edit()->setText(all.replace(start, end - start, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QString piece(TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        // A hidden entry keeps its letters to itself.
        if (edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return TextBoundaries::answer(edit()->text(), find, offset, edit()->cursorPosition(), boundary, startOffset,
                                      endOffset);
    }
};

QAccessibleInterface* lineEditFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLineEdit") || object == nullptr || !object->isWidgetType())
        return nullptr;
    // A spin box's or a date field's own edit is part of the box, which reads its value itself: served here, its
    // text and selection reached the reader too, which said the value ("5" "selected") before the box's line.
    if (qobject_cast<const QAbstractSpinBox*>(object->parent()) != nullptr)
        return nullptr;
    return new LineEditAccessible(static_cast<QLineEdit*>(object));
}

} // namespace

void installLineEditAccessibility()
{
    installAccessibleFactoryOnce(lineEditFactory);
}

} // namespace wren
