#pragma once

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace tessora {

// The rows of a list that every change of its model replaces whole.
class SettingsRowList : public QWidget {
    Q_OBJECT

public:
    explicit SettingsRowList(QWidget* parent = nullptr);

    // The old rows leave at once but are deleted later: a click on one of them is what
    // changed the model, and its button is still handling that click.
    void replaceRows(const std::vector<QWidget*>& rows);

private:
    QVBoxLayout* layout_;
};

}  // namespace tessora
