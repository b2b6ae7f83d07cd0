#include "Platform/Calendar/ExpansionAllowance.h"

#include <algorithm>

namespace wren {

ExpansionAllowance::ExpansionAllowance() : ExpansionAllowance(Limits{}) {}

ExpansionAllowance::ExpansionAllowance(Limits limits) : m_limits(limits)
{
    // Each file's share fits an empty read, or that file would wait for ever; an event's allowance fits its
    // file's share, and an ordinary event its own allowance.
    m_limits.slowStepsPerRead = std::max<qint64>(m_limits.slowStepsPerRead, 0);
    m_limits.fileSteps = std::clamp<qint64>(m_limits.fileSteps, 0, m_limits.slowStepsPerRead);
    m_limits.firstStepsPerRead = std::max(m_limits.firstStepsPerRead, m_limits.fileSteps);
    m_limits.secondSteps = std::clamp<qint64>(m_limits.secondSteps, 0, m_limits.fileSteps);
    m_limits.firstSteps = std::clamp<qint64>(m_limits.firstSteps, 0, m_limits.secondSteps);
    m_limits.keptSteps = std::clamp<qint64>(m_limits.keptSteps, 0, m_limits.firstSteps);
    m_firstLeft = m_limits.firstStepsPerRead;
    m_secondLeft = m_limits.slowStepsPerRead;
}

bool ExpansionAllowance::reserve(Pass pass, qint64 steps)
{
    qint64& left = pass == Pass::first ? m_firstLeft : m_secondLeft;
    steps = std::max<qint64>(steps, 0);
    if (steps > left)
        return false;
    left -= steps;
    return true;
}

void ExpansionAllowance::giveBack(Pass pass, qint64 steps)
{
    qint64& left = pass == Pass::first ? m_firstLeft : m_secondLeft;
    const qint64 whole = pass == Pass::first ? m_limits.firstStepsPerRead : m_limits.slowStepsPerRead;
    left = std::min(whole, left + std::max<qint64>(steps, 0));
}

} // namespace wren
