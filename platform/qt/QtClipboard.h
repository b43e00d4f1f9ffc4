#pragma once

#include "platform/Clipboard.h"
#include "platform/qt/QtCountedMimeData.h"
#include "platform/qt/QtServerFence.h"

#include <QString>

#include <memory>

class QClipboard;
class QMimeData;

namespace tessora {

// The desktop's clipboard through Qt; on X the CLIPBOARD selection. X keeps one item: the
// owner offers its data in several formats. So the clipboard reads as one item with every
// format it offers, or none, and items written are merged into one, the first item's data
// winning where two have the same format. Plain text goes by Qt's text, whatever its X
// encoding, as the plain-text type.
//
// Each call first brings Qt up to date with the X server (QtServerFence): the program reads
// the clipboard while the main thread is blocked, right after another application copied
// to it, and Qt learns of a new owner, its formats and the server's time (without which it
// cannot take the clipboard back) only from events it has not handed out yet.
class QtClipboard : public Clipboard {
public:
    // Once the Qt application exists; to go before it.
    QtClipboard() = default;

    std::vector<ClipboardItem> items() const override;
    void clear() override;
    bool write(const std::vector<ClipboardItem>& items) override;
    std::optional<std::string> string() const override;
    bool setString(const std::string& text) override;
    std::optional<std::uint64_t> timesRead() const override;

private:
    static QClipboard& clipboard();
    // The item type's MIME format in Qt, and back; none for formats that are no data.
    static QString qtFormat(const std::string& type);
    static std::optional<std::string> itemType(const QString& format);
    static void add(QMimeData& data, const std::string& type, const std::string& bytes);

    mutable QtServerFence fence_;
    // Of the data last written; what another application put there has none.
    std::shared_ptr<QtCountedMimeData::Reads> reads_ = std::make_shared<QtCountedMimeData::Reads>();
};

}  // namespace tessora
