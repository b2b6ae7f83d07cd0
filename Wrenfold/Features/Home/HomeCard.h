#pragma once

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPainter;
class QPalette;
class QVBoxLayout;

namespace wren {

class LinkButton;

/// A header link of a card: its text and what a press runs.
struct CardLink
{
    QString label;
    std::function<void()> run;
};

/// A label that shows `text` literally (outside text never reads as markup), in `style`.
QLabel* homeLabel(const QString& text, TextStyle style, QWidget* parent = nullptr);
/// Draws `widget`'s text in `color`, worked out again whenever its palette changes (a desktop switched to dark).
void setHomeTextColor(QWidget& widget, PaletteColor color);

/// The card's rounded background: radius 12, the window colour moved 5 % toward the window text.
void paintCardBackground(QPainter& painter, const QRectF& rect, const QPalette& palette);

/// The frame of every home card: a header row (symbol, headline title, space, optional link) over the content,
/// 12 points apart, with a margin of 16 on every side. The card takes the full width it is given.
class HomeCard : public QWidget
{
    Q_OBJECT

public:
    HomeCard(const QString& title, const QString& symbol, std::optional<CardLink> link, QWidget* parent = nullptr);

    QString title() const;
    QString symbol() const { return m_symbol; }
    /// The header link; null while the card has none.
    LinkButton* link() const { return m_link; }
    /// Shows `link` in the header, or none.
    void setLink(std::optional<CardLink> link);
    /// The content's stack (spacing 12); each view of the content is a child of its own.
    QVBoxLayout* contentLayout() const { return m_content; }
    /// Hides the content's widgets and deletes them later: a button among them may still be in its own click.
    void clearContent();
    /// Takes the content's widgets out of the card's stack, still shown, for the caller to drop with
    /// `dropWidgets` once the focus has moved off them.
    QList<QWidget*> takeContent();
    /// Hides `widgets` and deletes them later.
    static void dropWidgets(const QList<QWidget*>& widgets);

    /// While one lives, the card's content is hidden, so that replacing rows or showing and hiding parts of it
    /// lays the page out once, when the last one ends, rather than once per widget shown; the content then
    /// shows if it holds anything. Content holding the keyboard focus stays shown, so the focus stays put.
    class ContentBatch
    {
    public:
        explicit ContentBatch(HomeCard& card);
        ~ContentBatch();
        ContentBatch(const ContentBatch&) = delete;
        ContentBatch& operator=(const ContentBatch&) = delete;

    private:
        HomeCard& m_card;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// The palette changed: the card shows its colours again.
    virtual void paletteChanged() {}

private:
    /// Keeps the content after the header among the card's children.
    void keepContentLast();

    QString m_symbol;
    QHBoxLayout* m_header;
    QLabel* m_title;
    QWidget* m_symbolView = nullptr;
    LinkButton* m_link = nullptr;
    std::function<void()> m_run;
    /// Holds the content: hidden while a batch lasts, and while the content is empty after one.
    QWidget* m_contentHost;
    QVBoxLayout* m_content;
    int m_batches = 0;
};

} // namespace wren
