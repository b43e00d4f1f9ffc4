/*
 * Filters key presses down to combinations and hands them to the callback. While recording, event
 * claims each press first and passes it to keyPressEvent; otherwise presses arrive there by
 * QWidget's usual route.
 */
#include "ui/KeyCaptureView.h"

#include "platform/AlertSound.h"
#include "ui/QtKeyMapping.h"

#include <QKeyEvent>
#include <QTimer>

#include <utility>

namespace tessora {

KeyCaptureView::KeyCaptureView(AlertSound& alert, OnCapture onCapture, QWidget* parent)
    : QWidget(parent), alert_(alert), onCapture_(std::move(onCapture)) {
    setFocusPolicy(Qt::StrongFocus);
}

void KeyCaptureView::setActive(bool active) {
    active_ = active;
    if (!active_) return;
    // Recording may have ended before the timer fires, so active_ is checked again. With the view
    // as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (active_) setFocus(Qt::OtherFocusReason);
    });
}

// While recording, every key is the combination's: the window's shortcuts and Tab's move
// to the next widget must not take it first.
bool KeyCaptureView::event(QEvent* event) {
    if (active_ && event->type() == QEvent::ShortcutOverride) {
        // An accepted override makes Qt deliver the key as an ordinary press instead of firing a
        // shortcut.
        event->accept();
        return true;
    }
    if (active_ && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void KeyCaptureView::keyPressEvent(QKeyEvent* event) {
    // Pressing Ctrl on the way to Ctrl+K is an event of its own and must not beep.
    if (QtKeyMapping::isModifierKey(event->key())) {
        return;
    }
    const std::uint64_t modifiers = QtKeyMapping::modifierFlags(event->modifiers());
    if (modifiers == 0) {
        alert_.beep();
        return;
    }
    if (const auto keyCode = QtKeyMapping::keyCode(*event)) {
        onCapture_(modifiers, *keyCode);
    }
}

}  // namespace tessora
