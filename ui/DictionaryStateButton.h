#pragma once

#include "judgement/LearnedDictionary.h"

#include <QAbstractButton>
#include <QColor>

namespace tessora {

// A word's state as a small capsule: its label and symbol in the state's colour on a faint
// wash of that colour. Clicking it is the row's business.
class DictionaryStateButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit DictionaryStateButton(DictionaryWordState state, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor tint_;
};

}  // namespace tessora
