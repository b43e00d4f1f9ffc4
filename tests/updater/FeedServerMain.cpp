// Serves a folder over plain HTTP on 127.0.0.1 for the end-to-end test of self-updating:
// prints the port on a line of its own, then runs until killed.

#include "tests/updater/LocalFeedServer.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::error_code error;
    if (argc != 2 || !std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "usage: tessora-test-feed-server FOLDER\n");
        return 2;
    }
    tessora::test::LocalFeedServer server;
    server.serveFolder(argv[1]);
    if (!server.listen()) {
        std::fprintf(stderr, "tessora-test-feed-server: no port to listen on\n");
        return 1;
    }
    // The script reading the port waits for this line, so it must not sit in a buffer.
    std::printf("%u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);
    return application.exec();
}
