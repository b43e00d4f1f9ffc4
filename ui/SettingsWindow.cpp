/*
 * Shows one of two pages, chosen by whether the accessibility permission is granted. present()
 * makes every choice: the constructor calls it with the current value, then the observation calls
 * it on changes. On the settings page only the form scrolls; the header and the status line stay
 * in place.
 */
#include "ui/SettingsWindow.h"

#include "core/AccessibilityPermissionManager.h"
#include "ui/BrandHeaderView.h"
#include "ui/PermissionView.h"
#include "ui/SettingsForm.h"
#include "ui/SettingsText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr QSize windowSize(450, 620);
constexpr int brandKeyHeight = 104;
constexpr int dotSide = 8;
constexpr int statusSpacing = 8;
constexpr int statusTop = 8;
constexpr int statusBottom = 20;

QWidget* grantedDot() {
    auto* dot = new QLabel;
    dot->setFixedSize(dotSide, dotSide);
    // Half the side as radius turns the square into a circle: 8 / 2 gives 4px.
    dot->setStyleSheet(QStringLiteral("background: #34C759; border-radius: %1px;").arg(dotSide / 2));
    return dot;
}

}  // namespace

SettingsWindow::SettingsWindow(Models models, QWidget* parent)
    : QWidget(parent, Qt::Window), models_(std::move(models)), pages_(new QStackedLayout(this)) {
    setWindowTitle(tr("Tessora Settings"));
    setFixedSize(windowSize);
    Observable<bool>& granted = models_.permission.isAccessibilityGranted();
    present(granted.value());
    // The member is declared last and so destroyed first, while the models and pages that
    // present() uses still exist.
    permissionObservation_ = Observation::of(granted, [this](const bool& now) { present(now); });
}

void SettingsWindow::present(bool granted) {
    // A reference to the member pointer, so the assignment below is remembered. Going from denied
    // to granted and back builds each page once; the third call only switches.
    QWidget*& page = granted ? settings_ : permission_;
    if (!page) {
        page = granted ? settingsPage() : new PermissionView(models_.trust);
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

// Fixed text is enough, because present() shows this page only while the permission is granted.
QWidget* SettingsWindow::statusLine() {
    auto* text = new QLabel(tr("Keyboard Access Granted"));
    makeSecondary(text);
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, statusTop, 0, statusBottom);
    layout->setSpacing(statusSpacing);
    layout->addStretch();
    layout->addWidget(grantedDot());
    layout->addWidget(text);
    layout->addStretch();
    return line;
}

}  // namespace tessora
