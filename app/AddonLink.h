#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "support/StoreFileNotices.h"

#include <memory>
#include <optional>

namespace tessora {

// The program's line to the Tessora addon inside the Fcitx5 input method framework, over
// the session bus. While the addon is there it watches the keys, and the program is its
// face: the tray, the settings and the windows. Main thread only.
class AddonLink : public QObject {
    Q_OBJECT
public:
    static QString serviceName() { return QStringLiteral("org.fcitx.Fcitx5"); }
    static QString objectPath() { return QStringLiteral("/com/tessora/Addon"); }
    static QString interfaceName() { return QStringLiteral("com.tessora.Addon1"); }

    // Whether applications type through the framework the addon runs in; none when no addon
    // answers on the session bus. The framework is never started to ask.
    static std::optional<bool> ask();
    // None when no addon answers.
    static std::unique_ptr<AddonLink> find();

    bool paused() const;
    void setPaused(bool paused);
    // The settings and data files were written: the addon reads them again.
    void reloadSettings();
    // The input source id ("xkb:ru") as the addon last told it.
    const QString& layout() const { return layout_; }
    // The keyboard layouts the framework has to switch between.
    int layoutCount() const;

signals:
    void pausedChanged(bool paused);
    // A toast the addon asks the program to show ("Learned “%1”" and its word).
    void toast(const QString& text, const QString& argument);
    // A store file the addon set aside or repaired, for the user to hear of.
    void fileNotice(const tessora::StoreFileNotice& notice);

private slots:
    void takeLayout(const QString& layout);
    void takeFileNotice(uint kind, const QString& description, const QString& file, const QString& copy);
    // Makes this program the one the addon's toasts go to, and learns its layout: at the
    // start, and again when the framework was restarted.
    void attach();

private:
    explicit AddonLink(QDBusConnection bus);
    bool call(const QString& method, const QVariantList& arguments = {}) const;

    QDBusConnection bus_;
    QString layout_;
};

}  // namespace tessora
