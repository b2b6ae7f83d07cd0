/*
 * Checks the home page's card grid, first its pure width and cell arithmetic, then the layout
 * working on widgets.
 */
#include "support/WrenTest.h"

#include "Features/Home/CardGridLayout.h"

#include <QWidget>

namespace wren {
namespace {

TEST(CardGridLayout, ColumnsFollowTheContentWidth)
{
    struct Case
    {
        int width;
        int columns;
    };
    // Columns are at least 320 wide with 16 between them: two need 320 + 16 + 320 = 656, three
    // need 992. One pixel less drops a column, but one always remains.
    for (const Case& row : {Case{300, 1}, Case{655, 1}, Case{656, 2}, Case{991, 2}, Case{992, 3}, Case{1052, 3}}) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(CardGridLayout::columns(row.width), row.columns);
    }
}

TEST(CardGridLayout, CellsShareTheWidthAndRowsTakeTheirTallestCard)
{
    // Three columns of (992 - 32) / 3 = 320; the second row starts below the tallest card of the first.
    const QList<QRect> cells = CardGridLayout::cells(992, {100, 250, 80, 40, 60});
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0], QRect(0, 0, 320, 100));
    EXPECT_EQ(cells[1], QRect(336, 0, 320, 250));
    EXPECT_EQ(cells[2], QRect(672, 0, 320, 80));
    EXPECT_EQ(cells[3], QRect(0, 266, 320, 40));
    EXPECT_EQ(cells[4], QRect(336, 266, 320, 60));

    const QList<QRect> single = CardGridLayout::cells(655, {100, 50});
    EXPECT_EQ(single[0], QRect(0, 0, 655, 100));
    EXPECT_EQ(single[1], QRect(0, 116, 655, 50));
}

TEST(CardGridLayout, PlacesWidgetsAndReportsItsHeightForWidth)
{
    QWidget host;
    auto* grid = new CardGridLayout(&host);
    QList<QWidget*> cards;
    for (int height : {100, 200, 50}) {
        // addWidget() hands the card to the host, which deletes it together with the layout.
        auto* card = new QWidget;
        card->setFixedHeight(height);
        grid->addWidget(card);
        cards.append(card);
    }
    EXPECT_EQ(grid->heightForWidth(656), 200 + 16 + 50);
    EXPECT_EQ(grid->heightForWidth(992), 200);
    // Cells are offset by the rectangle's corner: the second card starts at 10 + 320 + 16 = 346,
    // the third at 20 + 200 + 16 = 236.
    grid->setGeometry(QRect(10, 20, 656, 266));
    EXPECT_EQ(cards[0]->geometry(), QRect(10, 20, 320, 100));
    EXPECT_EQ(cards[1]->geometry(), QRect(346, 20, 320, 200));
    EXPECT_EQ(cards[2]->geometry(), QRect(10, 236, 320, 50));

    // The heights are kept between passes, and a card that changes, hides or comes anew is measured again.
    cards[2]->setFixedHeight(80);
    EXPECT_EQ(grid->heightForWidth(656), 200 + 16 + 80);
    // A hidden card keeps its cell but adds no height. Otherwise the third card would move up
    // beside the first and the height would be 100.
    cards[1]->hide();
    EXPECT_EQ(grid->heightForWidth(656), 100 + 16 + 80);
    auto* late = new QWidget;
    late->setFixedHeight(300);
    grid->addWidget(late);
    EXPECT_EQ(grid->heightForWidth(656), 100 + 16 + 300);
}

} // namespace
} // namespace wren
