/*
 * Pins the text side of the capture shortcuts: the raw strings that get stored, the labels shown
 * for them, the order of the list and the default. Each raw string must also read back through
 * fromString as the shortcut it came from.
 */
#include "support/WrenTest.h"

#include "Platform/CaptureShortcut.h"

namespace wren {
namespace {

TEST(CaptureShortcutTest, allCasesInSettingsOrderWithLabelsAndRawValues)
{
    // Gathered in list order, so a moved, added or dropped case fails here just as a renamed one
    // does.
    QStringList raws;
    QStringList labels;
    for (CaptureShortcut shortcut : CaptureShortcuts::allCases) {
        raws += toString(shortcut);
        labels += label(shortcut);
    }
    // Raw strings and labels differ on purpose: shiftCommandSpace is shown as Shift+Ctrl+Space.
    EXPECT_EQ(raws, QStringList({"optionSpace", "controlOptionSpace", "shiftCommandSpace", "off"}));
    EXPECT_EQ(labels, QStringList({"Alt+Space", "Ctrl+Alt+Space", "Shift+Ctrl+Space", "Off"}));
    EXPECT_EQ(CaptureShortcuts::defaultShortcut, CaptureShortcut::controlOptionSpace);
}

TEST(CaptureShortcutTest, fromStringAcceptsExactlyTheRawValues)
{
    for (CaptureShortcut shortcut : CaptureShortcuts::allCases)
        EXPECT_EQ(fromString<CaptureShortcut>(toString(shortcut)), shortcut);

    // A stored value with another capital gives no choice; the caller then falls back to the default.
    for (const char* raw : {"OptionSpace", "Off", "option space", " optionSpace", ""}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(fromString<CaptureShortcut>(QString::fromUtf8(raw)), std::nullopt);
    }
}

} // namespace
} // namespace wren
