#pragma once

#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <functional>

namespace wren::test {

/// The application palette switched while the program runs, as a desktop changing between light and dark does;
/// the palette before comes back after.
class DesktopPalette
{
public:
    /// How the desktop hands the new palette over.
    enum class Handover {
        /// The application's palette alone, which the widgets inherit (a platform theme's palette change).
        application,
        /// The application's, then every widget of `window` its own copy, parents before their children: qt6ct
        /// reloading its settings.
        everyWidget,
    };

    DesktopPalette() : m_before(QApplication::palette()) {}
    ~DesktopPalette() { QApplication::setPalette(m_before); }

    /// Returns false if `window` never took the palette.
    [[nodiscard]] bool change(const QPalette& palette, Handover handover, QWidget& window)
    {
        QApplication::setPalette(palette);
        if (handover == Handover::everyWidget) {
            window.setPalette(palette);
            for (QWidget* const widget : window.findChildren<QWidget*>())
                widget->setPalette(palette);
        }
        // The widgets are told of the application's new palette from the event loop.
        return waitUntil([&] { return window.palette().color(QPalette::Window) == palette.color(QPalette::Window); });
    }

    /// qt6ct's "darker" colour scheme, the colours that matter for text.
    static QPalette darker()
    {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
        return palette;
    }

    DesktopPalette(const DesktopPalette&) = delete;
    DesktopPalette& operator=(const DesktopPalette&) = delete;

private:
    QPalette m_before;
};

/// Switches the desktop to qt6ct's "darker" and back to the palette it had, handed over each way a desktop does,
/// and calls `check` with each palette once `window` shows it.
inline void switchToDarkAndBack(QWidget& window, const std::function<void(const QPalette&)>& check)
{
    const QPalette light = QApplication::palette();
    for (const auto handover : {DesktopPalette::Handover::application, DesktopPalette::Handover::everyWidget}) {
        SCOPED_TRACE(handover == DesktopPalette::Handover::application ? "application" : "every widget");
        DesktopPalette desktop;
        for (const auto& [shown, palette] : {std::pair{"dark", DesktopPalette::darker()}, std::pair{"light", light}}) {
            SCOPED_TRACE(shown);
            ASSERT_TRUE(desktop.change(palette, handover, window));
            check(palette);
        }
    }
}

} // namespace wren::test
