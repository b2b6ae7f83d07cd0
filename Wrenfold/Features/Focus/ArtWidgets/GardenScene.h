#pragma once

#include <QWidget>

namespace wren {

class GardenContent;

/// The garden around a plant or animal: it hosts one `GardenContent` in a 200 × 200 box standing on its bottom
/// centre, tells it when it is shown, repaints when it changes and speaks its label. The sky, hills and weather
/// arrive with the garden backdrop; until then the garden is the content on the window's background.
class GardenScene final : public QWidget
{
    Q_OBJECT

public:
    /// Takes ownership of `content`.
    explicit GardenScene(GardenContent* content, QWidget* parent = nullptr);
    ~GardenScene() override;

    GardenContent& content() const { return *m_content; }
    /// Where the content's 200 × 200 box lies in the widget: centred, its bottom 56 points above the bottom edge.
    QRectF contentBox() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void contentChanged();

    GardenContent* m_content;
};

} // namespace wren
