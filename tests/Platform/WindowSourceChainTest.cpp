/*
 * Drives chains of window sources over scripted desktop services and checks whose answer gets
 * through. Candidates are ranked by position: while the first is still asking, a later one that
 * already works is not used, and once the first refuses, the next takes over. The scripted setters
 * store a value and then emit, while some steps write the fields directly to change state without
 * a signal.
 */
#include "support/WrenTest.h"

#include "Platform/ActiveWindowSource.h"
#include "Platform/DesktopWindows.h"
#include "Platform/RunningAppsSource.h"

namespace wren {
namespace {

/// A desktop service whose answers and windows the test sets.
class ScriptedWindows final : public DesktopWindows
{
public:
    BackendAnswer answer() const override { return m_answer; }
    std::optional<QString> activeAppId() const override { return m_active; }
    QStringList appIds() const override { return m_ids; }

    // The value is stored before the signal, so a slot that reads answer() during the emit already
    // sees the new one.
    void setAnswer(BackendAnswer answer)
    {
        m_answer = answer;
        Q_EMIT answerChanged();
    }
    void activate(const QString& id)
    {
        m_active = id;
        Q_EMIT activeChanged();
    }

    BackendAnswer m_answer = BackendAnswer::asking;
    std::optional<QString> m_active;
    QStringList m_ids;
};

// Two optionals fold into one here: no facts at all and facts without an app id both come back as
// nullopt.
std::optional<QString> activeId(const ActiveWindowSource& source)
{
    const std::optional<WindowFacts> facts = source.current();
    return facts ? facts->appId : std::nullopt;
}

TEST(WindowSourceChainTest, FollowsTheFirstServiceThatWorksAndHandsOverWhenItGoes)
{
    // Shared ownership lets the test go on changing a service after handing it to its source.
    auto wlr = std::make_shared<ScriptedWindows>();
    auto kwin = std::make_shared<ScriptedWindows>();
    std::vector<std::unique_ptr<ActiveWindowSource>> candidates;
    candidates.push_back(makeDesktopWindowsActiveWindowSource(wlr));
    candidates.push_back(makeDesktopWindowsActiveWindowSource(kwin));
    const std::unique_ptr<ActiveWindowSource> chain = makeActiveWindowSourceChain(std::move(candidates));
    int answers = 0;
    int switches = 0;
    QObject::connect(chain.get(), &ActiveWindowSource::answerChanged, [&] { ++answers; });
    QObject::connect(chain.get(), &ActiveWindowSource::activeWindowChanged, [&] { ++switches; });

    kwin->setAnswer(BackendAnswer::works);
    kwin->activate(QStringLiteral("org.kde.okular"));
    // The first is still asking: nothing is known yet, and the second's windows are not followed.
    EXPECT_FALSE(chain->isAvailable());
    EXPECT_EQ(chain->answer(), BackendAnswer::asking);
    EXPECT_EQ(switches, 0);

    wlr->setAnswer(BackendAnswer::works);
    wlr->activate(QStringLiteral("foot"));
    EXPECT_TRUE(chain->isAvailable());
    EXPECT_EQ(activeId(*chain), QStringLiteral("foot"));
    kwin->activate(QStringLiteral("org.kde.dolphin"));
    const int switchesBefore = switches;

    // The compositor's list went away: the next service's window is in front now, never the vanished one.
    wlr->m_active.reset();
    // m_active was cleared without activeChanged, so the refusal is the one signal from which the
    // chain can learn that its front window changed.
    wlr->setAnswer(BackendAnswer::refused);
    EXPECT_EQ(activeId(*chain), QStringLiteral("org.kde.dolphin"));
    EXPECT_GT(switches, switchesBefore);

    kwin->setAnswer(BackendAnswer::refused);
    EXPECT_FALSE(chain->isAvailable());
    EXPECT_EQ(chain->current(), std::nullopt);
    EXPECT_EQ(chain->answer(), BackendAnswer::refused);
    // A lower bound, for three steps: the first service works, it refuses, the second refuses.
    // Extra signals are allowed.
    EXPECT_GE(answers, 3);
}

TEST(WindowSourceChainTest, RunningAppsReadTheSameServicesInTheSameOrder)
{
    auto wlr = std::make_shared<ScriptedWindows>();
    auto shell = std::make_shared<ScriptedWindows>();
    wlr->m_ids = QStringList{"foot", "firefox"};
    shell->m_ids = QStringList{"org.gnome.Evince.desktop"};
    std::vector<std::unique_ptr<RunningAppsSource>> candidates;
    candidates.push_back(makeDesktopWindowsRunningAppsSource(wlr));
    candidates.push_back(makeDesktopWindowsRunningAppsSource(shell));
    const std::unique_ptr<RunningAppsSource> chain = makeRunningAppsSourceChain(std::move(candidates));

    EXPECT_FALSE(chain->isAvailable());
    // These writes emit nothing, so the chain has to look at its candidates' answers when it is
    // called; a result kept from the check above would still be false.
    wlr->m_answer = BackendAnswer::refused;
    shell->m_answer = BackendAnswer::works;
    ASSERT_TRUE(chain->isAvailable());
    // One window, not three: the lists are not merged, and the ids of the refused service are left
    // out.
    ASSERT_EQ(chain->windows().size(), 1);
    EXPECT_EQ(chain->windows().front().appId, QStringLiteral("org.gnome.Evince.desktop"));
}

TEST(WindowSourceChainTest, NoCompositorRefusesAtOnce)
{
    // The answer is read right after creation with no event loop run, so the refusal must be
    // settled by then.
    const std::unique_ptr<DesktopWindows> windows = makeWlrDesktopWindows("wren-no-such-display");
    EXPECT_EQ(windows->answer(), BackendAnswer::refused);
    EXPECT_EQ(windows->activeAppId(), std::nullopt);
}

} // namespace
} // namespace wren
