/*
 * Shows each alert in a box without a parent window; show returns only once the user has closed
 * it.
 */
#include "ui/MessageBoxAlerts.h"

#include <QMessageBox>

namespace tessora {

void MessageBoxAlerts::show(const QString& message, const QString& informativeText) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tessora"), message, QMessageBox::Ok);
    box.setInformativeText(informativeText);
    box.exec();
}

}  // namespace tessora
