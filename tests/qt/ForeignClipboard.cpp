/*
 * Acts as a second X client that owns the clipboard and pastes from it on a thread of its own. The
 * public calls hand jobs to perform, which queues them and wakes run through a pipe; run
 * alternates between X events and jobs. Between the constructor and the join in the destructor,
 * the connection is used on that thread alone. copy and owns wait for their job, while paste
 * returns a future that a later SelectionNotify fulfils.
 */
#include "tests/qt/ForeignClipboard.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace tessora::test {

// The window is never mapped; it exists to own the selection and to receive pasted data in a
// property.
ForeignClipboard::ForeignClipboard(const std::string& display)
    : display_(XOpenDisplay(display.c_str())),
      window_(XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0)) {
    ::pipe2(wakeUp_, O_NONBLOCK | O_CLOEXEC);
    XSync(display_, False);
    // Started last, because run uses the connection and the pipe at once.
    thread_ = std::thread([this] { run(); });
}

ForeignClipboard::~ForeignClipboard() {
    // Set by a job so that the flag is written and read on the client's thread and needs no lock.
    perform([this] { stopping_ = true; });
    // The thread must end before the connection and the pipe it uses are closed.
    thread_.join();
    XCloseDisplay(display_);
    ::close(wakeUp_[0]);
    ::close(wakeUp_[1]);
}

void ForeignClipboard::copy(std::map<std::string, std::string> targets) {
    std::promise<void> done;
    perform([&] {
        offered_.clear();
        for (auto& [target, data] : targets) offered_[atom(target)] = std::move(data);
        XSetSelectionOwner(display_, atom("CLIPBOARD"), window_, CurrentTime);
        // Asking for the owner is a round trip, so the server has dealt with the claim by the time
        // it answers.
        owner_ = XGetSelectionOwner(display_, atom("CLIPBOARD")) == window_;
        done.set_value();
    });
    done.get_future().wait();
}

std::future<std::optional<std::string>> ForeignClipboard::paste(const std::string& target) {
    // std::function needs a copyable callable and a promise cannot be copied, hence the shared
    // pointer.
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    auto answer = promise->get_future();
    perform([this, target, promise] {
        // One paste can wait at a time: starting another abandons the earlier promise, and its
        // future then throws broken_promise.
        pasting_ = std::move(*promise);
        XConvertSelection(display_, atom("CLIPBOARD"), atom(target), atom("PASTED"), window_, CurrentTime);
        XFlush(display_);
    });
    return answer;
}

bool ForeignClipboard::owns() {
    std::promise<bool> owner;
    perform([&] {
        // The round trip brings in events already sent, so a SelectionClear from another client's
        // copy is handled before owner_ is read.
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
        owner.set_value(owner_);
    });
    return owner.get_future().get();
}

void ForeignClipboard::perform(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    const char byte = 1;
    // If the pipe is full the write fails, but the bytes already in it wake the thread just as
    // well.
    [[maybe_unused]] const auto written = ::write(wakeUp_[1], &byte, 1);
}

void ForeignClipboard::run() {
    while (!stopping_) {
        // Xlib may have read events during a job's round trip; poll watches the socket and would
        // not report those.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
        pollfd ready[] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
        ::poll(ready, 2, 100);
        char bytes[16];
        // Emptied before the queue is taken: a job added after the swap then leaves its byte for
        // the next poll.
        while (::read(wakeUp_[0], bytes, sizeof bytes) > 0) {
        }
        std::deque<std::function<void()>> work;
        {
            // The jobs are swapped out and run without the lock, so perform can queue more
            // meanwhile.
            std::lock_guard lock(mutex_);
            work.swap(work_);
        }
        for (auto& job : work) job();
    }
}

void ForeignClipboard::handle(XEvent& event) {
    if (event.type == SelectionRequest) answer(event.xselectionrequest);
    if (event.type == SelectionClear) owner_ = false;
    if (event.type == SelectionNotify) pasted(event.xselection);
}

void ForeignClipboard::answer(const XSelectionRequestEvent& request) {
    // The notice starts with property None, which tells the requestor it was refused; it changes
    // only once data has been stored.
    XSelectionEvent notice{SelectionNotify, 0, True, display_, request.requestor, request.selection,
                           request.target, None, request.time};
    // By X convention, a requestor that names no property gets the data under the target's own
    // name.
    const Atom property = request.property != None ? request.property : request.target;
    if (request.target == atom("TARGETS")) {
        std::vector<Atom> targets{atom("TARGETS")};
        for (const auto& offered : offered_) targets.push_back(offered.first);
        // Xlib takes format 32 data as an array of long, the size of an Atom, so the vector can be
        // passed directly.
        XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
        notice.property = property;
    } else if (const auto offered = offered_.find(request.target); offered != offered_.end()) {
        XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered->second.data()),
                        static_cast<int>(offered->second.size()));
        notice.property = property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notice));
    XFlush(display_);
}

void ForeignClipboard::pasted(const XSelectionEvent& notice) {
    if (!pasting_) return;
    std::optional<std::string> data;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* bytes = nullptr;
    // None means the paste was refused and leaves data empty. The length counts four-byte units,
    // so 1 << 20 reads up to 4 MiB.
    if (notice.property != None &&
        XGetWindowProperty(display_, window_, notice.property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                           &count, &left, &bytes) == Success &&
        bytes != nullptr) {
        data = std::string(reinterpret_cast<const char*>(bytes), count * (format / 8));
        XFree(bytes);
    }
    pasting_->set_value(std::move(data));
    pasting_.reset();
}

Atom ForeignClipboard::atom(const std::string& name) { return XInternAtom(display_, name.c_str(), False); }

}  // namespace tessora::test
