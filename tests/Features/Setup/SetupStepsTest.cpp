#include "support/WrenTest.h"

#include "support/GnomeSettingsStore.h"

#include "Features/Calendar/CalendarChoiceRow.h"
#include "Features/Calendar/CalendarsDeniedNote.h"
#include "Features/Calendar/ConnectCalendarsPrompt.h"
#include "Features/Setup/CalendarsStep.h"
#include "Features/Setup/CaptureStep.h"
#include "Features/Setup/CoursesStep.h"
#include "Features/Setup/DoneStep.h"
#include "Features/Setup/FirstRunFixture.h"
#include "Features/Setup/HabitsStep.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/ModelCheckBox.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/SubmitLineEdit.h"
#include "Features/Shared/UiColor.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "support/AccessibleTree.h"
#include "support/ShownNotifications.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

namespace wren {
namespace {

class SetupStepsTest : public test::FirstRunFixture
{
protected:
    // Fills both fields and presses Return in the code field. It does not wait for the list, so
    // callers wait on listedCourses() before they read it. Both texts are replaced, also after a
    // refusal that kept the old ones.
    void addCourse(CoursesStep& step, const QString& name, const QString& code)
    {
        step.nameField()->setText(name);
        step.codeField()->setText(code);
        QTest::keyClick(step.codeField(), Qt::Key_Return);
    }

