// The network in the browser. A page can send no ping of its own, and the game needs only "is the device
// online?", so both the ping and the reachability come from the browser's own knowledge (navigator.onLine):
// the ping is answered at once, or not at all when the browser has no network.
#include <memory>
#include <string>

#include "platform/net/network.h"
#include "platform/web/browser_page.h"

namespace pb {
namespace {

class AnsweredPing final : public PingRequest {
 public:
  explicit AnsweredPing(int time) : _time(time) {}
  bool isDone() const override { return true; }
  int time() const override { return _time; }

 private:
  int _time;
};

class BrowserNetwork final : public Network {
 public:
  std::unique_ptr<PingRequest> StartPing(const std::string&) override {
    return std::make_unique<AnsweredPing>(web::PageIsOnline() ? 1 : -1);
  }
  NetworkReachability Reachability() const override {
    return web::PageIsOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork
                               : NetworkReachability::NotReachable;
  }
};

}  // namespace

std::unique_ptr<Network> OpenSystemNetwork() { return std::make_unique<BrowserNetwork>(); }

}  // namespace pb
