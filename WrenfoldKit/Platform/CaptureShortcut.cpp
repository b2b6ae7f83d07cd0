/*
 * Gives each shortcut its stored text and its display text, and reads stored text back against the
 * list of choices.
 */
#include "Platform/CaptureShortcut.h"

namespace wren {

QString toString(CaptureShortcut shortcut)
{
    // Without a default label a compiler can warn about a case that has no text; only a value
    // outside the enum gets past the switch.
    switch (shortcut) {
    case CaptureShortcut::optionSpace:
        return QStringLiteral("optionSpace");
    case CaptureShortcut::controlOptionSpace:
        return QStringLiteral("controlOptionSpace");
    case CaptureShortcut::shiftCommandSpace:
        return QStringLiteral("shiftCommandSpace");
    case CaptureShortcut::off:
        return QStringLiteral("off");
    }
    return {};
}

QString label(CaptureShortcut shortcut)
{
    switch (shortcut) {
    case CaptureShortcut::optionSpace:
        return QStringLiteral("Alt+Space");
    case CaptureShortcut::controlOptionSpace:
        return QStringLiteral("Ctrl+Alt+Space");
    case CaptureShortcut::shiftCommandSpace:
        return QStringLiteral("Shift+Ctrl+Space");
    case CaptureShortcut::off:
        return QStringLiteral("Off");
    }
    return {};
}

template<>
std::optional<CaptureShortcut> fromString<CaptureShortcut>(QStringView raw)
{
    // Only choices listed in allCases can be read back.
    return fromStringAmong<CaptureShortcut>(raw, CaptureShortcuts::allCases);
}

} // namespace wren
