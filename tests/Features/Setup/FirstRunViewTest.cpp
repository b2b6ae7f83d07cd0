/*
 * Drives the setup sheet with clicks, Return, Space and Escape, then checks the step the model is
 * at, the footer and the stored defaults. A test opens the sheet at a chosen step through the
 * fixture's open() and reaches that step's page with page<T>(). Moving on or back frees the page,
 * so page<T>() is called again after a move instead of keeping the old pointer. Where an effect
 * arrives through the event loop, settle() or test::waitUntil() stands between the action and the
 * check.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Setup/CaptureStep.h"
#include "Features/Setup/CoursesStep.h"
#include "Features/Setup/FirstRunFixture.h"
#include "Features/Setup/FocusStep.h"
#include "Features/Setup/HabitsStep.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Setup/WelcomeStep.h"
#include "Features/Shared/SubmitLineEdit.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "support/ShownNotifications.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QTest>

namespace wren {
namespace {

class FirstRunViewTest : public test::FirstRunFixture
{
};

// One row per step. The texts are compared in order with footerTexts(), and in each row the
// default button's label is also the last text.
struct FooterCase
{
    SetupStep step;
    QStringList texts;
    QString defaultButton;
};

class FirstRunFooterTable : public FirstRunViewTest, public ::testing::WithParamInterface<FooterCase>
{
};

TEST_P(FirstRunFooterTable, ShowsTheStepsCounterAndButtonsAndReturnPressesTheMainOne)
{
    const FooterCase& row = GetParam();
    FirstRunView& sheet = open(row.step);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Set Up Wrenfold"));
    EXPECT_EQ(sheet.size(), QSize(620, 540));
    EXPECT_FALSE(sheet.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(footerTexts(), row.texts);
    EXPECT_TRUE(footer().mainButton()->isDefault());
    EXPECT_EQ(footer().mainButton()->text(), row.defaultButton);

    // The key goes to the sheet itself, not to a button, so this only works if the sheet passes
    // Return on to its default button.
    QTest::keyClick(&sheet, Qt::Key_Return);
    // The last step has no next one to compare with: its button ends the setup and stores the
    // finished flag. The optional from nextStep() is therefore read only for the other steps.
    if (row.step == SetupStep::done) {
        EXPECT_FALSE(setup().isShowing());
        EXPECT_TRUE(m_defaults.boolValue(SetupModel::finishedKey));
    } else {
        EXPECT_EQ(setup().step(), *nextStep(row.step));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FirstRunFooterTable,
    ::testing::Values(
        FooterCase{SetupStep::welcome, {"Set Up Later", "Get Started"}, "Get Started"},
        FooterCase{SetupStep::courses, {"Step 1 of 5", "Back", "Skip", "Continue"}, "Continue"},
        FooterCase{SetupStep::calendars, {"Step 2 of 5", "Back", "Skip", "Continue"}, "Continue"},
        FooterCase{SetupStep::habits, {"Step 3 of 5", "Back", "Skip", "Continue"}, "Continue"},
        FooterCase{SetupStep::focus, {"Step 4 of 5", "Back", "Skip", "Continue"}, "Continue"},
        FooterCase{SetupStep::capture, {"Step 5 of 5", "Back", "Skip", "Continue"}, "Continue"},
        FooterCase{SetupStep::done, {"Open Wrenfold"}, "Open Wrenfold"}));

// close() returns false when the widget ignores its close event, so both ways out are checked: the
// key and a close request from the window system. Neither may end the setup or move the step,
// which is why the counter is read last.
TEST_F(FirstRunViewTest, EscapeAndCloseRequestsLeaveTheSheetOpen)
{
    FirstRunView& sheet = open(SetupStep::courses);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.close());
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(setup().isShowing());
    EXPECT_EQ(sheet.footer()->counter()->text(), QStringLiteral("Step 1 of 5"));
}

// Steps used to change silently and the last one left the keyboard nowhere: each step hands it to its first
// field or its title (which a reader hears with its explanation), the last one to "Open Wrenfold". Escape, pressed
// wherever the keyboard is, still leaves the sheet open.
TEST_F(FirstRunViewTest, EachStepHandsTheKeyboardOn)
{
    FirstRunView& sheet = open(SetupStep::welcome);
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // sheet has to be made active before the checks on focus.
    QApplication::setActiveWindow(&sheet);
    // The rows begin at courses because each pass of the loop first presses Return to arrive: from
    // welcome the first pass lands on courses, and the sixth on done. A row's order must match the
    // order of the steps.
    const struct
    {
        SetupStep step;
        const char* title; // null: the focus is on a named control instead
    } rows[] = {{SetupStep::courses, nullptr},          {SetupStep::calendars, "Your calendars"},
                {SetupStep::habits, "A few habits"},     {SetupStep::focus, "Focus and grow"},
                {SetupStep::capture, "Capture a task"}, {SetupStep::done, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.step));
        QWidget* focused = QApplication::focusWidget();
        // Return goes to whatever holds the focus, as a real key press would; the sheet takes it
        // only when nothing is focused.
        QTest::keyClick(focused != nullptr ? focused : &sheet, Qt::Key_Return);
        settle();
        ASSERT_EQ(setup().step(), row.step);
        focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // The focus may land in the page or in the footer, but not on a widget left from the step
        // before.
        ASSERT_TRUE(sheet.stepView()->isAncestorOf(focused) || sheet.footer()->isAncestorOf(focused));
        // A reader speaks the place's description: the explanation with the title, or the step's title and
        // explanation with a field or button. A label's description it never spoke.
        auto* shownHeader = sheet.stepView()->findChild<StepHeader*>();
        ASSERT_NE(shownHeader, nullptr);
        const QString explanation = shownHeader->textLabel()->text();
        QAccessibleInterface* place = QAccessible::queryAccessibleInterface(focused);
        EXPECT_NE(place->role(), QAccessible::StaticText);
        // On a titled step the focus is on the header, whose name is already the title, so the
        // description holds the explanation alone. On courses and done the focus is on a field or
        // button, and the title comes first, then a line break, then the explanation.
        EXPECT_EQ(place->text(QAccessible::Description),
                  row.title != nullptr ? explanation : shownHeader->titleLabel()->text() + u'\n' + explanation);
        if (row.title != nullptr) {
            auto* header = sheet.stepView()->findChild<StepHeader*>();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(focused, header);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focused);
            EXPECT_EQ(face->role(), QAccessible::Heading);
            EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(row.title));
        } else if (row.step == SetupStep::courses) {
            EXPECT_EQ(focused->accessibleName(), QStringLiteral("Course name"));
            // Return in the course field adds a course; move on with the footer.
            footer().continueButton()->setFocus();
        } else {
            EXPECT_EQ(focused, footer().openButton());
        }
        // On courses the focus has just moved to the footer, but the key still goes to the field
        // that had it on arrival, so Escape is tried inside the field too.
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(setup().step(), row.step);
    }
}

// Return on a focused button used to press the main one: a course typed, Tab to "Add" and Return moved on to
// the calendars without it, and Return on "Back" went forward. The focused button takes Return, as Space.
TEST_F(FirstRunViewTest, ReturnPressesTheFocusedButton)
{
    FirstRunView& sheet = open(SetupStep::courses);
    QApplication::setActiveWindow(&sheet);
    // An ASSERT in this lambda returns from the lambda only; the checks after each call still run.
    const auto returnOn = [this](QWidget* button) {
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        settle();
    };

    page<CoursesStep>()->nameField()->setText(QStringLiteral("Statistics"));
    returnOn(page<CoursesStep>()->addButton());
    // Two things show that "Add" took the key and not "Continue": the step has not changed, and
    // the course turns up in the library.
    EXPECT_EQ(setup().step(), SetupStep::courses);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->library()->activeGroups().size() == 1; }));
    EXPECT_EQ(m_model->library()->activeGroups().first().name, QStringLiteral("Statistics"));

    returnOn(footer().skipButton());
    ASSERT_EQ(setup().step(), SetupStep::calendars);
    returnOn(footer().backButton());
    EXPECT_EQ(setup().step(), SetupStep::courses);

    // The model is moved straight to the step, without walking there, so that each button below is
    // tried from a known place.
    setup().open(SetupStep::habits);
    settle();
    returnOn(page<HabitsStep>()->addButtons().first());
    EXPECT_EQ(setup().step(), SetupStep::habits);
    EXPECT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == 1; }));

    setup().open(SetupStep::capture);
    settle();
    page<CaptureStep>()->field()->setText(QStringLiteral("essay draft"));
    returnOn(page<CaptureStep>()->captureButton());
    EXPECT_EQ(setup().step(), SetupStep::capture);
    // An emptied field shows that the capture was accepted; a refused one would keep its text.
    EXPECT_TRUE(page<CaptureStep>()->field()->text().isEmpty());

    returnOn(footer().continueButton());
    EXPECT_EQ(setup().step(), SetupStep::done);
    // "Set Up Later" is offered on the welcome step only, so the sheet goes back there from the
    // last step.
    setup().open(SetupStep::welcome);
    settle();
    returnOn(footer().laterButton());
    EXPECT_FALSE(setup().isShowing());
}

// Space on a suggested habit's "Add" turns it into a disabled "Added", and the keyboard moves on: a reader heard
// neither. The change is told as a notice before the keyboard moves.
TEST_F(FirstRunViewTest, AddingASuggestedHabitFromTheKeyboardIsTold)
{
    FirstRunView& sheet = open(SetupStep::habits);
    QApplication::setActiveWindow(&sheet);
    QPushButton* add = page<HabitsStep>()->addButtons().first();
    add->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), add);
    // The recorder is made after the focus is set, so the single expected notice is the one caused
    // by Space.
    test::ShownNotifications told;
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == 1; }));
    settle();
    EXPECT_EQ(add->text(), QStringLiteral("Added"));
    EXPECT_EQ(told.names(), QStringList{QStringLiteral("Added")});

    // A suggestion added by a click while the keyboard is elsewhere says nothing.
    footer().continueButton()->setFocus(Qt::TabFocusReason);
    page<HabitsStep>()->addButtons().at(1)->click();
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == 2; }));
    settle();
    EXPECT_EQ(told.names().size(), 1);
}

TEST_F(FirstRunViewTest, SetUpLaterAndOpenWrenfoldFinishAndCloseTheSheet)
{
    for (SetupStep step : {SetupStep::welcome, SetupStep::done}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The flag stored by the first pass would let the second pass succeed without storing
        // anything, so it is cleared each time.
        m_defaults.remove(SetupModel::finishedKey);
        open(step);
        // A QPointer turns null when its object is deleted. The root view must have let go of the
        // sheet as soon as the click returns, while the widget itself need only be gone after
        // settle().
        QPointer<FirstRunView> sheet = this->sheet();
        QPushButton* button = step == SetupStep::welcome ? footer().laterButton() : footer().openButton();
        button->click();
        EXPECT_FALSE(setup().isShowing());
        EXPECT_TRUE(m_defaults.boolValue(SetupModel::finishedKey));
        EXPECT_EQ(m_window->rootView()->setupSheet(), nullptr);
        settle();
        EXPECT_TRUE(sheet.isNull());
    }
}

TEST_F(FirstRunViewTest, ReopenedAtCalendarsBackGoesToCourses)
{
    open(SetupStep::calendars);
    EXPECT_EQ(footer().counter()->text(), QStringLiteral("Step 2 of 5"));
    footer().backButton()->click();
    EXPECT_EQ(setup().step(), SetupStep::courses);
    EXPECT_NE(page<CoursesStep>(), nullptr);
    // Back from the first counted step returns to welcome, whose footer has no counter.
    footer().backButton()->click();
    EXPECT_EQ(footerTexts(), (QStringList{"Set Up Later", "Get Started"}));
}

// Every move frees the page that held the pressed field or button; the sanitizer build checks nothing is used
// after it is gone.
TEST_F(FirstRunViewTest, WalksForwardAndBackByClicksAndReturn)
{
    FirstRunView& sheet = open(SetupStep::welcome);
    // Seven steps make six moves. Even passes click the main button and odd ones press Return, so
    // both ways are used three times.
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0)
            footer().mainButton()->click();
        else
            QTest::keyClick(&sheet, Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(setup().step(), SetupStep::done);
    for (int i = 0; i < 6; ++i) {
        // The last step has no "Back" button, so the first move goes through the model; the other
        // five, from capture down to welcome, click the button.
        if (footer().backButton()->isVisible())
            footer().backButton()->click();
        else
            setup().back();
        settle();
    }
    EXPECT_EQ(setup().step(), SetupStep::welcome);
    EXPECT_NE(page<WelcomeStep>(), nullptr);
    // Pages freed with deleteLater() stay children of the sheet until their deferred deletes are
    // handled. Sending those events first means the count below finds a leaked page, not one still
    // waiting to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet.findChildren<WelcomeStep*>().size(), 1);
}

// An empty name is refused with a message, yet the key is still used up by the field: if it went
// on to the default button, the sheet would move to calendars.
TEST_F(FirstRunViewTest, ReturnInTheCourseFieldAddsAndNeverMovesOn)
{
    open(SetupStep::courses);
    CoursesStep* courses = page<CoursesStep>();
    ASSERT_NE(courses, nullptr);
    QTest::keyClick(courses->nameField(), Qt::Key_Return);
    EXPECT_EQ(courses->errorLabel()->text(), QStringLiteral("Give the course a name."));
    EXPECT_EQ(footer().counter()->text(), QStringLiteral("Step 1 of 5"));
    EXPECT_EQ(setup().step(), SetupStep::courses);
}

TEST_F(FirstRunViewTest, TextLeftInAStepIsGoneWhenComingBack)
{
    open(SetupStep::courses);
    // The name is typed but not added, so skipping must neither save it as a course nor bring it
    // back on the new page.
    page<CoursesStep>()->nameField()->setText(QStringLiteral("Ethics"));
    footer().skipButton()->click();
    footer().backButton()->click();
    settle();
    EXPECT_TRUE(page<CoursesStep>()->nameField()->text().isEmpty());
    EXPECT_TRUE(m_model->library()->activeGroups().isEmpty());
}

TEST_F(FirstRunViewTest, FocusStepShowsTheWalletsWelcomeBonus)
{
    open(SetupStep::focus);
    FocusStep* focus = page<FocusStep>();
    ASSERT_NE(focus, nullptr);
    // The amount comes from the wallet the fixture sets up; no focus session or other earning
    // happens in this test.
    EXPECT_EQ(focus->coins()->amount(), 100);
}

TEST_F(FirstRunViewTest, HeaderTextsArePlain)
{
    // The header is built on its own with both Markdown and HTML in its texts. A QLabel left at
    // its automatic format would take the tags for rich text and hide them.
    StepHeader header(QStringLiteral("**Bold?**"), QStringLiteral("<b>50%</b> *done*"));
    EXPECT_EQ(header.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(header.textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(header.textLabel()->text(), QStringLiteral("<b>50%</b> *done*"));
}

} // namespace
} // namespace wren
