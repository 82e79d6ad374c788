// Shared materials and clip rectangles in scene data: sprites naming one material share it, the
// draw list carries its offset wrapped into one texture, and bad data names its place.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw_list.h"
#include "tests/engine/engine_test_world.h"

namespace {

using engine::Vec2;
using engine_test::World;

// Sprites a and b name the same material, c names one with no fields set, and d uses the short
// form, a bare picture name, which has no place for a material. Only b has a clip.
const std::string scene = R"({"name": "test",
  "materials": {"pattern": {"mainTextureOffset": [1.25, -0.25]}, "plain": {}},
  "objects": [
    {"name": "a", "sprite": {"picture": "box", "material": "pattern"}},
    {"name": "b", "position": [2, 0, 0], "sprite": {"picture": "box", "material": "pattern", "clip": [1, -1, 3, 0.5]}},
    {"name": "c", "sprite": {"picture": "box", "material": "plain"}},
    {"name": "d", "sprite": "box"}
  ]})";

// Finds an object's command by its centre's x and its picture's address. The result refers into
// `list`, so the list must outlive it.
const engine::DrawCommand& command_of(const std::vector<engine::DrawCommand>& list,
                                      const engine::SceneObject& o) {
  for (const auto& c : list) {
    if (c.centre.x == o.world_position().x && c.picture == &o.sprite()->picture()) return c;
  }
  ADD_FAILURE() << "no command for " << o.name();
  return list.front();
}

TEST(Materials, SpritesNamingOneMaterialShareIt) {
  World w;
  w.load_text(scene);
  auto* a = w.engine.find("a")->sprite();
  auto* b = w.engine.find("b")->sprite();
  auto* c = w.engine.find("c")->sprite();
  // Checked first because two null pointers would also count as equal below, and the later lines
  // read through this one.
  ASSERT_NE(a->material, nullptr);
  // Sharing means the same object, not equal contents, so the pointers are compared.
  EXPECT_EQ(a->material, b->material);
  EXPECT_NE(a->material, c->material);
  EXPECT_EQ(a->material->name, "pattern");
  // The material keeps the offset as written, outside 0 to 1; wrapping is left to the draw list.
  EXPECT_EQ(a->material->main_texture_offset, (Vec2{1.25f, -0.25f}));
  EXPECT_EQ(c->material->main_texture_offset, (Vec2{0, 0}));
  // A sprite that names no material has a null one, so code that reads it has to check first.
  EXPECT_EQ(w.engine.find("d")->sprite()->material, nullptr);
  a->material->main_texture_offset = {0.5f, 0};
  EXPECT_EQ(b->material->main_texture_offset, (Vec2{0.5f, 0})) << "one change shows on both";
}

