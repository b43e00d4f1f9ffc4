#include "platform/sim/SimApplications.h"

#include <algorithm>

namespace tessora {

struct SimApplications::Running {
    Running(SimApplication running, MainQueue& queue) : application(std::move(running)) {
        if (application.inputMethod) inputMethod.emplace(field, *application.inputMethod, queue);
    }

    SimApplication application;
    SimTextField field;
    std::optional<SimInputMethodField> inputMethod;
};

SimApplications::SimApplications(SimApplication first, MainQueue& queue) : queue_(queue) {
    add(std::move(first));
    front_ = running_.front().get();
}

// Defined here because destroying the entries needs the whole of Running, which the header only
// declares.
SimApplications::~SimApplications() = default;

void SimApplications::launch(SimApplication application) {
    if (entry(application.id) == nullptr) {
        add(std::move(application));
    }
}

void SimApplications::add(SimApplication application) {
    running_.push_back(std::make_unique<Running>(std::move(application), queue_));
}

bool SimApplications::bringToFront(std::string_view id) {
    Running* found = entry(id);
    if (found == nullptr) {
        return false;
    }
    front_ = found;
    return true;
}

const SimApplication* SimApplications::application(std::string_view id) const {
    const Running* found = entry(id);
    return found != nullptr ? &found->application : nullptr;
}

const SimApplication& SimApplications::front() const { return front_->application; }

std::vector<SimApplication> SimApplications::running() const {
    std::vector<SimApplication> result;
    result.reserve(running_.size());
    for (const auto& item : running_) {
        result.push_back(item->application);
    }
    return result;
}

SimTextField& SimApplications::frontField() { return front_->field; }

SimTextField* SimApplications::field(std::string_view id) {
    Running* found = entry(id);
    return found != nullptr ? &found->field : nullptr;
}

SimInputMethodField* SimApplications::frontInputMethod() {
    return front_->inputMethod ? &*front_->inputMethod : nullptr;
}

// Const, yet it gives out a changeable entry: the constness of a unique_ptr does not extend to
// what it points to.
SimApplications::Running* SimApplications::entry(std::string_view id) const {
    const auto found = std::ranges::find_if(running_, [id](const auto& item) { return item->application.id == id; });
    return found != running_.end() ? found->get() : nullptr;
}

}  // namespace tessora
