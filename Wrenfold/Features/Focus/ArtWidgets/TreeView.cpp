/*
 * Shows an animator's picture by one of two paths. While the animator runs, each paint draws
 * straight onto the widget; otherwise the picture is drawn once into a pixmap, which later paints
 * copy until its key differs. The animator's change signal raises a serial number that is part of
 * this key, so new content replaces the pixmap without a separate reset.
 */
#include "Features/Focus/ArtWidgets/TreeView.h"

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Shared/ThemeColor.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace wren {

namespace {

const QSize treeViewSize(static_cast<int>(TreeArt::bleedBounds.width()),
                         static_cast<int>(TreeArt::bleedBounds.height()));

} // namespace

TreeView::TreeView(const Clock& clock, ArtEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_animator(new TreeAnimator(clock, environment, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_animator, &GardenContent::changed, this, &TreeView::animatorChanged);
    setAccessibleName(m_animator->label());
}

TreeView::~TreeView() = default;

void TreeView::setInputs(const TreeInputs& inputs)
{
    m_animator->setInputs(inputs);
}

const TreeInputs& TreeView::inputs() const
{
    return m_animator->inputs();
}

QRectF TreeView::frameRect() const
{
    const QSizeF block = treeViewSize;
    // Centres the block; at the hinted 248 × 280 the origin is (0, 0) and the frame starts at (24,
    // 24).
    const QPointF origin((width() - block.width()) / 2, (height() - block.height()) / 2);
    return QRectF(origin + QPointF(TreeArt::bleedSide, TreeArt::bleedTop),
                  QSizeF(TreeArt::frameSize, TreeArt::frameSize));
}

QSize TreeView::sizeHint() const
{
    return treeViewSize;
}

QSize TreeView::minimumSizeHint() const
{
    return treeViewSize;
}

void TreeView::animatorChanged()
{
    // Makes the stored key stale, so the next still paint draws afresh.
    ++m_frameSerial;
    const QString label = m_animator->label();
    if (accessibleName() != label)
        setAccessibleName(label);
    update();
}

void TreeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_animator->isAnimating()) {
        m_animator->paint(painter, frameRect());
        return;
    }
    const StillKey key{m_frameSerial, size(), devicePixelRatioF(), ThemeColor::isDark(palette())};
    if (!m_stillKey || !(*m_stillKey == key)) {
        const qreal ratio = key.devicePixelRatio;
        // Rounded up so that a fractional ratio leaves no edge uncovered: 249 points at 1.25 are
        // 311.25 pixels, hence 312.
        m_still =
            QPixmap(QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))));
        m_still.setDevicePixelRatio(ratio);
        m_still.fill(Qt::transparent);
        QPainter still(&m_still);
        still.setRenderHint(QPainter::Antialiasing);
        m_animator->paint(still, frameRect());
        still.end();
        m_stillKey = key;
        ++m_stillFrameRenders;
    }
    painter.drawPixmap(QPointF(0, 0), m_still);
}

void TreeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_animator->setShown(true);
}

void TreeView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_animator->setShown(false);
}

void TreeView::changeEvent(QEvent* event)
{
    // A palette or style change only asks for a paint; the key, which holds the palette as dark or
    // light, decides there whether the pixmap is redrawn.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

} // namespace wren
