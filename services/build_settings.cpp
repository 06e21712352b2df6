/*
 * Turns the values compiled in as macros into one BuildSettings object and derives the store link
 * and the permitted page hosts from it. A build that lacks one of the five macros stops at the
 * #error.
 */
#include "services/build_settings.h"

#include <string_view>

#if !defined(PB_VANTOR_APP_KEY) || !defined(PB_PING_ADDRESS) || !defined(PB_STORE_HOST) || \
    !defined(PB_APPLICATION_ID) || !defined(PB_SUPPORT_PAGE_URL)
#error \
    "the build must set PB_VANTOR_APP_KEY, PB_PING_ADDRESS, PB_STORE_HOST, PB_APPLICATION_ID, PB_SUPPORT_PAGE_URL"
#endif

namespace pb {

std::string BuildSettings::StorePageUrl() const {
  return "https://" + storeHost + "/store/apps/details?id=" + applicationId;
}

std::vector<std::string> BuildSettings::ExternalPageHosts() const {
  std::vector<std::string> hosts{storeHost};
  // The support page's host: what lies between "https://" and the next "/".
  constexpr std::string_view kScheme = "https://";
  if (supportPageUrl.starts_with(kScheme)) {
    // For a rest of "host/help" the slash is at 4, giving "host"; without a slash, find returns
    // npos and substr keeps everything.
    const auto rest = supportPageUrl.substr(kScheme.size());
    hosts.push_back(rest.substr(0, rest.find('/')));
  }
  return hosts;
}

BuildSettings CompiledBuildSettings() {
  // Designated initialisers must follow the order in which the struct declares its fields.
  return BuildSettings{.appKey = PB_VANTOR_APP_KEY,
                       .pingAddress = PB_PING_ADDRESS,
                       .storeHost = PB_STORE_HOST,
                       .applicationId = PB_APPLICATION_ID,
                       .supportPageUrl = PB_SUPPORT_PAGE_URL};
}

}  // namespace pb
