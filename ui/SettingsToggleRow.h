#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;

namespace tessora {

// A switch with its title over a line of explanation. Only the user's clicks reach
// onToggle; setChecked shows a value the model already has.
class SettingsToggleRow : public QWidget {
    Q_OBJECT

public:
    // The switch gets the name, for finding it.
    SettingsToggleRow(const QString& switchName, const QString& title, const QString& explanation, bool checked,
                      std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    void setChecked(bool checked);

private:
    QCheckBox* switch_;
};

}  // namespace tessora
