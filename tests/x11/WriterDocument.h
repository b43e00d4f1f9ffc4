#pragma once

#include "tests/x11/ChildProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessora::test {

// LibreOffice Writer with a new text document, as Debian's libreoffice-writer starts it,
// with a profile of its own in the folder; its window takes the focus as it maps. The
// document is read through the office's own interface, which leaves the keyboard, the focus
// and the clipboard alone.
class WriterDocument {
public:
    // None, with the reason, when Writer cannot be started or shows no document in time.
    static std::optional<WriterDocument> start(const std::vector<std::string>& environment,
                                               const std::filesystem::path& folder, std::string& reason);

    // The document's text, a paragraph a line; none while the office does not answer.
    std::optional<std::string> text() const;
    const std::filesystem::path& log() const { return log_; }

private:
    WriterDocument(ChildProcess office, std::filesystem::path folder, std::string pipe)
        : office_(std::move(office)), folder_(std::move(folder)), pipe_(std::move(pipe)), log_(folder_ / "office.log") {}

    ChildProcess office_;
    std::filesystem::path folder_;
    std::string pipe_;
    std::filesystem::path log_;
};

}  // namespace tessora::test
