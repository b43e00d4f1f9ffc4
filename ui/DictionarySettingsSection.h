#pragma once

#include "judgement/LearnedDictionary.h"
#include "support/Observation.h"
#include "ui/SettingsGroup.h"

#include <functional>

class QLabel;

namespace tessora {

// What the learned dictionary holds, in one line, and the way to its window.
class DictionarySettingsSection : public SettingsGroup {
    Q_OBJECT

public:
    // The dictionary must outlive the section.
    DictionarySettingsSection(LearnedDictionary& dictionary, std::function<void()> showDictionary,
                              QWidget* parent = nullptr);

private:
    static QString summary(const LearnedDictionary::Entries& entries);

    QLabel* summary_;
    Observation observation_;
};

}  // namespace tessora
