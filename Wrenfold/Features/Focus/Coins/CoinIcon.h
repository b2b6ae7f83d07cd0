#pragma once

#include <QWidget>

namespace wren {

/// The coin badge at its ideal size: the coin's square plus a transparent margin of ⌈0.08 × size⌉ on every side
/// for its shadow. Decoration only: it has no accessible name, and `CoinAmount` speaks for it.
class CoinIcon final : public QWidget
{
    Q_OBJECT

public:
    explicit CoinIcon(double size, QWidget* parent = nullptr);

    double size() const { return m_size; }
    int shadowMargin() const;
    /// The coin's square inside the widget.
    QRectF coinRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_size;
};

} // namespace wren
