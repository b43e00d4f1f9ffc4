/*
 * Checks the loopback server from both ends of the wire: through QNetworkAccessManager for what an
 * ordinary client gets, and through a bare QTcpSocket where the exact bytes matter. A test sets
 * its answers, calls listen(), and only then builds addresses with url() or port(), because the
 * port is not known earlier. Client and server share the test's thread, so waits go through QTest,
 * which keeps the event loop turning; a blocking wait would stop the server from answering. The
 * counts from requestCount() show what reached the server, apart from what the client made of it.
 */
#include "tests/support/TemporaryDirectory.h"
#include "tests/updater/LocalFeedServer.h"
#include "tests/updater/TestCertificate.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failures show bytes as text.
inline void PrintTo(const QByteArray& bytes, std::ostream* stream) { *stream << '"' << bytes.toStdString() << '"'; }

namespace tessora::test {
namespace {

// Sockets and replies need an event loop; made once for the whole program.
class CoreApplication : public ::testing::Environment {
public:
    // QCoreApplication keeps a reference to argc and the argv pointer for its whole life, which is
    // why both are members here and not locals of this method.
    void SetUp() override { application_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    // Ends the application after the last test, while the members it refers to are still there.
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    // Seventeen characters and the closing null fill the 18 bytes; an array and not a literal,
    // since argv wants writable chars.
    char name_[18] = "feed_server_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

// GoogleTest takes ownership and deletes the environment itself, so nothing here may. The variable
// exists to have the registration run during static initialisation, before the tests start.
[[maybe_unused]] ::testing::Environment* const application = ::testing::AddGlobalTestEnvironment(new CoreApplication);

// An upper bound, not a delay: qWaitFor returns as soon as its condition holds, so only a failing
// test takes this long.
constexpr int patienceMilliseconds = 20'000;

// What a finished reply brought back.
struct Fetched {
    QNetworkReply::NetworkError error;
    // 0 when no HTTP answer came, as after a failed handshake: the missing attribute converts to
    // 0.
    int status;
    QByteArray body;
};

class LocalFeedServerTest : public ::testing::Test {
protected:
    // The manager is the reply's parent and would delete it too, so the returned pointer has to go
    // before the fixture's network does; locals of a test body do.
    std::unique_ptr<QNetworkReply> get(const QUrl& url) { return std::unique_ptr<QNetworkReply>(network.get(QNetworkRequest(url))); }

    // Spins the event loop until the reply is done. A timeout is recorded as a failure but does
    // not stop the test, and whatever state the reply has by then is returned.
    static Fetched finish(QNetworkReply& reply) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, patienceMilliseconds)) << reply.url().toString().toStdString();
        return {reply.error(), reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply.readAll()};
    }

    // The temporary reply lives until the end of the full expression, so it is deleted after
    // finish() has copied out its result.
    Fetched fetch(const QUrl& url) { return finish(*get(url)); }

