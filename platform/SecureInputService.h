#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

// Whether another program has secure keyboard input engaged (a password prompt), and who.
class SecureInputService {
public:
    virtual ~SecureInputService() = default;
    virtual bool isEngaged() const = 0;
    virtual std::optional<std::int64_t> holderPid() const = 0;
};

}  // namespace tessora
