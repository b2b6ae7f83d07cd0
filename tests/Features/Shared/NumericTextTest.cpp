#include "Features/Shared/NumericText.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "support/WrenTest.h"

#include <QFontMetricsF>
#include <QImage>

namespace wren {

namespace {

/// The rows of `text`'s widget that hold ink.
std::pair<int, int> inkRows(NumericText& text)
{
    text.resize(text.sizeHint() + QSize(0, 0));
    QImage image(text.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    text.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {top, bottom};
}

} // namespace

TEST(NumericText, DigitsShareOneWidthSoANumberKeepsItsWidth)
{
    const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 20));
    EXPECT_DOUBLE_EQ(NumericText::textWidth(metrics, QStringLiteral("111")),
                     NumericText::textWidth(metrics, QStringLiteral("888")));
    EXPECT_GT(NumericText::textWidth(metrics, QStringLiteral("1 h")), NumericText::textWidth(metrics, QStringLiteral("1h")));
}

TEST(NumericText, ChangedCharactersRollAndSettle)
{
    NumericText text;
    text.setText(QStringLiteral("25 min"));
    EXPECT_FALSE(text.isRolling());
    text.setText(QStringLiteral("30 min"));
    ASSERT_TRUE(text.isRolling());
    EXPECT_EQ(text.outgoingText(), QStringLiteral("25 min"));
    EXPECT_EQ(text.animation().duration(), NumericText::rollDurationMs);
    EXPECT_EQ(text.animation().easingCurve().type(), QEasingCurve::OutCubic);

    // Halfway up, the new digits stand lower than where they settle (they rise from below).
    text.animation().setCurrentTime(100);
    const auto rising = inkRows(text);
    text.animation().setCurrentTime(NumericText::rollDurationMs);
    EXPECT_FALSE(text.isRolling());
    const auto settled = inkRows(text);
    EXPECT_LT(rising.first, settled.first); // the old digits leave through the top
    EXPECT_EQ(text.text(), QStringLiteral("30 min"));

    text.setCountsDown(true);
    text.setText(QStringLiteral("29 min"));
    text.animation().setCurrentTime(100);
    EXPECT_GT(inkRows(text).second, settled.second); // counting down: the old digit leaves through the bottom
}

TEST(NumericText, JumpsWhenAskedOrWhenMotionIsReduced)
{
    ArtEnvironment environment;
    NumericText text;
    text.setEnvironment(&environment);
    text.setText(QStringLiteral("1"));
    text.setText(QStringLiteral("2"), NumericText::Change::jump);
    EXPECT_FALSE(text.isRolling());
    environment.setReduceMotion(true);
    text.setText(QStringLiteral("3"));
    EXPECT_FALSE(text.isRolling());
    EXPECT_EQ(text.text(), QStringLiteral("3"));
}

} // namespace wren
