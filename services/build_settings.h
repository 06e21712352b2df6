#pragma once
// Values of the build's configuration that the game hands to the outside world: the publisher's
// application key, the address the connectivity check pings, and where the store and support pages live.
#include <string>
#include <vector>

namespace pb {

struct BuildSettings {
  std::string appKey;
  std::string pingAddress;
  std::string storeHost;
  std::string applicationId;
  std::string supportPageUrl;

  // The store's app-details page of this game.
  std::string StorePageUrl() const;
  // The hosts an external page may be opened on: the store's and the support page's.
  std::vector<std::string> ExternalPageHosts() const;
};

// The values this build was configured with.
BuildSettings CompiledBuildSettings();

}  // namespace pb
