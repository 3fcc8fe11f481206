// Downloads against servers of the test's own on 127.0.0.1: HTTP and HTTPS (release_server.py)
// and FTP (pyftpdlib), on ports chosen at run time. None reaches REBASE's server: the default
// source is forbidden here, and a test checks that it is.

#include "ChildProcess.h"
#include "FolderContents.h"
#include "TemporaryFolder.h"

#include "ReleaseDownload.h"
#include "ReleaseSource.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::contentsOf;

// One interpreter runs both release_server.py, for HTTP and HTTPS, and the pyftpdlib module, for
// FTP.
const std::string python = "/usr/bin/python3";

// A small release in Bairoch format whose header names `file` and `number`.
std::string releaseText(const std::string& number, const std::string& file) {
    // The header names both the release number and the file; the wrong/ folder serves this text
    // with number 302 under the name bairoch.303, which the failure test expects to be reported as
    // the wrong release.
    return "CC   \nCC   REBASE version " + number + "                                " + file +
           "\nCC   \nCC   Rich Roberts                                                 Feb 25 "
           "2023\nCC   \nCC   B=Thermo Fisher Scientific (10/22)\nCC   N=New England Biolabs "
           "(12/22)\nCC   \n\nID   EcoRI\nET   R2\nRS   GAATTC, 1;\nCR   BN.\n//\n"
           "ID   BamHI\nET   R2\nRS   GGATCC, 1;\nCR   N.\n//\n";
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Returns whether a TCP connect to `port` on loopback succeeds, that is, whether something is
// listening there yet.
bool answers(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Binding to port 0 lets the kernel pick an unused loopback port, which getsockname reads back in
// network byte order. The socket is closed again so that pyftpdlib can bind the port.
int freePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// Polls every 50 ms, up to 200 tries (about 10 seconds), and returns either way; a server that
// never answers shows up as failing downloads in the tests.
void waitUntilAnswering(int port) {
    for (int attempt = 0; attempt < 200 && !answers(port); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The served folder and the servers, started once for all tests.
class Servers : public ::testing::Environment {
public:
    // Temporary folder holding the served files, the certificate, the logs and the port files;
    // TearDown removes it. The three ports are filled in by SetUp.
    static inline fs::path root;
    static inline int http = 0;
    static inline int https = 0;
    static inline int ftp = 0;

    // Proxy variables are cleared so that every download goes straight to 127.0.0.1.
    // CLEAVORA_FETCH_FORBID_DEFAULT_SOURCE is set before any test runs, which makes the
    // default-source case fail in the failure test and in the fetch command test.
    void SetUp() override {
        for (const char* proxy :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "FTP_PROXY",
              "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            ::unsetenv(proxy);
        ::setenv("CLEAVORA_FETCH_FORBID_DEFAULT_SOURCE", "1", 1);
        // The process id in the name keeps test processes that run at the same time from sharing a
        // folder.
        root = fs::temp_directory_path() / ("cleavora-fetch-" + std::to_string(::getpid()));
        const fs::path served = root / "served";
        fs::create_directories(served / "wrong");
        fs::create_directories(served / "withrefm");
        fs::create_directories(served / "empty");
        fs::create_directories(served / "climb");
        // The first line is 303 followed by spaces and the second is 302; only the first line's
        // three-digit word counts, so downloads ask for release 303.
        write(served / "VERSION", "303  \n302\n");
        write(served / "bairoch.303", releaseText("303", "bairoch.303"));
        write(served / "bairochc.303", releaseText("303", "bairochc.303"));
        write(served / "wrong" / "VERSION", "303\n");
        write(served / "wrong" / "bairoch.303", releaseText("302", "bairoch.302"));
        write(served / "withrefm" / "VERSION", "303\n");
        // withrefm/ serves text in another format under a Bairoch file name, which is expected to
        // be refused as not a release.
        write(served / "withrefm" / "bairoch.303",
              "REBASE version 303                                              withrefm.303\n"
              "<1>AaaI\n<2>XmaIII,BseX3I\n<3>C^GGCCG\n<7>\n\n");
        // An empty VERSION and one reading "../x" both yield no release number.
        write(served / "empty" / "VERSION", "");
        write(served / "climb" / "VERSION", "../x\n");
        const fs::path log = root / "server.log";

        fs::path certificate = root / "cert.pem";
        fs::path key = root / "key.pem";
        const std::string makeCertificate =
            "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key.string() + "' -out '" +
            certificate.string() +
            "' -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null";
        ASSERT_EQ(std::system(makeCertificate.c_str()), 0);

        const std::string script = CLEAVORA_SOURCE_DIR "/tests/fetch/release_server.py";
        // The script is given a path into which it writes its port; readPort waits for that file.
        // All three servers share one log for their standard output.
        httpServer_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{python, script, served.string(), (root / "http").string()},
            ChildProcess::Options{log, root / "http.err", {}, {}});
        httpsServer_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{python, script, served.string(), (root / "https").string(),
                                     certificate.string(), key.string()},
            ChildProcess::Options{log, root / "https.err", {}, {}});
        // pyftpdlib is told its port on the command line, so one is picked here and then polled
        // until it answers, whereas the HTTP servers report their own ports.
        ftp = freePort();
        ftpServer_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{python, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p",
                                     std::to_string(ftp), "-d", served.string()},
            ChildProcess::Options{log, root / "ftp.err", {}, {}});
        http = readPort(root / "http");
        https = readPort(root / "https");
        waitUntilAnswering(ftp);
        ::setenv("CLEAVORA_FETCH_CA_FILE", certificate.c_str(), 1);
    }

    // Resetting the pointers destroys the server processes' ChildProcess objects before the folder
    // they serve is removed. The error_code form of remove_all does not throw, so a failed removal
    // ends the run quietly.
    void TearDown() override {
        httpServer_.reset();
        httpsServer_.reset();
        ftpServer_.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

private:
    // Waits up to about 10 seconds for the port file and then parses its text; atoi gives 0 when
    // the text does not begin with a number.
    static int readPort(const fs::path& file) {
        for (int attempt = 0; attempt < 200 && !fs::exists(file); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::atoi(contentsOf(file).c_str());
    }

    std::unique_ptr<ChildProcess> httpServer_;
    std::unique_ptr<ChildProcess> httpsServer_;
    std::unique_ptr<ChildProcess> ftpServer_;
};

// Registering the environment makes gtest run SetUp once before the first test and TearDown after
// the last, and hands it ownership of the Servers object.
[[maybe_unused]] const auto* const servers = ::testing::AddGlobalTestEnvironment(new Servers);

std::string httpUrl(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(Servers::http) + "/" + path;
}

struct Download {
    DownloadOutcome outcome;
    std::vector<Report> reports;
};

// Runs downloadRelease and keeps every report its sink receives, in order, next to the outcome.
Download download(DownloadRequest request) {
    Download result;
    result.outcome = downloadRelease(
        request, [&result](const Report& report) { result.reports.push_back(report); });
    return result;
}

// What a folder holds, by name.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so that comparisons do not depend on the order the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

// Only the first line is searched, for a whole word of exactly three digits: "2023" has four, so
// "010" is taken. "x303" and "../303" are not whole words, and the "303" on the second line is
// never reached. A source URL without a release file name gets a trailing slash; one that ends in
// a release name keeps that name as fileName.
TEST(ReleaseSource, TheNumberIsTheFirstWordOfThreeDigits) {
    EXPECT_EQ(releaseNumberIn("303\n"), "303");
    EXPECT_EQ(releaseNumberIn("REBASE 2023 010 x\n"), "010");
    EXPECT_EQ(releaseNumberIn("  303\r\n"), "303");
    EXPECT_EQ(releaseNumberIn("x303 3030 ../303\n303\n"), std::nullopt);
    EXPECT_EQ(releaseNumberIn(""), std::nullopt);
    EXPECT_EQ(releaseNumberIn("../x"), std::nullopt);
    EXPECT_TRUE(isReleaseFileName("bairochc.010"));
    EXPECT_FALSE(isReleaseFileName("bairoch.3031"));
    EXPECT_FALSE(isReleaseFileName("withrefm.303"));
    EXPECT_EQ(releaseSource("gopher://h/"), std::nullopt);
    EXPECT_EQ(releaseSource("http://h/x")->url, "http://h/x/");
    EXPECT_EQ(releaseSource("http://h/bairoch.303")->fileName, "bairoch.303");
}

// Each source downloads into its own folder, named by the source's index (a pointer difference
// within the array); the last source names the file directly. Afterwards each folder must hold
// only bairoch.303, so no temporary file is left behind.
TEST(DownloadRelease, OverEveryProtocolTheReleaseIsSavedUnderItsName) {
    const testing::TemporaryFolder scratch;
    const fs::path served = Servers::root / "served";
    const std::string sources[] = {
        "ftp://127.0.0.1:" + std::to_string(Servers::ftp) + "/",
        httpUrl("plain/"),
        "https://127.0.0.1:" + std::to_string(Servers::https) + "/plain/",
        "file://" + served.string() + "/",
        httpUrl("plain/bairoch.303"),
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        const fs::path folder = scratch.path() / std::to_string(&source - sources);
        const Download done = download({.source = source, .folder = folder.string()});
        ASSERT_TRUE(done.outcome.path)
            << (done.reports.empty() ? "" : renderReport(done.reports[0]));
        EXPECT_EQ(*done.outcome.path, (folder / "bairoch.303").string());
        EXPECT_EQ(contentsOf(*done.outcome.path), contentsOf(served / "bairoch.303"));
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"bairoch.303"});
    }
}

// The first commercial download saves bairochc.303, and the second finds it present and reports
// only releasePresent. Once the file is overwritten with "partial" it no longer counts as present,
// and with force it is downloaded again without any report.
TEST(DownloadRelease, CommercialPresentAndForced) {
    const testing::TemporaryFolder scratch;
    const std::string folder = scratch.path().string();
    const Download commercial =
        download({.source = httpUrl("plain/"), .commercial = true, .folder = folder});
    ASSERT_TRUE(commercial.outcome.path);
    EXPECT_EQ(fs::path(*commercial.outcome.path).filename(), "bairochc.303");

    const Download again =
        download({.source = httpUrl("plain/"), .commercial = true, .folder = folder});
    EXPECT_TRUE(again.outcome.alreadyPresent);
    EXPECT_EQ(again.outcome.path, commercial.outcome.path);
    ASSERT_EQ(again.reports.size(), 1U);
    EXPECT_EQ(again.reports[0].code, ReportCode::releasePresent);

    // A file that is not the complete release is replaced; --force downloads a complete one again.
    write(*commercial.outcome.path, "partial");
    const Download replaced =
        download({.source = httpUrl("plain/"), .commercial = true, .folder = folder});
    EXPECT_FALSE(replaced.outcome.alreadyPresent);
    const Download forced = download(
        {.source = httpUrl("plain/"), .commercial = true, .force = true, .folder = folder});
    EXPECT_FALSE(forced.outcome.alreadyPresent);
    EXPECT_TRUE(forced.reports.empty());
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"bairochc.303"});
}

