// wrenfold-scenes: pictures of the real screens over the sample semester, offscreen, each in the light and the
// dark appearance, plus one contact sheet per group of scenes. Any Qt warning fails the run.
//
//   wrenfold-scenes --out DIR [--font FAMILY] [--font-size PT] [--dark-palette FILE] [--size WxH]
//                   [--screen WxH] [scene…]
//
// --font sets the desktop font's family (fontconfig's "Sans Serif" otherwise: DejaVu Sans, or Noto Sans where it is
// installed), --font-size its size, --dark-palette takes the dark picture's palette from a qt6ct colour scheme file
// (as qt6ct's "darker"), --size gives every scene that window size, --screen makes the offscreen screen that large
// (800 × 600 otherwise), where windows that fit themselves to the screen (Settings) are placed.

#include "Scene.h"
#include "SceneHost.h"
#include "support/OffscreenScreen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QSettings>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace {

QStringList& sceneWarnings()
{
    static QStringList warnings;
    return warnings;
}

void recordSceneMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform says so for every window property it cannot pass on; that is no fault of a screen.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    const QString line = QStringLiteral("%1 (%2)").arg(message, QString::fromUtf8(context.category));
    sceneWarnings().append(line);
    std::fprintf(stderr, "wrenfold-scenes: Qt warning: %s\n", qPrintable(line));
}

/// Drops the warnings `scene` logged on purpose since `from`, so only the others fail it.
void forgetExpectedWarnings(const wren::scenes::Scene& scene, qsizetype from)
{
    QStringList& warnings = sceneWarnings();
    const auto expected = [&scene](const QString& warning) {
        return std::any_of(scene.expectedWarnings.begin(), scene.expectedWarnings.end(),
                           [&warning](const QString& start) { return warning.startsWith(start); });
    };
    warnings.erase(std::remove_if(warnings.begin() + from, warnings.end(), expected), warnings.end());
}

/// The light and dark pictures of each scene side by side, one scene a row, on a neutral ground.
QImage contactSheet(const std::vector<std::pair<QImage, QImage>>& rows)
{
    constexpr int gap = 16;
    int width = 0;
    int height = gap;
    for (const auto& [light, dark] : rows) {
        width = std::max(width, gap + light.width() + gap + dark.width() + gap);
        height += std::max(light.height(), dark.height()) + gap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    int y = gap;
    for (const auto& [light, dark] : rows) {
        painter.drawImage(gap, y, light);
        painter.drawImage(gap + light.width() + gap, y, dark);
        y += std::max(light.height(), dark.height()) + gap;
    }
    return sheet;
}

/// A qt6ct colour scheme: the colours of every palette role, in the roles' order, per colour group.
std::optional<QPalette> qt6ctPalette(const QString& path)
{
    QSettings scheme(path, QSettings::IniFormat);
    QPalette palette;
    const std::pair<QPalette::ColorGroup, const char*> groups[] = {{QPalette::Active, "ColorScheme/active_colors"},
                                                                   {QPalette::Inactive, "ColorScheme/inactive_colors"},
                                                                   {QPalette::Disabled, "ColorScheme/disabled_colors"}};
    for (const auto& [group, key] : groups) {
        const QStringList colors = scheme.value(QLatin1String(key)).toStringList();
        if (colors.size() < QPalette::PlaceholderText + 1)
            return std::nullopt;
        for (int role = 0; role <= QPalette::PlaceholderText; ++role) {
            const QColor color = QColor::fromString(colors.at(role).trimmed());
            if (!color.isValid())
                return std::nullopt;
            palette.setColor(group, QPalette::ColorRole(role), color);
        }
    }
    return palette;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's own settings or data is read or written.
    QStandardPaths::setTestModeEnabled(true);
    // A runtime folder of our own where the session has none (Qt warns without one).
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    qInstallMessageHandler(recordSceneMessage);
    // The screen is the platform's, made before the application: read from the arguments by hand.
    QTemporaryDir screenDir;
    for (int index = 1; index + 1 < argc; ++index) {
        if (QByteArray(argv[index]) == "--screen")
            wren::test::useOffscreenScreen(argv[index + 1], screenDir);
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes pictures of the screens over sample data."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("DIR"));
    parser.addOption(out);
    const QCommandLineOption fontSize(QStringLiteral("font-size"), QStringLiteral("The desktop font's size in points."),
                                      QStringLiteral("PT"));
    const QCommandLineOption darkPalette(QStringLiteral("dark-palette"),
                                         QStringLiteral("A qt6ct colour scheme for the dark pictures."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Every scene's window size."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption fontFamily(QStringLiteral("font"), QStringLiteral("The desktop font's family."),
                                        QStringLiteral("FAMILY"));
    const QCommandLineOption screenSize(QStringLiteral("screen"), QStringLiteral("The offscreen screen's size."),
                                        QStringLiteral("WxH"));
    parser.addOptions({fontSize, darkPalette, size, fontFamily, screenSize});
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("Only these scenes."),
                                 QStringLiteral("[scene…]"));
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "wrenfold-scenes: --out DIR is required\n");
        return 2;
    }

    if (parser.isSet(fontFamily) || parser.isSet(fontSize)) {
        QFont font = QApplication::font();
        if (parser.isSet(fontFamily)) {
            if (!QFontDatabase::families().contains(parser.value(fontFamily), Qt::CaseInsensitive)) {
                std::fprintf(stderr, "wrenfold-scenes: no font family \"%s\" here\n",
                             qPrintable(parser.value(fontFamily)));
                return 2;
            }
            font.setFamilies({parser.value(fontFamily)});
        }
        if (parser.isSet(fontSize))
            font.setPointSizeF(parser.value(fontSize).toDouble());
        QApplication::setFont(font);
    }
    if (parser.isSet(darkPalette)) {
        const std::optional<QPalette> palette = qt6ctPalette(parser.value(darkPalette));
        if (!palette) {
            std::fprintf(stderr, "wrenfold-scenes: %s is no qt6ct colour scheme\n",
                         qPrintable(parser.value(darkPalette)));
            return 2;
        }
        wren::scenes::SceneHost::setDarkPalette(palette);
    }
    if (parser.isSet(size)) {
        const QStringList sides = parser.value(size).split(QLatin1Char('x'));
        if (sides.size() != 2 || sides[0].toInt() <= 0 || sides[1].toInt() <= 0) {
            std::fprintf(stderr, "wrenfold-scenes: --size takes WxH, as 760x560\n");
            return 2;
        }
        wren::scenes::SceneHost::setWindowSize(QSize(sides[0].toInt(), sides[1].toInt()));
    }

    std::vector<wren::scenes::Scene> all = wren::scenes::focusScenes();
    std::ranges::move(wren::scenes::shopScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::habitsScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::calendarScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::statsScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::settingsScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::soundDataScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::trophyScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::tasksScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::coursesScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::setupScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::captureScenes(), std::back_inserter(all));
    std::ranges::move(wren::scenes::homeScenes(), std::back_inserter(all));
    const QStringList wanted = parser.positionalArguments();
    for (const QString& name : wanted) {
        if (std::none_of(all.begin(), all.end(), [&](const auto& scene) { return scene.name == name; })) {
            std::fprintf(stderr, "wrenfold-scenes: no scene \"%s\"\n", qPrintable(name));
            return 2;
        }
    }
    const QDir folder(parser.value(out));
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "wrenfold-scenes: cannot create %s\n", qPrintable(folder.absolutePath()));
        return 1;
    }

    int failures = 0;
    std::map<QString, std::vector<std::pair<QImage, QImage>>> groups;
    for (const wren::scenes::Scene& scene : all) {
        if (!wanted.isEmpty() && !wanted.contains(scene.name))
            continue;
        QImage pictures[2];
        for (const bool dark : {false, true}) {
            const qsizetype warningsBefore = sceneWarnings().size();
            const auto result = wren::scenes::SceneHost::run(scene, dark);
            forgetExpectedWarnings(scene, warningsBefore);
            const QString path =
                folder.filePath(scene.name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
            if (result.failure || sceneWarnings().size() != warningsBefore) {
                std::fprintf(stderr, "wrenfold-scenes: %s failed: %s\n", qPrintable(scene.name),
                             qPrintable(result.failure.value_or(QStringLiteral("Qt warnings"))));
                ++failures;
            }
            if (result.image.isNull() || !result.image.save(path)) {
                std::fprintf(stderr, "wrenfold-scenes: cannot write %s\n", qPrintable(path));
                ++failures;
                continue;
            }
            pictures[dark ? 1 : 0] = result.image;
            std::printf("%s\n", qPrintable(path));
        }
        groups[scene.group].emplace_back(pictures[0], pictures[1]);
    }
    for (const auto& [group, rows] : groups) {
        const QString path = folder.filePath(group + QStringLiteral("-sheet.png"));
        if (!contactSheet(rows).save(path)) {
            std::fprintf(stderr, "wrenfold-scenes: cannot write %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    if (failures == 0 && !sceneWarnings().isEmpty())
        ++failures; // a warning outside any scene, at start-up
    return failures == 0 ? 0 : 1;
}
