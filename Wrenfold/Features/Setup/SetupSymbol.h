#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QPalette;

namespace wren {

/// One symbol of the set-up pages, drawn at a fixed size in a colour taken from the palette at each paint, so it
/// follows the desktop's appearance.
class SetupSymbol final : public QWidget
{
    Q_OBJECT

public:
    using Color = std::function<QColor(const QPalette&)>;

    SetupSymbol(QString symbol, int size, Color color, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    Color m_color;
};

} // namespace wren
