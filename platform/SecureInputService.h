#pragma once

namespace tessora {

// Whether the keys now go somewhere the program must leave alone: a password field, or a
// prompt that holds the keyboard.
class SecureInputService {
public:
    virtual ~SecureInputService() = default;
    virtual bool isEngaged() const = 0;
};

}  // namespace tessora
