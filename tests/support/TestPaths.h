#pragma once

#include <QString>

namespace wren::test {

// Where the checked-in fixtures and the suites' helper programs are. CMake writes these paths into a generated
// source of their own, so no other object embeds the clone's folder and the compiler cache shares them all.
QString fixturesDir();
QString crashWriterProgram();
QString quitOnSignalProgram();
QString restartAtTheEndProgram();
QString sessionManagerProgram();

} // namespace wren::test
