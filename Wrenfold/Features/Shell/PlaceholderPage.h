#pragma once

#include <QString>
#include <QWidget>

namespace wren {

/// Stands in for a view that is not built yet: its title, centred.
class PlaceholderPage final : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

private:
    QString m_title;
};

} // namespace wren