    // Starts from a complete suggestion and changes only the name, so the draft has valid values
    // everywhere else. save() gives std::nullopt when it has no error to report.
    void addHabit(const QString& name)
    {
        HabitDraft draft = HabitDraft::suggestions().at(2);
        draft.name = name;
        ASSERT_EQ(m_model->habits()->save(draft, std::nullopt), std::nullopt);
    }
};

TEST_F(SetupStepsTest, CoursesAreAddedTrimmedAndRefusalsKeepTheText)
{
    open(SetupStep::courses);
    CoursesStep& step = *page<CoursesStep>();
    EXPECT_TRUE(step.emptyLabel()->isVisible());
    // The focus can only be checked while the window is active; where the test platform does not
    // activate it, the check passes without saying anything.
    EXPECT_TRUE(step.nameField()->hasFocus() || !step.isActiveWindow());

    // Spaces alone count as no name, the same as an empty field.
    for (const char* blank : {"", "   "}) {
        step.nameField()->setText(QString::fromUtf8(blank));
        EXPECT_FALSE(step.addButton()->isEnabled()) << blank;
    }

    addCourse(step, QStringLiteral("Introduction to Psychology"), QStringLiteral(" PSY1001 "));
    EXPECT_TRUE(step.nameField()->text().isEmpty());
    EXPECT_TRUE(step.codeField()->text().isEmpty());
    // A code of spaces alone is trimmed to nothing, so the course is listed as "Ethics" with no
    // code or gap after it.
    addCourse(step, QStringLiteral("Ethics"), QStringLiteral("   "));
    ASSERT_TRUE(test::waitUntil([&] { return step.listedCourses().size() == 2; }));
    EXPECT_EQ(step.listedCourses(),
              (QStringList{"Introduction to Psychology PSY1001", "Ethics"}));
    EXPECT_FALSE(step.emptyLabel()->isVisible());

    // Differs from the first course by case only, which is enough to be refused. The name stays in
    // the field so it can be corrected.
    addCourse(step, QStringLiteral("introduction to psychology"), QString());
    EXPECT_EQ(step.errorLabel()->text(), QStringLiteral("You already have a course with that name."));
    EXPECT_TRUE(step.errorLabel()->isVisible());
    EXPECT_EQ(step.nameField()->text(), QStringLiteral("introduction to psychology"));

    // A later success clears the message.
    addCourse(step, QStringLiteral("Statistics"), QString());
    EXPECT_FALSE(step.errorLabel()->isVisible());
}

// "Add" (or Return in a field) leaves the keyboard in the name field, which only empties: a reader heard nothing
// of the course, nor of a refusal. Each is told, and a refusal takes the keyboard to the field it names.
TEST_F(SetupStepsTest, EachCourseAddIsTold)
{
    open(SetupStep::courses);
    CoursesStep& step = *page<CoursesStep>();
    test::ShownNotifications told;
    addCourse(step, QStringLiteral("  Ethics "), QString());
    ASSERT_TRUE(test::waitUntil([&] { return step.listedCourses().size() == 1; }));
    addCourse(step, QStringLiteral("ethics"), QString());
    // The notice holds the trimmed name, "Ethics" and not "  Ethics ". The second add differs from
    // it by case and is refused.
    EXPECT_EQ(told.names(), (QStringList{QStringLiteral("Added \u201CEthics\u201D"),
                                         QStringLiteral("You already have a course with that name.")}));
    // Return was pressed in the code field: the keyboard goes to the field the refusal names.
    EXPECT_EQ(step.window()->focusWidget(), step.nameField());
    // The focus starts in the name field so that finding it in the code field below proves the
    // refusal moved it.
    step.nameField()->setFocus();
    // With "under 21" as the rule, 21 characters is the shortest code that must be refused.
    addCourse(step, QStringLiteral("Logic"), QString(21, u'C'));
    EXPECT_EQ(told.names().last(), QStringLiteral("Keep the code under 21 characters."));
    EXPECT_EQ(step.window()->focusWidget(), step.codeField());
}

TEST_F(SetupStepsTest, CourseNamesShowAsTyped)
{
    open(SetupStep::courses);
    CoursesStep& step = *page<CoursesStep>();
    // The tags would vanish if the name were shown as rich text, and "%1" would be replaced if the
    // name were used as a pattern for QString::arg().
    addCourse(step, QStringLiteral("<b>Law</b> %1"), QString());
    ASSERT_TRUE(test::waitUntil([&] { return step.listedCourses().size() == 1; }));
    EXPECT_EQ(step.listedCourses().first(), QStringLiteral("<b>Law</b> %1"));
}

// One state of calendar access with the calendars the service then offers. The name becomes the
// end of the test's name, where GoogleTest takes only letters, digits and underscores and needs
// each to be unique.
struct AccessCase
{
    const char* name;
    CalendarAccess access;
    QList<CalendarInfo> calendars;
};

class CalendarsStepAccess : public SetupStepsTest, public ::testing::WithParamInterface<AccessCase>
{
};

TEST_P(CalendarsStepAccess, ShowsWhatTheAccessAllows)
{
    const AccessCase& row = GetParam();
    // The access is in place before the window is made. The calendars are then handed to the
    // service and reloaded, so the model holds them before the step opens.
    m_calendarAccess = row.access;
    makeWindow();
    m_calendarService->setCalendars(row.calendars);
    m_model->calendar()->reload();
    settle();
    open(SetupStep::calendars);
    CalendarsStep& step = *page<CalendarsStep>();
    // Visibility is asked relative to the current page of the stack. A widget on another page
    // fails the check, since QStackedWidget hides the pages that are not current.
    QWidget* current = step.pages()->currentWidget();
    switch (row.access) {
    case CalendarAccess::notAsked:
        EXPECT_TRUE(step.prompt()->isVisibleTo(current));
        EXPECT_TRUE(step.hint()->isVisibleTo(current));
        break;
    case CalendarAccess::denied:
        EXPECT_TRUE(step.deniedNote()->isVisibleTo(current));
        EXPECT_FALSE(step.prompt()->isVisible());
        break;
    case CalendarAccess::granted:
        EXPECT_TRUE(step.lecturesLine()->isVisibleTo(current));
        // The empty state and the rows exclude each other: "grantedEmpty" shows the empty state
        // and no rows, "granted" hides it and has two rows.
        EXPECT_EQ(step.emptyState()->isVisibleTo(current), row.calendars.isEmpty());
        // Asserted, not just expected, because the loop below indexes the rows by the calendars'
        // count.
        ASSERT_EQ(step.rows().size(), row.calendars.size());
        for (qsizetype i = 0; i < row.calendars.size(); ++i) {
            // Rows keep the order of the service's calendars, matched by id. "Home", given with an
            // empty third value, must have a source label object as well.
            EXPECT_EQ(step.rows().at(i)->calendar().id, row.calendars.at(i).id);
            ASSERT_NE(step.rows().at(i)->sourceLabel(), nullptr);
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Access, CalendarsStepAccess,
    ::testing::Values(AccessCase{"notAsked", CalendarAccess::notAsked, {}},
                      AccessCase{"denied", CalendarAccess::denied, {}},
                      AccessCase{"grantedEmpty", CalendarAccess::granted, {}},
                      AccessCase{"granted", CalendarAccess::granted,
                                 {CalendarInfo{"a", "Lectures", "University", EventColor{0.2, 0.4, 0.8}},
                                  CalendarInfo{"b", "Home", "", EventColor{0.8, 0.2, 0.2}}}}),
    [](const ::testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

TEST_F(SetupStepsTest, CalendarsStepFollowsTheAccessLive)
{
    open(SetupStep::calendars);
    CalendarsStep& step = *page<CalendarsStep>();
    EXPECT_TRUE(step.prompt()->isVisible());
    // This only prepares the reply. Access stays as it was until the prompt's button asks for it,
    // and then the open step must change in place without being opened again.
    m_calendarService->setAnswer(CalendarAccess::granted);
    step.prompt()->button()->click();
    settle();
    EXPECT_TRUE(step.lecturesLine()->isVisible());
    EXPECT_EQ(m_model->calendar()->access(), CalendarAccess::granted);
}

TEST_F(SetupStepsTest, HabitsCountAsAddedByActiveNameIgnoringCase)
{
    makeWindow();
    // Saved in lower and upper case to match the suggestions at places 1 and 2, whatever case
    // those are written in.
    addHabit(QStringLiteral("reading"));
    addHabit(QStringLiteral("EXERCISE"));
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == 2; }));
    open(SetupStep::habits);
    HabitsStep& step = *page<HabitsStep>();
    QStringList labels;
    QList<bool> enabled;
    for (QPushButton* button : step.addButtons()) {
        labels.append(button->text());
        enabled.append(button->isEnabled());
    }
    // Texts and enabled states are gathered apart but line up by place: the two "Added" buttons
    // are also the two that are disabled.
    EXPECT_EQ(labels, (QStringList{"Add", "Added", "Added", "Add"}));
    EXPECT_EQ(enabled, (QList<bool>{true, false, false, true}));
    EXPECT_EQ(step.captions().first()->text(),
              QStringLiteral("5 days a week · bad day: 10 min of focus · ticks itself after 25 min of focus"));

    // An archived "Reading" no longer counts; "Add" brings the suggestion back as a new habit.
    const Habit reading = m_model->habits()->habits().first();
    // Archiving takes the active habits from two to one. The step is already open, so its button
    // must turn back to "Add" by following the model.
    m_model->habits()->setArchived(reading, true);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == 1; }));
    EXPECT_EQ(step.addButtons().at(2)->text(), QStringLiteral("Add"));
    step.addButtons().at(2)->click();
    ASSERT_TRUE(test::waitUntil([&] { return step.addButtons().at(2)->text() == QStringLiteral("Added"); }));
    // The archived habit still has the same name, and that must not make the new one a duplicate.
    EXPECT_FALSE(step.errorLabel()->isVisible());
}

