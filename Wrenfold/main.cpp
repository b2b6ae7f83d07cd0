/*
 * Hands the arguments to `runApp` and exits with its result.
 */
#include "App/AppEntry.h"

int main(int argc, char* argv[])
{
    return wren::runApp(argc, argv);
}
