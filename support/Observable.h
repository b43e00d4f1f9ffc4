#pragma once

#include "support/CallbackList.h"

#include <utility>

namespace tessora {

// A value whose observers hear of every change to it, with the new value. For main-thread use.
template <class T>
class Observable {
public:
    using Observer = typename CallbackList<const T&>::Callback;
    using Token = typename CallbackList<const T&>::Token;

    explicit Observable(T initial) : value_(std::move(initial)) {}

    const T& value() const { return value_; }
    // Setting the value it already has tells no one.
    void set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        observers_.notify(value_);
    }

    // Tells every observer even when the value stays the same: for a value that is
    // re-checked, whose observers want each check.
    void publish(T value) {
        value_ = std::move(value);
        observers_.notify(value_);
    }

    Token addObserver(Observer observer) { return observers_.add(std::move(observer)); }
    void removeObserver(Token token) { observers_.remove(token); }

private:
    T value_;
    CallbackList<const T&> observers_;
};

}  // namespace tessora
