// libFuzzer target: any bytes under "timer.state" must read as nothing or as a sound, stable state.

#include "TimerStateCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<std::string> problem = wren::fuzz::checkTimerStateBytes(bytes)) {
        std::fprintf(stderr, "TimerStateFuzzer: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
