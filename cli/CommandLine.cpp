#include "cli/CommandLine.h"

namespace tessora {

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments, const Syntax& syntax,
                                              std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            line.operands_.insert(line.operands_.end(), arguments.begin() + i + 1, arguments.end());
            break;
        }
        if (argument.size() < 3 || argument.rfind("--", 0) != 0) {
            line.operands_.push_back(argument);
            continue;
        }
        const auto equals = argument.find('=');
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (syntax.flags.contains(name) && equals == std::string::npos) {
            line.flags_.insert(name);
        } else if (!syntax.valued.contains(name)) {
            error = "unknown option --" + name;
            return std::nullopt;
        } else if (equals != std::string::npos) {
            line.values_[name] = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            line.values_[name] = arguments[++i];
        } else {
            error = "option --" + name + " needs a value";
            return std::nullopt;
        }
    }
    return line;
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::nullopt : std::optional{found->second};
}

bool CommandLine::flag(std::string_view name) const { return flags_.contains(name); }

}  // namespace tessora
