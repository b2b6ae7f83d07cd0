#pragma once

#include <QToolButton>

namespace wren {

/// One option of a `SegmentedControl`. It draws a ring inside itself while it has the keyboard focus: the
/// control's style sheet alone can only recolour a 1-pixel border, which vanishes beside the accent fill of the
/// checked option.
class SegmentButton final : public QToolButton
{
    Q_OBJECT

public:
    explicit SegmentButton(QWidget* parent = nullptr);

    /// Whether the ring shows: focused, and the window's focus last moved by the keyboard.
    bool showsFocusRing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The focus came by Tab, Backtab or a shortcut, not by a click.
    bool m_keyboardFocus = false;
};

} // namespace wren