TEST_F(SetupStepsTest, HabitsAtTheCapShowTheStoresTextAndASuccessClearsIt)
{
    makeWindow();
    // The names "Habit 0", "Habit 1" and so on match no suggestion, so the buttons still read
    // "Add" and can be pressed at the cap.
    for (int i = 0; i < HabitDraft::cap; ++i)
        addHabit(QStringLiteral("Habit %1").arg(i));
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == HabitDraft::cap; }));
    open(SetupStep::habits);
    HabitsStep& step = *page<HabitsStep>();
    test::ShownNotifications told;
    // The refusal is read right after the click with no wait, so the step has to show it before
    // the click returns.
    step.addButtons().at(0)->click();
    EXPECT_TRUE(step.errorLabel()->isVisible());
    // The wording belongs to the store, so only its presence is checked here; the notice must then
    // repeat exactly what the label shows.
    EXPECT_FALSE(step.errorLabel()->text().isEmpty());
    EXPECT_EQ(told.names(), QStringList{step.errorLabel()->text()}) << "the red line alone said nothing to a reader";
    EXPECT_EQ(step.addButtons().at(0)->text(), QStringLiteral("Add"));
    EXPECT_EQ(m_model->habits()->habits().size(), HabitDraft::cap);

    // One habit fewer leaves room for one more. The wait matters: a click before the count has
    // dropped could still meet the cap.
    m_model->habits()->setArchived(m_model->habits()->habits().first(), true);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits()->habits().size() == HabitDraft::cap - 1; }));
    step.addButtons().at(0)->click();
    EXPECT_FALSE(step.errorLabel()->isVisible());
}

