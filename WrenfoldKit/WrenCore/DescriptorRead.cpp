#include "WrenCore/DescriptorRead.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace wren {

DescriptorRead DescriptorRead::of(int fd, qint64 maxSize, qint64 expectedSize)
{
    DescriptorRead result;
    // One byte beyond the limit tells a file that is too large from one that fills it exactly.
    result.bytes.reserve(qsizetype(std::clamp<qint64>(expectedSize, 0, maxSize) + 1));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result.error = errno;
            result.bytes.clear();
            return result;
        }
        if (count == 0)
            return result;
        result.bytes.append(buffer, count);
        if (result.bytes.size() > maxSize) {
            result.tooLarge = true;
            result.bytes.clear();
            return result;
        }
    }
}

} // namespace wren
