// Start-up time beside a bare Qt window, on three sizes of sample data: default, --large (20,000 items and
// sessions) and five times --large (--scale 5: 100,000 sessions). Two moments of Wrenfold's start are timed from
// the exec of its process (stamped by ExecStamp): the end of the main window's first paint, and "data ready",
// when every model the start page shows has delivered its first data. The reference is BareQtWindow in its text
// mode, a QMainWindow in an executable that links Qt Widgets only and shows the sidebar's six entries and a label
// in each text style (the fonts a first frame needs), timed to the end of its first paint; the same window without
// text is timed too and printed beside it. Each start runs in its own `dbus-run-session xvfb-run -a` with private
// XDG folders; Wrenfold and the references alternate, 11 starts each per size, and the medians are compared. Run
// by script/bench.
//   StartupBench            runs everything, prints medians and ratios; fails when a budget is missed:
//                           first paint at most 1.5x the text window on default and --large data; data ready at
//                           most 2.5x the text window on --large and 6x on 5x --large. The 5x size is a stress
//                           reference: its 100,000 sessions and 61,000 open items cost memory touched for the
//                           first time, so its first paint and its growth from default data are printed only
//   StartupBench --child <data folder>   one start of Wrenfold; prints "<first paint ms> <data ready ms>"
#include "App/AppServices.h"
#include "App/Application.h"
#include "BenchmarkFilter.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "ProcessProbe.h"
#include "SampleDataGenerator.h"
#include "WrenCore/Clock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace wren;

namespace {

constexpr int runs = 11;
constexpr double firstPaintBudget = 1.5;
constexpr double dataReadyBudget = 2.5;
constexpr double dataReadyScaledBudget = 6.0;

/// One start of Wrenfold over `folder`: prints both moments once both have come, then quits.
int child(int argc, char* argv[], const QString& folder)
{
    QApplication app(argc, argv);
    Application::describe(app);
    // As the app's own launch makes them.
    auto warmUp = std::make_unique<LaunchWarmUp>(SystemClock().now(), Calendar::current());
    std::unique_ptr<AppServices> services = makeAppServices();
    int code = 0;
    {
        Application application(app, AppPaths(folder), *services, std::move(warmUp));
        std::optional<double> painted;
        std::optional<double> ready;
        const auto report = [&] {
            if (!painted || !ready)
                return;
            std::printf("%.1f %.1f\n", *painted, *ready);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        };
        // Shown before the probe is made: the window paints only once the loop runs, and of two event filters the
        // one installed last sees an event first. The probe thus takes the end of the paint before the launch's
        // finish, which the application's own filter queues behind the paint, runs: that work is not the paint.
        application.show();
        bench::FirstPaintProbe probe(application.mainWindow(), [&](double milliseconds) {
            painted = milliseconds;
            report();
        });
        AppModel& model = application.model();
        if (model.isDataReady())
            ready = bench::sinceProcessStart();
        QObject::connect(&model, &AppModel::isDataReadyChanged, &app, [&] {
            ready = bench::sinceProcessStart();
            report();
        });
        code = app.exec();
    }
    return code;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll().split(' ').mid(0, 3).join(' '));
}

/// One child start in a private display and private XDG folders; the numbers it printed, empty on failure.
QList<double> measure(const QString& program, const QStringList& arguments, const QString& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(variable), QDir(home).filePath(QString::fromLatin1(variable)));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    // A session bus of its own, as every desktop session has: without one, libdbus tries to start a bus for the
    // display at the first connection, which no student's start pays.
    const QString stamp = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ExecStamp"));
    process.start(QStringLiteral("dbus-run-session"),
                  QStringList{QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"), stamp, program} +
                      arguments);
    if (!process.waitForFinished(120'000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    QList<double> numbers;
    for (const QByteArray& field : process.readAllStandardOutput().simplified().split(' '))
        numbers.append(field.toDouble());
    return numbers;
}

struct Size
{
    const char* name;
    bool large;
    int scale;
};

struct Medians
{
    double firstPaint = -1;
    double dataReady = -1;
    /// The text window's first paint, the reference; and the window without text.
    double bare = -1;
    double bareNoText = -1;
};

std::optional<Medians> measureSize(const Size& size, const QString& home)
{
    const QString folder = QDir(home).filePath(QStringLiteral("Data-") + QLatin1String(size.name));
    SampleDataGenerator::Options options;
    options.large = size.large;
    options.scale = size.scale;
    try {
        SampleDataGenerator::generate(AppPaths(folder), options, Calendar::current());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample data: %s\n", error.what());
        return std::nullopt;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BareQtWindow"));
    QList<double> painted;
    QList<double> ready;
    QList<double> reference;
    QList<double> noText;
    // Alternate, so none always meets a warm or a cold cache.
    for (int run = 0; run < runs; ++run) {
        const QList<double> ours = measure(self, {QStringLiteral("--child"), folder}, home);
        const QList<double> theirs = measure(bare, {QStringLiteral("text")}, home);
        const QList<double> plain = measure(bare, {QStringLiteral("paint")}, home);
        if (ours.size() != 2 || theirs.size() != 1 || plain.size() != 1)
            return std::nullopt;
        painted.append(ours.at(0));
        ready.append(ours.at(1));
        reference.append(theirs.at(0));
        noText.append(plain.at(0));
    }
    return Medians{median(painted), median(ready), median(reference), median(noText)};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    if (!wren::bench::filterSelects(QCoreApplication::arguments().mid(1), QLatin1String("StartupBench")))
        return 0;
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const Size sizes[] = {{"default", false, 1}, {"large", true, 1}, {"large-x5", true, 5}};
    QList<Medians> results;
    bool withinBudget = true;
    for (const Size& size : sizes) {
        const QString loadBefore = loadAverage();
        const std::optional<Medians> medians = measureSize(size, home.path());
        if (!medians)
            return 1;
        results.append(*medians);
        const double paintRatio = medians->firstPaint / medians->bare;
        const double readyRatio = medians->dataReady / medians->bare;
        std::printf("StartupBench %-8s first paint %6.1f ms (%.2fx), data ready %6.1f ms (%.2fx), bare Qt window "
                    "with text %6.1f ms (without text %6.1f ms: %.2fx, %.2fx); medians of %d; load %s -> %s\n",
                    size.name, medians->firstPaint, paintRatio, medians->dataReady, readyRatio, medians->bare,
                    medians->bareNoText, medians->firstPaint / medians->bareNoText,
                    medians->dataReady / medians->bareNoText, runs, qPrintable(loadBefore), qPrintable(loadAverage()));
        std::fflush(stdout);
        if (size.scale == 1)
            withinBudget = withinBudget && paintRatio <= firstPaintBudget;
        if (size.large && size.scale == 1)
            withinBudget = withinBudget && readyRatio <= dataReadyBudget;
        if (size.large && size.scale > 1)
            withinBudget = withinBudget && readyRatio <= dataReadyScaledBudget;
    }
    // Growth of the first paint against the bare window of the same size, so the load of the moment cancels out.
    const double growth =
        (results.last().firstPaint / results.last().bare) / (results.first().firstPaint / results.first().bare) - 1;
    std::printf("StartupBench: first paint grows %+.0f %% from default to 5x --large (for reference); budgets against "
                "the window with text: first paint on default and --large <= %.1fx, data ready on --large <= %.1fx "
                "and on 5x --large <= %.1fx: %s\n",
                growth * 100, firstPaintBudget, dataReadyBudget, dataReadyScaledBudget,
                withinBudget ? "met" : "MISSED");
    return withinBudget ? 0 : 1;
}
