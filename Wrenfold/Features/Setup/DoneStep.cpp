/*
 * Closes the set-up with a summary, an optional line about the tray and a checkbox for opening the
 * app at login. The checkbox mirrors the login item: its value is read from there at construction
 * and again after each request, so what it shows is the setting as reported and not merely the
 * last click.
 */
#include "Features/Setup/DoneStep.h"

#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/ModelCheckBox.h"
#include "Features/Shared/UiColor.h"
#include "Platform/LoginItem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wren {

DoneStep::DoneStep(LoginItem& loginItem, bool trayAvailable, QWidget* parent)
    : QWidget(parent), m_loginItem(loginItem),
      m_toggle(new ModelCheckBox(QStringLiteral("Open Wrenfold when this computer starts"))),
      m_problem(SetupStyle::label(QString(), TextStyle::caption, true)),
      m_tray(SetupStyle::label(QStringLiteral("Wrenfold lives in the system tray too (the leaf icon), with the timer, "
                                              "capture and today's habits."),
                               TextStyle::body, true))
{
    setObjectName(QStringLiteral("doneStep"));
    m_toggle->showValue(m_loginItem.isEnabled());
    SetupStyle::tint(*m_problem, UiColor::orange());
    // Hidden until a request reports a problem; the text is empty until then.
    m_problem->hide();
    SetupStyle::makeSecondary(*m_tray);
    m_tray->setVisible(trayAvailable);

    QLabel* note = SetupStyle::label(
        QStringLiteral("Keeps the capture shortcut and the focus timer ready. You can change this in Settings."),
        TextStyle::caption, true);
    SetupStyle::makeSecondary(*note);
    auto* login = new QVBoxLayout;
    login->setSpacing(6);
    login->addWidget(m_toggle);
    login->addWidget(note);
    login->addWidget(m_problem);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new SetupSymbol(QStringLiteral("checkmark.seal.fill"), 44,
                                      [](const QPalette& palette) { return UiColor::green().resolve(palette); }));
    layout->addWidget(new StepHeader(
        QStringLiteral("You're all set"),
        QStringLiteral("Home shows your day: the next lecture, what's due, your focus and your habits. Anything you "
                       "skipped is waiting on Home under “Finish setting up”.")));
    layout->addLayout(login);
    layout->addWidget(m_tray);
    layout->addStretch(1);

    connect(m_toggle, &ModelCheckBox::requested, this, &DoneStep::request);
}

// Asks for the change, shows or clears the problem, then reads the setting back. If switching on
// fails and isEnabled() still answers false, the box is shown unticked with the reason under it.
void DoneStep::request(bool enabled)
{
    const std::optional<QString> problem = m_loginItem.setEnabled(enabled);
    // A request without a problem empties and hides the line, so an earlier failure does not
    // linger after a later success.
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
    // Showing the value read back asks for nothing, so each click writes once.
    m_toggle->showValue(m_loginItem.isEnabled());
}

} // namespace wren
