#pragma once

#include "tests/updater/HttpAnswer.h"

#include <QString>

#include <filesystem>
#include <utility>

namespace tessora::test {

// The files under one folder, found by a request's path; nothing outside the folder is ever
// read, however the path climbs.
class ServedFolder {
public:
    explicit ServedFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // 200 with the file's bytes; 403 for a path with a ".." part; 404 when no file is there.
    HttpAnswer answer(const QString& path) const;

private:
    std::filesystem::path root_;
};

}  // namespace tessora::test
