#include "Features/Settings/LoginItemToggle.h"

#include "Features/Shared/FormSection.h"
#include "Features/Shared/UiColor.h"
#include "Platform/LoginItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wren {

namespace {

// The user's change, then at most one flip back to the reported state and its own call: a login item whose
// reported state keeps moving must not keep the switch calling it forever.
constexpr int kLoginToggleMaxDepth = 2;

} // namespace

LoginItemToggle::LoginItemToggle(LoginItem& item, QWidget* parent)
    : QWidget(parent), m_item(item), m_toggle(new QCheckBox(tr("Open Wrenfold when this computer starts"), this))
{
    m_toggle->setObjectName(QStringLiteral("loginItemToggle"));
    m_toggle->setChecked(m_item.isEnabled());
    m_caption = FormSection::makeNote({}, TextStyle::caption, AppliedTextColors::variant(UiColor::orange()), this);
    m_caption->setObjectName(QStringLiteral("loginItemProblem"));
    m_caption->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_toggle);
    layout->addWidget(m_caption);
    connect(m_toggle, &QCheckBox::clicked, this, [this](bool on) { changed(on, 1); });
}

bool LoginItemToggle::isOn() const
{
    return m_toggle->isChecked();
}

void LoginItemToggle::changed(bool on, int depth)
{
    m_problem = m_item.setEnabled(on);
    m_caption->setText(m_problem.value_or(QString()));
    m_caption->setVisible(m_problem.has_value());
    const bool reported = m_item.isEnabled();
    if (reported == on)
        return;
    {
        const QSignalBlocker blocker(m_toggle);
        m_toggle->setChecked(reported);
    }
    if (depth < kLoginToggleMaxDepth)
        changed(reported, depth + 1);
}

} // namespace wren
