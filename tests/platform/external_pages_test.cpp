// Which addresses may leave the game for the system's browser, and what opening one does.
#include "platform/external_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/error_log.h"

namespace pb {
namespace {

const std::vector<std::string> kHosts{"play.google.com", "support.pencilbox.example"};

TEST(IsAllowedExternalUrlTest, RefusesEveryAddressThatCouldLeadElsewhere) {
  const std::vector<std::string> hostile{
      "",
      "play.google.com/store/apps/details?id=x",  // relative: no scheme
      "//play.google.com/store",
      "/store/apps/details",
      "javascript:alert(1)",
      "javascript://play.google.com/%0aalert(1)",
      "file:///etc/passwd",
      "data:text/html,<script>alert(1)</script>",
      "http://play.google.com/store/apps/details?id=x",
      "ftp://play.google.com/",
      "market://details?id=x",
      "HTTPS://play.google.com/",
      "Https://play.google.com/",
      "https:play.google.com/",
      "https:/play.google.com/",
      "https:///play.google.com/",
      "https://",
      "https://play.google.com.evil.example/",
      "https://evil-play.google.com/",
      "https://playgoogle.com/",
      "https://play.google.co/",
      "https://google.com/",
      "https://x.play.google.com/",
      "https://play.google.com./",
      "https://play.google.com@evil.example/",
      "https://user:pass@play.google.com/",
      "https://@play.google.com/",
      "https://play.google.com:8443/",
      "https://play.google.com:80/",
      "https://play.google.com:/",
      "https://play.google.com:443@evil.example/",
      "https://play.google.com:0443/",
      "https://play%2egoogle.com/",
      "https://%70lay.google.com/",
      "https://play.google.com%2fevil.example/",
      "https://play.google.com%40evil.example/",
      "https://play.google.com\\@evil.example/",
      "https://evil.example\\play.google.com/",
      " https://play.google.com/",
      "https://play.google.com/ ",
      "https://play.google.com /store",
      "https://play.google.com/store\nhttps://evil.example/",
      "https://play.google.com/\r\nLocation: https://evil.example/",
      "https://play.google.com/\tstore",
      std::string("https://play.google.com/\0evil", 29),
      "https://pl\xd0\xb0y.google.com/",  // a Cyrillic a
      "https://[::1]/",
      "https://127.0.0.1/",
      "https://support.pencilbox.example.evil.example/",
  };
  for (const std::string& url : hostile) EXPECT_FALSE(IsAllowedExternalUrl(url, kHosts)) << url;
}

TEST(IsAllowedExternalUrlTest, AcceptsPagesOfTheAllowedHosts) {
  const std::vector<std::string> good{
      "https://play.google.com",
      "https://play.google.com/",
      "https://play.google.com/store/apps/details?id=com.pencilbox.coloring",
      "https://PLAY.Google.COM/store/apps/details?id=com.pencilbox.coloring",
      "https://play.google.com:443/store/apps/details?id=x",
      "https://play.google.com?id=x",
      "https://play.google.com#reviews",
      "https://play.google.com/store/apps/details?id=x&hl=en#details",
      "https://play.google.com/store/apps/details?id=x%20y",  // encoded characters past the host are data
      "https://play.google.com/path@with-at",
      "https://support.pencilbox.example/",
      "https://support.pencilbox.example/faq/colouring?topic=pencils",
  };
  for (const std::string& url : good) EXPECT_TRUE(IsAllowedExternalUrl(url, kHosts)) << url;
}

TEST(IsAllowedExternalUrlTest, NothingIsAllowedWithoutHosts) {
  EXPECT_FALSE(IsAllowedExternalUrl("https://play.google.com/", {}));
}

TEST(ExternalPagesTest, HeadlessRecordsTheOpenedPagesInOrder) {
  ExternalPages pages({.allowedHosts = kHosts, .headless = true});
  ErrorLogCapture log;
  EXPECT_TRUE(pages.Open("https://support.pencilbox.example/"));
  EXPECT_TRUE(pages.Open("https://play.google.com/store/apps/details?id=x"));
  EXPECT_EQ(pages.OpenedUrls(),
            (std::vector<std::string>{"https://support.pencilbox.example/",
                                      "https://play.google.com/store/apps/details?id=x"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ExternalPagesTest, ARefusedPageIsNotOpenedAndLogsOneLineSayingWhy) {
  struct Case {
    std::string url;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"http://play.google.com/", "not an https address"},
      {"https://play.google.com@evil.example/", "user info"},
      {"https://play.google.com:8080/", "port"},
      {"https://play.google.com.evil.example/", "not one of the allowed hosts"},
      {"https://play.google.com/\nhttps://evil.example/", "control character"},
      {"https://play%2egoogle.com/", "host holds characters"},
      {"https://play.google.com\\evil", "backslash"},
      {"", "empty"},
  };
  for (const Case& refused : cases) {
    ExternalPages pages({.allowedHosts = kHosts, .headless = true});
    ErrorLogCapture log;
    EXPECT_FALSE(pages.Open(refused.url)) << refused.url;
    EXPECT_TRUE(pages.OpenedUrls().empty()) << refused.url;
    ASSERT_EQ(log.Lines().size(), 1u) << refused.url;
    EXPECT_TRUE(log.Contains(refused.reason)) << log.Lines().front();
  }
}

TEST(ExternalPagesTest, TheLoggedAddressIsShortenedAndPrintable) {
  ExternalPages pages({.allowedHosts = kHosts, .headless = true});
  ErrorLogCapture log;
  const std::string url = "https://evil.example/\x1b[31m" + std::string(5000, 'a');
  EXPECT_FALSE(pages.Open(url));
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string line = log.Lines().front();
  EXPECT_LT(line.size(), 400u);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  EXPECT_TRUE(log.Contains("https://evil.example/"));
}

// Sets PATH for the life of the object.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) {
    if (const char* old = std::getenv("PATH")) _old = old;
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() {
    if (_old)
      setenv("PATH", _old->c_str(), 1);
    else
      unsetenv("PATH");
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> _old;
};

TEST(ExternalPagesTest, WithoutABrowserLauncherTheFailureIsLoggedAndTheGameGoesOn) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "pb-no-launcher";
  std::filesystem::create_directories(empty);
  ExternalPages pages({.allowedHosts = kHosts, .headless = false});
  ErrorLogCapture log;
  {
    const ScopedPath path(empty.string());
    EXPECT_FALSE(pages.Open("https://play.google.com/store/apps/details?id=x"));
  }
  EXPECT_TRUE(pages.OpenedUrls().empty());
  EXPECT_EQ(log.Count("xdg-open"), 1);
  std::filesystem::remove(empty);
}

}  // namespace
}  // namespace pb
