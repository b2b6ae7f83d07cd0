/*
 * Tests GlobalHotKey without a display, mostly through a fake backend that logs grabs and
 * releases, refuses chosen shortcuts and plays key presses on demand. Each test moves the backend
 * into the hot key and keeps a raw pointer to steer it, which is usable only while the hot key
 * lives. Registering is checked through the return values and the log, presses by comparing
 * counters before and after the event loop runs. The null backend and the factory functions cover
 * sessions where no grab is possible.
 */
#include "support/WrenTest.h"

#include "Platform/GlobalHotKey.h"
#include "support/FakeHotKeyBackend.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <vector>

namespace wren {
namespace {

using test::FakeHotKeyBackend;
using enum CaptureShortcut;

// One run of choices on a single hot key: `answers` holds one result per choice, `calls` the
// backend's whole log in order.
struct RegisterCase
{
    const char* name;
    std::vector<CaptureShortcut> refused;
    std::vector<CaptureShortcut> choices;
    std::vector<bool> answers;
    QStringList calls;
    // Empty when nothing is held at the end, be it after off or after a refusal.
    std::optional<CaptureShortcut> grabbedAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RegisterCase; without it a failure would print the raw bytes.
void PrintTo(const RegisterCase& c, std::ostream* os)
{
    *os << c.name;
}

class GlobalHotKeyRegisterTest : public ::testing::TestWithParam<RegisterCase>
{
};

TEST_P(GlobalHotKeyRegisterTest, releasesTheOldGrabFirst)
{
    const RegisterCase& c = GetParam();
    auto backend = std::make_unique<FakeHotKeyBackend>();
    // Taken before the move below, which leaves `backend` empty.
    FakeHotKeyBackend* fake = backend.get();
    for (CaptureShortcut shortcut : c.refused)
        fake->refuse(shortcut);
    GlobalHotKey hotKey([] {}, std::move(backend));

    std::vector<bool> answers;
    for (CaptureShortcut shortcut : c.choices)
        answers.push_back(hotKey.registerShortcut(shortcut));

    EXPECT_EQ(answers, c.answers);
    // Comparing the whole log checks the order too: a release has to stand before the grab that
    // replaces it.
    EXPECT_EQ(fake->calls(), c.calls);
    EXPECT_EQ(fake->grabbed(), c.grabbedAfter);
}

// In refusedAfterAGrab the first shortcut is released before the second is tried, so the refusal
// leaves nothing held and the old grab does not come back. After a refusal there is nothing to
// release, hence the two grabs in a row in the last case. The names become test names, so they may
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalHotKeyRegisterTest,
    ::testing::Values(
        RegisterCase{"offAfterOptionSpace", {}, {optionSpace, off}, {true, true}, {"grab optionSpace", "release"}, {}},
        RegisterCase{"offGrabsNothing", {}, {off}, {true}, {}, {}},
        RegisterCase{"sameChoiceTwice",
                     {},
                     {controlOptionSpace, controlOptionSpace},
                     {true, true},
                     {"grab controlOptionSpace", "release", "grab controlOptionSpace"},
                     controlOptionSpace},
        RegisterCase{"refusedAfterAGrab",
                     {optionSpace},
                     {shiftCommandSpace, optionSpace},
                     {true, false},
                     {"grab shiftCommandSpace", "release", "grab optionSpace"},
                     {}},
        RegisterCase{"anotherChoiceAfterARefusal",
                     {optionSpace},
                     {optionSpace, controlOptionSpace},
                     {false, true},
                     {"grab optionSpace", "grab controlOptionSpace"},
                     controlOptionSpace}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalHotKeyTest, pressRunsTheActionOnlyAfterControlReturnsToTheEventLoop)
{
    auto backend = std::make_unique<FakeHotKeyBackend>();
    FakeHotKeyBackend* fake = backend.get();
    int runs = 0;
    GlobalHotKey hotKey([&runs] { ++runs; }, std::move(backend));
    // What the key finds is read at the press itself, before the keys typed after it.
    int noticed = 0;
    hotKey.setPressNoticed([&noticed] { ++noticed; });
    ASSERT_TRUE(hotKey.registerShortcut(optionSpace));

    fake->press();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(noticed, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    // Two presses before the loop turns are not merged: one earlier run plus two gives 3.
    fake->press();
    fake->press();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 3);
}

TEST(GlobalHotKeyTest, pressQueuedWhenTheHotKeyGoesAwayIsDropped)
{
    auto backend = std::make_unique<FakeHotKeyBackend>();
    FakeHotKeyBackend* fake = backend.get();
    int runs = 0;
    // Held by pointer so that it can be destroyed between the press and the event loop.
    auto hotKey = std::make_unique<GlobalHotKey>([&runs] { ++runs; }, std::move(backend));
    ASSERT_TRUE(hotKey->registerShortcut(controlOptionSpace));

    // The keys held after it go on all the same: the desktop's typing never waits for an action that never runs.
    int letThrough = 0;
    fake->press(HeldKeys([&letThrough] { ++letThrough; }));
    // From here on `fake` must not be used, as its owner is gone.
    hotKey.reset();
    // Gives a queued action its chance to run; without this the zero below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(letThrough, 1);
}

// Wayland and headless sessions: the shortcut is reported as not working, never pretended.
TEST(GlobalHotKeyTest, nullBackendRefusesEveryCombinationButOff)
{
    GlobalHotKey hotKey([] {}, makeNullHotKeyBackend());
    EXPECT_FALSE(hotKey.registerShortcut(optionSpace));
    EXPECT_FALSE(hotKey.registerShortcut(controlOptionSpace));
    EXPECT_FALSE(hotKey.registerShortcut(shiftCommandSpace));
    // Off needs no grab, so it succeeds even where every combination is refused.
    EXPECT_TRUE(hotKey.registerShortcut(off));
}

TEST(GlobalHotKeyTest, sessionWithoutX11GetsTheRefusingBackend)
{
    // On xcb the X11 backend can exist, and the expectations below would not apply.
    if (QGuiApplication::platformName() == u"xcb")
        GTEST_SKIP() << "the suite runs on Qt's offscreen platform";
    EXPECT_EQ(makeX11HotKeyBackend(), nullptr);
    // Where the X11 factory gives null, the general one still gives a backend, so the hot key can
    // be built and answers false.
    GlobalHotKey hotKey([] {}, makeHotKeyBackend());
    EXPECT_FALSE(hotKey.registerShortcut(optionSpace));
}

} // namespace
} // namespace wren

namespace wren {
namespace {

TEST(GlobalHotKeyTest, theDesktopsLaterAnswerIsKeptUntilTheNextChoice)
{
    auto backend = std::make_unique<test::FakeHotKeyBackend>();
    test::FakeHotKeyBackend* fake = backend.get();
    GlobalHotKey hotKey([] {}, std::move(backend));
    QList<HotKeyAnswer> answers;
    QObject::connect(&hotKey, &GlobalHotKey::answered, [&](const HotKeyAnswer& answer) { answers.append(answer); });

    EXPECT_TRUE(hotKey.registerShortcut(CaptureShortcut::optionSpace));
    // A successful grab alone sets no answer; that arrives separately, through the backend.
    EXPECT_EQ(hotKey.answer(), std::nullopt);
    const HotKeyAnswer bound{HotKeyAnswer::State::held, QStringLiteral("Meta+Space")};
    fake->answer(bound);
    EXPECT_EQ(hotKey.answer(), bound);
    EXPECT_EQ(answers, QList<HotKeyAnswer>{bound});
    hotKey.registerShortcut(CaptureShortcut::controlOptionSpace);
    // The stored answer was about the previous shortcut, so a new choice clears it.
    EXPECT_EQ(hotKey.answer(), std::nullopt);
}

TEST(GlobalHotKeyTest, portalTriggersUseThePortalsModifierNames)
{
    EXPECT_EQ(portalTrigger(CaptureShortcut::optionSpace), QStringLiteral("ALT+space"));
    EXPECT_EQ(portalTrigger(CaptureShortcut::controlOptionSpace), QStringLiteral("CTRL+ALT+space"));
    // Command becomes CTRL here, the same name control gets above, while option becomes ALT.
    EXPECT_EQ(portalTrigger(CaptureShortcut::shiftCommandSpace), QStringLiteral("SHIFT+CTRL+space"));
    EXPECT_EQ(portalTrigger(CaptureShortcut::off), QString());
}

} // namespace
} // namespace wren
