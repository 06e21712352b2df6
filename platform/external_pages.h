#pragma once
// Opens web pages outside the game, the store page and the support page, in the system's browser.
//
// Only https pages of the allowed hosts are opened: anything else (another scheme, a look-alike host,
// user info, an odd port, control characters) is refused with a line in the error log, because the
// addresses come from configuration that may have been tampered with. Headless runs record the page
// instead of launching a browser.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct ExternalPagesSettings {
  std::vector<std::string> allowedHosts;  // exact host names, compared case-insensitively
  bool headless = false;
};

class ExternalPages {
 public:
  explicit ExternalPages(ExternalPagesSettings settings);

  // True when the page was opened (or, headless, recorded).
  bool Open(const std::string& url);
  // Every page opened this run, in order.
  const std::vector<std::string>& OpenedUrls() const { return _opened; }

 private:
  ExternalPagesSettings _settings;
  std::vector<std::string> _opened;
};

// Whether `url` may be opened: https, a host in `allowedHosts`, nothing that could make it go elsewhere.
bool IsAllowedExternalUrl(std::string_view url, std::span<const std::string> allowedHosts);

}  // namespace pb
