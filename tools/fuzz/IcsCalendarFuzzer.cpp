// libFuzzer target: any bytes as a calendar file. Aborts when the reader crashes or hangs, when libical builds a
// tree deeper than the nesting count let through, when a refused file is read anyway, or when an expansion
// breaks its promises (order, range, limit, a prompt stop).

#include "IcsCalendarCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<std::string> problem = wren::fuzz::checkCalendarBytes(bytes)) {
        std::fprintf(stderr, "IcsCalendarFuzzer: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
