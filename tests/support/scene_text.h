#pragma once
// Scenes written inline in tests: parsed as scene files are, and made the loaded scene at once.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace test_support {

/// Parses `text` (pictures from the engine's sprites folder) and makes it the loaded scene now; a
/// text the loader refuses fails the calling test with the loader's message.
inline void load_scene_text(engine::Engine& engine, const engine::ComponentRegistry& registry,
                            const std::string& text) {
  engine::SceneData data;
  auto error =
      engine::parse_scene_text(text, "test.json", engine.assets().sprites(), registry, data);
  ASSERT_FALSE(error) << error->describe();
  engine.instantiate(std::move(data));
}

/// A scene file's text around the inside of its "objects" list.
inline std::string scene_of_objects(const std::string& objects) {
  return R"({"name": "test", "objects": [)" + objects + "]}";
}

}  // namespace test_support
