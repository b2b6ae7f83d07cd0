#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

/// What a screen shows instead of content it does not have yet: a large symbol in the tertiary colour, a title
/// (title 2 semibold) and a description (secondary), centred, with an optional button below. Texts are plain.
class EmptyStateView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int symbolSize = 40;

    EmptyStateView(const QString& symbol, const QString& title, const QString& description, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QString title() const;
    void setTitle(const QString& title);
    QString description() const;

    /// Adds the button, once, and returns it; the caller connects it.
    QPushButton* addButton(const QString& text);
    QPushButton* button() const { return m_button; }

private:
    class SymbolMark;

    QString m_symbol;
    QLabel* m_title;
    QLabel* m_description;
    QPushButton* m_button = nullptr;
};

} // namespace wren
