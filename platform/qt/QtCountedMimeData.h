#pragma once

#include <QMimeData>

#include <cstdint>
#include <memory>

namespace tessora {

// Data the program puts on the clipboard, counting how often it is read. Qt hands out the
// data from here as it answers another application's paste; the program's own reads are
// left out while ownRead is set.
class QtCountedMimeData : public QMimeData {
public:
    struct Reads {
        std::uint64_t count = 0;
        bool ownRead = false;
    };

    explicit QtCountedMimeData(std::shared_ptr<Reads> reads) : reads_(std::move(reads)) {}

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<Reads> reads_;
};

}  // namespace tessora
