#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace wren::test {

/// What a screen reader finds under a widget, walked through the same accessibility interfaces the desktop's
/// reader bus asks.
namespace AccessibleTree {

/// Each shown object under `root` (itself included), depth first.
void walk(QWidget& root, const std::function<void(QAccessibleInterface&)>& visit);

/// The shown objects a reader can focus or act on that have no name, each as "role class objectName".
QStringList unnamedControls(QWidget& root);

/// The first shown object under `root` with `role` and `name`; null when there is none.
QAccessibleInterface* find(QWidget& root, QAccessible::Role role, const QString& name);

/// The texts of the labels that label the shown objects under `root` with `role`, in walking order.
QStringList labelsOf(QWidget& root, QAccessible::Role role);

/// The names of the shown objects under `root` with `role`, in walking order.
QStringList names(QWidget& root, QAccessible::Role role);

} // namespace AccessibleTree

} // namespace wren::test
