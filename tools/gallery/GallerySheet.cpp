/*
 * Places headings and cells in a list of boxes as they are added, and paints them into one image
 * later. The adding methods share a cursor (m_x, m_y, m_rowHeight) and fix an item's box at once,
 * so the order of calls is the order on the sheet. Drawing waits for render, which sizes the image
 * from where the cursor stopped and then runs the stored paint functions, so whatever those refer
 * to must live until then.
 */
#include "GallerySheet.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace wren::gallery {

namespace {

constexpr double margin = 24;
constexpr double gap = 16;
constexpr double labelHeight = 30;
constexpr double headingHeight = 34;
constexpr double titleHeight = 44;

QFont sheetFont(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

} // namespace

GallerySheet::GallerySheet(QString title, double width, bool dark)
    : m_title(std::move(title)), m_width(width), m_dark(dark), m_x(margin), m_y(margin + titleHeight)
{
}

QColor GallerySheet::ink() const
{
    return m_dark ? QColor(0xe8, 0xe6, 0xe0) : QColor(0x2a, 0x29, 0x26);
}

QColor GallerySheet::faintInk() const
{
    QColor faint = ink();
    faint.setAlphaF(0.18f);
    return faint;
}

void GallerySheet::newRow()
{
    // The cursor leaves the margin when a cell is added, so an empty row fails this test and
    // repeated calls add no blank space.
    if (m_x > margin) {
        m_y += m_rowHeight + gap;
        m_x = margin;
        m_rowHeight = 0;
    }
}

void GallerySheet::heading(const QString& text)
{
    newRow();
    m_items.push_back({Item::Heading, text, QRectF(margin, m_y, m_width - 2 * margin, headingHeight), {}});
    m_y += headingHeight;
}

void GallerySheet::cell(const QString& label, QSizeF size, Paint paint)
{
    // A cell wider than the sheet still goes on an empty row, since the wrap needs a row that
    // already holds something.
    if (m_x > margin && m_x + size.width() > m_width - margin)
        newRow();
    m_items.push_back({Item::Cell, label, QRectF(QPointF(m_x, m_y), size), std::move(paint)});
    m_x += std::max(size.width(), 60.0) + gap;
    m_rowHeight = std::max(m_rowHeight, size.height() + labelHeight);
}

QImage GallerySheet::render(double devicePixelRatio) const
{
    // m_y already covers finished rows; a row still open has to add its own height.
    const double height = m_y + (m_x > margin ? m_rowHeight : 0) + margin;
    QImage image(QSize(static_cast<int>(std::ceil(m_width * devicePixelRatio)),
                       static_cast<int>(std::ceil(height * devicePixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(m_dark ? QColor(0x1f, 0x1f, 0x1d) : QColor(0xf6, 0xf5, 0xf0));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(ink());
    painter.setFont(sheetFont(20, true));
    painter.drawText(QRectF(margin, margin, m_width - 2 * margin, titleHeight), Qt::AlignLeft | Qt::AlignTop, m_title);

    for (const Item& item : m_items) {
        if (item.kind == Item::Heading) {
            painter.setPen(ink());
            painter.setFont(sheetFont(14, true));
            painter.drawText(item.box, Qt::AlignLeft | Qt::AlignVCenter, item.text);
            continue;
        }
        painter.setPen(QPen(faintInk(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.box.adjusted(-0.5, -0.5, 0.5, 0.5));
        // Whatever pen, brush or transform a drawing leaves behind is undone before the label and
        // the next cell.
        painter.save();
        item.paint(painter, item.box);
        painter.restore();
        painter.setPen(ink());
        painter.setFont(sheetFont(11));
        painter.drawText(QRectF(item.box.left() - gap / 2, item.box.bottom() + 4,
                                std::max(item.box.width(), 60.0) + gap, labelHeight - 4),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, item.text);
    }
    painter.end();
    return image;
}

} // namespace wren::gallery
