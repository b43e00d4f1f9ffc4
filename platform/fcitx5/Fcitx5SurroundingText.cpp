/*
 * Remembers the field that took the focus last until that field reports its surrounding text. Two
 * event watchers share one pointer: a focus change sets it, and a report from the same field
 * clears it. isReported reads it to tell a fresh report from text left over from before the focus.
 */
#include "platform/fcitx5/Fcitx5SurroundingText.h"

#include "platform/fcitx5/Fcitx5Guard.h"

#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

namespace tessora {

Fcitx5SurroundingText::Fcitx5SurroundingText(fcitx::Instance& instance) {
    // Both watchers capture this, so their entries are kept in watchers_ and the watching ends
    // with the object.
    watchers_.push_back(instance.watchEvent(
        fcitx::EventType::InputContextFocusIn, fcitx::EventWatcherPhase::PreInputMethod, [this](fcitx::Event& event) {
            runGuarded("a focus change", [&] {
                focusedUnreported_ = static_cast<fcitx::InputContextEvent&>(event).inputContext();
            });
        }));
    watchers_.push_back(instance.watchEvent(fcitx::EventType::InputContextSurroundingTextUpdated,
                                            fcitx::EventWatcherPhase::PreInputMethod, [this](fcitx::Event& event) {
                                                runGuarded("a text report", [&] {
                                                    // A report from another field says nothing about the
                                                    // focused one, so the mark stays.
                                                    if (static_cast<fcitx::InputContextEvent&>(event).inputContext() ==
                                                        focusedUnreported_) {
                                                        focusedUnreported_ = nullptr;
                                                    }
                                                });
                                            }));
}

Fcitx5SurroundingText::~Fcitx5SurroundingText() = default;

bool Fcitx5SurroundingText::isReported(const fcitx::InputContext& field) const {
    return field.capabilityFlags().test(fcitx::CapabilityFlag::SurroundingText) && field.surroundingText().isValid() &&
           &field != focusedUnreported_;
}

}  // namespace tessora
