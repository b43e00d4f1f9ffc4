#pragma once

#include "tools/NgramTrainer/FloorCalibration.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// What tessora-train-ngrams was asked to do.
struct TrainerCommandLine {
    std::string language;
    std::filesystem::path output;
    std::vector<std::filesystem::path> texts;
    std::vector<std::filesystem::path> wordLists;
    bool listWords = false;
    double realWordShare = FloorCalibration::defaultRealWordShare;
    double floorDepth = FloorCalibration::defaultDepth;

    // None, with a message on standard error, when the arguments make no sense.
    static std::optional<TrainerCommandLine> parse(const std::vector<std::string>& arguments);
    static const char* usage();
};

}  // namespace tessora
