#pragma once

namespace tessora {

// Whether the system lets the program watch and type the user's keys, and a way to ask
// for it.
class TrustService {
public:
    virtual ~TrustService() = default;
    virtual bool isTrusted() const = 0;
    // Asks the system to let the program in (its prompt, where it has one); the trust as it
    // stands now.
    virtual bool requestTrust() = 0;
};

}  // namespace tessora
