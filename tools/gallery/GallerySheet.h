#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace wren::gallery {

/// A contact sheet: headed rows of labelled cells, flowed left to right and wrapped at the sheet's width, rendered
/// into one image. Cells show their drawing box faintly, so drawings that reach beyond it can be seen doing so.
class GallerySheet
{
public:
    using Paint = std::function<void(QPainter& painter, const QRectF& box)>;

    GallerySheet(QString title, double width, bool dark);

    /// Starts a new section with its title on a row of its own.
    void heading(const QString& text);
    /// One drawing in a box of `size` points, `label` under it.
    void cell(const QString& label, QSizeF size, Paint paint);
    /// Ends the current row early.
    void newRow();

    bool dark() const { return m_dark; }
    QColor ink() const;
    QColor faintInk() const;

    QImage render(double devicePixelRatio) const;

private:
    struct Item
    {
        enum Kind { Heading, Cell } kind;
        QString text;
        QRectF box;
        Paint paint;
    };

    QString m_title;
    double m_width;
    bool m_dark;
    std::vector<Item> m_items;
    double m_x;
    double m_y;
    double m_rowHeight = 0;
};

} // namespace wren::gallery
