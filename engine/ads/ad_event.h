#pragma once
// The events an advert object raises (loaded, failed to load, opening, ...), and who listens.
//
// A handler is subscribed and unsubscribed by its owner and member function together, so an owner
// can take away exactly the handlers it added, as many times as it added them. Re-entrancy: a
// handler may subscribe or unsubscribe any handler of any event, and may destroy the advert that
// raised it, while the event is being raised; a handler removed before its turn is not called, one
// added during the raise waits for the next one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ads {

class Ad;

/// What an event carries.
struct EventArgs {
  std::string message;       ///< failure events: why it failed
  std::string reward_type;   ///< reward earned: the kind of reward, as the advert unit names it
  double reward_amount = 0;  ///< reward earned: how much of it
};

class Event {
 public:
  using Handler = std::function<void(Ad& sender, const EventArgs& args)>;

  /// Adds `(target.*Method)(sender, args)` as a handler. `target` must outlive the subscription.
  template <auto Method, class C>
  void subscribe(C& target) {
    add(&target, &method_key<Method>,
        [&target](Ad& sender, const EventArgs& args) { (target.*Method)(sender, args); });
  }
  /// Removes one handler added with the same target and method; nothing when there is none.
  template <auto Method, class C>
  void unsubscribe(C& target) {
    remove(&target, &method_key<Method>);
  }
  /// Adds a free handler (tests, tools); returns the key to remove it with.
  std::uint64_t subscribe(Handler handler) {
    const std::uint64_t id = next_serial_;
    add(nullptr, nullptr, std::move(handler));
    return id;
  }
  void unsubscribe(std::uint64_t id);
  /// Removes every handler of `target`, whatever its method (an owner going away).
  void unsubscribe_all(const void* target);

  /// Calls the handlers in the order they were added (see the re-entrancy rule above).
  void raise(Ad& sender, const EventArgs& args = {});
  std::size_t handler_count() const { return entries_.size(); }
  /// How many handlers `target` has here.
  std::size_t handler_count(const void* target) const;

 private:
  template <auto Method>
  static constexpr char method_key = 0;

  struct Entry {
    const void* target = nullptr;
    const void* method = nullptr;
    std::uint64_t serial = 0;
    Handler handler;
  };
  void add(const void* target, const void* method, Handler handler);
  void remove(const void* target, const void* method);

  std::vector<Entry> entries_;
  std::uint64_t next_serial_ = 1;
};

}  // namespace engine::ads
