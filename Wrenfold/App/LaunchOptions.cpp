/*
 * Looks through the command line for a request that text alone can answer, and supplies that text.
 * The `argc`/`argv` form only turns its input into a list for the other form, which decides; an
 * argument it does not know is passed over without an error.
 */
#include "App/LaunchOptions.h"

#ifndef WRENFOLD_VERSION
#define WRENFOLD_VERSION ""
#endif

namespace wren {

LaunchOptions LaunchOptions::parse(const QList<QByteArray>& arguments)
{
    LaunchOptions options;
    // The first of the two that comes wins, as with most programs; arguments after "--" are nobody's options.
    for (const QByteArray& argument : arguments) {
        // For example, `-- --help` leaves the answer at `run`, while `--version --help` gives
        // `version`.
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h") {
            options.answer = Answer::help;
            break;
        }
        if (argument == "--version") {
            options.answer = Answer::version;
            break;
        }
    }
    return options;
}

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv)
{
    QList<QByteArray> arguments;
    // Starts at 1 because `argv[0]` is the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return parse(arguments);
}

QByteArray LaunchOptions::helpText()
{
    return QByteArrayLiteral("Usage: wrenfold [--capture]\n"
                             "\n"
                             "Wrenfold, a study companion: courses and tasks, lectures, habits and a focus timer.\n"
                             "\n"
                             "  --capture   open Quick Capture (in the running Wrenfold, or start it first)\n"
                             "  --help      show this help and exit\n"
                             "  --version   show the version and exit\n");
}

QByteArray LaunchOptions::versionText()
{
    // `WRENFOLD_VERSION` has to be a quoted literal: the compiler joins it with its neighbours
    // into one string.
    return QByteArrayLiteral("Wrenfold " WRENFOLD_VERSION "\n");
}

} // namespace wren
