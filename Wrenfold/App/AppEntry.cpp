/*
 * Runs the program from start to exit code: the window is built hidden, shown by its owner, and
 * lives until the event loop returns.
 */
#include "App/AppEntry.h"

#include <QApplication>
#include <QMainWindow>

namespace wren {

std::unique_ptr<QMainWindow> makeStartWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Wrenfold"));
    window->resize(1000, 680);
    return window;
}

int runApp(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wrenfold"));
    QApplication::setOrganizationName(QStringLiteral("Wrenfold"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    // Made after the application object, which Qt widgets need, and so destroyed before it on
    // return.
    auto window = makeStartWindow();
    window->show();
    return app.exec();
}

} // namespace wren
