/*
 * Makes a short-lived EC certificate by running the openssl tool, then loads the PEM files it
 * wrote into Qt objects. A failed run, an unreadable file or an unparsable one all end as an empty
 * result from make. Trusting the certificate is a separate step, which changes the default TLS
 * configuration shared by the whole process.
 */
#include "tests/updater/TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QStringList>

namespace tessora::test {

namespace {

constexpr int opensslTimeoutMilliseconds = 60'000;

QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

bool runOpenssl(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    QProcess openssl;
    openssl.setStandardInputFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,IP:127.0.0.2", "-keyout",
                   text(keyFile), "-out", text(certificateFile)});
    // A tool that failed to start also ends up here, as well as one that overran the minute. The
    // second wait lets the killed process finish before QProcess is destroyed.
    if (!openssl.waitForFinished(opensslTimeoutMilliseconds)) {
        openssl.kill();
        openssl.waitForFinished();
        return false;
    }
    return openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

QByteArray contents(const std::filesystem::path& path) {
    QFile file(path);
    // An unreadable file gives empty bytes, which parse to a null certificate or key that make
    // rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

std::optional<TestCertificate> TestCertificate::make(const std::filesystem::path& folder) {
    const auto certificateFile = folder / "certificate.pem";
    const auto keyFile = folder / "key.pem";
    if (!runOpenssl(certificateFile, keyFile)) return std::nullopt;
    TestCertificate made;
    made.certificate = QSslCertificate(contents(certificateFile), QSsl::Pem);
    made.key = QSslKey(contents(keyFile), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (made.certificate.isNull() || made.key.isNull()) return std::nullopt;
    return made;
}

void TestCertificate::trustInThisProcess() const {
    // This is a copy, so nothing takes effect until it is set back below.
    auto configuration = QSslConfiguration::defaultConfiguration();
    // Naming any authority stops Qt loading the system's on demand, so they are named too.
    if (configuration.caCertificates().isEmpty()) configuration.setCaCertificates(QSslConfiguration::systemCaCertificates());
    configuration.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

}  // namespace tessora::test
