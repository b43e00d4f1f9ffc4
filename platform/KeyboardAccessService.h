#pragma once

namespace tessora {

// Whether the system lets the program watch and type the user's keys, and a way to ask
// for it.
class KeyboardAccessService {
public:
    virtual ~KeyboardAccessService() = default;
    virtual bool hasAccess() const = 0;
    // Asks the system to let the program in (its prompt, where it has one); whether it is
    // in now.
    virtual bool requestAccess() = 0;
};

}  // namespace tessora
