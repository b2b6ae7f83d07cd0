// Start-up time from process start (the kernel's start time in procfs) to the end of the main window's first
// paint, the median of 11 starts on a --large sample folder, beside the median of a bare QMainWindow's start.
// Run by script/bench; the parent starts each measured child under `xvfb-run -a` with private XDG folders.
//   StartupBench            runs everything, prints both medians, fails when Wrenfold's is 300 ms or more
//   StartupBench --child app|bare <data folder>   one start; prints the milliseconds
#include "App/AppServices.h"
#include "App/Application.h"
#include "Features/Shell/MainWindow.h"
#include "SampleDataGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace wren;

namespace {

constexpr int runs = 11;
constexpr double limitMilliseconds = 300.0;

/// Milliseconds since this process started, by the boot-time clock the kernel dates processes with.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22 (starttime, in clock ticks since boot) counts from after the command name's closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double started = fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000.0;
}

/// Prints the time once the first paint of `window` has finished (the rest of that repaint included).
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QWidget& window) : m_window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // Runs after the whole synchronous repaint this event belongs to.
            QTimer::singleShot(0, this, [] {
                std::printf("%.1f\n", sinceProcessStart());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget& m_window;
};

int child(int argc, char* argv[], const QString& kind, const QString& folder)
{
    QApplication app(argc, argv);
    if (kind == QLatin1String("bare")) {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Wrenfold"));
        window.setMinimumSize(760, 560);
        FirstPaint probe(window);
        window.show();
        return app.exec();
    }
    Application::describe(app);
    std::unique_ptr<AppServices> services = makeAppServices();
    int code = 0;
    {
        Application application(app, AppPaths(folder), *services);
        FirstPaint probe(application.mainWindow());
        application.show();
        code = app.exec();
    }
    return code;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

/// One child start in a private display and private XDG folders; its milliseconds, or -1.
double measure(const QString& kind, const QString& folder, const QString& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(variable), QDir(home).filePath(QString::fromLatin1(variable)));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                                               QStringLiteral("--child"), kind, folder});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s start failed: %s\n", qPrintable(kind), process.readAllStandardError().constData());
        return -1;
    }
    return process.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    // script/bench passes its name filter to every benchmark.
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument.startsWith(QLatin1String("--benchmark_filter=")) &&
            !QRegularExpression(argument.mid(19)).match(QLatin1String("StartupBench")).hasMatch())
            return 0;
    }
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Data"));
    SampleDataGenerator::Options options;
    options.large = true;
    try {
        SampleDataGenerator::generate(AppPaths(folder), options, Calendar::current());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample data: %s\n", error.what());
        return 1;
    }

    QList<double> ours;
    QList<double> bare;
    // Alternate, so neither always meets a warm or a cold cache.
    for (int run = 0; run < runs; ++run) {
        ours.append(measure(QStringLiteral("app"), folder, home.path()));
        bare.append(measure(QStringLiteral("bare"), folder, home.path()));
    }
    if (ours.contains(-1) || bare.contains(-1))
        return 1;
    const double oursMedian = median(ours);
    std::printf("StartupBench: Wrenfold (--large data) median %.1f ms, bare Qt window median %.1f ms, %d runs each; "
                "limit %.0f ms\n",
                oursMedian, median(bare), runs, limitMilliseconds);
    return oursMedian < limitMilliseconds ? 0 : 1;
}
