/*
 * Keeps the update alerts in a list, in the order they were raised, so that a test can read them
 * instead of facing a dialog.
 */
#pragma once

#include "platform/UpdateAlerts.h"

#include <QString>

#include <vector>

namespace tessora::test {

class RecordingAlerts : public UpdateAlerts {
public:
    struct Alert {
        QString message;
        QString informativeText;
    };
    void show(const QString& message, const QString& informativeText) override {
        shown.push_back({message, informativeText});
    }
    std::vector<Alert> shown;
};

}  // namespace tessora::test
