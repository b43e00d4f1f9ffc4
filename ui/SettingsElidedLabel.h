#pragma once

#include <QLabel>

namespace tessora {

// A one-line label that ends in "…" where its text does not fit, instead of widening the
// row. text() stays the whole text.
class SettingsElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit SettingsElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessora
