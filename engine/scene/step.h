#pragma once
// Named steps: the operations a tween completion or a button press may call on a script component,
// by a name that scene data and other scripts refer to as a string.

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;

/// Calls one step on a component; `argument` is set when the caller passes an integer.
using StepFn = void (*)(Component&, std::optional<int> argument);

struct StepEntry {
  std::string_view name;
  StepFn call = nullptr;
};

/// A class's steps, listed once. Lookup is by exact name.
class StepTable {
 public:
  constexpr StepTable(std::span<const StepEntry> entries) : entries_(entries) {}
  const StepEntry* find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const StepEntry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
  }
  std::span<const StepEntry> entries() const { return entries_; }

 private:
  std::span<const StepEntry> entries_;
};

namespace detail {
template <class T>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
  using Class = C;
  static constexpr bool takes_int = false;
};
template <class C>
struct MethodTraits<void (C::*)(int)> {
  using Class = C;
  static constexpr bool takes_int = true;
};
}  // namespace detail

/// Makes a table entry for a member step `void C::name()` or `void C::name(int)`. A step that takes
/// an integer and is called without one receives 0; a step without a parameter ignores an argument.
template <auto Method>
constexpr StepEntry step(std::string_view name) {
  using Traits = detail::MethodTraits<decltype(Method)>;
  using C = typename Traits::Class;
  return StepEntry{name, [](Component& c, std::optional<int> argument) {
                     auto& self = static_cast<C&>(c);
                     if constexpr (Traits::takes_int) {
                       (self.*Method)(argument.value_or(0));
                     } else {
                       (void)argument;
                       (self.*Method)();
                     }
                   }};
}

}  // namespace engine
