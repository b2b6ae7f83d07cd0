#include "support/WrenTest.h"

#include "Features/Shared/FormSection.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace wren {
namespace {

TEST(FormSectionTest, AHiddenRowTakesNoSpaceAndReturnsToItsPlace)
{
    FormSection alone;
    alone.addRow(new QCheckBox(QStringLiteral("Tick automatically from focus")));

    FormSection section;
    auto* toggle = new QCheckBox(QStringLiteral("Tick automatically from focus"));
    auto* middle = new QLineEdit;
    auto* last = new QLineEdit;
    section.addRow(toggle);
    section.addRow(QStringLiteral("Length"), middle);
    section.addRow(QStringLiteral("Place"), last);
    section.setRowVisible(middle, false);
    section.setRowVisible(last, false);
    EXPECT_FALSE(middle->isVisibleTo(&section));
    EXPECT_EQ(section.sizeHint().height(), alone.sizeHint().height());

    // Shown again in the other order, each row is back where it was added.
    section.setRowVisible(last, true);
    section.setRowVisible(middle, true);
    section.setRowVisible(middle, true);
    auto* rows = section.findChild<QFormLayout*>();
    ASSERT_NE(rows, nullptr);
    int middleRow = -1;
    int lastRow = -1;
    rows->getWidgetPosition(middle, &middleRow, nullptr);
    rows->getWidgetPosition(last, &lastRow, nullptr);
    EXPECT_EQ(middleRow, 0);
    EXPECT_EQ(lastRow, 1);
    EXPECT_EQ(rows->rowCount(), 2);
    EXPECT_TRUE(middle->isVisibleTo(&section));

    // The row across the box stays above them, and leaves no band when hidden.
    section.setRowVisible(toggle, false);
    EXPECT_FALSE(toggle->isVisibleTo(&section));
    section.setRowVisible(toggle, true);
    section.resize(400, section.sizeHint().height());
    section.show();
    EXPECT_LT(toggle->geometry().bottom(), middle->geometry().top());
    EXPECT_LT(middle->geometry().bottom(), last->geometry().top());
}

// A row across the box between labelled rows splits them into two forms; their fields still start at one x.
TEST(FormSectionTest, LabelledRowsOnEitherSideOfARowAcrossTheBoxShareTheLabelColumn)
{
    FormSection section;
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    section.addRow(QStringLiteral("Name"), first);
    section.addRow(new QCheckBox(QStringLiteral("Tick automatically from focus")));
    section.addRow(QStringLiteral("A much longer label"), second);
    section.resize(500, section.sizeHint().height());
    section.show();
    EXPECT_EQ(first->mapTo(&section, QPoint()).x(), second->mapTo(&section, QPoint()).x());
}

} // namespace
} // namespace wren
