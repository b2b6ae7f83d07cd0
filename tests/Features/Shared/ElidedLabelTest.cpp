#include "Features/Shared/ElidedLabel.h"

#include "support/WrenTest.h"

#include <QFont>

namespace wren {
namespace {

// A label laid out at its size hint has room for its whole text. Advances are fractional, so a hint rounded to
// the nearest pixel cut about half of all titles by a letter; a table of sizes and texts shows it in any font.
TEST(ElidedLabel, AtItsSizeHintTheWholeTextShows)
{
    const QStringList texts{QStringLiteral("Assignment 8: stereochemistry"), QStringLiteral("Problem set vector spaces"),
                            QStringLiteral("Email tutor about memory"), QStringLiteral("ENG105 Lecture"),
                            QStringLiteral("Read 20 pages"), QStringLiteral("Summarise lecture on eigenvalues"),
                            QStringLiteral("Microeconomics"), QStringLiteral("il1 WWW mmm")};
    for (const double pixelSize : {11.0, 12.0, 12.5, 13.0, 15.0, 17.0}) {
        for (const QString& text : texts) {
            ElidedLabel label(text);
            QFont font = label.font();
            font.setPixelSize(0);
            font.setPointSizeF(pixelSize * 0.75);
            label.setFont(font);
            label.resize(label.sizeHint());
            EXPECT_EQ(label.shownText(), text) << pixelSize << " px";
        }
    }
    ElidedLabel narrow(texts.first());
    narrow.resize(narrow.sizeHint().width() / 2, narrow.sizeHint().height());
    EXPECT_TRUE(narrow.shownText().endsWith(QChar(0x2026)));
}

// The label keeps the text it shows between resizes: at every width, and after the text or the font changes, it
// shows what eliding the whole text there gives, and its tooltip holds the whole text exactly when it is cut.
TEST(ElidedLabel, KeptShownTextFollowsWidthTextAndFont)
{
    ElidedLabel label(QStringLiteral("Summarise lecture on eigenvalues"));
    label.show(); // resize events, which set the tooltip, come to shown widgets
    const auto check = [&label](const char* step) {
        const int whole = label.sizeHint().width();
        for (const int width : {0, 1, whole / 3, whole - 2, whole - 1, whole, whole + 1, whole * 2}) {
            label.resize(width, label.sizeHint().height());
            const QString expected = label.fontMetrics().elidedText(label.text(), Qt::ElideRight, width);
            EXPECT_EQ(label.shownText(), expected) << step << " at " << width;
            EXPECT_EQ(label.toolTip().isEmpty(), expected == label.text()) << step << " at " << width;
        }
    };
    check("first text");
    label.setText(QStringLiteral("Read 20 pages"));
    check("new text");
    QFont larger = label.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    label.setFont(larger);
    check("larger font");
}

} // namespace
} // namespace wren
