/*
 * Feeds scripted key events to a HotKeyMatcher and checks which presses make it run its action.
 * Each MatcherCase gives the modifiers to match, the Num Lock bit and a list of events; the
 * parameterized test plays the list in order into a single matcher, so the outcome of one press
 * depends on the presses and releases before it. Two plain tests cover the modifier mask of each
 * shortcut choice and a matcher built without arguments.
 */
#include "support/WrenTest.h"

#include "Platform/HotKeyMatcher.h"

#include <optional>
#include <vector>

namespace wren {
namespace {

constexpr quint8 space = 65;
constexpr quint8 otherKey = 38;
constexpr quint16 shift = HotKeyMatcher::shiftMask;
constexpr quint16 lock = HotKeyMatcher::lockMask;
constexpr quint16 control = HotKeyMatcher::controlMask;
constexpr quint16 alt = HotKeyMatcher::mod1Mask;
constexpr quint16 mod2 = HotKeyMatcher::mod2Mask;
// The numLockOnMod3 case passes this bit as Num Lock, which shows that the matcher takes the bit
// from its argument and doesn't assume Mod2.
constexpr quint16 mod3 = 0x20;

struct KeyEvent
{
    bool press;
    quint8 keycode;
    // Goes to keyPressed only; keyReleased is given just the keycode and the time, so the state of
    // a release merely documents the sequence.
    quint16 state;
    bool runs; // for presses: whether the action should run
    /// The server's time stamp; unless given, 100 ms after the event before.
    std::optional<quint32> time;
};

KeyEvent press(quint8 keycode, quint16 state, bool runs, std::optional<quint32> time = std::nullopt)
{
    return {true, keycode, state, runs, time};
}

// The false here is a filler for `runs`, which the test doesn't read for a release.
KeyEvent release(quint8 keycode, quint16 state = 0, std::optional<quint32> time = std::nullopt)
{
    return {false, keycode, state, false, time};
}

struct MatcherCase
{
    const char* name;
    quint16 modifiers;
    quint16 numLock;
    std::vector<KeyEvent> events;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatcherCase; failures then show the case name and not a dump of bytes.
void PrintTo(const MatcherCase& c, std::ostream* os)
{
    *os << c.name;
}

class HotKeyMatcherTest : public ::testing::TestWithParam<MatcherCase>
{
};

TEST_P(HotKeyMatcherTest, runsOncePerPhysicalPress)
{
    const MatcherCase& c = GetParam();
    // One matcher serves the whole list: it has to remember that the key is down for a repeat to
    // be told from a new press.
    HotKeyMatcher matcher(space, c.modifiers, c.numLock);
    quint32 time = 1000;
    for (size_t i = 0; i < c.events.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i);
        const KeyEvent& event = c.events[i];
        // A given time also becomes the base for the events after it. Without any, the events fall
        // at 1100, 1200, 1300; after one at 5730, an event without a time would come at 5830.
        time = event.time.value_or(time + 100);
        if (event.press)
            EXPECT_EQ(matcher.keyPressed(event.keycode, event.state, time), event.runs);
        else
            matcher.keyReleased(event.keycode, time);
    }
}

// The lambda makes each case name part of the test name, so names must be unique and hold only
// letters and digits. In repeatAsReleaseAndPress, the releases at 5660 and 5700 are undone by a
// press with the same time, while the one at 5730 stands, since the next press comes 170 ms later
// and runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotKeyMatcherTest,
    ::testing::Values(
        MatcherCase{"exactModifiers", alt, mod2, {press(space, alt, true)}},
        MatcherCase{"capsLockOn", alt, mod2, {press(space, alt | lock, true)}},
        MatcherCase{"numLockOn", control | alt, mod2, {press(space, control | alt | mod2, true)}},
        MatcherCase{"capsAndNumLockOn", shift | control, mod2, {press(space, shift | control | lock | mod2, true)}},
        // Num Lock is whatever bit the modifier mapping gives it; Mod2 is then an ordinary modifier.
        MatcherCase{"numLockOnMod3", alt, mod3, {press(space, alt | mod3, true), press(space, alt | mod2, false)}},
        MatcherCase{"otherModifierHeld", alt, mod2, {press(space, alt | shift, false)}},
        MatcherCase{"modifierMissing", control | alt, mod2, {press(space, alt, false)}},
        MatcherCase{"otherKey", alt, mod2, {press(otherKey, alt, false)}},
        // Pointer buttons and the keyboard group sit above the modifier byte.
        MatcherCase{"buttonAndGroupBitsIgnored", alt, mod2, {press(space, alt | 0x100 | 0x2000, true)}},
        MatcherCase{"repeatWhileDown",
                    alt,
                    mod2,
                    {press(space, alt, true), press(space, alt, false), press(space, alt, false)}},
        // Without detectable repeats the server sends each repeat as a release and a press at the same time.
        MatcherCase{"repeatAsReleaseAndPress",
                    control | alt,
                    mod2,
                    {press(space, control | alt, true, 5000), release(space, control | alt, 5660),
                     press(space, control | alt, false, 5660), release(space, control | alt, 5700),
                     press(space, control | alt, false, 5700), release(space, control | alt, 5730),
                     press(space, control | alt, true, 5900)}},
        MatcherCase{"releaseThenPress",
                    alt,
                    mod2,
                    {press(space, alt, true), release(space, alt), press(space, alt, true)}},
        // Letting go of Alt before the space bar still ends the press.
        MatcherCase{"modifiersReleasedFirst",
                    alt,
                    mod2,
                    {press(space, alt, true), press(space, 0, false), release(space, 0), press(space, alt, true)}},
        MatcherCase{"otherKeyReleaseKeepsPressDown",
                    alt,
                    mod2,
                    {press(space, alt, true), release(otherKey, alt), press(space, alt, false)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotKeyMatcherModifiersTest, modifiersOfEachChoice)
{
    // Option maps to the Alt mask and, below, Command to the Control mask; off yields no modifier
    // at all.
    EXPECT_EQ(HotKeyMatcher::modifiersFor(CaptureShortcut::optionSpace), alt);
    EXPECT_EQ(HotKeyMatcher::modifiersFor(CaptureShortcut::controlOptionSpace), control | alt);
    EXPECT_EQ(HotKeyMatcher::modifiersFor(CaptureShortcut::shiftCommandSpace), shift | control);
    EXPECT_EQ(HotKeyMatcher::modifiersFor(CaptureShortcut::off), 0);
}

TEST(HotKeyMatcherModifiersTest, defaultMatcherMatchesNothing)
{
    HotKeyMatcher matcher;
    // An all-zero press would equal a keycode and modifiers that are zero, so this shows that an
    // unset matcher doesn't match by plain comparison.
    EXPECT_FALSE(matcher.keyPressed(0, 0, 0));
    EXPECT_FALSE(matcher.keyPressed(space, alt, 0));
}

} // namespace
} // namespace wren
