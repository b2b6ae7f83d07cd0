#pragma once

#include <memory>

class QMainWindow;

namespace wren {

/// Creates the application object, shows the main window and runs the event loop.
int runApp(int argc, char* argv[]);

/// The main window shown at start-up.
std::unique_ptr<QMainWindow> makeStartWindow();

} // namespace wren
