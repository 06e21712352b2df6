#pragma once
// Callback lists raised synchronously in subscription order.
//
// Subscribe returns a Subscription that ends itself when destroyed, so a component can never be called
// after it is gone. Raising is safe while handlers subscribe or unsubscribe: a handler removed during a
// raise is not called afterwards, and a handler added during a raise is first called by the next raise.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pb {

namespace detail {
struct EventLinks {
  virtual ~EventLinks() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventLinks> links, std::uint64_t id)
      : _links(std::move(links)), _id(id) {}
  Subscription(Subscription&& other) noexcept
      : _links(std::move(other._links)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _links = std::move(other._links);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Disconnect(); }

  void Disconnect() {
    if (auto links = _links.lock(); links && _id != 0) links->Remove(_id);
    _links.reset();
    _id = 0;
  }
  bool Connected() const { return _id != 0 && !_links.expired(); }

 private:
  std::weak_ptr<detail::EventLinks> _links;
  std::uint64_t _id = 0;
};

// Keeps subscriptions alive for as long as their owner lives.
class SubscriptionBag {
 public:
  void Add(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
  SubscriptionBag& operator+=(Subscription subscription) {
    Add(std::move(subscription));
    return *this;
  }
  void Clear() { _subscriptions.clear(); }

 private:
  std::vector<Subscription> _subscriptions;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _links(std::make_shared<Links>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    assert(handler && "subscribing an empty handler");
    const std::uint64_t id = ++_links->lastId;
    _links->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Subscription(_links, id);
  }

  void Raise(Args... args) const {
    // Raise by id over a snapshot of the ids, so the list may change under us.
    std::vector<std::uint64_t> ids;
    ids.reserve(_links->entries.size());
    for (const auto& entry : _links->entries) ids.push_back(entry.id);
    const auto keepAlive = _links;
    for (std::uint64_t id : ids) {
      if (auto handler = keepAlive->Find(id)) (*handler)(args...);
    }
  }

  std::size_t SubscriberCount() const { return _links->entries.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  struct Links final : detail::EventLinks {
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
    void Remove(std::uint64_t id) override {
      std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
    std::shared_ptr<Handler> Find(std::uint64_t id) const {
      for (const auto& entry : entries)
        if (entry.id == id) return entry.handler;
      return nullptr;
    }
  };
  std::shared_ptr<Links> _links;
};

}  // namespace pb
