/*
 * Checks that an empty state shows markup as typed, exposes its title as the accessible name, and
 * holds at most one button.
 */
#include "Features/Shared/EmptyStateView.h"

#include "support/WrenTest.h"

#include <QLabel>
#include <QPushButton>

namespace wren {
namespace {

TEST(EmptyStateView, ShowsItsTextsLiterallyAndAddsOneButton)
{
    EmptyStateView view(QStringLiteral("chart.bar"), QStringLiteral("<b>No</b> focus"), QStringLiteral("A & B"));
    EXPECT_EQ(view.title(), QStringLiteral("<b>No</b> focus"));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("<b>No</b> focus"));
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.button(), nullptr);
    QPushButton* button = view.addButton(QStringLiteral("Start"));
    // A second call returns the existing button and leaves its text alone, so "Again" never
    // appears.
    EXPECT_EQ(view.addButton(QStringLiteral("Again")), button);
    EXPECT_EQ(button->text(), QStringLiteral("Start"));
    view.setTitle(QStringLiteral("Later"));
    EXPECT_EQ(view.title(), QStringLiteral("Later"));
}

} // namespace
} // namespace wren
