// The public leaderboard page, served by the real server and opened in headless Chromium.
#include "server/ServerBackends.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "server/LeaderboardPage.h"

namespace {

// A file that cannot be opened reads as an empty string, which then fails the caller's checks.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Headless Chromium with a fresh profile and nothing fetched but the page; no sandbox only as root,
// where Chromium refuses to start with one.
int runChromium(const TemporaryDirectory& files, const std::vector<std::string>& arguments, const std::string& output) {
    std::vector<std::string> command = {"/usr/bin/chromium", "--headless", "--disable-gpu", "--no-first-run",
                                        "--disable-background-networking", "--disable-component-update",
                                        "--disable-sync", "--user-data-dir=" + files.path() + "chromium-profile"};
    if (geteuid() == 0) command.push_back("--no-sandbox");
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The browser's messages go to a log that the page test prints when the run fails.
    ChildProcess chromium(command, std::nullopt, files.path() + "chromium.log");
    std::ofstream out(output, std::ios::binary);
    while (std::optional<std::string> line = chromium.readLine()) out << *line << '\n';
    // Waits only after the output has been read to its end. The other way round, a browser writing
    // to a full pipe would never exit.
    return chromium.wait();
}

TEST(LeaderboardPageTest, NamesAreEscaped) {
    // The ampersand has to be replaced first or in a single pass; otherwise the ampersands of the
    // new entities would be escaped a second time.
    EXPECT_EQ(LeaderboardPage::escapeHtml("<b>Tom & \"Jo\"</b>'"), "&lt;b&gt;Tom &amp; &quot;Jo&quot;&lt;/b&gt;&#39;");
}

// Slow: starts a browser (a few seconds).
TEST(LeaderboardPageBrowserTest, HeadlessChromiumShowsTheSeededTopTen) {
    if (!std::filesystem::exists("/usr/bin/chromium")) GTEST_SKIP() << "chromium is not installed";
    TemporaryDirectory files;
    ServerProcess server(files.path() + "services.db", {"--device-rate", "0", "--address-rate", "0"});
    ASSERT_TRUE(server.running());
    // Eleven names for a board of ten, the third with markup in it to carry the escaping through
    // to the browser.
    const std::vector<std::string> names = {"Ashes",  "Bullet", "<i>Crow</i>", "Dagger", "Ember",
                                            "Flint",  "Grim",   "Hex",         "Iron",   "Jinx", "Kilo"};
    httplib::Client http = server.client();
    for (size_t i = 0; i < names.size(); ++i) {
        // Scores fall by 500 in the order of the names: 9000 for the first, 4500 for the tenth and
        // 4000 for Kilo, who drops off the board.
        std::string path = "/UploadScore?deviceId=page" + std::to_string(i) + "&gameId=10001&topId=101&score=" +
                           std::to_string(9000 - i * 500) + "&name=" + httplib::detail::encode_query_param(names[i]) +
                           "&exp=10";
        // Checks only that an answer arrived; whether the score was stored shows on the page.
        ASSERT_TRUE(http.Get(path.c_str()));
    }

    std::string dom = files.path() + "dom.html";
    // The dump is the page as the browser holds it after loading, written to standard output and
    // from there to the file.
    ASSERT_EQ(runChromium(files, {"--dump-dom", server.address()}, dom), 0) << readFile(files.path() + "chromium.log");
    std::string page = readFile(dom);
    for (size_t i = 0; i < 10; ++i) {
        std::string shown = i == 2 ? "&lt;i&gt;Crow&lt;/i&gt;" : names[i];
        // Name and score are searched as one piece, so a right name beside a wrong score fails
        // too. For the third row the score is 9000 - 2 * 500 = 8000.
        EXPECT_NE(page.find(">" + shown + "</td><td class=\"score\">" + std::to_string(9000 - i * 500)), std::string::npos)
            << names[i];
    }
    EXPECT_EQ(page.find("Kilo"), std::string::npos);  // eleventh: not on a top ten
    EXPECT_NE(page.find("All time"), std::string::npos);

    std::string screenshot = files.path() + "page.png";
    // The image goes to the path in the argument; the browser's standard output is kept apart from
    // it.
    ASSERT_EQ(runChromium(files, {"--screenshot=" + screenshot, "--window-size=412,900", server.address()},
                          files.path() + "screenshot.out"),
              0);
    std::string png = readFile(screenshot);
    ASSERT_GT(png.size(), 10000u);
    // A PNG file starts with one byte that is not text, so the letters are compared from offset 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // With the variable set, the image is copied to that path and replaces one from an earlier
    // run.
    if (const char* keep = std::getenv("HORDEFIRE_KEEP_SCREENSHOT")) std::filesystem::copy_file(screenshot, keep,
        std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
