#pragma once

#include <QWidget>

class QLabel;

namespace wren {

/// The title (large title, bold) and explanation (secondary, wrapping at full height) at the top of every set-up
/// page, with 12 points under it. Both texts are plain: asterisks and angle brackets show as typed. The header can
/// hold the keyboard; a reader hears it as a heading named by the title, with the explanation.
class StepHeader final : public QWidget
{
    Q_OBJECT

public:
    StepHeader(const QString& title, const QString& text, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_title;
    QLabel* m_text;
};

} // namespace wren
