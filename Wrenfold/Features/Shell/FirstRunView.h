#pragma once

#include "Features/Shell/PlaceholderSheet.h"

namespace wren {

class AppModel;
class SetupModel;

/// The first-run set-up sheet (its steps come later).
class FirstRunView final : public PlaceholderSheet
{
    Q_OBJECT

public:
    FirstRunView(SetupModel& setup, AppModel& model, QWidget* parent);
};

} // namespace wren
