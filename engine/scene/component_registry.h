#pragma once
// Makes components by class name, as scene data names them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void add(std::string name) {
    factories_[std::move(name)] = [] { return std::make_unique<T>(); };
  }
  void add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
  /// A new component of that class, or nullptr for an unknown class.
  std::unique_ptr<Component> make(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    return it == factories_.end() ? nullptr : it->second();
  }
  bool knows(std::string_view name) const { return factories_.count(std::string(name)) != 0; }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace engine
