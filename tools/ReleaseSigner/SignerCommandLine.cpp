/*
 * Parses the release signer's arguments into a struct. The first argument selects the command and
 * the rest go to that command's own parser, which checks them in full. Each failure writes one
 * message to the given stream and returns nothing, so the caller only has to test the result. No
 * file is opened here; paths are merely recorded.
 */
#include "tools/ReleaseSigner/SignerCommandLine.h"

namespace tessora {

namespace {

// The action is not set here, so keygen relies on the struct's default for it, unlike manifest
// below.
std::optional<SignerCommandLine> keygen(const std::vector<std::string>& operands, std::ostream& errors) {
    if (operands.size() != 1) {
        errors << "keygen needs exactly one argument, the secret key file to create\n";
        return std::nullopt;
    }
    SignerCommandLine line;
    line.secretKeyFile = operands.front();
    return line;
}

// Sets the field an option names; false for an option this tool does not have.
bool assign(SignerCommandLine& line, const std::string& option, const std::string& value) {
    // Each option overwrites its field, so when one is repeated the last value stays.
    if (option == "--key") {
        line.secretKeyFile = value;
    } else if (option == "--version") {
        line.version = value;
    } else if (option == "--url") {
        line.url = value;
    } else if (option == "--notes") {
        line.notes = value;
    } else {
        return false;
    }
    return true;
}

// Options and the archive may come in any order, since whatever does not start with two dashes is
// taken as the archive. Completeness is therefore checked only after the loop.
std::optional<SignerCommandLine> manifest(const std::vector<std::string>& operands, std::ostream& errors) {
    SignerCommandLine line;
    line.action = SignerCommandLine::Action::manifest;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        if (!operand.starts_with("--")) {
            // A second archive is refused rather than replacing the first, and the message names
            // both.
            if (!line.archive.empty()) {
                errors << "only one archive, not " << line.archive.string() << " and " << operand << '\n';
                return std::nullopt;
            }
            line.archive = operand;
        } else if (i + 1 == operands.size()) {
            errors << "missing value after " << operand << '\n';
            // The increment steps over the value, while operand still refers to the option, so the
            // message below names the option. The value may itself begin with dashes.
            return std::nullopt;
        } else if (!assign(line, operand, operands[++i])) {
            errors << "unknown option " << operand << '\n';
            return std::nullopt;
        }
    }
    // An option given an empty value counts as missing. Notes are optional and not checked.
    if (line.secretKeyFile.empty() || line.version.empty() || line.url.empty() || line.archive.empty()) {
        errors << "manifest needs --key, --version, --url and the archive\n";
        return std::nullopt;
    }
    return line;
}

}  // namespace

const char* SignerCommandLine::usage() {
    return "usage: tessora-release-sign keygen SECRET_KEY_FILE\n"
           "       tessora-release-sign manifest --key SECRET_KEY_FILE --version V --url URL [--notes TEXT] ARCHIVE\n"
           "  keygen    creates the secret key file (owner-only, never overwritten) and prints the public key\n"
           "  manifest  prints appcast.json for the archive: its SHA-256 and its Ed25519ph signature\n";
}

std::optional<SignerCommandLine> SignerCommandLine::parse(const std::vector<std::string>& arguments,
                                                          std::ostream& errors) {
    // This has to come first: both front() and begin() + 1 need at least one argument.
    if (arguments.empty()) {
        errors << "no command given\n";
        return std::nullopt;
    }
    const std::vector<std::string> operands(arguments.begin() + 1, arguments.end());
    if (arguments.front() == "keygen") return keygen(operands, errors);
    if (arguments.front() == "manifest") return manifest(operands, errors);
    errors << "unknown command " << arguments.front() << '\n';
    return std::nullopt;
}

}  // namespace tessora
