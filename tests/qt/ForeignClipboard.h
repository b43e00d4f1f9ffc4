#pragma once

#include <X11/Xlib.h>

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tessora::test {

// Another application's side of the X clipboard: a client of its own, on a thread of its
// own, so that it copies and pastes while the test's main thread is blocked, as a real
// application does while the program waits for it.
class ForeignClipboard {
public:
    explicit ForeignClipboard(const std::string& display);
    ~ForeignClipboard();
    ForeignClipboard(const ForeignClipboard&) = delete;
    ForeignClipboard& operator=(const ForeignClipboard&) = delete;

    // Takes the clipboard, offering this data under these targets ("UTF8_STRING",
    // "image/png"); returns once the server has made it the owner.
    void copy(std::map<std::string, std::string> targets);
    // Asks the clipboard's owner for its data under a target, as a paste does; the answer
    // arrives whenever the owner gives it; none when it refuses.
    std::future<std::optional<std::string>> paste(const std::string& target);
    // Still the owner: nobody else has taken the clipboard since copy.
    bool owns();

private:
    void run();
    void perform(std::function<void()> work);
    void handle(XEvent& event);
    void answer(const XSelectionRequestEvent& request);
    void pasted(const XSelectionEvent& notice);
    Atom atom(const std::string& name);

    Display* display_;
    Window window_;
    int wakeUp_[2] = {-1, -1};
    std::mutex mutex_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    // The rest belongs to the client's thread.
    std::map<Atom, std::string> offered_;
    bool owner_ = false;
    std::optional<std::promise<std::optional<std::string>>> pasting_;
    std::thread thread_;
};

}  // namespace tessora::test
