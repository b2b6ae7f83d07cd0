#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <array>

namespace wren {

/// The home page's card grid: as many columns of at least 320 points as fit with 16 points between them, the
/// free width shared among them; rows 16 points apart, each as tall as its tallest card, every card at the top
/// of its cell. Height follows width, so a scroll area sizes the page to it.
class CardGridLayout final : public QLayout
{
public:
    static constexpr int minimumColumnWidth = 320;
    static constexpr int gap = 16;

    explicit CardGridLayout(QWidget* parent = nullptr);
    ~CardGridLayout() override;

    /// max(1, ⌊(width + gap) / (minimum + gap)⌋).
    static int columns(int width);
    /// The cells for cards of `heights` (each at the column width) in a grid `width` wide, from the origin.
    static QList<QRect> cells(int width, const QList<int>& heights);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    /// Each item's height at the column width of a grid `width` wide, kept until the layout is invalidated: every
    /// layout pass of the page asks for them several times, at its width and at the hint's, and a card's height
    /// is worth a layout of its own.
    QList<int> itemHeights(int width) const;
    QList<QLayoutItem*> m_items;
    struct KeptHeights
    {
        int width = -1;
        QList<int> heights;
    };
    mutable std::array<KeptHeights, 3> m_keptHeights;
    mutable size_t m_nextKept = 0;
};

} // namespace wren
