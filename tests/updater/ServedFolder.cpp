/*
 * Maps a request's path to a file under the root and reads it whole into the answer.
 */
#include "tests/updater/ServedFolder.h"

#include <QFile>

#include <algorithm>
#include <system_error>

namespace tessora::test {

HttpAnswer ServedFolder::answer(const QString& path) const {
    // Drops the leading slash: joining root_ with an absolute path would discard root_.
    const auto relative = std::filesystem::path(path.toStdString()).relative_path();
    // Compares whole parts, so a name such as "a..b" passes.
    if (std::ranges::any_of(relative, [](const std::filesystem::path& part) { return part == ".."; })) return {403};
    const auto file = root_ / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {404};
    QFile contents(file);
    if (!contents.open(QIODevice::ReadOnly)) return {404};
    return {200, contents.readAll()};
}

}  // namespace tessora::test
