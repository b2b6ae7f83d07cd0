/*
 * Checks when the row for the GNOME extension is offered, what a click on its button leads to, and
 * how the row follows an extension that is already running. The install test hands the row three
 * callables that stand in for reading the shell version, installing and turning on, then runs the
 * event loop until `finished` before it reads the status. The last test passes a fake extension
 * instead and changes its answer, which must flip the row between offering the install and saying
 * it is active.
 */
#include "support/WrenTest.h"

#include "Features/Settings/ShellExtensionRow.h"
#include "Platform/ChildProcessRunner.h"
#include "support/EventLoop.h"

#include <QPushButton>

namespace wren {
namespace {

// The desktop name is matched by whole colon-separated entries: "ubuntu:GNOME" counts, while
// "GNOME-Flashback-ish" doesn't, though a plain substring search would accept it.
TEST(ShellExtensionRowTest, WantedOnGnomeWaylandOnly)
{
    using Kind = DesktopSession::Kind;
    EXPECT_TRUE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("GNOME")));
    EXPECT_TRUE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("ubuntu:GNOME")));
    EXPECT_FALSE(ShellExtensionRow::wanted(Kind::x11, QStringLiteral("GNOME")));
    EXPECT_FALSE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("KDE")));
    EXPECT_FALSE(ShellExtensionRow::wanted(Kind::wayland, QStringLiteral("GNOME-Flashback-ish")));
}

TEST(ShellExtensionRowTest, InstallsTheFormForTheShellAndSaysWhenItTakesEffectOrWhatWentWrong)
{
    using Variant = GnomeShellExtension::Variant;
    const struct
    {
        const char* name;
        QString shellVersion;
        // Empty when the install succeeds; otherwise the error, which the row must show word for
        // word.
        std::optional<QString> installError;
        // Zero first means success. The last string is the error text, of which the status quotes
        // the first line: "Extension does not exist\nmore" appears without "more".
        ScriptResult enabled;
        // Empty when the installer must not be called at all, as for GNOME 41 or an unknown shell
        // version.
        std::optional<Variant> installed;
        QString expected;
    } cases[] = {
        {"GNOME 46", "46.2", std::nullopt, {0, {}, {}}, Variant::modules,
         QStringLiteral("Installed. It takes effect at your next login.")},
        {"GNOME 43", "43.9", std::nullopt, {0, {}, {}}, Variant::legacy,
         QStringLiteral("Installed. It takes effect at your next login.")},
        {"enable failed", "44.0", std::nullopt, {2, {}, QStringLiteral("Extension does not exist\nmore")}, Variant::legacy,
         QStringLiteral("Installed, but it could not be turned on (Extension does not exist). Turn it on in the "
                        "Extensions app after your next login.")},
        {"no gnome-extensions", "47.1", std::nullopt,
         {ChildProcessRunner::failedToStart, {}, QStringLiteral("No such file or directory")}, Variant::modules,
         QStringLiteral("Installed. Turn it on in the Extensions app after your next login.")},
        {"not written", "45.0", QStringLiteral("Could not write extension.js: disk full"), {}, Variant::modules,
         QStringLiteral("Could not write extension.js: disk full")},
        {"GNOME 41", "41.4", std::nullopt, {}, std::nullopt,
         QStringLiteral("Leaving your apps can't end a session here: that needs Wrenfold's GNOME extension, and the "
                        "extension needs GNOME 42 or later.")},
        {"no shell answers", "", std::nullopt, {}, std::nullopt,
         QStringLiteral("Leaving your apps can't end a session here: that needs Wrenfold's GNOME extension, and the "
                        "extension needs GNOME 42 or later.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Variant> installed;
        int enables = 0;
        // The callables record into locals of this pass, so one case can't leak its variant or its
        // count into the next.
        ShellExtensionRow row({[&] { return c.shellVersion; },
                               [&](Variant variant) {
                                   installed = variant;
                                   return c.installError;
                               },
                               [&] {
                                   ++enables;
                                   return c.enabled;
                               }});
        EXPECT_TRUE(row.status().isEmpty());
        bool finished = false;
        // Connected before the click, so a `finished` emitted during the click itself isn't
        // missed.
        QObject::connect(&row, &ShellExtensionRow::finished, [&] { finished = true; });
        row.button()->click();
        ASSERT_TRUE(test::waitUntil([&] { return finished; }));
        EXPECT_EQ(row.status(), c.expected);
        EXPECT_EQ(installed, c.installed);
        // Turning on is tried once, and only after a successful install: "not written" reaches the
        // installer but expects zero.
        EXPECT_EQ(enables, c.installed && !c.installError ? 1 : 0);
        EXPECT_TRUE(row.button()->isEnabled());
    }
}

/// Our extension as the app hears it: asking, answering, or gone.
class FakeExtension final : public DesktopWindows
{
public:
    BackendAnswer answer() const override { return m_answer; }
    std::optional<QString> activeAppId() const override { return std::nullopt; }
    QStringList appIds() const override { return {}; }
    void setAnswer(BackendAnswer answer)
    {
        // Stored before the signal, so a listener that calls answer() from its slot reads the new
        // value.
        m_answer = answer;
        Q_EMIT answerChanged();
    }

private:
    BackendAnswer m_answer = BackendAnswer::asking;
};

// Once the extension runs and answers there is nothing to install and no login to wait for.
TEST(ShellExtensionRowTest, SaysTheExtensionIsActiveOnceItAnswersAndOffersNothing)
{
    // Shared with the row, so the test can still change the answer after handing it over.
    auto extension = std::make_shared<FakeExtension>();
    // The callables stay empty because this test never clicks the button.
    ShellExtensionRow row({}, extension);
    EXPECT_FALSE(row.showsActive());
    EXPECT_EQ(row.noteShown(), ShellExtensionRow::noteText());
    EXPECT_FALSE(row.button()->isHidden());

    extension->setAnswer(BackendAnswer::works);
    EXPECT_TRUE(row.showsActive());
    EXPECT_EQ(row.noteShown(),
              QStringLiteral("Wrenfold's GNOME extension is active: Wrenfold sees which app is in front."));
    EXPECT_TRUE(row.button()->isHidden());

    // Turned off in the Extensions app: offered again.
    extension->setAnswer(BackendAnswer::refused);
    EXPECT_EQ(row.noteShown(), ShellExtensionRow::noteText());
    EXPECT_FALSE(row.button()->isHidden());
}

} // namespace
} // namespace wren
