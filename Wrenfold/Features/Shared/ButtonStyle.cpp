#include "Features/Shared/ButtonStyle.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QPalette>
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
/// causes ends the loop.
class ProminentFollower final : public QObject
{
public:
    ProminentFollower(QPushButton& button, std::optional<ThemeColor> tint) : QObject(&button), m_tint(std::move(tint))
    {
        button.installEventFilter(this);
        refresh(button);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
            refresh(static_cast<QPushButton&>(*watched));
        return false;
    }

private:
    void refresh(QPushButton& button)
    {
        const QString sheet = prominentSheet(button.palette(), m_tint);
        if (button.styleSheet() != sheet)
            button.setStyleSheet(sheet);
    }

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
