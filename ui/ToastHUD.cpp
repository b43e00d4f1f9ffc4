#include "ui/ToastHUD.h"

#include "ui/ToastPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

namespace tessora {

namespace {

// The texts the core shows, which reach the toast as the keys of their translations.
[[maybe_unused]] constexpr const char* coreTexts[] = {QT_TRANSLATE_NOOP("tessora::ToastHUD", "Learned “%1”")};

constexpr int fadeInMilliseconds = 150;
constexpr int hideAfterMilliseconds = 900;  // counted from the show, fade-in included
constexpr int fadeOutMilliseconds = 400;

// The screen the user is looking at, as far as the pointer tells.
QScreen* screenInUse() {
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
    return QGuiApplication::primaryScreen();
}

}  // namespace

ToastHUD::ToastHUD(QObject* parent) : QObject(parent) {
    fadeIn_.setPropertyName("windowOpacity");
    fadeIn_.setDuration(fadeInMilliseconds);
    fadeIn_.setStartValue(0.0);
    fadeIn_.setEndValue(1.0);

    // From wherever the opacity is, should the fade-in still be running.
    fadeOut_.setPropertyName("windowOpacity");
    fadeOut_.setDuration(fadeOutMilliseconds);
    fadeOut_.setEndValue(0.0);
    connect(&fadeOut_, &QPropertyAnimation::finished, this, [this] { panel_->hide(); });

    hideTimer_.setSingleShot(true);
    hideTimer_.setTimerType(Qt::PreciseTimer);  // a coarse one may cut the message short by 5%
    hideTimer_.setInterval(hideAfterMilliseconds);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { fadeOut_.start(); });
}

ToastHUD::~ToastHUD() = default;

void ToastHUD::show(const std::string& text, const std::string& argument) {
    QString message = tr(text.c_str());
    if (message.contains(QStringLiteral("%1"))) message = message.arg(QString::fromStdString(argument));
    if (QThread::currentThread() == thread()) {
        present(message);
        return;
    }
    QMetaObject::invokeMethod(this, [this, message] { present(message); }, Qt::QueuedConnection);
}

QWidget* ToastHUD::panel() const { return panel_.get(); }

void ToastHUD::present(const QString& message) {
    if (!panel_) makePanel();
    fadeIn_.stop();
    fadeOut_.stop();

    panel_->setWindowOpacity(0.0);
    panel_->setMessage(message);
    if (QScreen* screen = screenInUse()) panel_->centreIn(screen->geometry());
    panel_->show();
    panel_->raise();

    fadeIn_.start();
    hideTimer_.start();
}

void ToastHUD::makePanel() {
    panel_ = std::make_unique<ToastPanel>();
    fadeIn_.setTargetObject(panel_.get());
    fadeOut_.setTargetObject(panel_.get());
}

}  // namespace tessora
