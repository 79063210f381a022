#pragma once
// Puts a machine, or a run's flight watchers, in place for a scope, and puts back what was there
// however the scope is left: at its end, by a quit, or by any other exception.
#include <type_traits>
#include <utility>

namespace trijet {

template <class T>
class [[nodiscard]] Installed {
public:
    Installed(T& slot, std::type_identity_t<T> value) : slot_(slot), previous_(std::exchange(slot, std::move(value))) {}
    ~Installed() { slot_ = std::move(previous_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    T& slot_;
    T previous_;
};

}  // namespace trijet
