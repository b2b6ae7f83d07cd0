#include "Features/Shared/TextStyle.h"

#include "support/DesktopFont.h"
#include "support/WrenTest.h"

#include <QLabel>

#include <memory>

namespace wren {
namespace {

// A desktop font changed while the program runs reaches every styled text at once: a heading and a note keep their
// place on the type scale of the new font, a text whose font was set some other way since keeps that font, and a
// widget gone before the change is not touched.
TEST(TextStyle, StyledTextsFollowADesktopFontChangedWhileTheyShow)
{
    test::DesktopFont small(9);
    QLabel heading;
    QLabel note;
    QLabel italic;
    TextStyle(TextStyle::headline).apply(heading);
    TextStyle(TextStyle::caption).apply(note);
    TextStyle(TextStyle::body).apply(italic);
    QFont own = italic.font();
    own.setItalic(true);
    italic.setFont(own);
    auto gone = std::make_unique<QLabel>();
    TextStyle(TextStyle::title).apply(*gone);
    gone.reset();

    for (const double points : {12.0, 9.0}) {
        test::DesktopFont changed(points);
        for (const auto& [label, style] : {std::pair<QLabel*, TextStyle>{&heading, TextStyle::headline},
                                           std::pair<QLabel*, TextStyle>{&note, TextStyle::caption}}) {
            const QFont expected = style.font(QApplication::font());
            EXPECT_DOUBLE_EQ(label->font().pointSizeF(), expected.pointSizeF()) << points << " pt";
            EXPECT_EQ(label->font().weight(), expected.weight()) << points << " pt";
            EXPECT_EQ(label->font().family(), expected.family()) << points << " pt";
        }
        EXPECT_EQ(italic.font(), own) << points << " pt";
    }
}

} // namespace
} // namespace wren
