#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;

namespace wren {

class LoginItem;

/// "Open Wrenfold when this computer starts", with the desktop's refusal in orange under it. The switch always
/// ends showing what the login item reports: a refused change flips it back, and that flip is a change of its
/// own, asked of the login item again.
class LoginItemToggle final : public QWidget
{
    Q_OBJECT

public:
    /// Reads `LoginItem::isEnabled` once, now. `item` outlives the row.
    explicit LoginItemToggle(LoginItem& item, QWidget* parent = nullptr);

    bool isOn() const;
    const std::optional<QString>& problem() const { return m_problem; }
    QCheckBox* toggle() const { return m_toggle; }

private:
    void changed(bool on, int depth);

    LoginItem& m_item;
    QCheckBox* m_toggle;
    QLabel* m_caption;
    std::optional<QString> m_problem;
};

} // namespace wren
