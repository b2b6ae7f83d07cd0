#include "Features/Focus/ArtWidgets/GardenScene.h"

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/ArtWidgets/GardenContent.h"

#include <QPainter>

namespace wren {

GardenScene::GardenScene(GardenContent* content, QWidget* parent) : QWidget(parent), m_content(content)
{
    Q_ASSERT(content);
    m_content->setParent(this);
    connect(m_content, &GardenContent::changed, this, &GardenScene::contentChanged);
    setAccessibleName(m_content->label());
}

GardenScene::~GardenScene() = default;

QRectF GardenScene::contentBox() const
{
    const double size = TreeArt::frameSize;
    return QRectF((width() - size) / 2, height() - TreeArt::bleedBottom - size, size, size);
}

QSize GardenScene::sizeHint() const
{
    return {static_cast<int>(TreeArt::bleedBounds.width()), static_cast<int>(TreeArt::bleedBounds.height())};
}

void GardenScene::contentChanged()
{
    const QString label = m_content->label();
    if (accessibleName() != label)
        setAccessibleName(label);
    update();
}

void GardenScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_content->paint(painter, contentBox());
}

void GardenScene::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_content->setShown(true);
}

void GardenScene::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_content->setShown(false);
}

} // namespace wren
