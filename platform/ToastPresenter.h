#pragma once

#include <string>

namespace tessora {

// The program's one transient on-screen notice (the toast): a short one-line
// message shown for a moment and faded out, taking no focus and no clicks. Callable from
// any thread: an implementation that draws hops to the main thread itself. A new message
// replaces the one on screen.
class ToastPresenter {
public:
    virtual ~ToastPresenter() = default;
    // The text is in English and is the key of its translation; "%1" in it stands for the
    // argument, which is shown as it is.
    virtual void show(const std::string& text, const std::string& argument) = 0;
};

}  // namespace tessora
