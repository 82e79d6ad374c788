#pragma once
// A probe that counts, and times, the calls of named steps on the object it is attached to.
// Completions and button presses call a step on every component of their target that has it, so a
// probe on a scene script's object sees each call the script gets.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace test_support {

template <const auto& Names>
class StepProbe : public engine::Component {
 public:
  std::string_view class_name() const override { return "StepProbe"; }
  const engine::StepTable* step_table() const override {
    static constexpr engine::StepTable table{entries};
    return &table;
  }
  /// How often the step was called (-1, and a failure, for a step the probe does not count).
  int calls(std::string_view step) const {
    const std::vector<std::int64_t>* frames = frames_of_step(step);
    return frames ? static_cast<int>(frames->size()) : -1;
  }
  /// The frames in which the step was called, one entry a call.
  std::vector<std::int64_t> frames_of(std::string_view step) const {
    const std::vector<std::int64_t>* frames = frames_of_step(step);
    return frames ? *frames : std::vector<std::int64_t>{};
  }

 private:
  std::array<std::vector<std::int64_t>, std::size(Names)> frames_{};

  const std::vector<std::int64_t>* frames_of_step(std::string_view step) const {
    for (std::size_t i = 0; i < std::size(Names); ++i) {
      if (Names[i] == step) return &frames_[i];
    }
    ADD_FAILURE() << "the probe does not count " << step;
    return nullptr;
  }

  template <std::size_t... I>
  static constexpr auto make(std::index_sequence<I...>) {
    return std::array<engine::StepEntry, sizeof...(I)>{engine::StepEntry{
        Names[I], [](engine::Component& c, std::optional<int>) {
          static_cast<StepProbe&>(c).frames_[I].push_back(c.engine().clock().frame());
        }}...};
  }
  static constexpr auto entries = make(std::make_index_sequence<std::size(Names)>{});
};

}  // namespace test_support