// The first flags are the conditions (whether the keys are refused, whether the step is told it
// runs on X11), the rest is what must show. No row expects both a warning and the help for binding
// the command.
struct ShortcutCase
{
    const char* name;
    CaptureShortcut shortcut;
    bool refused;
    bool isX11;
    bool keyLine;
    QString warning; // empty: no warning
    bool bindHelp = false;
};

class CaptureStepShortcut : public SetupStepsTest, public ::testing::WithParamInterface<ShortcutCase>
{
};

// The whole sentence a reader should hear for the line, with the keys set into it.
QString keySentence(const QString& keys)
{
    return QStringLiteral("From any app, press ") + keys + QStringLiteral(" to open the capture box.");
}

TEST_P(CaptureStepShortcut, ShowsTheKeyAndWhyItFails)
{
    const ShortcutCase& row = GetParam();
    // The refusal is listed before the window exists and the shortcut is set after, so the
    // shortcut is already refused when the model registers it.
    if (row.refused)
        m_refusedShortcuts.append(row.shortcut);
    makeWindow();
    m_model->setCaptureShortcut(row.shortcut);
    // Built by hand to pass the X11 flag, and after the shortcut is set, so the step has to show
    // the right state from its start.
    CaptureStep step(*m_model->library(), *m_model, row.isX11);
    step.show();
    EXPECT_EQ(step.keyLine()->isVisible(), row.keyLine);
    if (row.keyLine) {
        EXPECT_EQ(step.keyLabel()->text(), label(row.shortcut));
        // A reader hears the line as the one sentence it shows, the keys within it and never on their own.
        const QStringList heard = test::AccessibleTree::names(step, QAccessible::StaticText);
        // Exactly one, so that the sentence is neither missing nor read twice by the line and a
        // label inside it.
        EXPECT_EQ(heard.count(keySentence(label(row.shortcut))), 1) << heard.join(u'|').toStdString();
        EXPECT_FALSE(heard.contains(label(row.shortcut))) << heard.join(u'|').toStdString();
    }
    EXPECT_EQ(step.warning()->isVisible(), !row.warning.isEmpty());
    if (!row.warning.isEmpty()) {
        EXPECT_EQ(step.warningLabel()->text(), row.warning);
    }
    // Refused keys lead to one of two outcomes. On X11 another app holds them, which the warning
    // says; elsewhere the step shows how to bind the command instead.
    EXPECT_EQ(step.bindHelp()->isVisible(), row.bindHelp);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, CaptureStepShortcut,
    ::testing::Values(
        ShortcutCase{"off", CaptureShortcut::off, false, true, false, {}},
        ShortcutCase{"working", CaptureShortcut::optionSpace, false, true, true, {}},
        // Taken keys stay named beside the warning that says why they do nothing.
        ShortcutCase{"refusedOnX11", CaptureShortcut::controlOptionSpace, true, true, true,
                     "Ctrl+Alt+Space is already used by another app (for example your window manager or a launcher). Pick "
                     "another shortcut, or turn it off in that app."},
        ShortcutCase{"refusedElsewhereShowsHowToBindTheCommand", CaptureShortcut::controlOptionSpace, true, false,
                     true, {}, true},
        ShortcutCase{"offElsewhere", CaptureShortcut::off, false, false, false, {}, false}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

// The shortcuts portal may bind other keys than the ones asked for: the step names the ones it bound.
TEST_F(SetupStepsTest, CaptureStepShowsTheKeysTheDesktopBound)
{
    makeWindow();
    // The false is the X11 flag: the step waits for the desktop's answer, which the test gives
    // through m_hotKey.
    CaptureStep step(*m_model->library(), *m_model, false);
    step.show();
    m_hotKey->answer({HotKeyAnswer::State::held, QStringLiteral("Meta+Space")});
    EXPECT_EQ(step.keyLabel()->text(), QStringLiteral("Meta+Space"));
    // Fetched once and read again after later answers, so the line's accessible name has to follow
    // the keys, not keep those it was made with.
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(step.keyLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), keySentence(QStringLiteral("Meta+Space")));
    EXPECT_FALSE(step.bindHelp()->isVisible());
    // Having no service is not the same as having the keys taken: this answer brings the help
    // without a warning, and the "taken" answer below does the opposite.
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    EXPECT_TRUE(step.bindHelp()->isVisible());
    EXPECT_FALSE(step.warning()->isVisible());

    // KDE's shortcuts service answers that another component (KRunner) holds the keys: say so, as on X11.
    m_hotKey->answer({HotKeyAnswer::State::taken, {}});
    EXPECT_TRUE(step.warning()->isVisible());
    // Appearing while the step shows, it is told.
    EXPECT_EQ(step.findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly)->accessibleName(),
              step.warningLabel()->text());
    EXPECT_TRUE(step.keyLine()->isVisible());
    // The answer names no keys, so the label goes back from "Meta+Space" to the shortcut chosen in
    // the model.
    EXPECT_EQ(step.keyLabel()->text(), label(m_model->captureShortcut()));
    EXPECT_FALSE(step.bindHelp()->isVisible());
    EXPECT_TRUE(step.warningLabel()->text().startsWith(label(m_model->captureShortcut()) +
                                                       QStringLiteral(" is already used by another app")))
        << step.warningLabel()->text().toStdString();
    EXPECT_EQ(line->text(QAccessible::Name), keySentence(label(m_model->captureShortcut())));
    // The picker offered beside the warning is read by its label with the keys it shows.
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(step.shortcutPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->text(QAccessible::Name), QStringLiteral("Shortcut"));
    EXPECT_EQ(picker->text(QAccessible::Value), step.shortcutPicker()->currentText());
    ASSERT_NE(picker->textInterface(), nullptr);
    // Readers can ask a combo box for its value or for its text, so both must give the keys on
    // show.
    EXPECT_EQ(picker->textInterface()->text(0, -1), step.shortcutPicker()->currentText());
}

