#pragma once

#include "Features/Shared/TextStyle.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace wren {

/// Keeps the fonts `TextStyle::apply` set following the application's font. A style's font is set on its widget
/// whole (family, size and weight), so it no longer inherits the application's: a desktop font made larger while
/// the program runs would leave every title, heading and note at the old size until the window was made again.
/// Each widget's style is kept until the widget is destroyed; one whose font was set some other way since is left
/// as it is. Main thread only.
class AppliedTextStyles final : public QObject
{
    Q_OBJECT

public:
    /// The one for the application's widgets.
    static AppliedTextStyles& shared();

    /// Remembers that `widget` was just given `style`'s font.
    void keep(QWidget& widget, const TextStyle& style);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Sets every kept widget's style again over `base` (the application's new font).
    void follow(const QFont& base);

    struct Entry
    {
        TextStyle style;
        /// The font the widget was given, to tell a font set some other way since.
        QFont applied;
    };

    QHash<QWidget*, Entry> m_entries;
    /// The application whose font changes are followed; a new one (in tests) is connected again.
    QPointer<QObject> m_application;
};

} // namespace wren
