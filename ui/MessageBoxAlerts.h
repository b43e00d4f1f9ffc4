#pragma once

#include "platform/UpdateAlerts.h"

namespace tessora {

// The updater's answers as modal message boxes with one OK button.
class MessageBoxAlerts : public UpdateAlerts {
public:
    void show(const QString& message, const QString& informativeText) override;
};

}  // namespace tessora