// GNOME has no shortcuts service, and its window menu holds Alt+Space: the step says the keys are taken, as the
// settings row does, instead of showing how to bind keys that would never run the command.
TEST_F(SetupStepsTest, CaptureStepOnGnomeSaysKeysGnomeHoldsItselfAreTaken)
{
    // Supplies GNOME settings for the test to use. Without a compiled schema there is nothing to
    // read, so the test is skipped and not failed.
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    makeWindow();
    m_model->setCaptureShortcut(CaptureShortcut::optionSpace);
    // The help widget is passed in with GNOME named as the desktop and the test's own store behind
    // it, so the result does not depend on the desktop the tests run on.
    CaptureStep step(*m_model->library(), *m_model, false, nullptr,
                     new BindCommandHelp(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::gnome,
                                         store.shortcut()));
    step.show();
    // The same answer brings the binding help in the test above. Here it ends in a warning,
    // because the help knows that GNOME itself holds Alt+Space.
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    EXPECT_TRUE(step.warning()->isVisible());
    EXPECT_FALSE(step.bindHelp()->isVisible());
    EXPECT_EQ(step.warningLabel()->text(),
              QStringLiteral("Alt+Space is already used by another app (for example your window manager or a "
                             "launcher). Pick another shortcut, or turn it off in that app."));
    // The keys stay named beside the warning, and the step offers the others.
    EXPECT_TRUE(step.keyLine()->isVisible());
    EXPECT_EQ(step.keyLabel()->text(), label(CaptureShortcut::optionSpace));
    ASSERT_TRUE(step.shortcutRow()->isVisible());
    EXPECT_EQ(step.shortcutPicker()->currentText(), label(CaptureShortcut::optionSpace));

    // Keys GNOME leaves free, picked here: how to bind them, with "Add to GNOME Keyboard Shortcuts".
    step.shortcutPicker()->setCurrentIndex(step.shortcutPicker()->findText(label(CaptureShortcut::controlOptionSpace)));
    // Setting the index from code does not emit activated(), which QComboBox sends only for a
    // choice made by the user, so the test emits it.
    Q_EMIT step.shortcutPicker()->activated(step.shortcutPicker()->currentIndex());
    EXPECT_EQ(m_model->captureShortcut(), CaptureShortcut::controlOptionSpace);
    // The newly picked keys get an answer of their own; the same "unavailable" now leads to the
    // help, since GNOME does not hold these keys.
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    EXPECT_FALSE(step.warning()->isVisible());
    EXPECT_TRUE(step.bindHelp()->isVisible());
    EXPECT_TRUE(step.bindHelp()->gnomeButton()->isVisible());
    EXPECT_TRUE(step.keyLine()->isVisible());
    EXPECT_EQ(step.keyLabel()->text(), label(CaptureShortcut::controlOptionSpace));
    // The picker stays where the student used it.
    EXPECT_TRUE(step.shortcutRow()->isVisible());
}

