#pragma once

#include <functional>
#include <utility>

namespace tessora {

// Holds one observer added to a longer-lived model and removes it when the holder goes:
// the stores and settings outlive the windows, which come and go.
class Observation {
public:
    Observation() = default;
    explicit Observation(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~Observation() { end(); }
    Observation(Observation&& other) noexcept : stop_(std::exchange(other.stop_, {})) {}
    Observation& operator=(Observation&& other) noexcept {
        end();
        stop_ = std::exchange(other.stop_, {});
        return *this;
    }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;

    // For models whose observers are added and removed by addObserver and removeObserver.
    template <class Model, class Observer>
    static Observation of(Model& model, Observer observer) {
        const auto token = model.addObserver(std::move(observer));
        return Observation([&model, token] { model.removeObserver(token); });
    }

private:
    void end() {
        if (stop_) std::exchange(stop_, {})();
    }

    std::function<void()> stop_;
};

}  // namespace tessora
