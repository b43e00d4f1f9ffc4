#pragma once

#include <QWidget>

#include <memory>

namespace tessora {

class LearnedDictionary;

// Owns the dictionary window: shows it, brings it forward when it is already open, and
// opens a fresh one after the user closed the last (closing only hides a window). The
// dictionary must outlive the controller.
class DictionaryWindowController {
public:
    explicit DictionaryWindowController(LearnedDictionary& dictionary);
    ~DictionaryWindowController();
    DictionaryWindowController(const DictionaryWindowController&) = delete;
    DictionaryWindowController& operator=(const DictionaryWindowController&) = delete;

    void show();
    // The latest window, none before the first show.
    QWidget* window() const { return window_.get(); }

private:
    LearnedDictionary& dictionary_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace tessora
