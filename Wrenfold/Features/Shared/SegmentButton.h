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
};

} // namespace wren
