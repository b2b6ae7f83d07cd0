#pragma once

#include <QTabWidget>

namespace wren {

class AppModel;
struct SettingsServices;

/// The settings window's content: "General", and while the focus model exists "Focus", "Allowed Apps",
/// "Websites" and "Sound", and while the data model exists "Data"; each tab scrolls on its own. The tab set is
/// fixed at creation: the models never come or go while the program runs.
class SettingsView final : public QTabWidget
{
    Q_OBJECT

public:
    /// `model` and the services' objects outlive the view.
    SettingsView(AppModel& model, const SettingsServices& services, QWidget* parent = nullptr);

    /// The tab titled `title`'s content (inside its scroll area); null when there is no such tab.
    QWidget* tabContent(const QString& title) const;
    /// The size that shows every tab whole at `minimumWidth` or wider, with the window's font: the tallest tab's
    /// height for that width, and the widest tab's width or the tab titles' width.
    QSize fittingSize(int minimumWidth) const;

private:
    void addScrollingTab(QWidget* content, const QString& symbol, const QString& title);
};

} // namespace wren