TEST(Materials, TheDrawListCarriesTheOffsetWrappedAndTheClip) {
  struct Case {
    Vec2 offset;
    // The offset less its whole part, rounded down: 1.25 gives 0.25, -0.25 gives 0.75, and -2 and
    // 3 both give 0.
    Vec2 drawn;
  };
  const Case cases[] = {
      {{1.25f, -0.25f}, {0.25f, 0.75f}},
      {{0, 0}, {0, 0}},
      {{-2, 3}, {0, 0}},
      {{0.999f, -0.001f}, {0.999f, 0.999f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.offset.x) + ", " + std::to_string(k.offset.y));
    World w;
    w.load_text(scene);
    // Set through a alone; b's command is checked for the same offset below, since both draw with
    // one material.
    w.engine.find("a")->sprite()->material->main_texture_offset = k.offset;
    engine::DrawListBuilder builder(w.engine.assets().sprites());
    const auto list = builder.visible(w.engine);
    for (const char* name : {"a", "b"}) {
      const engine::DrawCommand& cmd = command_of(list, *w.engine.find(name));
      // Compared with a tolerance because wrapping a value such as -0.001 rounds in floating
      // point.
      EXPECT_NEAR(cmd.texture_offset.x, k.drawn.x, 1e-5) << name;
      EXPECT_NEAR(cmd.texture_offset.y, k.drawn.y, 1e-5) << name;
      // The tolerance alone would let through an x slightly below 0 where 0 is expected, so the
      // lower bound is checked exactly.
      EXPECT_GE(cmd.texture_offset.x, 0.0f);
      EXPECT_LT(cmd.texture_offset.x, 1.0f);
      EXPECT_LT(cmd.texture_offset.y, 1.0f);
    }
    EXPECT_EQ(command_of(list, *w.engine.find("d")).texture_offset, (Vec2{0, 0}));
    EXPECT_FALSE(command_of(list, *w.engine.find("a")).clip);
    const auto clip = command_of(list, *w.engine.find("b")).clip;
    // A fatal check, as the next line reads the optional's value.
    ASSERT_TRUE(clip);
    // The four numbers are the minimum corner and then the maximum corner. They arrive unchanged
    // although b stands at x = 2, so a clip is in world coordinates and not relative to its
    // object.
    EXPECT_EQ(*clip, (engine::WorldRect{{1, -1}, {3, 0.5f}}));
  }
}

TEST(Materials, BadMaterialDataNamesItsPlace) {
  struct Case {
    const char* what;
    // Empty leaves the key out of the scene altogether, which is a different case from an empty
    // object of materials.
    std::string materials;  ///< the scene's "materials" value, or empty for none
    std::string sprite;     ///< the one object's sprite
    // The path to the bad value, with array indexes as steps: "/objects/0/sprite/clip" is the clip
    // of the first object. It must match exactly, while `message` need only occur somewhere in the
    // error's text.
    const char* where;
    const char* message;
  };
  const Case cases[] = {
      {"an undeclared material", R"({"pattern": {}})",
       R"({"picture": "box", "material": "patern"})", "/objects/0/sprite/material",
       "no material named \"patern\""},
      {"a material with no declarations", "", R"({"picture": "box", "material": "pattern"})",
       "/objects/0/sprite/material", "no material named \"pattern\""},
      {"a material name that is not a string", R"({"pattern": {}})",
       R"({"picture": "box", "material": 3})", "/objects/0/sprite/material", "expected a string"},
      {"materials not an object", R"(["pattern"])", R"("box")", "/materials",
       "expected an object of materials"},
      {"a material not an object", R"({"pattern": 1})", R"("box")", "/materials/pattern",
       "expected a material object"},
      {"an unknown material field", R"({"pattern": {"offset": [0, 0]}})", R"("box")",
       "/materials/pattern/offset", "unknown field \"offset\""},
      {"an offset of the wrong shape", R"({"pattern": {"mainTextureOffset": [0]}})", R"("box")",
       "/materials/pattern/mainTextureOffset", "expected [x, y]"},
      {"a clip of three numbers", "", R"({"picture": "box", "clip": [0, 0, 1]})",
       "/objects/0/sprite/clip", "expected [min x, min y, max x, max y]"},
      {"a clip upside down", "", R"({"picture": "box", "clip": [0, 1, 1, 0]})",
       "/objects/0/sprite/clip", "minimum must lie below its maximum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // With no materials and a sprite of "box" this gives {"name": "test", "objects": [{"name":
    // "a", "sprite": "box"}]}; the comma after the materials is added only along with them.
    const std::string text = R"({"name": "test", )" +
                             (c.materials.empty() ? "" : R"("materials": )" + c.materials + ", ") +
                             R"("objects": [{"name": "a", "sprite": )" + c.sprite + "}]}";
    engine::SceneData data;
    // The parser is called directly, so the error comes back as a value to look into and no scene
    // is loaded into the engine.
    auto error =
        engine::parse_scene_text(text, "test.json", w.engine.assets().sprites(), w.registry, data);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->where, c.where);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
  }
}

}  // namespace
