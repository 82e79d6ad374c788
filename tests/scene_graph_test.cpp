/*
 * Checks that an object keeps its place in the world when it is given a transformed parent and
 * when it is released again.
 */
#include <gtest/gtest.h>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace {

using engine::Vec3;

struct World {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{}, registry};
};

TEST(SceneGraph, ReparentingKeepsWorldPlacement) {
  World w;
  auto& parent = w.engine.create_object("parent");
  parent.set_world_position({2, 1, 0});
  parent.set_local_euler({0, 0, 90});
  parent.set_local_scale({2, 2, 1});
  auto& child = w.engine.create_object("child");
  child.set_world_position({3, 4, 0});
  // The parent doubles x and y, so the child's local scale has to become 0.5 there for its world
  // scale to stay 1.
  child.set_parent(&parent);
  EXPECT_NEAR(child.world_position().x, 3, 1e-5);
  EXPECT_NEAR(child.world_position().y, 4, 1e-5);
  EXPECT_NEAR(child.world_scale().x, 1, 1e-5);
  EXPECT_NEAR(child.world_euler().z, 0, 1e-4);
  child.set_parent(nullptr);
  EXPECT_NEAR(child.local_position().x, 3, 1e-5);
  EXPECT_NEAR(child.local_position().y, 4, 1e-5);
}

}  // namespace
