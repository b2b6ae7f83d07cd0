#pragma once

#include "Models/ApplicationChooser.h"

namespace wren::test {

/// An application chooser that answers with set ids (empty: cancelled) and counts its openings.
class FakeApplicationChooser final : public ApplicationChooser
{
public:
    QStringList chooseApplications() override
    {
        ++m_openings;
        return m_answer;
    }

    void setAnswer(QStringList answer) { m_answer = std::move(answer); }
    int openings() const { return m_openings; }

private:
    QStringList m_answer;
    int m_openings = 0;
};

} // namespace wren::test
