#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace tessora {

class AlertSound;

// The invisible, focusable receiver of the key press that records a combination. A press
// of a key with Shift, Control, Alt or Meta held is captured as the four modifier flags and
// the key's Linux code; a press with none of them only beeps. The view keeps the focus it
// took after recording ends, and a modified press there is captured again.
class KeyCaptureView : public QWidget {
    Q_OBJECT

public:
    using OnCapture = std::function<void(std::uint64_t modifiers, std::uint16_t keyCode)>;

    // The alert sound must outlive the view.
    KeyCaptureView(AlertSound& alert, OnCapture onCapture, QWidget* parent = nullptr);

    // Once active, the view takes the keyboard focus on the next turn of the event loop,
    // after the click that started recording is done with it.
    void setActive(bool active);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AlertSound& alert_;
    OnCapture onCapture_;
    bool active_ = false;
};

}  // namespace tessora