TEST_F(SetupStepsTest, CaptureAddsATaskWithItsDueDayAndKeepsTheKind)
{
    open(SetupStep::capture);
    CaptureStep& step = *page<CaptureStep>();
    EXPECT_FALSE(step.result()->isVisible());
    // Not the first entry, so a picker put back to its start after the capture would be noticed
    // below.
    step.kindPicker()->setCurrentIndex(1);
    step.field()->setText(QStringLiteral("essay draft by friday"));
    QTest::keyClick(step.field(), Qt::Key_Return);
    // "by friday" is taken out of the title and becomes the due day. The text relies on the
    // fixture's day being Wednesday 12 March: Friday is then the 14th, and Thursday, in a later
    // test, is tomorrow. The marks U+2068 and U+2069 isolate the title, so right-to-left text in
    // it cannot reorder the sentence.
    EXPECT_EQ(step.resultLabel()->text(),
              QStringLiteral("Added “\u2068essay draft\u2069”, due fri, 14 mar. You'll find it in Tasks."));
    EXPECT_TRUE(step.result()->isVisible());
    EXPECT_TRUE(step.field()->text().isEmpty());
    EXPECT_EQ(step.kindPicker()->currentIndex(), 1);
    EXPECT_EQ(setup().step(), SetupStep::capture);

    // Typed text is never read as markup or a placeholder.
    step.field()->setText(QStringLiteral("<b>50%2</b> by friday"));
    // The title contains "%2" because the sentence also takes a date: filling in the title first
    // and the date second would put the date inside the title.
    step.captureButton()->click();
    EXPECT_TRUE(step.resultLabel()->text().startsWith(QStringLiteral("Added “\u2068<b>50%2</b>\u2069”, due ")))
        << step.resultLabel()->text().toStdString();
    EXPECT_EQ(step.resultLabel()->textFormat(), Qt::PlainText);
}

