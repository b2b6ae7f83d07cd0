#include "Features/Capture/SubmitTextView.h"

#include "Features/Shared/AccessibleDescription.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace wren {

namespace {

// Keypad (keypad Enter) and GroupSwitch (layout switching) are not chords the user means.
constexpr Qt::KeyboardModifiers chordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Qt::KeyboardModifiers chordOf(const QKeyEvent& event)
{
    return event.modifiers() & chordModifiers;
}

} // namespace

SubmitTextView::SubmitTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    QFont fieldFont = font();
    fieldFont.setPixelSize(15);
    setFont(fieldFont);
    document()->setDocumentMargin(6);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(true);
    // Tab moves on to the kind picker: a capture's title never holds a tab.
    setTabChangesFocus(true);
    // The capture box draws the background.
    QPalette transparentBase = palette();
    transparentBase.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparentBase);
    viewport()->setAutoFillBackground(false);
    setBackgroundVisible(false);
    connect(document(), &QTextDocument::contentsChanged, this, &SubmitTextView::describe);
}

void SubmitTextView::setPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    if (!m_composing)
        setPlaceholderText(placeholder);
    describe();
}

void SubmitTextView::describe()
{
    // A reader does not see the drawn placeholder: it hears it as the field's description, but only while it is
    // drawn; beside typed text it was read after the text as if a second value.
    const QString description = m_composing || !document()->isEmpty() ? QString() : m_placeholder;
    AccessibleDescription::set(*this, description);
}

SubmitTextView::Shortcut SubmitTextView::shortcutOf(const QKeyEvent& event) const
{
    const Qt::KeyboardModifiers chord = chordOf(event);
    const int key = event.key();
    if (chord == (Qt::ShiftModifier | Qt::ControlModifier) && onTypeKey &&
        (key == Qt::Key_T || key == Qt::Key_A || key == Qt::Key_E))
        return Shortcut::typeKey;
    if (chord == Qt::ControlModifier && key == Qt::Key_U)
        return Shortcut::priority;
    return Shortcut::none;
}

bool SubmitTextView::event(QEvent* event)
{
    // Claim our chords before any application shortcut can take them.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (shortcutOf(*keyEvent) != Shortcut::none) {
            keyEvent->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void SubmitTextView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_composing) {
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        if (chordOf(*event) & (Qt::ShiftModifier | Qt::AltModifier)) {
            // Qt's own Shift+Return inserts U+2028, which the parser does not read as a line break.
            if (!isReadOnly())
                textCursor().insertText(QStringLiteral("\n"));
            return;
        }
        if (onSubmit)
            onSubmit();
        return;
    }
    if (key == Qt::Key_Escape) {
        event->accept();
        if (onCancel)
            onCancel();
        return;
    }
    switch (shortcutOf(*event)) {
    case Shortcut::typeKey:
        event->accept();
        onTypeKey(key == Qt::Key_A ? QLatin1Char('a') : key == Qt::Key_E ? QLatin1Char('e') : QLatin1Char('t'));
        return;
    case Shortcut::priority:
        event->accept();
        togglePriority();
        return;
    case Shortcut::none:
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SubmitTextView::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText() || !source->text().contains(QLatin1Char('\t'))) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

void SubmitTextView::inputMethodEvent(QInputMethodEvent* event)
{
    m_composing = !event->preeditString().isEmpty();
    // The placeholder would overlap the composition, which the empty document does not count as text.
    setPlaceholderText(m_composing ? QString() : m_placeholder);
    QPlainTextEdit::inputMethodEvent(event);
    describe();
}

void SubmitTextView::togglePriority()
{
    if (isReadOnly())
        return;
    const QTextCursor current = textCursor();
    const int anchor = current.anchor();
    const int position = current.position();
    const bool removing = toPlainText().startsWith(QLatin1Char('!'));

    QTextCursor edit(document());
    edit.beginEditBlock();
    edit.setPosition(0);
    if (removing) {
        edit.setPosition(1, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    } else {
        edit.insertText(QStringLiteral("!"));
    }
    edit.endEditBlock();

    // Both ends stay inside the text: moving a whole selection left must not run past its end.
    const int length = int(toPlainText().size());
    const int delta = removing ? -1 : 1;
    QTextCursor moved(document());
    moved.setPosition(std::clamp(anchor + delta, 0, length));
    moved.setPosition(std::clamp(position + delta, 0, length), QTextCursor::KeepAnchor);
    setTextCursor(moved);
}

} // namespace wren
