#include "services/vantor_app.h"

#include "platform/vantor/vantor.h"

#ifndef PB_VANTOR_APP_KEY
#error "PB_VANTOR_APP_KEY (the publisher application key) must be set by the build"
#endif

namespace pb {

void VantorApp::init() {
  VantorConfig config;
  config.appKey = PB_VANTOR_APP_KEY;
  Vantor::init(config);
}

}  // namespace pb
