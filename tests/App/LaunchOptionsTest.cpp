/*
 * Checks two startup decisions through tables of inputs and expected results: which answer the
 * command line asks for, and which display platform to use. Both are worked out from values passed
 * in, so no window or real display is needed. The platform rows replace the X server and plugin
 * checks with lambdas that return fixed results.
 */
#include "support/WrenTest.h"

#include "App/LaunchOptions.h"
#include "App/PlatformChoice.h"

namespace wren {
namespace {

TEST(LaunchOptionsTest, HelpAndVersionAreAnsweredBeforeAnythingStarts)
{
    using Answer = LaunchOptions::Answer;
    // The first answering option wins, so `--version --help` gives version, while `--capture` is
    // passed over. A bare `--` ends the options, and `--helpful` shows that only whole words
    // match.
    const struct
    {
        QList<QByteArray> arguments;
        Answer answer;
    } cases[] = {
        {{}, Answer::run},
        {{"--capture"}, Answer::run},
        {{"--help"}, Answer::help},
        {{"-h"}, Answer::help},
        {{"--capture", "--version"}, Answer::version},
        {{"--version", "--help"}, Answer::version},
        {{"--", "--help"}, Answer::run},
        {{"--helpful"}, Answer::run},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        EXPECT_EQ(LaunchOptions::parse(row.arguments).answer, row.answer);
    }
    EXPECT_TRUE(LaunchOptions::helpText().contains("--capture"));
    EXPECT_TRUE(LaunchOptions::versionText().startsWith("Wrenfold "));
}

TEST(PlatformChoiceTest, X11WhereAnXServerAnswersNativeWaylandOnlyAsTheFallback)
{
    using Outcome = PlatformChoice::Outcome;
    // Both the variable and its probe count: the `:9` row has the plugin but no WAYLAND_DISPLAY,
    // so it ends in none, not wayland.
    const struct
    {
        const char* name;
        QList<std::pair<QString, QString>> variables;
        QList<QByteArray> arguments;
        bool x11Answers;
        bool waylandPlugin;
        Outcome outcome;
    } cases[] = {
        {"X11 session", {{"DISPLAY", ":0"}}, {}, true, false, Outcome::x11},
        {"Wayland with XWayland", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, true, true, Outcome::x11},
        {"Wayland, XWayland not answering",
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, false, true, Outcome::wayland},
        {"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false, true, Outcome::wayland},
        {"Wayland without XWayland or the plugin", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false, false, Outcome::none},
        {"a dead X display", {{"DISPLAY", ":9"}}, {}, false, true, Outcome::none},
        {"no display at all", {}, {}, true, true, Outcome::none},
        {"the platform named", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false, false, Outcome::keep},
        {"the platform argument", {}, {"-platform", "offscreen"}, false, false, Outcome::keep},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Starts empty rather than from the system environment, so the DISPLAY of the machine
        // running the test cannot change a row.
        QProcessEnvironment environment;
        for (const auto& [name, value] : row.variables)
            environment.insert(name, value);
        // Counted afresh for each row; the lambdas hold references to it and to the row, so they
        // must not outlive this pass.
        int x11Asked = 0;
        PlatformChoice::Probes probes;
        probes.x11Answers = [&] {
            ++x11Asked;
            return row.x11Answers;
        };
        probes.waylandPluginPresent = [&] { return row.waylandPlugin; };
        EXPECT_EQ(PlatformChoice::choose(environment, row.arguments, probes), row.outcome);
        // No X connection is tried where no display is named.
        if (!environment.contains(QStringLiteral("DISPLAY"))) {
            EXPECT_EQ(x11Asked, 0);
        }
    }
}

} // namespace
} // namespace wren
