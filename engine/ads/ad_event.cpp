#include "engine/ads/ad_event.h"

#include <algorithm>

namespace engine::ads {

void Event::add(const void* target, const void* method, Handler handler) {
  entries_.push_back(Entry{target, method, next_serial_++, std::move(handler)});
}

void Event::remove(const void* target, const void* method) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.target == target && e.method == method; });
  if (it != entries_.end()) entries_.erase(it);
}

void Event::unsubscribe(std::uint64_t id) {
  std::erase_if(entries_, [&](const Entry& e) { return e.target == nullptr && e.serial == id; });
}

void Event::unsubscribe_all(const void* target) {
  if (!target) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
}

std::size_t Event::handler_count(const void* target) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target == target; }));
}

void Event::raise(Ad& sender, const EventArgs& args) {
  // Serials grow, so the handlers present now are exactly those below this bound.
  const std::uint64_t bound = next_serial_;
  std::uint64_t last = 0;
  for (;;) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.serial > last && e.serial < bound; });
    if (it == entries_.end()) return;
    last = it->serial;
    // A copy: the handler may remove itself (and so its entry) while it runs.
    const Handler handler = it->handler;
    handler(sender, args);
  }
}

}  // namespace engine::ads
