#pragma once

#include <QIconEngine>
#include <QString>

namespace wren {

/// The tray icon while a session runs or is paused: the session's symbol in the upper left and the minutes
/// left as a badge in the lower right, drawn afresh at whatever size the tray asks for.
class TrayIconEngine final : public QIconEngine
{
public:
    /// `dark`: the panel is dark, so the badge's digits are light.
    TrayIconEngine(QString symbol, QString badge, bool dark);

    /// The icon itself.
    static QIcon icon(const QString& symbol, const QString& badge, bool dark);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    /// The sizes a StatusNotifier host is sent; an X11 tray asks for its own.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;

private:
    QString m_symbol;
    QString m_badge;
    bool m_dark;
};

} // namespace wren
