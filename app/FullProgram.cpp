#include "app/FullProgram.h"

#include "support/Logger.h"

namespace tessora {

FullProgram::FullProgram(std::unique_ptr<X11Display> display, const BackendChoice& backend)
    : session_(std::move(display)),
      secretFields_([this](std::optional<std::int64_t> pid) {
          session_.desktop().x11().secureInput().secretFieldChanged(pid);
      }),
      shell_(environment(backend)) {
    QObject::connect(&shell_, &ApplicationShell::warmedUp, [](double seconds) {
        logger().info("judgement loaded in {} ms", static_cast<int>(seconds * 1000));
        logger().info("ready");
    });
    shell_.launch();
}

ApplicationShell::Environment FullProgram::environment(const BackendChoice& backend) {
    auto& x11 = session_.desktop().x11();
    auto environment = session_.environment(x11.access(), backend, [this, &x11]() -> TessoraCore& {
        return core_.emplace(session_.ports(x11.tapService()), ShellSession::files());
    });
    environment.passwordFieldsUnseen = [this] { return secretFields_.isUnavailable(); };
    environment.someApplicationsHideTheirFields = [this] { return secretFields_.someApplicationsHideTheirFields(); };
    environment.askApplicationsToDescribeFields = [this] { secretFields_.askEveryApplicationToDescribeItsFields(); };
    return environment;
}

}  // namespace tessora
