#pragma once

#include <cstdint>
#include <string>

namespace tessora {

// How far an update may go before it is given up, so that no feed or archive, however it is
// made, can fill the memory or the disk or keep the updater busy for good. A release is a
// program and its data files, a few tens of MiB packed: the limits leave it ample room.
struct UpdateLimits {
    static constexpr std::uint64_t mebibyte = 1024 * 1024;

    std::uint64_t manifestBytes = mebibyte;
    std::uint64_t archiveBytes = 256 * mebibyte;
    // What the archive may unpack to, counting each entry as at least a block of the disk.
    std::uint64_t unpackedBytes = 1024 * mebibyte;
    // From the start of a check to the end of the download: long enough for the largest
    // archive on a slow line, short enough that a stalled server cannot hold the next check.
    double checkSeconds = 600;

    // "1 MiB", "256 KiB", "100 bytes": as the limits read in messages.
    static std::string sizeText(std::uint64_t bytes);
    // "10 minutes", "90 seconds".
    static std::string durationText(double seconds);
};

}  // namespace tessora
