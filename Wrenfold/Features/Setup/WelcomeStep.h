#pragma once

#include <QWidget>

namespace wren {

/// The first page: what Wrenfold does, in four feature rows, and that everything stays on this computer.
class WelcomeStep final : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeStep(QWidget* parent = nullptr);
};

} // namespace wren
