/*
 * Feeds a calendar text to libical's parser in bounded pieces. The constructor finds the last LF
 * and last CR once; each call of `next` then compares its position with them to decide which line
 * end to search for, copies one piece and moves on. A line longer than the buffer goes out over
 * several calls.
 */
#include "Platform/Calendar/IcsLineSource.h"

#include <algorithm>
#include <cstring>

namespace wren {

IcsLineSource::IcsLineSource(const QByteArray& text)
    : m_position(text.constData()), m_end(text.constData() + text.size())
{
    // A UTF-8 byte order mark is skipped, as libical does.
    if (text.startsWith("\xEF\xBB\xBF"))
        m_position += 3;
    const qsizetype lf = text.lastIndexOf('\n');
    const qsizetype cr = text.lastIndexOf('\r');
    m_lastLineFeed = lf < 0 ? nullptr : text.constData() + lf;
    m_lastCarriageReturn = cr < 0 ? nullptr : text.constData() + cr;
    // Each search from the end stops at what it finds.
    m_bytesLookedAt = (text.size() - lf) + (text.size() - cr);
}

char* IcsLineSource::next(char* out, std::size_t size, void* data)
{
    auto* source = static_cast<IcsLineSource*>(data);
    // A buffer under two bytes has no room for both a character and the terminator, so the
    // position could never advance.
    if (size < 2 || source->m_position >= source->m_end)
        return nullptr;
    // The search stays within this call's room: with a size of 80, a 200-byte line goes out as 79,
    // 79 and 42 bytes.
    const std::size_t room = std::min<std::size_t>(size - 1, std::size_t(source->m_end - source->m_position));
    std::size_t taken = room;
    bool carriageReturn = false;
    if (source->m_lastLineFeed && source->m_position <= source->m_lastLineFeed) {
        if (const void* found = std::memchr(source->m_position, '\n', room))
            taken = std::size_t(static_cast<const char*>(found) - source->m_position) + 1;
    } else if (source->m_lastCarriageReturn && source->m_position <= source->m_lastCarriageReturn) {
        if (const void* found = std::memchr(source->m_position, '\r', room)) {
            taken = std::size_t(static_cast<const char*>(found) - source->m_position) + 1;
            carriageReturn = true;
        }
    }
    source->m_bytesLookedAt += qint64(taken);
    std::memcpy(out, source->m_position, taken);
    // Only the copy is changed; the source text keeps its CR.
    if (carriageReturn)
        out[taken - 1] = '\n';
    out[taken] = '\0';
    source->m_position += taken;
    return out;
}

} // namespace wren