// Each case must fail with exactly one report of its code, whose rendered text contains the
// source, and must leave the shared scratch folder empty. small caps a transfer at 100 bytes,
// which the served release exceeds, and quick gives up after one second without data.
TEST(DownloadRelease, EveryFailureIsReportedAndLeavesNothingBehind) {
    struct Case {
        std::string source;
        ReportCode code;
        TransferLimits limits = {};
    };
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(Servers::ftp) + "/";
    TransferLimits small;
    small.maxBytes = 100;
    TransferLimits quick;
    quick.stallSeconds = 1;
    const Case cases[] = {
        {httpUrl("cut/"), ReportCode::downloadCutShort},
        {httpUrl("html/"), ReportCode::downloadNotRelease},
        {httpUrl("plain/missing/"), ReportCode::downloadFailed},
        {httpUrl("plain/bairoch.999"), ReportCode::downloadFailed},
        {ftp + "missing/", ReportCode::downloadFailed},
        {ftp + "bairoch.999", ReportCode::downloadFailed},
        {httpUrl("loop/"), ReportCode::downloadFailed},
        {httpUrl("tofile/"), ReportCode::downloadFailed},
        {httpUrl("plain/wrong/"), ReportCode::downloadWrongRelease},
        {httpUrl("plain/withrefm/"), ReportCode::downloadNotRelease},
        {httpUrl("plain/"), ReportCode::downloadTooLarge, small},
        {httpUrl("stall/"), ReportCode::downloadStalled, quick},
        {httpUrl("plain/empty/"), ReportCode::downloadNoReleaseNumber},
        {httpUrl("plain/climb/"), ReportCode::downloadNoReleaseNumber},
        {"https://127.0.0.1:" + std::to_string(Servers::https) + "/plain/bairoch.303",
         ReportCode::downloadFailed},
        {std::string(defaultReleaseSource), ReportCode::downloadFailed},
    };
    const testing::TemporaryFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Only the second-to-last case, HTTPS, runs without CLEAVORA_FETCH_CA_FILE: the
        // self-signed certificate then cannot be verified, so a URL that succeeds in the protocol
        // test fails here. The variable is put back at once so that later cases and tests still
        // trust the certificate.
        const bool unverified = &c == &cases[std::size(cases) - 2];
        const std::string authority = std::getenv("CLEAVORA_FETCH_CA_FILE");
        if (unverified)
            ::unsetenv("CLEAVORA_FETCH_CA_FILE");
        const Download done =
            download({.source = c.source, .folder = scratch.path().string(), .limits = c.limits});
        if (unverified)
            ::setenv("CLEAVORA_FETCH_CA_FILE", authority.c_str(), 1);
        EXPECT_FALSE(done.outcome.path);
        ASSERT_EQ(done.reports.size(), 1U);
        EXPECT_EQ(done.reports[0].code, c.code) << renderReport(done.reports[0]);
        EXPECT_NE(renderReport(done.reports[0]).find(c.source), std::string::npos)
            << renderReport(done.reports[0]);
        EXPECT_TRUE(namesIn(scratch.path()).empty());
    }
}

