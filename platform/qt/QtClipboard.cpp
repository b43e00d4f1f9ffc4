#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessora {

namespace {

const QString qtText = QStringLiteral("text/plain");

// The program reading its own data, which counts as no application's read. Qt reads it
// where it is, handing out no events meanwhile.
class OwnReading {
public:
    explicit OwnReading(QtCountedMimeData::Reads& reads) : reads_(reads) { reads_.ownRead = true; }
    ~OwnReading() { reads_.ownRead = false; }
    OwnReading(const OwnReading&) = delete;
    OwnReading& operator=(const OwnReading&) = delete;

private:
    QtCountedMimeData::Reads& reads_;
};

}  // namespace

std::vector<ClipboardItem> QtClipboard::items() const {
    fence_.pass();
    const OwnReading own(*reads_);
    const QMimeData* data = clipboard().mimeData();
    if (data == nullptr) return {};
    ClipboardItem item;
    for (const QString& format : data->formats()) {
        const auto type = itemType(format);
        if (!type || item.count(*type) != 0) continue;
        const QByteArray bytes = *type == plainTextType ? data->text().toUtf8() : data->data(format);
        item.emplace(*type, bytes.toStdString());
    }
    if (item.empty()) return {};
    return {item};
}

// Qt lets go of the clipboard only when it holds it; taking it first, with nothing in it,
// empties it whoever held it.
void QtClipboard::clear() {
    fence_.pass();
    clipboard().setMimeData(new QMimeData);
    clipboard().clear();
}

bool QtClipboard::write(const std::vector<ClipboardItem>& items) {
    fence_.pass();
    reads_ = std::make_shared<QtCountedMimeData::Reads>();
    auto data = std::make_unique<QtCountedMimeData>(reads_);
    for (const ClipboardItem& item : items) {
        for (const auto& [type, bytes] : item) add(*data, type, bytes);
    }
    clipboard().setMimeData(data.release());
    return clipboard().ownsClipboard();
}

std::optional<std::string> QtClipboard::string() const {
    fence_.pass();
    const OwnReading own(*reads_);
    const QMimeData* data = clipboard().mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text().toUtf8().toStdString();
}

bool QtClipboard::setString(const std::string& text) { return write({{{plainTextType, text}}}); }

std::optional<std::uint64_t> QtClipboard::timesRead() const { return reads_->count; }

QClipboard& QtClipboard::clipboard() { return *QGuiApplication::clipboard(); }

QString QtClipboard::qtFormat(const std::string& type) {
    return type == plainTextType ? qtText : QString::fromStdString(type);
}

// Qt names every X target: the plain-text ones (UTF8_STRING, STRING, "text/plain;charset=…")
// as text; the protocol's own (TARGETS, TIMESTAMP, MULTIPLE) by their atom names, which
// are no MIME types; and it adds aliases of its own ("application/x-qt-image") that stand
// for data offered under another format already.
std::optional<std::string> QtClipboard::itemType(const QString& format) {
    if (format.startsWith(qtText)) return std::string(plainTextType);
    if (!format.contains(QLatin1Char('/')) || format.startsWith(QStringLiteral("application/x-qt-"))) {
        return std::nullopt;
    }
    return format.toStdString();
}

void QtClipboard::add(QMimeData& data, const std::string& type, const std::string& bytes) {
    const QString format = qtFormat(type);
    if (data.hasFormat(format)) return;  // an earlier item's
    if (format == qtText) {
        data.setText(QString::fromStdString(bytes));
    } else {
        data.setData(format, QByteArray::fromStdString(bytes));
    }
}

}  // namespace tessora
