#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace wren {

class SpokenNotice;

/// How an editor tells a save its model refused: the message in red under the form says nothing to a screen
/// reader, and the keyboard stayed where Return was pressed, away from what needs mending.
namespace RefusedSave {

/// The field a refusal's sentence names.
struct Field
{
    QString message;
    QWidget* field;
};

/// Moves the keyboard to the field of `form` whose sentence is `message` (when it shows and is enabled), then has
/// `notice` say `message`, so a reader hears the refusal after that field.
void tell(QWidget& form, const QString& message, const std::vector<Field>& fields, SpokenNotice& notice);

/// A course's refusals that name its `name` or its `code` field.
std::vector<Field> courseFields(QWidget* name, QWidget* code);

} // namespace RefusedSave

} // namespace wren
