#pragma once

#include <string>

namespace tessora {

// The desktop's way of starting the program when the user logs in.
class AutostartService {
public:
    virtual ~AutostartService() = default;
    // Whether the program is set to start at login.
    virtual bool isEnabled() const = 0;
    // False, with a description of what went wrong, when the change could not be made.
    virtual bool enable(std::string& error) = 0;
    virtual bool disable(std::string& error) = 0;
};

}  // namespace tessora
