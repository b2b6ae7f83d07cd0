#pragma once

#include <QAbstractButton>

namespace wren {

/// The button of one colour slot in the course editor: checkable, so the chosen one reports the checked state to
/// assistive technology; its tooltip and accessible name are the slot's colour name.
class ColourSwatch final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int side = 24;

    explicit ColourSwatch(qint64 slot, QWidget* parent = nullptr);

    qint64 slot() const { return m_slot; }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qint64 m_slot;
};

} // namespace wren
