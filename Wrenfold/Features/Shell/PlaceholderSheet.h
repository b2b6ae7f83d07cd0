#pragma once

#include <QDialog>
#include <QString>

namespace wren {

/// A sheet that is not built yet: its title and a Close button.
class PlaceholderSheet : public QDialog
{
    Q_OBJECT

public:
    PlaceholderSheet(const QString& title, QWidget* parent);
};

} // namespace wren
