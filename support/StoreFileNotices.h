#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tessora {

// What the user must be told of one of their store files.
struct StoreFileNotice {
    enum class Kind {
        setAside,  // it could not be read and was moved to copy; the program goes on without it
        repaired,  // bytes that were not UTF-8 were replaced; the file as it was is in copy
        stuck,     // it could not be read nor moved aside; changes are not saved
    };
    Kind kind = Kind::setAside;
    std::string description;  // "preferences", "learned words", "autoreplace rules"
    std::filesystem::path file;
    std::filesystem::path copy;  // empty when stuck
};

// The notices of this process's store files, each handed on once. Stores load before any
// window exists, and read their files again later from any thread: notices wait here until
// the interface listens, and reach it on the thread that posts them after that.
class StoreFileNotices {
public:
    using Listener = std::function<void(const StoreFileNotice&)>;

    static StoreFileNotices& process();

    void post(StoreFileNotice notice);
    // The listener gets the notices waiting, now, and every later one. One listener at a
    // time; an empty one stops listening, and notices wait again.
    void listen(Listener listener);

private:
    std::mutex mutex_;  // guards waiting_ and listener_; never held while the listener runs
    std::vector<StoreFileNotice> waiting_;
    Listener listener_;
};

}  // namespace tessora
