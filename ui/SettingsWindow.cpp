#include "ui/SettingsWindow.h"

#include "ui/KeyboardAccessManager.h"
#include "ui/BrandHeaderView.h"
#include "ui/LayoutSetupHint.h"
#include "ui/PermissionView.h"
#include "ui/SettingsForm.h"
#include "ui/SettingsText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cstdlib>

namespace tessora {

namespace {

constexpr QSize windowSize(450, 620);
constexpr int brandKeyHeight = 104;
constexpr int dotSide = 8;
constexpr int statusSpacing = 8;
constexpr int statusTop = 8;
constexpr int statusBottom = 20;

QWidget* dot(const char* colour) {
    auto* dot = new QLabel;
    dot->setFixedSize(dotSide, dotSide);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(QLatin1String(colour)).arg(dotSide / 2));
    return dot;
}

QLabel* wrapped(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    makeSecondary(label);
    return label;
}

}  // namespace

SettingsWindow::SettingsWindow(Models models, QWidget* parent)
    : QWidget(parent, Qt::Window), models_(std::move(models)), pages_(new QStackedLayout(this)) {
    setWindowTitle(tr("Tessora Settings"));
    setFixedSize(windowSize);
    Observable<bool>& granted = models_.permission.isKeyboardAccessGranted();
    present(granted.value());
    permissionObservation_ = Observation::of(granted, [this](const bool& now) { present(now); });
}

void SettingsWindow::present(bool granted) {
    QWidget*& page = granted ? settings_ : permission_;
    if (!page) {
        page = granted ? settingsPage() : new PermissionView(models_.access);
        pages_->addWidget(page);
    }
    pages_->setCurrentWidget(page);
}

QWidget* SettingsWindow::settingsPage() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Fits the form to the viewport's width, so its long texts wrap and no sideways scrolling is
    // needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(new SettingsForm(models_));

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BrandHeaderView(brandKeyHeight, models_.version));
    layout->addWidget(scroll, 1);
    layout->addWidget(statusLine());
    return page;
}

// With one layout nothing can be switched, whatever the access: that is what the user
// must hear first.
QWidget* SettingsWindow::statusLine() {
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(statusSpacing, statusTop, statusSpacing, statusBottom);
    layout->setSpacing(statusSpacing / 2);
    layout->addWidget(keyboardLine());
    if (models_.layoutCount < 2) {
        const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        auto* steps = wrapped(LayoutSetupHint::steps(QString::fromLocal8Bit(desktop != nullptr ? desktop : ""),
                                                     models_.layoutsAreFcitxInputMethods));
        steps->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(steps);
    }
    if (!models_.backend.isEmpty()) layout->addWidget(wrapped(models_.backend));
    if (models_.passwordFieldsUnseen) {
        layout->addWidget(wrapped(tr("No accessibility bus runs: Tessora cannot tell password fields from others and "
                                     "may convert what is typed in them. Password prompts that hold the keyboard are "
                                     "still left alone.")));
    }
    if (models_.someApplicationsHideTheirFields && models_.askApplicationsToDescribeFields) {
        layout->addWidget(accessibilityOffer());
    }
    return block;
}

// The desktop's accessibility is the user's to turn on: for every application, and for good.
QWidget* SettingsWindow::accessibilityOffer() {
    auto* offer = new QWidget;
    auto* layout = new QVBoxLayout(offer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapped(tr("Qt applications and web pages tell which of their fields take passwords only while "
                                 "the desktop's accessibility is on; until then Tessora may convert what is typed in "
                                 "them.")));
    auto* button = new QPushButton(tr("Turn On Accessibility"));
    button->setObjectName(QStringLiteral("turnOnAccessibility"));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QPushButton::clicked, offer, [this, offer] {
        models_.askApplicationsToDescribeFields();
        offer->hide();
    });
    return offer;
}

QWidget* SettingsWindow::keyboardLine() {
    const bool switchable = models_.layoutCount >= 2;
    auto* text = new QLabel(switchable ? tr("Keyboard Access Granted")
                                       : tr("Only one keyboard layout is set up: there is nothing to switch to."));
    makeSecondary(text);
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(statusSpacing);
    layout->addStretch();
    layout->addWidget(dot(switchable ? "#34C759" : "#FF9500"));
    layout->addWidget(text);
    layout->addStretch();
    return line;
}

}  // namespace tessora
