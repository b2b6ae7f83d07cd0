// The reference the start-up and idle benchmarks measure Wrenfold against: a QMainWindow of Wrenfold's title and
// minimum size, in an executable that links Qt Widgets and nothing of Wrenfold.
//   BareQtWindow paint                      prints the milliseconds from process start to the end of first paint
//   BareQtWindow text                       the same for a window that shows text as Wrenfold's first frame does: a
//                                                 sidebar list of its six pages and one label in each style of its
//                                                 type scale, so the fonts a first frame needs are loaded and shaped
//   BareQtWindow idle <settle s> <measure s>   prints "<CPU %> <wake-ups per second>" of the idle window
//   BareQtWindow ticking <settle s> <measure s> [<kB>]   the same with an empty slot on a 250 ms timer: what any
//                                                 4 Hz tick costs in a Qt process before it does anything; with
//                                                 <kB>, while also holding that much written memory in 4 kB blocks
//   BareQtWindow animating <settle s> <measure s>   the same with a 140 x 140 square that moves by a pixel and is
//                                                 repainted 20 times a second: what a frame costs a Qt process
//                                                 before it draws anything of its own (the Focus page's floor)
// The idle figures end with the process's anonymous resident memory in kB.
#include "ProcessProbe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

/// Wrenfold's type scale (pixels at the application font's 13, weight), kept here as data: the bare window links
/// nothing of Wrenfold.
struct BareTextStyle
{
    const char* name;
    double pixels;
    QFont::Weight weight;
};

constexpr BareTextStyle bareTextStyles[] = {
    {"Large Title", 26, QFont::Bold}, {"Title", 22, QFont::Normal},     {"Title 2", 17, QFont::Normal},
    {"Title 3", 15, QFont::Normal},   {"Headline", 13, QFont::DemiBold}, {"Body", 13, QFont::Normal},
    {"Callout", 12, QFont::Normal},   {"Subheadline", 11, QFont::Normal}, {"Caption", 10, QFont::Normal},
    {"Caption 2", 10, QFont::Normal},
};

/// The sidebar's six entries and one label in each text style, as the first frame of Wrenfold shows text.
QWidget* bareTextContent()
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    auto* sidebar = new QListWidget;
    for (const char* page : {"Home", "Tasks", "Calendar", "Focus", "Habits", "Courses"})
        sidebar->addItem(QString::fromLatin1(page));
    sidebar->setCurrentRow(0);
    sidebar->setFixedWidth(180);
    row->addWidget(sidebar);
    auto* labels = new QVBoxLayout;
    const QFont base = QApplication::font();
    for (const BareTextStyle& style : bareTextStyles) {
        auto* label = new QLabel(QString::fromLatin1(style.name) + QStringLiteral(": Review the lecture notes"));
        QFont font = base;
        const double factor = style.pixels / 13.0;
        if (base.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::lround(base.pixelSize() * factor))));
        else
            font.setPointSizeF(std::max(1.0, base.pointSizeF() * factor));
        font.setWeight(style.weight);
        label->setFont(font);
        labels->addWidget(label);
    }
    labels->addStretch(1);
    row->addLayout(labels, 1);
    return content;
}

/// A square that moves a pixel to and fro at every frame, repainting only itself.
class BareAnimation final : public QWidget
{
public:
    BareAnimation()
    {
        m_frames.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_frames, &QTimer::timeout, this, [this] {
            m_phase = !m_phase;
            update(square().united(square().translated(m_phase ? -1 : 1, 0)));
        });
        m_frames.start(50);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(square().adjusted(-1, 0, 1, 0), palette().window());
        painter.fillRect(square().translated(m_phase ? 1 : 0, 0), QColor(60, 130, 80));
    }

private:
    QRect square() const { return {width() / 2 - 70, height() / 2 - 70, 140, 140}; }

    QTimer m_frames;
    bool m_phase = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const bool ticking = (argc == 4 || argc == 5) && std::strcmp(argv[1], "ticking") == 0;
    const bool animating = argc == 4 && std::strcmp(argv[1], "animating") == 0;
    const bool idle = ticking || animating || (argc == 4 && std::strcmp(argv[1], "idle") == 0);
    const bool text = argc == 2 && std::strcmp(argv[1], "text") == 0;
    if (!idle && !text && !(argc == 2 && std::strcmp(argv[1], "paint") == 0)) {
        std::fprintf(stderr, "usage: BareQtWindow paint | text | idle <settle s> <measure s> | ticking <settle s> "
                             "<measure s> [<kB>] | animating <settle s> <measure s>\n");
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
    if (text)
        window.setCentralWidget(bareTextContent());
    if (animating)
        window.setCentralWidget(new BareAnimation);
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
