#pragma once

#include <QString>

#include <initializer_list>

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
void tell(QWidget& form, const QString& message, std::initializer_list<Field> fields, SpokenNotice& notice);

} // namespace RefusedSave

} // namespace wren
