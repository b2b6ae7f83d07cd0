#include "Features/Shared/ButtonStyle.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QPalette>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

namespace wren::ButtonStyle {

namespace {

QString prominentSheet(const QPalette& palette, const std::optional<ThemeColor>& tint)
{
    const QColor fill = tint ? tint->resolve(palette) : UiColor::accent(palette);
    const QColor text = tint ? QColor(Qt::white) : palette.color(QPalette::HighlightedText);
    QColor disabledFill = fill;
    disabledFill.setAlphaF(0.4f);
    // The focus shows as the ring of the :focus border alone; "outline: none" keeps the style's own focus frame
    // from drawing a second box inside it.
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 10px;"
                          " min-height: %3px; padding: 0 22px; outline: none; }"
                          "QPushButton:hover { background-color: %4; }"
                          "QPushButton:pressed { background-color: %5; }"
                          "QPushButton:focus { border: 2px solid %6; }"
                          "QPushButton:disabled { background-color: %7; }")
        .arg(fill.name(QColor::HexArgb), text.name(QColor::HexArgb))
        .arg(prominentMinimumHeight)
        .arg(fill.lighter(108).name(QColor::HexArgb), fill.darker(120).name(QColor::HexArgb),
             fill.lighter(150).name(QColor::HexArgb), disabledFill.name(QColor::HexArgb));
}

/// Writes the style sheet again when the palette changes; an equal sheet is not set again, so the re-polish it
/// causes ends the loop. The colours come from the palette the button inherits (its parent's): a widget's own
/// sheet fixes its palette, so a switch of the application's palette alone never reaches the button's, and the
/// button kept its first fill. The switch is told to every widget in turn, the button's parent perhaps after it:
/// the sheet is written once all of them have heard.
class ProminentFollower final : public QObject
{
public:
    ProminentFollower(QPushButton& button, std::optional<ThemeColor> tint)
        : QObject(&button), m_button(button), m_tint(std::move(tint))
    {
        button.installEventFilter(this);
        watchParent();
        refresh();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_button && event->type() == QEvent::ParentChange)
            watchParent();
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::ParentChange)
            QMetaObject::invokeMethod(this, &ProminentFollower::refresh, Qt::QueuedConnection);
        return false;
    }

private:
    /// The parent hears of a switch of the application's palette; the button, its palette fixed, does not.
    void watchParent()
    {
        if (m_parent)
            m_parent->removeEventFilter(this);
        m_parent = m_button.parentWidget();
        if (m_parent)
            m_parent->installEventFilter(this);
    }

    void refresh()
    {
        const QWidget* parent = m_button.parentWidget();
        const QString sheet = prominentSheet(parent != nullptr ? parent->palette() : m_button.palette(), m_tint);
        if (m_button.styleSheet() != sheet)
            m_button.setStyleSheet(sheet);
    }

    QPushButton& m_button;
    QPointer<QWidget> m_parent;
    std::optional<ThemeColor> m_tint;
};

} // namespace

void makeProminent(QPushButton& button, const std::optional<ThemeColor>& tint)
{
    for (QObject* child : button.children()) {
        if (auto* follower = dynamic_cast<ProminentFollower*>(child))
            delete follower;
    }
    TextStyle(TextStyle::title3, QFont::DemiBold).apply(button);
    button.setMinimumHeight(prominentMinimumHeight);
    button.setCursor(Qt::PointingHandCursor);
    new ProminentFollower(button, tint);
}

void makeDestructive(QPushButton& button)
{
    // Worked out again from each new palette: the red's light and dark variants differ.
    AppliedTextColors::shared().keep(button, AppliedTextColors::variant(UiColor::red()));
}

} // namespace wren::ButtonStyle
