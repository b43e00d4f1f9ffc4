#include "platform/qt/QtPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessora {

namespace {

const QString qtText = QStringLiteral("text/plain");

}  // namespace

std::vector<PasteboardItem> QtPasteboard::items() const {
    fence_.pass();
    const QMimeData* data = clipboard().mimeData();
    if (data == nullptr) return {};
    PasteboardItem item;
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
void QtPasteboard::clear() {
    fence_.pass();
    clipboard().setMimeData(new QMimeData);
    clipboard().clear();
}

bool QtPasteboard::write(const std::vector<PasteboardItem>& items) {
    fence_.pass();
    auto data = std::make_unique<QMimeData>();
    for (const PasteboardItem& item : items) {
        for (const auto& [type, bytes] : item) add(*data, type, bytes);
    }
    clipboard().setMimeData(data.release());
    return clipboard().ownsClipboard();
}

std::optional<std::string> QtPasteboard::string() const {
    fence_.pass();
    const QMimeData* data = clipboard().mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text().toUtf8().toStdString();
}

bool QtPasteboard::setString(const std::string& text) { return write({{{plainTextType, text}}}); }

QClipboard& QtPasteboard::clipboard() { return *QGuiApplication::clipboard(); }

QString QtPasteboard::qtFormat(const std::string& type) {
    return type == plainTextType ? qtText : QString::fromStdString(type);
}

// Qt names every X target: the plain-text ones (UTF8_STRING, STRING, "text/plain;charset=…")
// as text; the protocol's own (TARGETS, TIMESTAMP, MULTIPLE) by their atom names, which
// are no MIME types; and it adds aliases of its own ("application/x-qt-image") that stand
// for data offered under another format already.
std::optional<std::string> QtPasteboard::itemType(const QString& format) {
    if (format.startsWith(qtText)) return std::string(plainTextType);
    if (!format.contains(QLatin1Char('/')) || format.startsWith(QStringLiteral("application/x-qt-"))) {
        return std::nullopt;
    }
    return format.toStdString();
}

void QtPasteboard::add(QMimeData& data, const std::string& type, const std::string& bytes) {
    const QString format = qtFormat(type);
    if (data.hasFormat(format)) return;  // an earlier item's
    if (format == qtText) {
        data.setText(QString::fromStdString(bytes));
    } else {
        data.setData(format, QByteArray::fromStdString(bytes));
    }
}

}  // namespace tessora
