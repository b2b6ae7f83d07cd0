#pragma once

#include <QToolButton>

namespace wren {

/// The title of a group that opens and closes: a flat, checkable button with a right-pointing arrow when closed
/// and a down-pointing one when open. `toggled` says when it changes.
class DisclosureButton final : public QToolButton
{
    Q_OBJECT

public:
    explicit DisclosureButton(const QString& title, QWidget* parent = nullptr);

    bool isExpanded() const { return isChecked(); }
    void setExpanded(bool expanded) { setChecked(expanded); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateArrow();
};

} // namespace wren
