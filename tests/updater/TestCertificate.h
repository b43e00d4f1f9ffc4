#pragma once

#include <QSslCertificate>
#include <QSslKey>

#include <filesystem>
#include <optional>

namespace tessora::test {

// A throw-away self-signed certificate for 127.0.0.1 and 127.0.0.2 (a second host), so the
// updater's TLS can be checked against local servers without a certificate authority or any
// change to the system.
class TestCertificate {
public:
    // Has the openssl tool write the key and the certificate into the folder; none when the
    // tool is missing or fails, or Qt's TLS backend cannot read what it wrote.
    static std::optional<TestCertificate> make(const std::filesystem::path& folder);

    // Adds the certificate to the authorities of this process's default TLS configuration,
    // which every QNetworkAccessManager made afterwards starts from.
    void trustInThisProcess() const;

    QSslCertificate certificate;
    QSslKey key;
};

}  // namespace tessora::test
