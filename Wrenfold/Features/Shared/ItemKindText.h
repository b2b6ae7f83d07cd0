#pragma once

#include "WrenCore/Item.h"

#include <QString>

namespace wren::ItemKindText {

/// "Task", "Assignment" or "Exam": the capture preview's and the deadline rows' word for the kind.
QString name(Item::Kind kind);

} // namespace wren::ItemKindText
