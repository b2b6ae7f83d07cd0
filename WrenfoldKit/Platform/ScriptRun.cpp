/*
 * Takes the same lock `begin()` holds while starting the child, so a cancel falls wholly before or
 * after the start.
 */
#include "Platform/ScriptRun.h"

namespace wren {

void ScriptRun::cancel()
{
    std::lock_guard lock(m_mutex);
    m_cancelled.store(true);
}

qint64 ScriptRun::pid() const
{
    std::lock_guard lock(m_mutex);
    return m_pid;
}

void ScriptRun::end()
{
    std::lock_guard lock(m_mutex);
    m_pid = 0;
}

} // namespace wren
