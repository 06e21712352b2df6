#pragma once
// The publisher SDK start-up hook, run once as the application starts.

namespace pb {

class VantorApp {
 public:
  static constexpr bool notificationsEnabled = true;

  // Starts the SDK with the application key from the build configuration and otherwise default settings.
  static void init();
};

}  // namespace pb
