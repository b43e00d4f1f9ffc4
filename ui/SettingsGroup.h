#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tessora {

// One section of the settings form in the grouped look: a bold header, the section's rows
// in a box of their own, and a small explanation under the box when there is one.
class SettingsGroup : public QWidget {
    Q_OBJECT

public:
    // No header when the title is empty.
    explicit SettingsGroup(const QString& title, QWidget* parent = nullptr);

    // Where the section's rows go.
    QVBoxLayout* rows() const { return rows_; }
    void setFooter(const QString& footer);

private:
    QVBoxLayout* layout_;
    QVBoxLayout* rows_;
};

}  // namespace tessora
