#include "ui/ShortcutRecorderField.h"

#include "ui/KeyCaptureView.h"
#include "ui/ShortcutText.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace tessora {

namespace {

constexpr int combinationPointSize = 12;
constexpr int combinationMinimumWidth = 120;

}  // namespace

ShortcutRecorderField::ShortcutRecorderField(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode,
                                             OnRecord onRecord, AlertSound& beep, QWidget* parent)
    : QWidget(parent),
      modifiers_(modifiers),
      keyCode_(keyCode),
      onRecord_(std::move(onRecord)),
      combination_(new QLabel(this)),
      button_(new QPushButton(this)),
      capture_(new KeyCaptureView(beep, [this](std::uint64_t mods, std::uint16_t key) { record(mods, key); }, this)) {
    combination_->setObjectName("combination");
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(combinationPointSize);
    combination_->setFont(font);
    combination_->setMinimumWidth(combinationMinimumWidth);
    combination_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    button_->setObjectName("recordButton");
    connect(button_, &QPushButton::clicked, this, [this] { setRecording(!recording_); });

    // Out of the layout and of no size: it is there only to hold the focus.
    capture_->setObjectName("captureView");
    capture_->setFixedSize(0, 0);
    capture_->lower();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combination_);
    layout->addWidget(button_);
    refresh();
}

void ShortcutRecorderField::setCombination(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode) {
    modifiers_ = modifiers;
    keyCode_ = keyCode;
    refresh();
}

void ShortcutRecorderField::setRecording(bool recording) {
    recording_ = recording;
    capture_->setActive(recording_);
    refresh();
}

void ShortcutRecorderField::record(std::uint64_t modifiers, std::uint16_t keyCode) {
    modifiers_ = modifiers;
    keyCode_ = keyCode;
    onRecord_(modifiers, keyCode);
    setRecording(false);
}

void ShortcutRecorderField::refresh() {
    // For example, control with key code 8 reads ⌃C.
    combination_->setText(recording_ ? tr("Press keys…") : combinationText(modifiers_, keyCode_));
    button_->setText(recording_ ? tr("Cancel") : tr("Record Shortcut"));
}

}  // namespace tessora
