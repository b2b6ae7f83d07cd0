#pragma once

#include "Features/Shell/PlaceholderSheet.h"

namespace wren {

class AppModel;

/// The feedback form sheet (its form comes later).
class FeedbackView final : public PlaceholderSheet
{
    Q_OBJECT

public:
    FeedbackView(AppModel& model, QWidget* parent);
};

} // namespace wren
