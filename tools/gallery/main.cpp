// wrenfold-gallery: writes contact sheets of the focus art as PNG files, offscreen, at fixed times.
//
//   wrenfold-gallery --out DIR [--sheet NAME] [--dpr N] [--dark]

#include "GallerySheets.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <map>

using namespace wren::gallery;

// Exit codes: 2 for a bad or missing argument, 1 when a folder or file cannot be written, 0 when
// every chosen sheet is saved.
int main(int argc, char** argv)
{
    // Offscreen unless told otherwise: the sheets must not depend on a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widget sheets (habits, balance, home) render real widgets.
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes contact sheets of the focus art."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption sheetOption(
        QStringLiteral("sheet"), QStringLiteral("Only this sheet (its name; a wrong name lists them)."),
        QStringLiteral("NAME"));
    const QCommandLineOption dprOption(QStringLiteral("dpr"), QStringLiteral("Device pixel ratio (default 1)."),
                                       QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Dark background and labels."));
    parser.addOptions({out, sheetOption, dprOption, darkOption});
    // Ends the program itself on --help or an unknown option, so the checks below see only options
    // that parsed.
    parser.process(app);

    if (!parser.isSet(out)) {
        std::fprintf(stderr, "wrenfold-gallery: --out DIR is required\n");
        return 2;
    }
    bool ratioRead = false;
    const double dpr = parser.value(dprOption).toDouble(&ratioRead);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // along with 0.4 and 5. Without --dpr the default text "1" passes through the same check.
    if (!ratioRead || !(dpr >= 0.5 && dpr <= 4)) {
        std::fprintf(stderr, "wrenfold-gallery: --dpr takes a number from 0.5 to 4\n");
        return 2;
    }
    const bool dark = parser.isSet(darkOption);

    // One line per sheet.
    const std::map<QString, GallerySheet (*)(bool)> sheets = {
        {QStringLiteral("toolkit"), &toolkitSheet},
        {QStringLiteral("plant-view"), &plantViewSheet},
        {QStringLiteral("round-trees"), &roundTreesSheet},
        {QStringLiteral("garden"), &gardenSheet},
        {QStringLiteral("coins"), &coinsSheet},
        {QStringLiteral("flowers-fruit-veg"), &flowersFruitVegSheet},
        {QStringLiteral("shaped-trees"), &shapedTreesSheet},
        {QStringLiteral("animals"), &animalsSheet},
        {QStringLiteral("shop-cards"), &shopCardsSheet},
        {QStringLiteral("habits"), &habitsSheet},
        {QStringLiteral("calendar"), &calendarSheet},
        {QStringLiteral("charts"), &chartsSheet},
        {QStringLiteral("effects"), &effectsSheet},
        {QStringLiteral("trophy"), &trophySheet},
        {QStringLiteral("home"), &homeSheet},
        {QStringLiteral("heatmap-light"), &heatmapLightSheet},
        {QStringLiteral("heatmap-dark"), &heatmapDarkSheet},
        {QStringLiteral("balance"), &balanceSheet},
        {QStringLiteral("tasks-rows"), &tasksRowsSheet},
        {QStringLiteral("courses-swatches"), &coursesSwatchesSheet},
        {QStringLiteral("first-run"), &firstRunSheet},
    };
    // Starts as the whole table and is cut down to one entry when --sheet is given, so a single
    // loop serves both cases.
    std::map<QString, GallerySheet (*)(bool)> chosen = sheets;
    if (parser.isSet(sheetOption)) {
        // The match is exact and case-sensitive: "trophy" is found, "Trophy" gets the list of
        // names, which the map yields in alphabetical order.
        const auto found = sheets.find(parser.value(sheetOption));
        if (found == sheets.end()) {
            QStringList names;
            for (const auto& [name, sheet] : sheets)
                names.append(name);
            std::fprintf(stderr, "wrenfold-gallery: no sheet \"%s\" (%s)\n", qPrintable(parser.value(sheetOption)),
                         qPrintable(names.join(QStringLiteral(", "))));
            return 2;
        }
        // The braces make a map of one pair, which replaces the full copy.
        chosen = {*found};
    }

    const QDir folder(parser.value(out));
    // mkpath also succeeds when the folder is there already, so a second run into the same folder
    // goes ahead.
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "wrenfold-gallery: cannot create %s\n", qPrintable(folder.absolutePath()));
        return 1;
    }
    // Runs in the order of the map's keys, "animals" first, not in the order of the table above.
    for (const auto& [name, make] : chosen) {
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        // A sheet is built, rendered and saved before the next is begun. The first failure ends
        // the run, and the files saved up to then stay.
        if (!make(dark).render(dpr).save(path)) {
            std::fprintf(stderr, "wrenfold-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
        // Paths go to stdout once saved and errors to stderr, so a script can read the output as
        // the list of written files.
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
