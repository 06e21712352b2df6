/*
 * Copies the compiled-in application key into a fresh configuration, then starts the SDK.
 */
#include "services/vantor_app.h"

#include "platform/vantor/vantor.h"
#include "services/build_settings.h"

namespace pb {

void VantorApp::init() {
  VantorConfig config;
  config.appKey = CompiledBuildSettings().appKey;
  Vantor::init(config);
}

}  // namespace pb
