#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class StoreFileLock;

// The JSON file one of the user's stores lives in (preferences, learned words, autoreplace
// rules). Whatever is found at its path, reading it neither hangs nor crashes, and never
// costs the user the bytes they had: a file that cannot be taken (unreadable, not a regular
// file, too large, not JSON, nested too deep) is moved aside under a name that says so and
// the store starts empty; a file with bytes that are not UTF-8 is read and rewritten with
// those bytes replaced, after a copy of it is kept aside. Either is logged at error level with both
// names. Until the damaged file is out of the way nothing is written over it.
//
// Another process may keep the same store (the program and the input method addon): every
// read and write holds the store's lock, so neither sees the other's write half done, and
// update() lets a writer fold its own changes into the file as it now stands. A lock that
// another process keeps too long is done without by a reader, which then only reads (no
// damaged file is moved aside), and fails a write, which its store tries again later.
class StoreFile {
public:
    struct Limits {
        std::size_t maximumBytes;
        int maximumDepth;
    };

    // The description names the file for the log: "preferences", "learned words", ….
    StoreFile(std::filesystem::path path, std::string description, Limits limits);

    // The document, a value of the expected type; none when there is no file or it could
    // not be taken. Also clears away the temporary files that interrupted writes left.
    std::optional<nlohmann::json> load(nlohmann::json::value_t expected);
    // False once load found a damaged file it could not move aside.
    bool writable() const { return writable_; }
    // Atomically, through symbolic links; false (and logged) when not writable, locked or
    // failed.
    bool write(std::string_view text) const;
    // Turns the document as the file holds it now (none as for load) into the text that
    // replaces it, with no other process's write in between.
    using Merge = std::function<std::string(std::optional<nlohmann::json> current)>;
    bool update(nlohmann::json::value_t expected, const Merge& merge);

    const std::filesystem::path& path() const { return path_; }

private:
    // tidy: with the lock held, which allows clearing up.
    std::optional<nlohmann::json> read(nlohmann::json::value_t expected, bool tidy);
    bool locked(const StoreFileLock& lock) const;
    bool replace(std::string_view text) const;
    std::optional<nlohmann::json> parse(std::string_view text, nlohmann::json::value_t expected,
                                        std::string& reason) const;
    void setAside(const std::string& reason);
    void repair(std::string_view bytes, std::string_view repaired);
    std::filesystem::path asideName(std::string_view label) const;

    const std::filesystem::path path_;
    const std::string description_;
    const Limits limits_;
    bool writable_ = true;
};

}  // namespace tessora
