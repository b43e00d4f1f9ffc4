/*
 * Adds one to the shared count per retrieval, except while ownRead is set.
 */
#include "platform/qt/QtCountedMimeData.h"

namespace tessora {

QVariant QtCountedMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!reads_->ownRead) ++reads_->count;
    return QMimeData::retrieveData(mimeType, type);
}

}  // namespace tessora
