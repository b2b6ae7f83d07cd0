#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace wren {

/// A picker of a few exclusive options drawn as joined buttons ("Timer | Stats"). It keeps its ideal size, the
/// options' texts in the current font (never less, so no option clips), and
/// its accessible name is the picker's label ("Show"). Each option is a checkable `QToolButton`, so it takes the
/// keyboard focus and speaks its text like any button. The picker is one Tab stop, at the checked option; the
/// arrows move among the options.
class SegmentedControl final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    SegmentedControl(const QString& label, const QStringList& options, QWidget* parent = nullptr);

    QString label() const { return accessibleName(); }
    int count() const { return static_cast<int>(m_buttons.size()); }
    QToolButton* button(int index) const { return m_buttons.value(index); }

    /// -1 only while there are no options.
    int currentIndex() const { return m_current; }
    /// Checks option `index`; an index out of range is ignored.
    void setCurrentIndex(int index);

    /// At least this wide; wider whenever the options' texts need it (a larger desktop font).
    void setMinimumContentWidth(int width);

    QSize sizeHint() const override;

Q_SIGNALS:
    /// The checked option changed, by a click or by `setCurrentIndex`.
    void currentIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    bool hasFocusInside() const;
    void tabToCurrent();

    QButtonGroup* m_group;
    QList<QToolButton*> m_buttons;
    int m_current = -1;
    int m_minimumContentWidth = 0;
};

} // namespace wren
