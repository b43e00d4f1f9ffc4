#pragma once

#include "platform/SecureInputService.h"

#include <cstdint>
#include <optional>

namespace tessora {

class Workspace;

// Secure input on X: another client holds the keyboard grabbed, as password prompts do
// (popup menus do too, and are told apart), or the focused field of the application in
// front takes a secret (a password field), as the accessibility bus tells.
class X11SecureInput : public SecureInputService {
public:
    // The workspace must outlive this.
    explicit X11SecureInput(const Workspace& workspace) : workspace_(workspace) {}

    // The focus tracker tells of every grab that starts or ends.
    void grabChanged(bool grabbed) { grabbed_ = grabbed; }
    // The process whose focused field takes a secret (0 when not known); none once a field
    // that does not has the focus.
    void secretFieldChanged(std::optional<std::int64_t> pid) { secretFieldPid_ = pid; }

    bool isEngaged() const override;

private:
    bool secretFieldInFront() const;

    const Workspace& workspace_;
    bool grabbed_ = false;
    std::optional<std::int64_t> secretFieldPid_;
};

}  // namespace tessora
