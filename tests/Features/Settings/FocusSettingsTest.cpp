/*
 * Drives the focus settings view through its own widgets, with faked audio playback and
 * notification answers. Tests put stored defaults or fake answers in place first, then call
 * make(), which builds the model and the view on top of it. From there they click or pick, and
 * compare the widgets with the stored defaults, the session controller, the played clips or the
 * notification row. The last test needs no model and builds the notification row alone.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"
#include "Features/Focus/Feedback/SessionFeedback.h"
#include "Features/Focus/Feedback/WavFile.h"
#include "Features/Settings/FocusSettings.h"
#include "Features/Settings/NotificationStatusRow.h"
#include "Models/AppModelFixture.h"

#include <QLabel>
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QToolButton>

#include <memory>

namespace wren {
namespace {

class FocusSettingsTest : public test::AppModelFixture
{
protected:
    // The view holds on to the controller reached through the model, so it goes first. Both go
    // before the base fixture, whose defaults and services they were given.
    ~FocusSettingsTest() override
    {
        view.reset();
        model.reset();
    }

    // Call once per test, after seeding the defaults the view should start from. A second call
    // would replace the model while the earlier view still refers to its controller.
    FocusSettings& make()
    {
        model = makeModel();
        view = std::make_unique<FocusSettings>(controller(), m_defaults, *m_services.soundPreview, notifications());
        return *view;
    }

    // Valid only after make(), since the model is null until then.
    SessionController& controller() const { return model->focus()->controller(); }
    test::FakeAudioClipPlayer& player() { return static_cast<test::FakeAudioClipPlayer&>(*m_services.clipPlayer); }

    // Acts as a user's pick: QComboBox emits activated only for user interaction, not for
    // setCurrentIndex, so it is emitted by hand. A missing text ends this helper only; the calling
    // test runs on with the failure recorded.
    static void choose(QComboBox& picker, const QString& text)
    {
        const int index = picker.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        picker.setCurrentIndex(index);
        Q_EMIT picker.activated(index);
    }

    std::unique_ptr<AppModel> model;
    std::unique_ptr<FocusSettings> view;
};

TEST_F(FocusSettingsTest, SaysSoWhereTheFrontAppCannotBeKnown)
{
    FocusSettings& v = make();
    // A child of a hidden window is never visible, so without this the first check would pass
    // whatever the note's state.
    v.show();
    EXPECT_FALSE(v.awayGuardNote()->isVisible());
    controller().frontmostAppUnavailable();
    ASSERT_TRUE(v.awayGuardNote()->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(v.awayGuardNote())->text(),
              QStringLiteral("Wrenfold can't see which app is in front on this desktop, so leaving won't end a session."));
    controller().frontmostAppChanged(QStringLiteral("firefox"));
    EXPECT_FALSE(v.awayGuardNote()->isVisible());
}

TEST_F(FocusSettingsTest, FreshInstallShowsTheDefaults)
{
    FocusSettings& v = make();
    EXPECT_TRUE(v.soundsToggle()->isChecked());
    EXPECT_TRUE(v.beepToggle()->isChecked());
    EXPECT_EQ(v.beepPicker()->currentText(), QStringLiteral("Soft pluck"));
    EXPECT_EQ(v.deathPicker()->currentText(), QStringLiteral("Shatter"));
    EXPECT_EQ(v.idlePicker()->currentText(), QStringLiteral("5 min"));
    QStringList options;
    for (int i = 0; i < v.idlePicker()->count(); ++i)
        options << v.idlePicker()->itemText(i);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(options, (QStringList{QStringLiteral("30 seconds"), QStringLiteral("1 min"), QStringLiteral("2 min"),
                                    QStringLiteral("5 min")}));
}

TEST_F(FocusSettingsTest, TheTwoSoundMenusLineUp)
{
    FocusSettings& v = make();
    v.resize(560, 700);
    v.show();
    // Lets pending layout work run, so the widths and positions below are the settled ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(v.beepPicker()->width(), v.deathPicker()->width());
    // Mapped into the view's coordinates, because x() alone is relative to each picker's own
    // parent.
    EXPECT_EQ(v.beepPicker()->mapTo(&v, QPoint(0, 0)).x(), v.deathPicker()->mapTo(&v, QPoint(0, 0)).x());
}

TEST_F(FocusSettingsTest, IdlePickerWritesTheGraceAndShowsNothingForAnUnlistedOne)
{
    FocusSettings& v = make();
    choose(*v.idlePicker(), QStringLiteral("30 seconds"));
    EXPECT_EQ(controller().idleGrace(), 30.0);
    // The grace is in seconds, so the menu offers 30, 60, 120 and 300. 45 matches none of them,
    // and the picker clears its selection instead of showing a near value.
    controller().setIdleGrace(45);
    EXPECT_EQ(v.idlePicker()->currentIndex(), -1);
}

// One combination of the two stored switches and what it should leave enabled. Each row flag
// covers a picker together with its preview button.
struct SoundEnablement
{
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool sounds;
    bool beep;
    bool beepToggleEnabled;
    bool beepRowEnabled;
    bool deathRowEnabled;
};

class FocusSoundEnablementTest : public FocusSettingsTest, public ::testing::WithParamInterface<SoundEnablement>
{
};

TEST_P(FocusSoundEnablementTest, DisablesWhatHasNoEffect)
{
    const SoundEnablement& row = GetParam();
    m_defaults.set(SessionFeedback::soundsEnabledKey, row.sounds);
    m_defaults.set(SessionFeedback::countdownBeepEnabledKey, row.beep);
    FocusSettings& v = make();
    v.show();
    EXPECT_EQ(v.beepToggle()->isEnabled(), row.beepToggleEnabled);
    EXPECT_EQ(v.beepPicker()->isEnabled(), row.beepRowEnabled);
    EXPECT_EQ(v.beepPreview()->isEnabled(), row.beepRowEnabled);
    EXPECT_EQ(v.deathPicker()->isEnabled(), row.deathRowEnabled);
    EXPECT_EQ(v.deathPreview()->isEnabled(), row.deathRowEnabled);
    EXPECT_TRUE(v.idlePicker()->isEnabled());
    EXPECT_TRUE(v.notificationRow()->isEnabled());
}

// With only the beep off, its toggle stays enabled so it can be turned back on. With sounds off,
// the beep toggle is disabled too, although its own stored value is still true.
INSTANTIATE_TEST_SUITE_P(Combinations, FocusSoundEnablementTest,
                         ::testing::Values(SoundEnablement{"allOn", true, true, true, true, true},
                                           SoundEnablement{"beepOff", true, false, true, false, true},
                                           SoundEnablement{"soundsOff", false, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusSettingsTest, TogglingSoundsWritesAndReenablesRows)
{
    FocusSettings& v = make();
    v.soundsToggle()->click();
    EXPECT_EQ(m_defaults.optionalBool(SessionFeedback::soundsEnabledKey), false);
    EXPECT_FALSE(v.deathPicker()->isEnabled());
    v.soundsToggle()->click();
    EXPECT_TRUE(v.deathPicker()->isEnabled());
}

TEST_F(FocusSettingsTest, UnknownStoredStyleShowsTheDefault)
{
    // This is a menu title, not an identifier of the kind the pickers store, such as woodTap.
    m_defaults.set(SessionFeedback::countdownBeepStyleKey, QStringLiteral("Soft pluck"));
    m_defaults.set(SessionFeedback::deathSoundStyleKey, QStringLiteral("kaboom"));
    FocusSettings& v = make();
    EXPECT_EQ(v.beepPicker()->currentText(), QStringLiteral("Soft pluck"));
    EXPECT_EQ(v.deathPicker()->currentText(), QStringLiteral("Shatter"));
}

TEST_F(FocusSettingsTest, PreviewsPlayTheChosenStyles)
{
    FocusSettings& v = make();
    choose(*v.beepPicker(), QStringLiteral("Wooden tap"));
    EXPECT_EQ(m_defaults.string(SessionFeedback::countdownBeepStyleKey), QStringLiteral("woodTap"));
    choose(*v.deathPicker(), QStringLiteral("Low gong"));
    EXPECT_EQ(m_defaults.string(SessionFeedback::deathSoundStyleKey), QStringLiteral("gong"));
    // Drops anything played while choosing, so plays 0 and 1 below are the two preview clicks in
    // order.
    player().clear();
    v.beepPreview()->click();
    v.deathPreview()->click();
    ASSERT_EQ(player().plays().size(), 2u);
    // The expected clips are generated again and compared byte for byte, which relies on equal
    // arguments giving equal samples.
    const std::vector<double> beep = CountdownBeep::samples(CountdownBeep::Style::woodTap, 0);
    const std::vector<double> death = DeathSound::samples(DeathSound::Style::gong);
    EXPECT_EQ(player().plays()[0].wav, WavFile::data(beep));
    EXPECT_EQ(player().plays()[1].wav, WavFile::data(death));
}

TEST_F(FocusSettingsTest, NotificationRowIsBusyUntilAnsweredAndRefreshesOnActivation)
{
    // Set before the view exists, so that the row's first question is held instead of answered at
    // once.
    notifications().holdAnswers(true);
    notifications().setAuthorization(false, std::nullopt);
    FocusSettings& v = make();
    NotificationStatusRow& row = *v.notificationRow();
    v.show();
    // No value means not answered yet, which is distinct from a refusal (false).
    EXPECT_EQ(row.allowed(), std::nullopt);
    ASSERT_EQ(notifications().heldCount(), 1);
    notifications().answerHeld();
    EXPECT_EQ(row.allowed(), false);

    notifications().holdAnswers(false);
    notifications().setAuthorization(true, std::nullopt);
    // Emitted by hand in place of a real switch back to the app. Answers are no longer held, so
    // the row can be checked without waiting.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(row.allowed(), true);
}

TEST(NotificationStatusRowTest, AnswerAfterTheRowIsGoneIsDropped)
{
    test::FakeNotificationCenter center;
    center.holdAnswers(true);
    {
        // The row dies at the end of this scope with its question still open, so the answer below
        // arrives for an object that no longer exists.
        NotificationStatusRow row(center);
        row.show();
        ASSERT_EQ(center.heldCount(), 1);
    }
    center.answerHeld(); // sanitizers: no use after free
    EXPECT_EQ(center.heldCount(), 0);
}

} // namespace
} // namespace wren
