#include "Features/Shared/NumericText.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "support/WrenTest.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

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

/// A roll clock that moves only when told, so that a test sees every step of a roll and nothing else.
struct ManualRollClock
{
    qint64 now = 0;

    explicit ManualRollClock(NumericText& text)
    {
        text.setRollClock([this] { return now; });
    }
    /// One frame of `milliseconds`, as the roll's timer would deliver it.
    void step(NumericText& text, qint64 milliseconds)
    {
        now += milliseconds;
        text.advanceRoll();
    }
};

/// Delivers what is pending: paints and queued calls.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

/// The paint events a widget receives.
class PaintLog final : public QObject
{
public:
    explicit PaintLog(QWidget& widget) { widget.installEventFilter(this); }
    QList<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

/// A window with a coloured background and the countdown in a plain widget inside it, shown.
struct CountdownWindow
{
    QWidget window;
    QWidget* column = new QWidget(&window);
    NumericText* text = new NumericText(column);

    CountdownWindow()
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0x2a, 0x6f, 0x4e));
        palette.setColor(QPalette::WindowText, QColor(0xf4, 0xe9, 0xc8));
        window.setPalette(palette);
        text->setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        text->setCountsDown(true);
        text->setText(QStringLiteral("24:59"));
        window.resize(400, 200);
        column->setGeometry(0, 40, 400, 120);
        text->setGeometry(0, 20, 400, text->sizeHint().height());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }

    /// What the window shows now, painted bit by bit as the widgets asked.
    QImage onScreen() const
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    /// The whole window painted afresh.
    QImage repainted() { return window.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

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
    ManualRollClock clock(text);
    text.setText(QStringLiteral("25 min"));
    EXPECT_FALSE(text.isRolling());
    text.setText(QStringLiteral("30 min"));
    ASSERT_TRUE(text.isRolling());
    EXPECT_EQ(text.outgoingText(), QStringLiteral("25 min"));

    // A fifth of the way in, out-cubic has come 1 - 0.8³ of the way, and the new digits stand lower than where they
    // settle (they rise from below).
    clock.step(text, 100);
    EXPECT_NEAR(text.rollProgress(), 0.488, 1e-9);
    const auto rising = inkRows(text);
    clock.step(text, NumericText::rollDurationMs - 100);
    EXPECT_FALSE(text.isRolling());
    const auto settled = inkRows(text);
    EXPECT_LT(rising.first, settled.first); // the old digits leave through the top
    EXPECT_EQ(text.text(), QStringLiteral("30 min"));

    text.setCountsDown(true);
    text.setText(QStringLiteral("29 min"));
    clock.step(text, 100);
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

TEST(NumericText, ARollRepaintsItsChangingCharactersFromTheFirstMoveToTheSettledEndAndThenRestsUntilTheNext)
{
    CountdownWindow shown;
    NumericText& text = *shown.text;
    ManualRollClock clock(text);
    PaintLog log(text);

    text.setText(QStringLiteral("24:58"));
    settle();
    // Its first frame is the old text where it stands: what the screen already shows.
    EXPECT_TRUE(log.rects.isEmpty());
    ASSERT_TRUE(text.isRolling());

    clock.step(text, NumericText::rollFrameIntervalMs);
    settle();
    ASSERT_EQ(log.rects.size(), 1);
    // Only the last digit changes: the repaint spans it, its glyph's reach and the whole height it travels.
    const QFontMetricsF metrics(text.font());
    const double right = (text.width() + NumericText::textWidth(metrics, text.text())) / 2.0;
    const double digit = NumericText::textWidth(metrics, QStringLiteral("8"));
    const QRect first = log.rects.first();
    EXPECT_GE(first.right() + 1, right);
    EXPECT_GT(first.left(), right - 2 * digit);
    EXPECT_EQ(first.top(), 0);
    EXPECT_EQ(first.height(), text.height());

    // Out-cubic leaves the last steps moving less than a quarter pixel (seen in steps finer than the timer's): they
    // wait, and the settled text is painted once, by the step that ends the roll.
    int steps = 1;
    qsizetype beforeLast = 0;
    while (text.isRolling()) {
        beforeLast = log.rects.size();
        clock.step(text, 10);
        settle();
        ++steps;
    }
    EXPECT_LT(log.rects.size(), steps);
    EXPECT_EQ(log.rects.size(), beforeLast + 1);
    const qsizetype painted = log.rects.size();
    // Nothing is painted again until the next roll, even when its timer would have ticked.
    clock.step(text, NumericText::rollFrameIntervalMs);
    settle();
    EXPECT_EQ(log.rects.size(), painted);
    EXPECT_EQ(shown.onScreen(), shown.repainted());
}

TEST(NumericText, FillingItsBackgroundShowsWhatItsParentsWouldAtEveryStep)
{
    for (const bool fades : {false, true}) {
        SCOPED_TRACE(fades ? "under a cross-fade" : "plain");
        CountdownWindow shown;
        NumericText& text = *shown.text;
        ManualRollClock clock(text);
        text.setFillsBackground(true);
        if (fades) {
            auto* effect = new QGraphicsOpacityEffect(shown.column);
            effect->setOpacity(0.5);
            shown.column->setGraphicsEffect(effect);
        }
        settle();
        PaintLog log(*shown.column);

        text.setText(QStringLiteral("24:58"));
        settle();
        qsizetype parentPaints = log.rects.size();
        for (const int milliseconds : {33, 50, 100, 150, 334}) {
            clock.step(text, milliseconds);
            settle();
            // Opaque only where nothing composes it: an effect needs the parents painted beneath.
            EXPECT_EQ(text.testAttribute(Qt::WA_OpaquePaintEvent), !fades);
            if (!fades) {
                EXPECT_EQ(log.rects.size(), parentPaints); // the step painted the countdown alone
            }
            EXPECT_EQ(shown.onScreen(), shown.repainted()) << "after " << milliseconds << " ms";
            parentPaints = log.rects.size(); // a fresh picture paints the parents too
        }
        EXPECT_FALSE(text.isRolling());
    }
}

TEST(NumericText, AnUnseenChangeIsPaintedWholeByTheNextChange)
{
    CountdownWindow shown;
    NumericText& text = *shown.text;
    ManualRollClock clock(text);
    text.setText(QStringLiteral("23:59"), NumericText::Change::unseen);
    settle();
    EXPECT_EQ(text.text(), QStringLiteral("23:59"));
    EXPECT_FALSE(text.isRolling());
    text.setText(QStringLiteral("23:58"));
    clock.step(text, NumericText::rollFrameIntervalMs);
    settle();
    // The roll repaints only its last digit; the minutes the screen never showed are painted with it.
    while (text.isRolling()) {
        clock.step(text, NumericText::rollFrameIntervalMs);
        settle();
    }
    EXPECT_EQ(shown.onScreen(), shown.repainted());
}

} // namespace wren
