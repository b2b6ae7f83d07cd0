#include "support/WrenTest.h"

#include "Features/Home/HomeCard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {
namespace {

/// A card whose content a test fills and empties in batches, as the home cards do on a delivery.
class BatchedCard final : public HomeCard
{
public:
    BatchedCard() : HomeCard(QStringLiteral("Card"), QString(), std::nullopt) {}

    void replaceRows(int count)
    {
        const ContentBatch batch(*this);
        clearContent();
        for (int index = 0; index < count; ++index)
            contentLayout()->addWidget(homeLabel(QStringLiteral("Row %1").arg(index), TextStyle::body));
    }

    void retitleFirstRow(const QString& text)
    {
        const ContentBatch batch(*this);
        const ContentBatch nested(*this);
        if (auto* label = qobject_cast<QLabel*>(contentLayout()->itemAt(0)->widget()))
            label->setText(text);
    }
};

QList<QWidget*> batchedCardRows(const HomeCard& card)
{
    QList<QWidget*> rows;
    for (int index = 0; index < card.contentLayout()->count(); ++index)
        rows.append(card.contentLayout()->itemAt(index)->widget());
    return rows;
}

// Rows put in by a batch on a shown card are shown when it ends, with no event loop turn between; a batch that
// empties the content leaves the card as tall as one that never had any (no spacing under the header).
TEST(HomeCardBatch, RowsShowWhenTheBatchEndsAndEmptyContentTakesNoRoom)
{
    BatchedCard card;
    BatchedCard neverFilled;
    neverFilled.replaceRows(0);
    card.resize(320, 200);
    card.show();

    card.replaceRows(3);
    const QList<QWidget*> rows = batchedCardRows(card);
    ASSERT_EQ(rows.size(), 3);
    for (QWidget* row : rows)
        EXPECT_TRUE(row->isVisible());
    EXPECT_GT(card.sizeHint().height(), neverFilled.sizeHint().height());

    card.replaceRows(0);
    EXPECT_EQ(card.sizeHint().height(), neverFilled.sizeHint().height());
    card.replaceRows(1);
    EXPECT_TRUE(batchedCardRows(card).value(0)->isVisible());
}

// A batch over content that holds the keyboard focus keeps it shown, so the focus stays where the student left it;
// nested batches end together.
TEST(HomeCardBatch, ContentHoldingTheFocusStaysShown)
{
    BatchedCard card;
    card.replaceRows(1);
    auto* button = new QPushButton(QStringLiteral("Tick"));
    card.contentLayout()->addWidget(button);
    card.show();
    card.activateWindow();
    QApplication::setActiveWindow(&card);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());

    card.retitleFirstRow(QStringLiteral("Renamed"));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(batchedCardRows(card).value(0)->isVisible());
}

} // namespace
} // namespace wren
