#include "support/WrenTest.h"

#include "support/DesktopFonts.h"
#include "support/LayoutCheck.h"

#include "Features/Setup/CaptureStep.h"
#include "Features/Setup/FirstRunFixture.h"
#include "Features/Shared/BindCommandHelp.h"
#include "WrenCore/SetupStep.h"

namespace wren {
namespace {

class FirstRunFontsTest : public test::FirstRunFixture, public ::testing::WithParamInterface<test::DesktopFontCase>
{
};

// Every step of the sheet in the desktops' fonts: no text cut or drawn over another, every control inside the
// sheet. The capture step shows its longest form: keys that no shortcuts service took, with the lines that say how
// to bind the command on GNOME, Plasma and sway.
TEST_P(FirstRunFontsTest, EveryStepWholeInTheSheet)
{
    WREN_USE_DESKTOP_FONT(GetParam());
    m_refusedShortcuts = {CaptureShortcut::optionSpace, CaptureShortcut::controlOptionSpace,
                          CaptureShortcut::shiftCommandSpace};
    for (const SetupStep step : {SetupStep::welcome, SetupStep::courses, SetupStep::calendars, SetupStep::habits,
                                 SetupStep::focus, SetupStep::capture, SetupStep::done}) {
        SCOPED_TRACE(int(step));
        FirstRunView& sheet = open(step);
        if (step == SetupStep::capture) {
            auto* capture = page<CaptureStep>();
            ASSERT_NE(capture, nullptr);
            m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
            settle();
            ASSERT_TRUE(capture->bindHelp()->isVisible());
        }
        const QStringList faults = test::layoutFaults(sheet);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FirstRunFontsTest, ::testing::ValuesIn(test::desktopFonts), test::desktopFontName);

} // namespace
} // namespace wren
