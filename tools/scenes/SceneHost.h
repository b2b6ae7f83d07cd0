#pragma once

#include "Scene.h"

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>

#include <optional>

namespace wren::scenes {

/// One run of one scene in one appearance: a fresh data folder filled with the sample semester (seed 1, made for
/// 2025-03-12), a fixed clock, in-memory settings with "calendars.folder" on the sample calendars, quiet desktop
/// adapters, reduced motion, and the real models and main window over them.
class SceneHost
{
public:
    /// The picture, or why the scene failed.
    struct Result
    {
        QImage image;
        std::optional<QString> failure;
    };

    static Result run(const Scene& scene, bool dark);

    /// A desktop's own dark palette in place of the built-in one, for every scene's dark picture.
    static void setDarkPalette(const std::optional<QPalette>& palette);
    /// A window size for every scene in place of each scene's own.
    static void setWindowSize(const std::optional<QSize>& size);

    /// The palette of a scene's light or dark picture.
    static QPalette palette(bool dark);

    /// The clock every scene sees unless it sets its own: Wed 12 Mar 2025 10:00 in Europe/Berlin.
    static QDateTime defaultNow();
};

} // namespace wren::scenes
