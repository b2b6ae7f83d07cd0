#pragma once

#include <QChar>
#include <QPlainTextEdit>
#include <QString>

#include <functional>

namespace wren {

/// The multi-line entry field of the quick-capture box: Return saves, Shift+Return or Alt+Return starts a new
/// line, Tab moves focus on, Shift+Ctrl+T/A/E pick the kind, Ctrl+U toggles the leading "!" of high priority, Esc cancels.
class SubmitTextView final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SubmitTextView(QWidget* parent = nullptr);

    /// Return or keypad Enter, also with an empty field: the caller decides what an empty text means.
    std::function<void()> onSubmit;
    /// Esc; the text stays.
    std::function<void()> onCancel;
    /// 't', 'a' or 'e' for Shift+Ctrl+T, A or E.
    std::function<void(QChar)> onTypeKey;

    /// Shown while the field is empty and no input method is composing, and the field's accessible description
    /// while it shows.
    void setPlaceholder(const QString& placeholder);
    const QString& placeholder() const { return m_placeholder; }

    /// True while an input method holds an uncommitted composition.
    bool isComposing() const { return m_composing; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    /// Pasted tabs arrive as spaces.
    void insertFromMimeData(const QMimeData* source) override;

private:
    enum class Shortcut { none, typeKey, priority };

    /// Which of our shortcuts `event` is; Keypad and GroupSwitch never count as modifiers here.
    Shortcut shortcutOf(const QKeyEvent& event) const;
    /// Removes a "!" at index 0, else puts one there, as one undoable step; the selection follows.
    void togglePriority();
    /// The placeholder as the description while it shows, else none.
    void describe();

    QString m_placeholder;
    bool m_composing = false;
};

} // namespace wren