// The line under the field changed where a reader does not look, and the keyboard stays in the emptied field: the
// capture was silent. Its line is told.
// With the capture key taken, a reader heard "Shortcut combo box. Ctrl+Alt+Space." word for word as when it works,
// and the warning only in flat review. The picker is described by the warning, and arriving says it once, with the
// step's text.
TEST_F(SetupStepsTest, ATakenKeyIsToldOnArrivalOnceAndDescribesThePicker)
{
    m_refusedShortcuts.append(CaptureShortcut::controlOptionSpace);
    makeWindow();
    m_model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    test::ShownNotifications told;
    CaptureStep step(*m_model->library(), *m_model, true);
    step.show();
    // Taken from the label and compared below, so the picker and the heading must carry the same
    // words the step shows.
    const QString warning = step.warningLabel()->text();
    ASSERT_TRUE(warning.startsWith(QStringLiteral("Ctrl+Alt+Space is already used by another app")));
    // Read with the step's text as it arrives: told as a notice too, the reader said all of it twice.
    EXPECT_EQ(told.names(), QStringList());
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(step.shortcutPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->text(QAccessible::Name), QStringLiteral("Shortcut"));
    EXPECT_EQ(picker->text(QAccessible::Description), warning);
    // The keyboard lands on the step's heading, and a reader says its name and description and no other text.
    const auto* heading = step.findChild<StepHeader*>();
    ASSERT_NE(heading, nullptr);
    QAccessibleInterface* headingFace = QAccessible::queryAccessibleInterface(const_cast<StepHeader*>(heading));
    ASSERT_NE(headingFace, nullptr);
    EXPECT_TRUE(headingFace->text(QAccessible::Description).endsWith(u' ' + warning));

    // Registered again with the same answer, the step says nothing more.
    m_model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    // Handles events still in the queue, so a notice posted late would be recorded before the list
    // is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(told.names(), QStringList());

    // Free keys picked here: the picker reads as it always does.
    step.shortcutPicker()->setCurrentIndex(step.shortcutPicker()->findData(int(CaptureShortcut::optionSpace)));
    Q_EMIT step.shortcutPicker()->activated(step.shortcutPicker()->currentIndex());
    EXPECT_FALSE(step.warning()->isVisible());
    // Both accessible interfaces were fetched while the warning showed. Read again now, they must
    // have dropped it, and the heading is left with its explanation alone.
    EXPECT_EQ(picker->text(QAccessible::Description), QString());
    EXPECT_EQ(headingFace->text(QAccessible::Description),
              QStringLiteral("Whenever something comes up, write it down without leaving what you're doing."));
}

TEST_F(SetupStepsTest, TheCapturesLineIsTold)
{
    open(SetupStep::capture);
    CaptureStep& step = *page<CaptureStep>();
    test::ShownNotifications told;
    step.field()->setText(QStringLiteral("essay draft by thursday"));
    QTest::keyClick(step.field(), Qt::Key_Return);
    // The recorded notice has the quotes around the title but not the isolating marks that the
    // label shows.
    EXPECT_EQ(told.names(),
              QStringList{QStringLiteral("Added \u201Cessay draft\u201D, due tomorrow. You'll find it in Tasks.")});
}

