/*
 * Walks the accessibility objects under a widget and answers questions about them. Each query
 * passes its own visitor to the same depth-first walk, so they agree on which objects count as
 * shown and in what order they come.
 */
#include "support/AccessibleTree.h"

#include <QAccessibleActionInterface>
#include <QWidget>

namespace wren::test {

namespace {

// An invisible object ends its branch, so its children are not visited even if they claim to be
// visible. The root has depth 0.
void walkFrom(QAccessibleInterface& face, const std::function<void(QAccessibleInterface&)>& visit, int depth)
{
    // A deeper tree than any page holds means a cycle between parents and children.
    if (depth > 64 || !face.isValid() || face.state().invisible)
        return;
    visit(face);
    for (int index = 0; index < face.childCount(); ++index) {
        if (QAccessibleInterface* child = face.child(index))
            walkFrom(*child, visit, depth + 1);
    }
}

// For a push button named save this gives "43 QPushButton save", with the role as its number. An
// object without a QObject behind it has no class or name to show.
QString describe(QAccessibleInterface& face)
{
    const QObject* object = face.object();
    return QString::number(int(face.role())) + QLatin1Char(' ') +
           (object != nullptr ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') +
                                    object->objectName()
                              : QStringLiteral("(drawn)"));
}

} // namespace

void AccessibleTree::walk(QWidget& root, const std::function<void(QAccessibleInterface&)>& visit)
{
    // Without an interface for the root nothing is visited: the lists come back empty and find
    // returns null.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&root))
        walkFrom(*face, visit, 0);
}

QStringList AccessibleTree::unnamedControls(QWidget& root)
{
    QStringList found;
    walk(root, [&](QAccessibleInterface& face) {
        const QAccessible::State state = face.state();
        QAccessibleActionInterface* actions = face.actionInterface();
        // An action interface that offers no actions doesn't make an object a control.
        const bool acts = actions != nullptr && !actions->actionNames().isEmpty();
        const bool matters = state.focusable || acts;
        // A name of blanks alone counts as missing.
        if (matters && face.text(QAccessible::Name).trimmed().isEmpty())
            found.append(describe(face));
    });
    return found;
}

QAccessibleInterface* AccessibleTree::find(QWidget& root, QAccessible::Role role, const QString& name)
{
    QAccessibleInterface* found = nullptr;
    walk(root, [&](QAccessibleInterface& face) {
        // The walk can't be stopped early, so the null check is what keeps the first match from
        // being replaced by later ones.
        if (found == nullptr && face.role() == role && face.text(QAccessible::Name) == name)
            found = &face;
    });
    return found;
}

QStringList AccessibleTree::labelsOf(QWidget& root, QAccessible::Role role)
{
    QStringList found;
    walk(root, [&](QAccessibleInterface& face) {
        if (face.role() != role)
            return;
        // An object without a label adds nothing and one with two labels adds two, so positions in
        // the list need not match the objects.
        for (const auto& [label, relation] : face.relations(QAccessible::Label))
            found.append(label->text(QAccessible::Name));
    });
    return found;
}

QStringList AccessibleTree::names(QWidget& root, QAccessible::Role role)
{
    QStringList found;
    walk(root, [&](QAccessibleInterface& face) {
        // Empty names are kept, which gives one entry for each matching object.
        if (face.role() == role)
            found.append(face.text(QAccessible::Name));
    });
    return found;
}

} // namespace wren::test
