// Fills the data folder named by WRENFOLD_DATA_DIR with a sample semester:
//   WRENFOLD_DATA_DIR=/tmp/wren wrenfold-sample-data [--large] [--scale N] [--newer-version] [--seed N]
//                                                    [--today yyyy-MM-dd]
// and connects its calendars folder in the settings ($XDG_CONFIG_HOME/Wrenfold), as a first run's
// "Connect Calendars" does, unless the settings already name a calendars folder that exists.
#include "SampleDataGenerator.h"

#include "Platform/AppPaths.h"
#include "Platform/PlistUserDefaultsStorage.h"
#include "WrenCore/UserDefaults.h"
#include "WrenCore/UserError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>
#include <optional>

using namespace wren;

namespace {

// Sends the message to stderr, so stdout carries only the summary, and returns 1 so that main can
// end with `return fail(...)` in one step.
int fail(const QString& message)
{
    std::fprintf(stderr, "wrenfold-sample-data: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to exist before `parser.process(app)`, which reads the command line from it.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a sample semester into the empty data folder named by "
                                                    "WRENFOLD_DATA_DIR."));
    parser.addHelpOption();
    const QCommandLineOption large(QStringLiteral("large"),
                                   QStringLiteral("20,000 items and sessions, 5,000 captures, 40 courses."));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("N times --large's items, sessions and captures (implies --large)."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption newer(QStringLiteral("newer-version"),
                                   QStringLiteral("Mark the data as saved by a newer version of the app."));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed (default 1)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("The day to make the data for."),
                                   QStringLiteral("yyyy-MM-dd"));
    parser.addOptions({large, scale, newer, seed, today});
    // Ends the program itself for --help, an unknown option or a missing value, so the code below
    // only has to check the values.
    parser.process(app);

    // An unset variable and one set to nothing both read as an empty string, so either stops the
    // run before any path is worked out.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.value(AppPaths::overrideVariable).isEmpty())
        return fail(AppPaths::overrideVariable + QStringLiteral(" must name the data folder to fill."));

    SampleDataGenerator::Options options;
    // `--scale 3` alone gives large = true and scale = 3; with neither option, large stays false
    // and scale is the default 1.
    options.large = parser.isSet(large) || parser.isSet(scale);
    bool scaleOk = false;
    // Without --scale this parses the default "1". Text such as "2.5" or "many" clears scaleOk,
    // which is tested before the range.
    options.scale = parser.value(scale).toInt(&scaleOk);
    // 100 times --large is two million sessions: far beyond any semester, and the counts stay in an int.
    if (!scaleOk || options.scale < 1 || options.scale > 100)
        return fail(QStringLiteral("--scale takes a whole number from 1 to 100."));
    options.newerVersion = parser.isSet(newer);
    bool seedOk = false;
    // 0 is a valid seed, so only seedOk can tell it from text that isn't a number or is too large.
    options.seed = parser.value(seed).toUInt(&seedOk);
    if (!seedOk)
        return fail(QStringLiteral("--seed takes a whole number from 0 to 4294967295."));
    if (parser.isSet(today)) {
        // Text in another format and days that don't exist, such as 2025-02-30, both give an
        // invalid date. Without --today the date stays null and is passed on like that.
        options.today = QDate::fromString(parser.value(today), QStringLiteral("yyyy-MM-dd"));
        if (!options.today.isValid())
            return fail(QStringLiteral("--today takes a date as yyyy-MM-dd."));
    }

    const AppPaths paths = AppPaths::standard(environment);
    try {
        // Runs before the settings are touched: when it throws, for instance because the folder
        // already holds a database, control jumps to the handlers and no calendars folder is
        // connected.
        const auto summary = SampleDataGenerator::generate(paths, options, Calendar::current());
        std::printf("Wrote %d courses, %d items, %d focus sessions, %d habits and %d captures to %s\n", summary.courses,
                    summary.items, summary.sessions, summary.habits, summary.captures, qPrintable(paths.root()));
        auto storage = std::make_unique<PlistUserDefaultsStorage>();
        // Read now because the move on the next line leaves `storage` null.
        const QString settings = storage->filePath();
        UserDefaults defaults(std::move(storage));
        // A failed write is reported by signal, not by exception. The handler is connected before
        // connectCalendars so that a failure during that call is caught here.
        std::optional<QString> writeProblem;
        QObject::connect(&defaults, &UserDefaults::writeFailed,
                         [&](const QString& message) { writeProblem = message; });
        const std::optional<QString> kept = SampleDataGenerator::connectCalendars(paths, defaults);
        // Tested before `kept`, so neither success line is printed after a failed write. The
        // sample data is already written by then, even though the exit status is 1.
        if (writeProblem)
            return fail(
                QStringLiteral("The calendars folder could not be connected in %1: %2").arg(settings, *writeProblem));
        if (kept)
            std::printf("Kept the calendars folder your settings name, %s (Calendar > Calendars… changes it)\n",
                        qPrintable(*kept));
        else
            std::printf("Connected the calendars folder %s in %s\n", qPrintable(paths.calendars()),
                        qPrintable(settings));
    } catch (const UserError& error) {
        return fail(error.message());
    } catch (const std::exception& error) {
        // Other exceptions only offer what(), which is read as UTF-8; UserError above brings its
        // own QString.
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}
