#include "support/WrenTest.h"

#include "Features/Capture/CaptureDraft.h"
#include "Features/Capture/CapturePanel.h"
#include "Features/Capture/CaptureView.h"
#include "Features/Capture/SubmitTextView.h"
#include "Models/FeatureModelFixture.h"
#include "support/ShownNotifications.h"
#include "support/FakeCompositingMonitor.h"
#include "support/DesktopFont.h"
#include "WrenCore/GroupDraft.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace wren;

namespace {

class CaptureViewTest : public test::FeatureModelFixture
{
protected:
    CaptureViewTest() : m_view(m_draft, *m_library, m_clock, [] { return test::berlin(); })
    {
        m_view.resize(600, 180);
    }

    /// Renders offscreen (where the tools look at it) and returns the label's text as shown.
    QString render()
    {
        QImage image(m_view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_FALSE(image.isNull());
        // The corner is margin: the box leaves it transparent apart from a faint shadow.
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 20);
        return m_view.statusLabel()->text();
    }

    CaptureDraft m_draft;
    CaptureView m_view;
};

TEST_F(CaptureViewTest, StatusLineInItsFourStates)
{
    EXPECT_EQ(render(), CaptureView::hintText);
    EXPECT_EQ(m_view.status(), CaptureView::Status::hint);

    m_draft.setText(QStringLiteral("essay draft by friday"));
    EXPECT_EQ(render(), QStringLiteral("“\u2068essay draft\u2069” · Task · due Fri, 14 Mar"));
    EXPECT_EQ(m_view.status(), CaptureView::Status::preview);

    m_draft.setError(QStringLiteral("Not saved: disk full. Your text is still here."));
    EXPECT_EQ(render(), QStringLiteral("Not saved: disk full. Your text is still here."));
    EXPECT_EQ(m_view.status(), CaptureView::Status::error);

    m_draft.setConfirmation(QStringLiteral("Added: essay draft"));
    EXPECT_EQ(render(), QStringLiteral("Added: essay draft"));
    EXPECT_EQ(m_view.status(), CaptureView::Status::confirmation);
}

TEST_F(CaptureViewTest, AFailureIsShownWholeOnWrappedLinesInsideTheBox)
{
    // The way out of a damaged file used to be cut: "… You can res… Your text is still here."
    const QString message = QStringLiteral("Not saved: Your Wrenfold data file is damaged. You can restore a daily "
                                           "backup in Settings, under Data. Your text is still here.");
    m_draft.setText(QStringLiteral("essay draft"));
    m_draft.setError(message);
    m_view.show();
    QApplication::processEvents();
    EXPECT_EQ(render(), message);
    const QLabel* label = m_view.statusLabel();
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(label->toolTip().isEmpty());
    // Every line has room, and the lines stay inside the box (8 px of margin around it).
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_LE(label->geometry().bottom(), m_view.height() - 8);

    // A preview goes back to one line, its title cut to fit.
    m_draft.setError(std::nullopt);
    m_draft.setText(QStringLiteral("essay ") + QString(300, QLatin1Char('x')));
    const QString shown = render();
    EXPECT_FALSE(label->wordWrap());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
}

// A long capture used to lose its end at 12 pt ("“read the whole textbook chapter on … programming” · Task ·…"),
// the course, due day and priority the student checks before Return: the title gives way first.
TEST_F(CaptureViewTest, ALongPreviewKeepsCourseDueDayAndPriorityWhole)
{
    ASSERT_EQ(m_library->save(GroupDraft(QStringLiteral("Organic Chemistry"), QStringLiteral("CHEM101"), std::nullopt),
                              std::nullopt),
              std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return m_library->activeGroups().size() == 1; }));
    const QString details = QStringLiteral(" · Assignment · \u2068Organic Chemistry\u2069 · due Fri, 14 Mar · High priority");
    for (const double points : {9.0, 12.0}) {
        SCOPED_TRACE(points);
        const test::DesktopFont font(points);
        test::FakeCompositingMonitor compositing(true);
        CapturePanel panel(
            m_draft, *m_library, m_clock, [] { return test::berlin(); }, &compositing);
        m_draft.setKind(Item::Kind::assignment);
        m_draft.setText(QStringLiteral("!CHEM101 read the whole textbook chapter on functional and logic programming "
                                       "with every exercise by friday"));
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        const QLabel* label = panel.view()->statusLabel();
        ASSERT_TRUE(test::waitUntil([&] { return label->width() > 0 && label->text().contains(QStringLiteral("…")); }));
        const QString shown = label->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("“\u2068read the whole"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…\u2069”") + details)) << shown.toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        // The whole line is a hover away.
        EXPECT_EQ(label->toolTip(), panel.view()->statusText());
        EXPECT_TRUE(panel.view()->statusText().endsWith(QStringLiteral("exercise\u2069”") + details));
    }
}

