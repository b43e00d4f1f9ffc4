#pragma once

#include <QWidget>

namespace tessora {

// What the dictionary window shows before the program has learned a single word: what
// fills the dictionary.
class DictionaryEmptyState : public QWidget {
    Q_OBJECT

public:
    explicit DictionaryEmptyState(QWidget* parent = nullptr);
};

}  // namespace tessora
