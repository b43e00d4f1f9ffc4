#include "cli/SimulatedKeyboard.h"

#include "cli/CommandLine.h"

#include <sstream>

namespace tessora {

namespace {

std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    std::istringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

std::string layoutID(const std::string& name) { return name.rfind("xkb:", 0) == 0 ? name : "xkb:" + name; }

}  // namespace

std::unique_ptr<SimulatedKeyboard> SimulatedKeyboard::create(const CommandLine& line, std::string& error) {
    const std::vector<std::string> names = splitList(line.value("layouts").value_or("us,ru"));
    if (names.empty()) {
        error = "--layouts names no layout";
        return nullptr;
    }
    std::unique_ptr<SimulatedKeyboard> keyboard(new SimulatedKeyboard);
    for (const std::string& name : names) {
        if (keyboard->sources_.find(layoutID(name))) {
            error = "layout '" + name + "' is listed twice";
            return nullptr;
        }
        if (!keyboard->sources_.addLayout(name)) {
            error = "unknown layout '" + name + "'";
            return nullptr;
        }
    }
    const std::string active = line.value("active").value_or(names.front());
    const auto current = keyboard->sources_.find(layoutID(active));
    if (!current) {
        error = "--active layout '" + active + "' is not among --layouts";
        return nullptr;
    }
    keyboard->sources_.makeCurrent(*current);
    return keyboard;
}

std::optional<KeyboardInputSourceInfo> SimulatedKeyboard::layout(const std::string& name) {
    const std::string id = layoutID(name);
    for (auto& info : provider_.selectableLayouts()) {
        if (info.id == id) return info;
    }
    return std::nullopt;
}

}  // namespace tessora