QImage renderCaptureBox(const QSize& size, const CaptureBoxStyle& style)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCaptureBox(painter, QRectF(QPointF(), QSizeF(size)), style);
    return image;
}

// Without a compositing manager see-through pixels show black: the margin and the rounded corners came out as
// a black frame around the box.
TEST_F(CaptureViewTest, WithoutACompositorEveryPixelIsOpaqueWindowColour)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x33));
    const QImage opaque = renderCaptureBox(QSize(600, 180), CaptureBoxStyle::fromPalette(palette, false));
    for (const QPoint corner : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 179), QPoint(599, 179), QPoint(4, 90)}) {
        EXPECT_EQ(QColor::fromRgba(opaque.pixel(corner)), QColor(0x30, 0x30, 0x33)) << corner.x() << "," << corner.y();
    }
    const QImage composited = renderCaptureBox(QSize(600, 180), CaptureBoxStyle::fromPalette(palette, true));
    EXPECT_LT(qAlpha(composited.pixel(0, 0)), 20);
    EXPECT_GT(qAlpha(composited.pixel(300, 90)), 240);
}

TEST_F(CaptureViewTest, PanelFollowsTheCompositorStartingAndStopping)
{
    test::FakeCompositingMonitor compositing(false);
    CapturePanel panel(
        m_draft, *m_library, m_clock, [] { return test::berlin(); }, &compositing);
    const auto cornerAlpha = [&] {
        QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        panel.view()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(image.pixel(0, 0));
    };
    EXPECT_FALSE(panel.view()->isComposited());
    EXPECT_EQ(cornerAlpha(), 255);
    compositing.setActive(true);
    EXPECT_TRUE(panel.view()->isComposited());
    EXPECT_LT(cornerAlpha(), 20);
    compositing.setActive(false);
    EXPECT_EQ(cornerAlpha(), 255);
}

