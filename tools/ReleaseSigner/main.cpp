/*
 * Signs releases from the command line: main parses the arguments and hands them to keygen or
 * manifest. Results go to standard output and error messages to standard error, so the output can
 * be redirected on its own. The exit code is 0 on success, 1 when a step fails and 2 when the
 * arguments make no sense.
 */
#include "tools/ReleaseSigner/SecretKeyFile.h"
#include "tools/ReleaseSigner/SignerCommandLine.h"
#include "update/ReleaseDigest.h"
#include "update/ReleaseSignature.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace {

using namespace tessora;

int keygen(const SignerCommandLine& line) {
    const auto pair = ReleaseSignature::makeKeyPair();
    if (!pair) {
        std::cerr << "libsodium could not start\n";
        return 1;
    }
    // The public key is printed only after the secret key file was created, so a failure leaves
    // nothing on standard output.
    if (const auto error = SecretKeyFile::create(line.secretKeyFile, pair->secretKey)) {
        std::cerr << "cannot create " << line.secretKeyFile.string() << ": " << error.message() << '\n';
        return 1;
    }
    std::cout << pair->publicKey << '\n';
    return 0;
}

// ordered_json keeps the order of insertion, so the fields print in the order written here.
// Without notes the key is left out altogether rather than written as null.
nlohmann::ordered_json appcast(const SignerCommandLine& line, const std::string& sha256, const std::string& signature) {
    nlohmann::ordered_json manifest{{"version", line.version}, {"dmgURL", line.url}, {"sha256", sha256},
                                    {"signature", signature}};
    if (line.notes) manifest["notes"] = *line.notes;
    return manifest;
}

int manifest(const SignerCommandLine& line) {
    const auto secretKey = SecretKeyFile::read(line.secretKeyFile);
    if (!secretKey) {
        std::cerr << "cannot read the secret key file " << line.secretKeyFile.string() << '\n';
        return 1;
    }
    const auto sha256 = ReleaseDigest::ofFile(line.archive);
    if (!sha256) {
        std::cerr << "cannot read the archive " << line.archive.string() << '\n';
        return 1;
    }
    // The archive is passed by path here and to the digest above, so it must not change between
    // the two steps.
    const auto signature = ReleaseSignature::sign(line.archive, *secretKey);
    if (!signature) {
        std::cerr << line.secretKeyFile.string() << " does not hold a whole release-signing secret key\n";
        return 1;
    }
    // Arguments that are not UTF-8 get U+FFFD rather than stopping the tool.
    std::cout << appcast(line, *sha256, *signature).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = SignerCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
    if (!line) {
        std::cerr << SignerCommandLine::usage();
        return 2;
    }
    return line->action == SignerCommandLine::Action::keygen ? keygen(*line) : manifest(*line);
}
