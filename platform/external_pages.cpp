#include "platform/external_pages.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include "platform/error_log.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_page.h"
#else
extern char** environ;
#endif

namespace pb {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::size_t kLoggedUrlLength = 160;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Why `url` may not be opened, or nothing when it may.
std::optional<std::string_view> RefusalReason(std::string_view url,
                                              std::span<const std::string> allowedHosts) {
  if (url.empty()) return "the address is empty";
  // Spaces, line breaks and other control characters could split the address or smuggle in another one;
  // bytes beyond ASCII could spell a look-alike host.
  const bool unsafeCharacter = std::ranges::any_of(url, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte >= 0x7f;
  });
  if (unsafeCharacter) return "it holds a space, a control character or a non-ASCII byte";
  if (url.find('\\') != std::string_view::npos) return "it holds a backslash";
  if (!url.starts_with(kScheme)) return "it is not an https address";

  const std::string_view rest = url.substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return "it carries user info";
  std::string_view host = authority;
  if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    if (authority.substr(colon + 1) != "443") return "it names a port other than 443";
    host = authority.substr(0, colon);
  }
  if (host.empty()) return "it has no host";
  if (!std::ranges::all_of(host, IsHostCharacter)) return "its host holds characters a host name never has";
  const bool allowed = std::ranges::any_of(
      allowedHosts, [host](const std::string& allowedHost) { return EqualsIgnoringCase(host, allowedHost); });
  if (!allowed) return "its host is not one of the allowed hosts";
  return std::nullopt;
}

// The address as it may appear in the log: shortened, and with nothing that is not plainly printable.
std::string LoggedUrl(std::string_view url) {
  std::string shown(url.substr(0, kLoggedUrlLength));
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  if (url.size() > kLoggedUrlLength) shown += "...";
  return shown;
}

#ifdef __EMSCRIPTEN__
// The game is in the browser already: the page opens in a new tab.
bool LaunchBrowser(const std::string& url) {
  web::OpenInNewTab(url);
  return true;
}
#else
// Starts the desktop's opener on `url` without a shell; the opener runs on by itself.
bool LaunchBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    LogError("external page " + LoggedUrl(url) +
             ": the browser cannot be launched (xdg-open: " + std::strerror(error) + ")");
    return false;
  }
  // The opener is reaped on a thread of its own, so the game never waits for the browser.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}
#endif

}  // namespace

bool IsAllowedExternalUrl(std::string_view url, std::span<const std::string> allowedHosts) {
  return !RefusalReason(url, allowedHosts).has_value();
}

ExternalPages::ExternalPages(ExternalPagesSettings settings) : _settings(std::move(settings)) {}

bool ExternalPages::Open(const std::string& url) {
  if (const auto reason = RefusalReason(url, _settings.allowedHosts)) {
    LogError("external page refused, " + std::string(*reason) + ": " + LoggedUrl(url));
    return false;
  }
  if (_settings.headless) {
    std::clog << "[info] external page: " << LoggedUrl(url) << " (headless: not opened)\n";
  } else if (!LaunchBrowser(url)) {
    return false;
  }
  _opened.push_back(url);
  return true;
}

}  // namespace pb
