#pragma once

#include <QString>
#include <QWidget>

namespace wren {

/// A short message a screen reader speaks when it is given, as a notification: "Added: Essay draft". It takes no
/// room and draws nothing; the screen shows the same message its own way. Hidden while it has nothing new to say,
/// so a window that opens never speaks it empty or stale.
class SpokenNotice final : public QWidget
{
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent);

    /// Has a reader speak `text` now, while the notice's parent shows.
    void say(const QString& text);

protected:
    void hideEvent(QHideEvent* event) override;
};

} // namespace wren
