// A stand-in application for the end-to-end tests: a window of the given class that takes
// the focus and keeps the text typed into it in a file, rewritten whole after every key.
//
//   tessora-test-window CLASS REPORT_FILE
#include "tests/x11/TestWindow.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void report(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::filesystem::rename(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (argc != 3 || display == nullptr) {
        std::fprintf(stderr, "usage: DISPLAY=:N tessora-test-window CLASS REPORT_FILE\n");
        return 2;
    }
    tessora::test::TestWindow window(display, argv[1]);
    window.focus();
    const std::filesystem::path file(argv[2]);
    std::size_t events = 0;
    report(file, {});
    while (true) {
        pollfd readable{window.fileDescriptor(), POLLIN, 0};
        poll(&readable, 1, 100);
        window.pump();
        if (window.keyLog().size() == events) continue;
        events = window.keyLog().size();
        report(file, window.text());
    }
}
