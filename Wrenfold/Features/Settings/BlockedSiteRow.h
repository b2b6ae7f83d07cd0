#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

namespace wren {

/// One blocked domain: the globe, the domain as plain text, and a borderless "minus.circle" button whose tooltip
/// and accessible name read "Stop blocking <domain>".
class BlockedSiteRow final : public QWidget
{
    Q_OBJECT

public:
    explicit BlockedSiteRow(const QString& domain, QWidget* parent = nullptr);

    const QString& domain() const { return m_domain; }
    QToolButton* removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested(const QString& domain);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_domain;
    QToolButton* m_remove;
};

} // namespace wren
