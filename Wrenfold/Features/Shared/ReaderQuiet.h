#pragma once

#include <QAccessible>

class QWidget;

namespace wren {

/// Holds back from a screen reader, while one lives, the storm of accessibility events Qt sends as a view is built
/// or taken down: each label's text set, each widget inside shown or hidden, one by one (a page of four habits
/// sent over 170). A reader's flood guard answers such a storm by dropping events, and the one it dropped was the
/// page's notice, sent last. The keyboard's moves and notices still go out as they happen; the owner tells the
/// outcome itself once done (`tell`: the old view hidden, the new one shown), and the reader reads the new view's
/// insides from the tree as it does any view it meets. Main thread only; nests.
class ReaderQuiet final
{
public:
    ReaderQuiet();
    ~ReaderQuiet();
    ReaderQuiet(const ReaderQuiet&) = delete;
    ReaderQuiet& operator=(const ReaderQuiet&) = delete;

    /// Tells the reader that `widget` (with everything inside it) was shown or hidden, or another change of it.
    static void tell(QWidget& widget, QAccessible::Event change);

private:
    static void hold(QAccessibleEvent* event);
    static void pass(QAccessibleEvent* event);

    QAccessible::UpdateHandler m_outer = nullptr;
};

} // namespace wren
