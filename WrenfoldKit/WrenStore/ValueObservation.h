#pragma once

#include "WrenStore/ObservationCore.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace wren {

/// An observation whose fetch gives a `T`; the value is fetched on a pool thread and handed to `onValue` on
/// the receiver's thread.
template<class T>
class ValueObservation final : public ObservationCore
{
public:
    ValueObservation(std::function<T(Database&)> fetch, std::function<void(T)> onValue,
                     std::function<void(QString)> onFailure)
        : m_fetch(std::move(fetch)), m_onValue(std::move(onValue)), m_onFailure(std::move(onFailure))
    {
    }

    std::function<void()> fetch(Database& database) override
    {
        // Shared, so the call can be copied without copying the value; it is moved out once, when delivered.
        auto value = std::make_shared<T>(m_fetch(database));
        return [this, value] {
            if (m_onValue)
                m_onValue(std::move(*value));
        };
    }

    std::function<void()> failure(QString message) override
    {
        return [this, message = std::move(message)] {
            if (m_onFailure)
                m_onFailure(message);
        };
    }

private:
    std::function<T(Database&)> m_fetch;
    std::function<void(T)> m_onValue;
    std::function<void(QString)> m_onFailure;
};

} // namespace wren
