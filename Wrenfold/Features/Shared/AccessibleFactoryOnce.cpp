#include "Features/Shared/AccessibleFactoryOnce.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <vector>

namespace wren {

void installAccessibleFactoryOnce(QAccessible::InterfaceFactory factory)
{
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    // The factories handed over so far, kept here rather than left to Qt's list: callers run for every widget
    // they make, and whether Qt skips a factory it already holds is not documented.
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (factory == nullptr || std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

} // namespace wren
