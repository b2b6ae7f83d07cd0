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
    EXPECT_EQ(middleRow, 1);
    EXPECT_EQ(lastRow, 2);
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_TRUE(middle->isVisibleTo(&section));
}

} // namespace
} // namespace wren
