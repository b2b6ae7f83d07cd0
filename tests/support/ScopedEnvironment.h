/*
 * Saves a variable's state, overwrites it and restores it on destruction, so overlapping scopes on
 * one name must end in reverse order.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace wren::test {

/// Sets an environment variable for the test's lifetime.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Held as a pointer, so the name must outlive this object, as a literal does.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace wren::test
