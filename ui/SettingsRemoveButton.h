#pragma once

#include <QToolButton>

namespace tessora {

// The small red round minus that takes an entry out of a settings list.
class SettingsRemoveButton : public QToolButton {
    Q_OBJECT

public:
    explicit SettingsRemoveButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessora
