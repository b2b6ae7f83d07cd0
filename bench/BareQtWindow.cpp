// The reference the start-up and idle benchmarks measure Wrenfold against: a QMainWindow of Wrenfold's title and
// minimum size, in an executable that links Qt Widgets and nothing of Wrenfold.
//   BareQtWindow paint                      prints the milliseconds from process start to the end of first paint
//   BareQtWindow idle <settle s> <measure s>   prints "<CPU %> <wake-ups per second>" of the idle window
//   BareQtWindow ticking <settle s> <measure s> [<kB>]   the same with an empty slot on a 250 ms timer: what any
//                                                 4 Hz tick costs in a Qt process before it does anything; with
//                                                 <kB>, while also holding that much written memory in 4 kB blocks
// The idle figures end with the process's anonymous resident memory in kB.
#include "ProcessProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char* argv[])
{
    const bool ticking = (argc == 4 || argc == 5) && std::strcmp(argv[1], "ticking") == 0;
    const bool idle = ticking || (argc == 4 && std::strcmp(argv[1], "idle") == 0);
    if (!idle && !(argc == 2 && std::strcmp(argv[1], "paint") == 0)) {
        std::fprintf(stderr,
                     "usage: BareQtWindow paint | idle <settle s> <measure s> | ticking <settle s> <measure s> [<kB>]\n");
        return 2;
    }
    // Memory a Qt process holds the way an app holds its data: many small blocks, each written once.
    std::vector<std::unique_ptr<char[]>> held;
    for (long long kilobytes = argc == 5 ? std::atoll(argv[4]) : 0; kilobytes > 0; kilobytes -= 4) {
        held.push_back(std::make_unique<char[]>(4096));
        std::memset(held.back().get(), 1, 4096);
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Wrenfold"));
    window.setMinimumSize(760, 560);
    window.resize(1000, 680);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &window, [] {});
    if (ticking)
        tick.start(250);
    wren::bench::FirstPaintProbe probe(window, [idle, argv](double milliseconds) {
        if (idle) {
            wren::bench::measureIdle(qApp, std::atoi(argv[2]), std::atoi(argv[3]));
            return;
        }
        std::printf("%.1f\n", milliseconds);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window.show();
    return app.exec();
}
