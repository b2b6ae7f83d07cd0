#pragma once

#include "Features/Shared/ThemeColor.h"

#include <QColor>
#include <QHash>
#include <QObject>

#include <functional>

class QPalette;
class QWidget;

namespace wren {

/// A text colour worked out from the palette it shows on (secondary grey, a system red's light or dark variant).
using PaletteColor = std::function<QColor(const QPalette&)>;

/// Keeps the text colours `keep` set following the widget's palette. A desktop that switches between light and dark
/// while the program runs may hand each widget its whole new palette (qt6ct does, widget by widget, after the
/// application's), which replaces a colour the widget's owner set; each widget's colour is therefore worked out
/// again on its own palette change, from the new palette, and once more when the switch has reached every widget. Kept
/// until the widget is destroyed: its text colour is set through `keep` alone. Main thread only.
class AppliedTextColors final : public QObject
{
    Q_OBJECT

public:
    /// The one for the application's widgets.
    static AppliedTextColors& shared();

    /// Sets `widget`'s text (window and button text) to `color` worked out on the palette it inherits, and again
    /// whenever its palette changes.
    void keep(QWidget& widget, PaletteColor color);

    /// `color`'s variant for the palette.
    static PaletteColor variant(const ThemeColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry
    {
        PaletteColor color;
        /// The colour last set, to tell a palette handed over whole (whose text is the desktop's) from one only
        /// passed down from the parent (which keeps it).
        QColor applied;
    };

    void follow(QWidget& widget);
    void set(QWidget& widget, const QColor& color);
    /// Once the desktop's switch has reached every widget, works each colour out again.
    void settleLater();
    void settle();

    QHash<QWidget*, Entry> m_entries;
    /// The widget whose palette is being set, which needs no following.
    QWidget* m_setting = nullptr;
    bool m_settleQueued = false;
    bool m_settling = false;
};

} // namespace wren