    // The stream is a temporary, closed at the end of its statement, so the text is in the file
    // before any request asks for it.
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    TemporaryDirectory folder;
    QNetworkAccessManager network;
};

TEST_F(LocalFeedServerTest, HttpsIsTrustedOnlyOnceTheCertificateIs) {
    const auto certificate = TestCertificate::make(folder.path());
    ASSERT_TRUE(certificate) << "openssl could not make a certificate Qt reads";
    LocalFeedServer server(LocalFeedServer::Transport::https, certificate);
    server.serve("/appcast.json", 200, R"({"releases":[]})");
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(server.url("/appcast.json").scheme(), "https");

    // Has to come before the certificate is trusted, since nothing in the test takes that trust
    // back. The client gives up during the handshake and sends no request head, hence the count of
    // 0.
    const auto untrusted = fetch(server.url("/appcast.json"));
    EXPECT_EQ(untrusted.error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_EQ(server.requestCount("/appcast.json"), 0);

    certificate->trustInThisProcess();
    const auto authorities = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_TRUE(std::ranges::all_of(QSslConfiguration::systemCaCertificates(),
                                    [&](const QSslCertificate& system) { return authorities.contains(system); }))
        << "the system's authorities must stay trusted";
    // A manager keeps the trust its connection to the host was first made with.
    network.clearConnectionCache();
    const auto trusted = fetch(server.url("/appcast.json"));
    EXPECT_EQ(trusted.error, QNetworkReply::NoError);
    EXPECT_EQ(trusted.status, 200);
    EXPECT_EQ(trusted.body, R"({"releases":[]})");
    EXPECT_EQ(server.requestCount("/appcast.json"), 1);
}

TEST_F(LocalFeedServerTest, AnswersFixedPathsAndFilesButNothingOutsideTheFolder) {
    write(folder / "served/releases/tessora-0.2.0.tar.gz", "release bytes");
    write(folder / "served/appcast.json", "file that the fixed answer hides");
    write(folder / "secret.txt", "outside the served folder");
    LocalFeedServer server;
    server.serve("/appcast.json", 200, "fixed feed");
    server.serve("/withdrawn.json", 410, "gone for good");
    server.serveFolder(folder / "served");
    ASSERT_TRUE(server.listen());

    struct Case {
        const char* path;
        int status;
        QByteArray body;
    };
    // The escaped forms reach the server as written and are decoded there: %2D becomes "-" and
    // finds the same file, while ..%2F keeps the client from tidying the climb away, so
    // /releases/../../secret.txt arrives and its ".." gives 403. /releases exists but is a folder,
    // hence 404.
    const std::vector<Case> cases{
        {"/appcast.json", 200, "fixed feed"},
        {"/appcast.json?channel=beta", 200, "fixed feed"},
        {"/withdrawn.json", 410, "gone for good"},
        {"/releases/tessora-0.2.0.tar.gz", 200, "release bytes"},
        {"/releases/tessora%2D0.2.0.tar.gz", 200, "release bytes"},
        {"/releases/tessora-0.3.0.tar.gz", 404, ""},
        {"/releases", 404, ""},
        {"/releases/..%2F..%2Fsecret.txt", 403, ""},
        {"/..%2Fsecret.txt", 403, ""},
    };
    for (const auto& expected : cases) {
        const auto fetched = fetch(server.url(expected.path));
        EXPECT_EQ(fetched.status, expected.status) << expected.path;
        EXPECT_EQ(fetched.body, expected.body) << expected.path;
    }
}

TEST_F(LocalFeedServerTest, HeldRequestsAreCountedAndAnsweredOnRelease) {
    LocalFeedServer server;
    server.serve("/appcast.json", 200, "first feed");
    ASSERT_TRUE(server.listen());
    server.holdAnswers(true);
    const auto first = get(server.url("/appcast.json"));
    const auto second = get(server.url("/appcast.json"));
    // Once both are counted, both heads have arrived, so the unfinished replies below are being
    // held and are not merely slow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/appcast.json") == 2; }, patienceMilliseconds));
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isFinished());

    // Replaced while both requests wait: the answer is looked up on release, so neither may still
    // get "first feed".
    server.serve("/appcast.json", 200, "newer feed");
    server.holdAnswers(false);
    EXPECT_EQ(finish(*first).body, "newer feed");
    EXPECT_EQ(finish(*second).body, "newer feed");
    EXPECT_EQ(fetch(server.url("/appcast.json")).body, "newer feed");
    // Two held and one direct; releasing a held request does not count it again.
    EXPECT_EQ(server.requestCount("/appcast.json"), 3);
}

// Below the client library: heads cut anywhere, and requests it would never send.
TEST_F(LocalFeedServerTest, ReadsTheHeadInPiecesAndAnswersOnceThenCloses) {
    write(folder / "secret.txt", "outside the served folder");
    LocalFeedServer server;
    server.serve("/appcast.json", 200, "feed");
    server.serve("/moved", {302, {}, HttpAnswer::Flow::whole, "/elsewhere"});
    // This folder is never created, so the 403 expected below can only come from the path itself,
    // not from looking for a file.
    server.serveFolder(folder / "served");
    ASSERT_TRUE(server.listen());

    struct Case {
        std::vector<QByteArray> pieces;
        QByteArray answer;
    };
    const QByteArray head = "Content-Length: 4\r\nConnection: close\r\n\r\n";
    // The first request is cut inside the path, the version and the closing blank line. HEAD must
    // announce the 4 bytes of "feed" without sending them, and a request line with no method or
    // version is answered 400.
    const std::vector<Case> cases{
        {{"GET /app", "cast.json HT", "TP/1.1\r\nHost: 127.0.0.1\r", "\n\r", "\n"}, "HTTP/1.1 200 OK\r\n" + head + "feed"},
        {{"HEAD /appcast.json HTTP/1.1\r\n\r\n"}, "HTTP/1.1 200 OK\r\n" + head},
        {{"POST /appcast.json HTTP/1.1\r\nContent-Length: 0\r\n\r\n"},
         "HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {{"GET /../secret.txt HTTP/1.1\r\n\r\n"}, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {{"appcast.json\r\n\r\n"}, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {{"GET /moved HTTP/1.1\r\n\r\n"},
         "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
    };
    for (const auto& request : cases) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, patienceMilliseconds));
        for (const auto& piece : request.pieces) {
            client.write(piece);
            // Gives the server time to read this piece by itself; written back to back, the pieces
            // could arrive together and the cuts would test nothing.
            QTest::qWait(20);
        }
        // The server closes after its answer, so once the socket is unconnected the whole answer
        // is in its buffer and can be compared byte for byte.
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, patienceMilliseconds))
            << request.pieces.front().toStdString();
        EXPECT_EQ(client.readAll(), request.answer) << request.pieces.front().toStdString();
    }
    // The GET in pieces counts once, and the HEAD and the refused POST count as well.
    EXPECT_EQ(server.requestCount("/appcast.json"), 3);
}

// Far more than the server keeps queued, so the endless body must have been topped up on the way.
TEST_F(LocalFeedServerTest, BodiesWithoutEndGoOnWhileTheClientReads) {
    LocalFeedServer server;
    server.serve("/endless", {200, "ab", HttpAnswer::Flow::endless});
    server.serve("/drip", {200, "ab", HttpAnswer::Flow::drip});
    ASSERT_TRUE(server.listen());
    // No Content-Length here, because the body has no end to announce.
    const QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    const struct {
        const char* path;
        // Five bytes are more than two rounds of "ab", so the body must have been repeated; 1 MiB
        // does the same for the fast one.
        qsizetype bodySize;
    } cases[] = {{"/endless", 1024 * 1024}, {"/drip", 5}};
    for (const auto& c : cases) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.port());
        // Written while still connecting: the socket buffers the request and sends it once the
        // connection stands.
        client.write(QByteArray("GET ") + c.path + " HTTP/1.1\r\n\r\n");
        QByteArray received;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Draining the socket on each poll is what makes room for the server to send more.
            received += client.readAll();
            return received.size() >= head.size() + c.bodySize;
        }, patienceMilliseconds)) << c.path;
        EXPECT_TRUE(received.startsWith(head + "abab")) << c.path;
        EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState) << c.path;
    }
}

}  // namespace
}  // namespace tessora::test
