/*
 * Opens the dictionary window on request. show builds a new view when there is none or the last
 * one is hidden, and otherwise brings the open one forward.
 */
#include "ui/DictionaryWindowController.h"

#include "ui/DictionaryView.h"

#include <QCoreApplication>
#include <QScreen>

namespace tessora {

namespace {

constexpr QSize windowSize(380, 460);

}  // namespace

DictionaryWindowController::DictionaryWindowController(LearnedDictionary& dictionary) : dictionary_(dictionary) {}

DictionaryWindowController::~DictionaryWindowController() = default;

void DictionaryWindowController::show() {
    if (!window_ || !window_->isVisible()) {
        auto fresh = std::make_unique<DictionaryView>(dictionary_);
        fresh->setWindowTitle(QCoreApplication::translate("DictionaryWindowController", "Dictionary"));
        fresh->resize(windowSize);
        if (const QScreen* screen = fresh->screen()) {
            // For an available area of 1920 × 1040 at the origin this is (959, 519) - (189, 229),
            // so the window goes to (770, 290).
            fresh->move(screen->availableGeometry().center() - fresh->rect().center());
        }
        // The assignment destroys the previous, hidden window.
        window_ = std::move(fresh);
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

}  // namespace tessora
