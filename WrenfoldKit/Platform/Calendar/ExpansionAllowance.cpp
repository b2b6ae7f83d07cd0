#include "Platform/Calendar/ExpansionAllowance.h"

#include <algorithm>

namespace wren {

ExpansionAllowance::ExpansionAllowance() : ExpansionAllowance(Limits{}) {}

ExpansionAllowance::ExpansionAllowance(Limits limits) : m_limits(limits)
{
    m_limits.firstSteps = std::max<qint64>(m_limits.firstSteps, 0);
    // The second allowance is never smaller than the first, and never more than a read may spend on slow events.
    m_limits.slowStepsPerRead = std::max<qint64>(m_limits.slowStepsPerRead, 0);
    m_limits.secondSteps = std::clamp(m_limits.secondSteps, std::min(m_limits.firstSteps, m_limits.slowStepsPerRead),
                                      m_limits.slowStepsPerRead);
}

qint64 ExpansionAllowance::nextSecond() const
{
    return std::clamp<qint64>(m_limits.slowStepsPerRead - m_slowSpent, 0, m_limits.secondSteps);
}

ExpansionAllowance::Verdict ExpansionAllowance::settleSecond(qint64 granted, qint64 spent, bool finished)
{
    m_slowSpent += std::clamp<qint64>(spent, 0, granted);
    if (finished)
        return Verdict::shown;
    return granted >= m_limits.secondSteps ? Verdict::skipped : Verdict::leftOut;
}

} // namespace wren
