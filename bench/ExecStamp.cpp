// Starts a program with the moment of its start in its environment: the boot-time clock in nanoseconds, read
// just before the exec, in WREN_BENCH_EXEC_NS. The kernel dates a process only to its clock tick (10 ms on most
// systems), as coarse as the difference the start-up benchmark looks for; it starts both of its programs through
// this, so both are timed from their exec.
//   ExecStamp <program> [<argument>...]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ExecStamp <program> [<argument>...]\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const std::string stamp = std::to_string((long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec);
    setenv("WREN_BENCH_EXEC_NS", stamp.c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
