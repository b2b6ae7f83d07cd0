// wrenfold-site-reader: prints the address shown in the active browser window, read from the accessibility
// bus. The site monitor runs it with a time limit, so a browser that hangs the bus never blocks the app.
//
// Usage: wrenfold-site-reader <browser desktop id>
// The address and a line feed on standard output with status 0; otherwise the reason on standard error and
// status 1 ("not authorized: ..." when accessibility is off); status 2 for wrong usage.

#include "Platform/AtspiAddressReader.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fputs("usage: wrenfold-site-reader <browser desktop id>\n", stderr);
        return 2;
    }
    wren::AtspiAddressReader reader;
    const wren::ScriptResult result = reader.read();
    const QByteArray output = result.output.toUtf8();
    const QByteArray error = result.error.toUtf8();
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fwrite(error.constData(), 1, size_t(error.size()), stderr);
    std::fflush(stdout);
    return result.status;
}
