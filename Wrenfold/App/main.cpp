#include "App/Application.h"
#include "App/LaunchOptions.h"
#include "App/PlatformChoice.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Answered before Qt, the display or the data folder is touched.
    const wren::LaunchOptions options = wren::LaunchOptions::parse(argc, argv);
    if (options.answer != wren::LaunchOptions::Answer::run) {
        const QByteArray text = options.answer == wren::LaunchOptions::Answer::help
                                    ? wren::LaunchOptions::helpText()
                                    : wren::LaunchOptions::versionText();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }

    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const wren::PlatformChoice::Outcome platform = wren::PlatformChoice::choose(
        QProcessEnvironment::systemEnvironment(), arguments, wren::PlatformChoice::systemProbes());
    if (platform == wren::PlatformChoice::Outcome::none) {
        std::fprintf(stderr, "%s\n", wren::PlatformChoice::needsDisplayMessage);
        return 1;
    }
    wren::PlatformChoice::apply(platform);

    QApplication app(argc, argv);
    return wren::Application::run(app);
}
