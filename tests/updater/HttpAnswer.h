#pragma once

#include <QByteArray>

namespace tessora::test {

// What the local feed server sends back for one request.
struct HttpAnswer {
    int status = 404;
    QByteArray body{};
};

}  // namespace tessora::test
