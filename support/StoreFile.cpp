#include "support/StoreFile.h"

#include "support/AtomicFile.h"
#include "support/BoundedFile.h"
#include "support/StoreFileLock.h"
#include "support/Logger.h"
#include "support/StoreFileNotices.h"
#include "support/Unicode.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <system_error>

namespace tessora {

namespace fs = std::filesystem;
using nlohmann::json;

StoreFile::StoreFile(fs::path path, std::string description, Limits limits)
    : path_(std::move(path)), description_(std::move(description)), limits_(limits) {}

namespace {

// A reader waits less: the file is always whole (writes are renamed into place), so it may
// read without the lock.
constexpr std::chrono::milliseconds readerPatience{500};
constexpr std::chrono::milliseconds writerPatience{2000};

}  // namespace

std::optional<json> StoreFile::load(json::value_t expected) {
    const StoreFileLock lock(path_, readerPatience);
    if (!lock.granted()) {
        logger().error("The {} file {} is locked by another process; it is read without the lock", description_,
                       path_.string());
    }
    return read(expected, lock.granted());
}

bool StoreFile::write(std::string_view text) const {
    const StoreFileLock lock(path_, writerPatience);
    return locked(lock) && replace(text);
}

bool StoreFile::update(json::value_t expected, const Merge& merge) {
    const StoreFileLock lock(path_, writerPatience);
    return locked(lock) && replace(merge(read(expected, true)));
}

bool StoreFile::locked(const StoreFileLock& lock) const {
    if (!lock.granted()) {
        logger().error("The {} file {} stayed locked by another process; it is written later", description_,
                       path_.string());
    }
    return lock.granted();
}

// With the lock, no write of the path is under way, so the leftovers are those of a writer
// that was killed, and a damaged file is nobody's work in progress. Without it, the file is
// only read.
std::optional<json> StoreFile::read(json::value_t expected, bool tidy) {
    if (tidy) AtomicFile::removeLeftovers(path_);
    const BoundedRead read = BoundedFile::read(path_, limits_.maximumBytes);
    if (read.outcome == BoundedRead::Outcome::missing) return std::nullopt;
    if (read.outcome == BoundedRead::Outcome::refused) {
        if (tidy) setAside(read.reason);
        return std::nullopt;
    }
    std::string text = Unicode::withValidUtf8(read.bytes);
    if (text != read.bytes && tidy) repair(read.bytes, text);
    std::string reason;
    auto document = parse(text, expected, reason);
    if (!document && tidy) setAside(reason);
    return document;
}

bool StoreFile::replace(std::string_view text) const {
    if (!writable_) return false;
    if (AtomicFile::write(path_, text)) return true;
    logger().error("Could not write the {} file {}", description_, path_.string());
    return false;
}

// The parser keeps its own stack, so a deep file costs no recursion while it is read; a
// value past the depth limit is dropped at once, and the whole file refused for it, since
// printing or freeing such a value would recurse that deep.
std::optional<json> StoreFile::parse(std::string_view text, json::value_t expected, std::string& reason) const {
    bool tooDeep = false;
    const auto limitDepth = [&](int depth, json::parse_event_t, json&) {
        if (depth > limits_.maximumDepth) tooDeep = true;
        return !tooDeep;
    };
    json document = json::parse(text, limitDepth, false);
    if (tooDeep) {
        reason = fmt::format("nests deeper than {} levels", limits_.maximumDepth);
        return std::nullopt;
    }
    if (document.is_discarded()) {
        reason = "is not valid JSON";
        return std::nullopt;
    }
    if (document.type() != expected) {
        reason = fmt::format("holds {} where {} was expected", document.type_name(), json(expected).type_name());
        return std::nullopt;
    }
    return document;
}

void StoreFile::setAside(const std::string& reason) {
    const fs::path aside = asideName("damaged");
    std::error_code error;
    fs::rename(path_, aside, error);
    if (error) {
        writable_ = false;
        logger().error("The {} file {} {}, and it could not be moved aside ({}); it is left as it is and "
                       "changes are not saved",
                       description_, path_.string(), reason, error.message());
        StoreFileNotices::process().post({StoreFileNotice::Kind::stuck, description_, path_, {}});
        return;
    }
    logger().error("The {} file {} {}; it was moved to {} and the program goes on without it", description_,
                   path_.string(), reason, aside.string());
    StoreFileNotices::process().post({StoreFileNotice::Kind::setAside, description_, path_, aside});
}

// The repaired text replaces the file only once its bytes are safe in the copy, so the
// copy is made once, not at every start. Without the copy no later write may replace them
// either.
void StoreFile::repair(std::string_view bytes, std::string_view repaired) {
    const fs::path copy = asideName("original");
    if (!AtomicFile::write(copy, bytes)) {
        writable_ = false;
        logger().error("The {} file {} holds bytes that are not UTF-8, and no copy of it could be kept; it is left "
                       "as it is and changes are not saved",
                       description_, path_.string());
        StoreFileNotices::process().post({StoreFileNotice::Kind::stuck, description_, path_, {}});
        return;
    }
    logger().error("The {} file {} holds bytes that are not UTF-8; they read as U+FFFD, and the file as it was "
                   "is kept in {}",
                   description_, path_.string(), copy.string());
    StoreFileNotices::process().post({StoreFileNotice::Kind::repaired, description_, path_, copy});
    replace(repaired);
}

// "<name>.damaged-20261217-070000", with a number after it when that is taken already.
fs::path StoreFile::asideName(std::string_view label) const {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string stem = fmt::format("{}.{}-{:%Y%m%d-%H%M%S}", path_.filename().string(), label, now);
    fs::path candidate = path_.parent_path() / stem;
    std::error_code error;
    for (int number = 2; fs::exists(fs::symlink_status(candidate, error)); ++number) {
        candidate = path_.parent_path() / fmt::format("{}-{}", stem, number);
    }
    return candidate;
}

}  // namespace tessora
