#pragma once

#include <QLatin1String>
#include <QRegularExpression>
#include <QStringList>

namespace wren::bench {

/// script/bench passes its name filter to every benchmark; a benchmark with a main of its own runs only when
/// the filter (if any) matches its name.
inline bool filterSelects(const QStringList& arguments, QLatin1String name)
{
    const QLatin1String option("--benchmark_filter=");
    for (const QString& argument : arguments) {
        if (argument.startsWith(option) && !QRegularExpression(argument.mid(option.size())).match(name).hasMatch())
            return false;
    }
    return true;
}

} // namespace wren::bench
