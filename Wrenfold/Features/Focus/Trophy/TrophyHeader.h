#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

/// The trophy room's header: "Your forest" and the count line on the left; "Badges", "First" and "Newest"
/// (only with plants) and "Done" on the right. "Done" is the default button, so Return closes the sheet.
class TrophyHeader final : public QWidget
{
    Q_OBJECT

public:
    explicit TrophyHeader(QWidget* parent = nullptr);

    /// The count line and which buttons show.
    void setPlantCount(qint64 count);
    /// "n plants grown from sessions of 20 minutes or more, oldest on the left.", or the empty sentence.
    static QString countLine(qint64 count);

    QLabel& title() const { return *m_title; }
    QLabel& count() const { return *m_count; }
    QPushButton& badges() const { return *m_badges; }
    QPushButton& first() const { return *m_first; }
    QPushButton& newest() const { return *m_newest; }
    QPushButton& done() const { return *m_done; }

private:
    QLabel* m_title;
    QLabel* m_count;
    QPushButton* m_badges;
    QPushButton* m_first;
    QPushButton* m_newest;
    QPushButton* m_done;
};

} // namespace wren
