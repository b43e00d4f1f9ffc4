/*
 * Keeps the observers of every name in one list: a post calls each wrapper in it, and the wrapper
 * runs its observer only when the posted name equals its own.
 */
#include "support/NotificationCenter.h"

#include <utility>

namespace tessora {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(std::string_view name) { observers_.notify(name); }

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Observer observer) {
    return observers_.add([name = std::move(name), observer = std::move(observer)](std::string_view posted) {
        if (posted == name) observer();
    });
}

void NotificationCenter::removeObserver(Token token) { observers_.remove(token); }

}  // namespace tessora
