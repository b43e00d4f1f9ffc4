#pragma once

#include <QString>

namespace tessora {

// The updater's answers to a check the user asked for: a modal alert on the desktop, a
// record in tests.
class UpdateAlerts {
public:
    virtual ~UpdateAlerts() = default;
    virtual void show(const QString& message, const QString& informativeText) = 0;
};

}  // namespace tessora
