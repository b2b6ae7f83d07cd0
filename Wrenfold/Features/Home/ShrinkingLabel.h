#pragma once

#include <QLabel>

namespace wren {

/// A one-line plain-text label that draws its text smaller, in steps of 5 % down to `minimumFactor` of its font
/// size, rather than cut it; narrower still, the text at the smallest size ends in an ellipsis.
class ShrinkingLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ShrinkingLabel(double minimumFactor, QWidget* parent = nullptr);

    /// The font the text is drawn in at `width`.
    QFont fittedFont(double width) const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_minimumFactor;
};

} // namespace wren
