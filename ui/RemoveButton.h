#pragma once

#include <QToolButton>

namespace tessora {

// The small red round minus that takes an entry out of a list: a rule, an excluded
// application, a learned word.
class RemoveButton : public QToolButton {
    Q_OBJECT

public:
    explicit RemoveButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessora
