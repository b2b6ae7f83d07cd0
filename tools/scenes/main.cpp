// wrenfold-scenes: pictures of the real screens over the sample semester, offscreen, each in the light and the
// dark appearance, plus one contact sheet per group of scenes. Any Qt warning fails the run.
//
//   wrenfold-scenes --out DIR [scene…]

#include "Scene.h"
#include "SceneHost.h"

#include <QApplication>
#include <QCommandLineParser>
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
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes pictures of the screens over sample data."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("DIR"));
    parser.addOption(out);
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("Only these scenes."), QStringLiteral("[scene…]"));
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "wrenfold-scenes: --out DIR is required\n");
        return 2;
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
