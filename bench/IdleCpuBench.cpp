// What the idle app costs: Wrenfold wired as it runs (models, session controller ticking four times a second,
// monitors, tray, main window) on --large sample data with no focus session, beside BareQtWindow ticking, a
// QApplication with one window, nothing of Wrenfold and an empty timer at the session controller's own 4 Hz (and, for
// reference only, the same bare app with no timer at all).
// All run at the same time, each in its own `dbus-run-session xvfb-run -a` with private XDG folders, settle for
// 30 s after their first paint (past the daily backup made 20 s after a launch) and are then measured for 60 s:
// the CPU share of one core and the wake-ups per second of the whole process (every thread, from
// /proc/self/task/*/schedstat). Then, also for reference, the ticking bare app holding as much more anonymous
// memory as Wrenfold holds, for 60 s more: where an idle wake-up's cost grows with the memory a process holds,
// this is the floor for an app that keeps its data in memory. Run by script/bench.
//   IdleCpuBench            runs them, prints the figures; fails when Wrenfold uses more than 0.05 % of a core
//                           above the ticking bare app or wakes more than 5 times a second
//   IdleCpuBench --child <data folder>   one measured Wrenfold; prints "<CPU %> <wake-ups per second> <anon kB>"
#include "App/AppServices.h"
#include "App/Application.h"
#include "BenchmarkFilter.h"
#include "Features/Shell/MainWindow.h"
#include "Models/DataModel.h"
#include "ProcessProbe.h"
#include "SampleDataGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace wren;

namespace {

// Past the launch's one-off work: the daily backup check comes 20 s after the start and, on data without a backup
// of today, makes one (a few hundred milliseconds once a day, not the cost of idling).
constexpr int settleSeconds = int(DataModel::firstCheckMilliseconds / 1000) + 10;
constexpr int measureSeconds = 60;
constexpr double cpuBudgetPercent = 0.05;
constexpr double wakeUpBudget = 5.0;

int child(int argc, char* argv[], const QString& folder)
{
    QApplication app(argc, argv);
    Application::describe(app);
    std::unique_ptr<AppServices> services = makeAppServices();
    int code = 0;
    {
        Application application(app, AppPaths(folder), *services);
        bench::FirstPaintProbe probe(application.mainWindow(),
                                     [&app](double) { bench::measureIdle(&app, settleSeconds, measureSeconds); });
        application.show();
        code = app.exec();
    }
    return code;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll().split(' ').mid(0, 3).join(' '));
}

/// Starts one measured process on a private bus and display, with XDG folders of its own below `home`.
void start(QProcess& process, const QString& home, const QString& program, const QStringList& arguments)
{
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(variable), QDir(home).filePath(QString::fromLatin1(variable)));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("dbus-run-session"),
                  QStringList{QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"), program} +
                      arguments);
}

/// "<CPU %> <wake-ups per second> <anonymous resident kB>" of a finished child; empty on failure.
QList<double> figures(QProcess& process, const char* name)
{
    if (!process.waitForFinished((settleSeconds + measureSeconds + 60) * 1000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", name, process.readAllStandardError().constData());
        return {};
    }
    QList<double> numbers;
    for (const QByteArray& field : process.readAllStandardOutput().simplified().split(' '))
        numbers.append(field.toDouble());
    return numbers.size() == 3 ? numbers : QList<double>();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    if (!wren::bench::filterSelects(QCoreApplication::arguments().mid(1), QLatin1String("IdleCpuBench")))
        return 0;
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Data"));
    SampleDataGenerator::Options options;
    options.large = true;
    try {
        SampleDataGenerator::generate(AppPaths(folder), options, Calendar::current());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample data: %s\n", error.what());
        return 1;
    }

    const QString loadBefore = loadAverage();
    QProcess ours;
    QProcess bare;
    start(ours, QDir(home.path()).filePath(QStringLiteral("ours")), QCoreApplication::applicationFilePath(),
          {QStringLiteral("--child"), folder});
    start(bare, QDir(home.path()).filePath(QStringLiteral("bare")),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BareQtWindow")),
          {QStringLiteral("idle"), QString::number(settleSeconds), QString::number(measureSeconds)});
    // The budget's floor: the tick is the session controller's, so the bare app ticks as often.
    QProcess ticking;
    start(ticking, QDir(home.path()).filePath(QStringLiteral("ticking")),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BareQtWindow")),
          {QStringLiteral("ticking"), QString::number(settleSeconds), QString::number(measureSeconds)});
    const QList<double> oursFigures = figures(ours, "Wrenfold");
    const QList<double> bareFigures = figures(bare, "BareQtWindow");
    const QList<double> tickingFigures = figures(ticking, "BareQtWindow ticking");
    std::fprintf(stderr, "Wrenfold's threads:\n%s", ours.readAllStandardError().constData());
    if (oursFigures.isEmpty() || bareFigures.isEmpty() || tickingFigures.isEmpty())
        return 1;

    const double above = oursFigures.at(0) - tickingFigures.at(0);
    const bool withinBudget = above <= cpuBudgetPercent && oursFigures.at(1) <= wakeUpBudget;
    std::printf("IdleCpuBench: Wrenfold (--large data, no session) %.3f %% of a core, %.2f wake-ups/s; bare Qt app "
                "with an empty 4 Hz timer %.3f %%, %.2f wake-ups/s; %+.3f %% above it; %d s each; load %s -> %s; "
                "budgets +%.2f %% and %.0f wake-ups/s: %s\n",
                oursFigures.at(0), oursFigures.at(1), tickingFigures.at(0), tickingFigures.at(1), above,
                measureSeconds, qPrintable(loadBefore), qPrintable(loadAverage()), cpuBudgetPercent, wakeUpBudget,
                withinBudget ? "met" : "MISSED");
    std::printf("IdleCpuBench: for reference, the bare Qt app with no timer %.3f %% of a core (the 4 Hz timer %+.3f %% "
                "above it), %.2f wake-ups/s\n",
                bareFigures.at(0), tickingFigures.at(0) - bareFigures.at(0), bareFigures.at(1));

    // On some machines (virtual ones especially) an idle wake-up costs more the more memory the process holds.
    // Again for reference: the ticking app holding as much more anonymous memory as Wrenfold holds than it does,
    // measured on its own after the others.
    const qint64 extraKilobytes = std::max<qint64>(0, qint64(oursFigures.at(2) - tickingFigures.at(2)));
    QProcess holding;
    start(holding, QDir(home.path()).filePath(QStringLiteral("holding")),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BareQtWindow")),
          {QStringLiteral("ticking"), QString::number(settleSeconds), QString::number(measureSeconds),
           QString::number(extraKilobytes)});
    const QList<double> holdingFigures = figures(holding, "BareQtWindow ticking and holding memory");
    if (!holdingFigures.isEmpty()) {
        std::printf("IdleCpuBench: Wrenfold holds %.1f MB of anonymous memory, the ticking app %.1f MB; the ticking app "
                    "holding %.1f MB more: %.3f %% of a core (%+.3f %% above the bare app), %.2f wake-ups/s\n",
                    oursFigures.at(2) / 1024, tickingFigures.at(2) / 1024, double(extraKilobytes) / 1024,
                    holdingFigures.at(0), holdingFigures.at(0) - bareFigures.at(0), holdingFigures.at(1));
    }
    return withinBudget ? 0 : 1;
}