TEST_F(SetupStepsTest, CaptureFailuresKeepTheTextAndStoredCapturesWithoutItemSaySo)
{
    open(SetupStep::capture);
    CaptureStep& step = *page<CaptureStep>();
    step.field()->setText(QStringLiteral("   "));
    EXPECT_FALSE(step.captureButton()->isEnabled());
    // The disabled button does not stop Return in the field, which still submits the blank text
    // and so reaches the refusal.
    QTest::keyClick(step.field(), Qt::Key_Return);
    // A refusal is a warning: the warning symbol in orange, never the green tick of a saved capture.
    EXPECT_EQ(step.failureLabel()->text(), QStringLiteral("Not saved: Give it a title. Your text is still here."));
    EXPECT_TRUE(step.failure()->isVisible());
    EXPECT_FALSE(step.result()->isVisible());
    // The expected colour is resolved against the step's own palette, so the check does not tie
    // itself to one fixed shade.
    EXPECT_EQ(step.failureLabel()->palette().color(QPalette::WindowText), UiColor::orange().resolve(step.palette()));
    const SetupSymbol* symbol = step.failure()->findChild<SetupSymbol*>();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(step.field()->text(), QStringLiteral("   "));

    // Makes storing the item fail while the capture itself is kept. The student's text is not
    // lost, so this counts as a success: the green line shows, the earlier failure line goes and
    // the field empties.
    failInserts(QStringLiteral("item"));
    step.field()->setText(QStringLiteral("read chapter 3"));
    step.captureButton()->click();
    EXPECT_EQ(step.resultLabel()->text(), QStringLiteral("Saved. It will appear in Tasks shortly."));
    EXPECT_TRUE(step.result()->isVisible());
    EXPECT_FALSE(step.failure()->isVisible());
    EXPECT_EQ(step.result()->findChild<SetupSymbol*>()->symbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(step.resultLabel()->palette().color(QPalette::WindowText), UiColor::green().resolve(step.palette()));
    EXPECT_TRUE(step.field()->text().isEmpty());
}

TEST_F(SetupStepsTest, LoginToggleShowsWhatTheLoginItemReports)
{
    makeWindow();
    test::FakeLoginItem& item = loginItem();
    {
        // The login item will turn down the change, so the click must leave the toggle unchecked:
        // it shows what the item reports, not what was pressed.
        item.refuse(QStringLiteral("no autostart folder"));
        DoneStep step(item, false);
        step.toggle()->click();
        EXPECT_FALSE(step.toggle()->isChecked());
        EXPECT_EQ(step.problemLabel()->text(), LoginItem::failureMessage(QStringLiteral("no autostart folder")));
        // isHidden() is used because the step is never shown, and a child of a window that is not
        // shown reports isVisible() as false whatever its own state.
        EXPECT_FALSE(step.problemLabel()->isHidden());
        EXPECT_TRUE(step.trayLine()->isHidden());
    }
    // Shared by the two blocks below: the first turns it on, and the second builds a new step that
    // must find it on.
    test::FakeLoginItem accepting;
    {
        DoneStep step(accepting, true);
        step.toggle()->click();
        EXPECT_TRUE(step.toggle()->isChecked());
        EXPECT_EQ(accepting.calls(), (QList<bool>{true}));
        EXPECT_TRUE(step.problemLabel()->isHidden());
        // The second constructor argument decides the tray line: shown here for true, hidden in
        // the other block that checks it, for false.
        EXPECT_FALSE(step.trayLine()->isHidden());
    }
    {
        DoneStep step(accepting, false);
        EXPECT_TRUE(step.toggle()->isChecked());
        step.toggle()->click();
        EXPECT_FALSE(accepting.isEnabled());
        EXPECT_FALSE(step.toggle()->isChecked());
        EXPECT_TRUE(step.problemLabel()->isHidden());
        // Two clicks, two calls. Building the second step added none, so a step reads the item's
        // state without setting it.
        EXPECT_EQ(accepting.calls(), (QList<bool>{true, false}));
    }
}

} // namespace
} // namespace wren
