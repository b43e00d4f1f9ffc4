#pragma once

#include <QByteArray>

namespace tessora::test {

// What the local feed server sends back for one request.
struct HttpAnswer {
    // How the body goes out. whole: once, with its length, and the connection closes. endless:
    // over and over with no length, as fast as the client takes it. drip: over and over too,
    // one byte at a time with a pause between. The last two end only when the client leaves.
    enum class Flow { whole, endless, drip };

    int status = 404;
    QByteArray body{};
    Flow flow = Flow::whole;
    QByteArray location{};  // for a redirect
};

}  // namespace tessora::test
