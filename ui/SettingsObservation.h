#pragma once

#include <functional>
#include <utility>

namespace tessora {

// Holds one observer that a settings view added to a model and removes it when the view
// goes: the models outlive the windows, which come and go.
class SettingsObservation {
public:
    SettingsObservation() = default;
    explicit SettingsObservation(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~SettingsObservation() { end(); }
    SettingsObservation(SettingsObservation&& other) noexcept : stop_(std::exchange(other.stop_, {})) {}
    SettingsObservation& operator=(SettingsObservation&& other) noexcept {
        end();
        stop_ = std::exchange(other.stop_, {});
        return *this;
    }
    SettingsObservation(const SettingsObservation&) = delete;
    SettingsObservation& operator=(const SettingsObservation&) = delete;

    // For models whose observers are added and removed by addObserver and removeObserver.
    template <class Model, class Observer>
    static SettingsObservation of(Model& model, Observer observer) {
        const auto token = model.addObserver(std::move(observer));
        return SettingsObservation([&model, token] { model.removeObserver(token); });
    }

private:
    void end() {
        if (stop_) std::exchange(stop_, {})();
    }

    std::function<void()> stop_;
};

}  // namespace tessora