// The served release is padded with 20,000 newlines so that the slow/ transfer reports progress
// several times. Calls reporting nothing received are not counted, and the third one that does
// count returns false, which cancels the download.
TEST(DownloadRelease, CancelPartWayRemovesTheTemporaryFile) {
    const testing::TemporaryFolder scratch;
    write(Servers::root / "served" / "bairoch.303",
          releaseText("303", "bairoch.303") + std::string(20000, '\n'));
    int calls = 0;
    const Download done = download({.source = httpUrl("slow/"),
                                    .folder = scratch.path().string(),
                                    .progress = [&calls](const TransferProgress& progress) {
                                        return progress.received == 0 || ++calls < 3;
                                    }});
    // The normal release is restored before the assertions, so a failed ASSERT cannot leave the
    // padded file in place for later tests.
    write(Servers::root / "served" / "bairoch.303", releaseText("303", "bairoch.303"));
    ASSERT_EQ(done.reports.size(), 1U);
    EXPECT_EQ(done.reports[0].code, ReportCode::downloadCancelled);
    EXPECT_TRUE(namesIn(scratch.path()).empty());
}

// The first fetch prints only the saved path and nothing on stderr. The second has no --from, so
// it would use the default source, which is forbidden here, and it exits with 1 and prints
// nothing. The third is interrupted part-way through a slow commercial download.
TEST(FetchCommand, PrintsThePathAloneAndLeavesNothingWhenInterrupted) {
    const testing::TemporaryFolder scratch;
    const fs::path folder = scratch.path() / "releases";
    {
        ChildProcess fetch({CLEAVORA_CLI, "fetch", "--from", httpUrl("plain/"), folder.string()},
                           {scratch.path() / "out", scratch.path() / "err", {}, {}});
        EXPECT_EQ(testing::describeStatus(fetch.wait()), "exit 0") << fetch.error();
        EXPECT_EQ(fetch.output(), (folder / "bairoch.303").string() + "\n");
        EXPECT_EQ(fetch.error(), "");
    }
    {
        ChildProcess fetch({CLEAVORA_CLI, "fetch", folder.string()},
                           {scratch.path() / "out", scratch.path() / "err", {}, {}});
        EXPECT_EQ(testing::describeStatus(fetch.wait()), "exit 1");
        EXPECT_EQ(fetch.output(), "");
    }
    write(Servers::root / "served" / "bairochc.303",
          releaseText("303", "bairochc.303") + std::string(50000, '\n'));
    {
        ChildProcess fetch(
            {CLEAVORA_CLI, "fetch", "--commercial", "--from", httpUrl("slow/"), folder.string()},
            {scratch.path() / "out", scratch.path() / "err", {}, {}});
        // Part-way: a temporary file is being written.
        for (int attempt = 0; attempt < 100 && namesIn(folder).size() < 2; ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Two entries means the earlier bairoch.303 and the temporary file the commercial download
        // is writing.
        EXPECT_EQ(namesIn(folder).size(), 2U);
        fetch.signal(SIGINT);
        // The fetch must end by the signal itself, and afterwards only bairoch.303 remains, so the
        // interrupted fetch removed its temporary file.
        EXPECT_EQ(testing::describeStatus(fetch.wait()), "killed by signal 2");
    }
    write(Servers::root / "served" / "bairochc.303", releaseText("303", "bairochc.303"));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"bairoch.303"});
}

} // namespace
} // namespace cleavora