TEST_F(CaptureViewTest, TypedMarkupShowsLiterally)
{
    m_draft.setText(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(m_view.statusLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(render(), QStringLiteral("“\u2068<b>x</b>\u2069” · Task · due Today"));
}

TEST_F(CaptureViewTest, SpacesAndLineBreaksShowTheHint)
{
    m_draft.setText(QStringLiteral("  \n \n"));
    EXPECT_EQ(render(), CaptureView::hintText);
}

TEST_F(CaptureViewTest, FieldAndDraftFollowEachOtherWithoutMovingTheCaret)
{
    QTest::keyClicks(m_view.field(), QStringLiteral("essay"));
    EXPECT_EQ(m_draft.text(), QStringLiteral("essay"));

    QTextCursor cursor = m_view.field()->textCursor();
    cursor.setPosition(2);
    m_view.field()->setTextCursor(cursor);
    m_draft.setText(QStringLiteral("essay")); // an equal value is not written back
    EXPECT_EQ(m_view.field()->textCursor().position(), 2);

    m_draft.setText(QString());
    EXPECT_TRUE(m_view.field()->toPlainText().isEmpty());
    EXPECT_EQ(m_view.field()->placeholderText(), CaptureView::placeholderText);
}

TEST_F(CaptureViewTest, KindFollowsThePickerAndTheTypeKeys)
{
    QButtonGroup* kinds = m_view.findChild<QButtonGroup*>();
    ASSERT_NE(kinds, nullptr);
    const QList<QAbstractButton*> buttons = kinds->buttons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Task  Shift+Ctrl+T"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Assignment  Shift+Ctrl+A"));
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("Exam  Shift+Ctrl+E"));

    buttons[2]->click();
    EXPECT_EQ(m_draft.kind(), Item::Kind::exam);
    m_view.field()->onTypeKey(QLatin1Char('a'));
    EXPECT_EQ(m_draft.kind(), Item::Kind::assignment);
    EXPECT_TRUE(buttons[1]->isChecked());
    m_view.field()->onTypeKey(QLatin1Char('t'));
    EXPECT_EQ(m_draft.kind(), Item::Kind::task);

    m_draft.setText(QStringLiteral("!essay by friday"));
    m_draft.setKind(Item::Kind::exam);
    EXPECT_EQ(m_view.statusText(), QStringLiteral("“\u2068essay\u2069” · Exam · due Fri, 14 Mar · High priority"));
}

// The panel's keyboard: Tab leaves the field for the kind chips (a title never holds a tab), the chips take the
// focus and say their kind, and the panel is a dialog named by its title.
TEST_F(CaptureViewTest, TabMovesFromTheFieldThroughTheChips)
{
    test::FakeCompositingMonitor compositing(true);
    CapturePanel panel(
        m_draft, *m_library, m_clock, [] { return test::berlin(); }, &compositing);
    panel.show();
    QApplication::setActiveWindow(&panel);
    SubmitTextView* field = panel.view()->field();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("essay"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(m_draft.text(), QStringLiteral("essay"));

    const QList<QAbstractButton*> chips = panel.view()->findChild<QButtonGroup*>()->buttons();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), chips[0]);
    // One stop for the group, as radio buttons: the arrows move between the chips, Space picks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), chips[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(m_draft.kind(), Item::Kind::assignment);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(m_draft.text(), QStringLiteral("essay"));

    // A pasted tab arrives as a space.
    auto* pasted = new QMimeData;
    pasted->setText(QStringLiteral("\tdraft"));
    QApplication::clipboard()->setMimeData(pasted);
    field->moveCursor(QTextCursor::End);
    field->paste();
    EXPECT_EQ(m_draft.text(), QStringLiteral("essay draft"));

    QStringList names;
    for (QAbstractButton* chip : chips)
        names.append(chip->accessibleName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Task"), QStringLiteral("Assignment"), QStringLiteral("Exam")}));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Quick Capture"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), QStringLiteral("Capture"));
}

} // namespace

namespace {

// A reader hears what the field is for (its drawn placeholder) and the outcome of each save as it comes.
TEST_F(CaptureViewTest, AReaderHearsThePlaceholderAndEachSavesOutcome)
{
    EXPECT_EQ(m_view.field()->accessibleDescription(), CaptureView::placeholderText);
    test::ShownNotifications told;
    m_view.show();
    m_draft.setText(QStringLiteral("essay draft by friday"));
    m_draft.setConfirmation(QStringLiteral("Added: \u2068essay draft\u2069"));
    m_draft.setConfirmation(std::nullopt);
    m_draft.setError(QStringLiteral("Not saved: disk full. Your text is still here."));
    EXPECT_EQ(told.names(),
              (QStringList{QStringLiteral("Added: essay draft"),
                           QStringLiteral("Not saved: disk full. Your text is still here.")}));
    // Closed and opened again, the panel does not repeat the last outcome.
    m_view.hide();
    QCoreApplication::processEvents();
    m_view.show();
    EXPECT_EQ(told.names().size(), 2);
}

} // namespace
