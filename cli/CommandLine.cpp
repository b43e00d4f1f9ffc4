/*
 * Sorts the arguments in one pass into flags, option values and operands, guided by the syntax the
 * caller gives. The first bad option ends the pass with an error and no result, so a parsed line
 * is always complete. Values are kept as lists by name, from which the accessors read.
 */
#include "cli/CommandLine.h"

#include <sstream>

namespace tessora {

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments, const Syntax& syntax,
                                              std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // What follows is taken as it is, even when it begins with dashes.
            line.operands_.insert(line.operands_.end(), arguments.begin() + i + 1, arguments.end());
            break;
        }
        // A lone "-" and short forms such as "-v" are operands too.
        if (argument.size() < 3 || argument.rfind("--", 0) != 0) {
            line.operands_.push_back(argument);
            continue;
        }
        const auto equals = argument.find('=');
        // In "--name=value" the equals sign is at 6, so 4 characters from 2 on give "name".
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        // A flag given a value is not accepted here and ends as an unknown option, unless the name
        // is also a valued one.
        if (syntax.flags.contains(name) && equals == std::string::npos) {
            line.flags_.insert(name);
        } else if (!syntax.valued.contains(name)) {
            error = "unknown option --" + name;
            return std::nullopt;
        } else if (equals != std::string::npos) {
            line.values_[name].push_back(argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value whatever it looks like, and is stepped over.
            line.values_[name].push_back(arguments[++i]);
        } else {
            error = "option --" + name + " needs a value";
            return std::nullopt;
        }
    }
    return line;
}

std::vector<std::string> CommandLine::listItems(const std::string& list) {
    std::vector<std::string> items;
    std::istringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    const auto found = values_.find(name);
    // A name enters the map only together with a value, so back() has one to return.
    return found == values_.end() ? std::nullopt : std::optional{found->second.back()};
}

std::vector<std::string> CommandLine::values(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::vector<std::string>{} : found->second;
}

bool CommandLine::flag(std::string_view name) const { return flags_.contains(name); }

}  // namespace tessora
