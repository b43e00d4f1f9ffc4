#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tessora {

class AlertSound;
class KeyCaptureView;

// The settings' control for a custom hotkey: the combination's text and a button that
// starts recording a new one (or cancels). While recording, the next key press with a
// modifier held is the new combination: it is handed to onRecord and recording ends.
class ShortcutRecorderField : public QWidget {
    Q_OBJECT

public:
    using OnRecord = std::function<void(std::uint64_t modifiers, std::uint16_t keyCode)>;

    // modifiers are event-flag bits; no key is a combination not recorded yet. The alert
    // sound, played for a press without a modifier, must outlive the field.
    ShortcutRecorderField(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode, OnRecord onRecord,
                          AlertSound& beep, QWidget* parent = nullptr);

    // Shows another combination, as when the stored hotkey changed.
    void setCombination(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode);
    bool isRecording() const { return recording_; }

private:
    void setRecording(bool recording);
    void record(std::uint64_t modifiers, std::uint16_t keyCode);
    void refresh();

    std::uint64_t modifiers_;
    std::optional<std::uint16_t> keyCode_;
    OnRecord onRecord_;
    bool recording_ = false;
    QLabel* combination_;
    QPushButton* button_;
    KeyCaptureView* capture_;
};

}  // namespace tessora
