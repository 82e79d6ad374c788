#pragma once
// The advertising SDK the advert service talks to. Placeholder until the simulated network lands.

namespace engine::ads {

class Sdk {
 public:
  virtual ~Sdk() = default;
};

}  // namespace engine::ads
