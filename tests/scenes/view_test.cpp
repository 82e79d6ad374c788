// Every scene of the build table (and the two scenes outside it), at the widest and the tallest
// view the game supports and at 16:9: at the start nothing that a later step brings in shows or
// takes a press, and everything the built-in player has to reach lies in the design area, below the
// banner. A scene added to the build table is held to the same rules without a line here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particles.h"
#include "game/core/game_manager.h"
#include "game/kit/drag.h"
#include "game/kit/touch_button.h"
#include "tests/menus/menu_session.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Vec2;

struct Shape {
  const char* name;
  int width, height;
};
constexpr std::array<Shape, 3> shapes{
    {{"21:9, the widest", 2520, 1080}, {"16:9", 1280, 720}, {"4:3, the tallest", 1440, 1080}}};

/// A world-space rectangle, edges included.
struct Rect {
  float left, right, bottom, top;
  bool intersects(const Rect& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  bool covers(const Rect& o) const {
    return left <= o.left && right >= o.right && bottom <= o.bottom && top >= o.top;
  }
  Rect clipped_to(const Rect& o) const {
    return {std::max(left, o.left), std::min(right, o.right), std::max(bottom, o.bottom),
            std::min(top, o.top)};
  }
  bool contains(float x, float y) const {
    return x >= left && x <= right && y >= bottom && y <= top;
  }
};

constexpr float slack = 1e-3f;  ///< for edges that meet exactly
constexpr Rect design{-Camera::design_half_width - slack, Camera::design_half_width + slack,
                      -Camera::design_half_height - slack, Camera::design_half_height + slack};
constexpr Rect envelope{-Camera::envelope_half_width, Camera::envelope_half_width,
                        -Camera::envelope_half_height, Camera::envelope_half_height};

/// The upright box around a centred w x h box turned by `degrees`.
Rect bounds(Vec2 centre, Vec2 size, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::fabs(std::cos(r));
  const float s = std::fabs(std::sin(r));
  const float hx = (size.x * c + size.y * s) * 0.5f;
  const float hy = (size.x * s + size.y * c) * 0.5f;
  return {centre.x - hx, centre.x + hx, centre.y - hy, centre.y + hy};
}

/// Where a picture shows: its box, cut to its clip when it has one (a cloud waiting out of a
/// window's sight shows nowhere).
std::optional<Rect> picture_bounds(const engine::DrawCommand& c) {
  Rect r = bounds(c.centre, c.size, c.angle);
  if (!c.clip) return r;
  r = r.clipped_to({c.clip->min.x, c.clip->max.x, c.clip->min.y, c.clip->max.y});
  if (r.left >= r.right || r.bottom >= r.top) return std::nullopt;
  return r;
}

/// What the view shows of the world now.
Rect view_of(const Camera& camera) {
  const Vec2 half = camera.visible_half_extent();
  return {-half.x, half.x, -half.y, half.y};
}

std::string describe(const Rect& r) {
  std::ostringstream out;
  out << "x " << r.left << " .. " << r.right << ", y " << r.bottom << " .. " << r.top;
  return out.str();
}

/// The scenes to hold to the rules: the build table, then the kit demo and the advert test panel.
std::vector<std::string> scenes_to_check() {
  std::vector<std::string> files;
  const auto error = engine::read_build_table(
      std::string(CASSEROLE_ASSETS_DIR) + "/scenes/build_table.json", files);
  EXPECT_FALSE(error) << error->describe();
  std::vector<std::string> scenes;
  for (std::size_t i = 0; i < files.size(); ++i) scenes.push_back(std::to_string(i));
  scenes.push_back("kit");
  scenes.push_back("ads");
  return scenes;
}

/// A headless launch at a screen shape, in a fresh preference folder (a first launch).
struct ShapedLaunch {
  menu_test::TempFolder prefs;
  std::unique_ptr<app::Session> session;

  ShapedLaunch(const Shape& shape, const std::string& scene) {
    game::GameManager::reset_for_new_run();
    app::Options options;
    options.headless = true;
    options.prefs = prefs.path();
    options.scene = scene;
    options.width = shape.width;
    options.height = shape.height;
    session = std::make_unique<app::Session>(options);
    EXPECT_FALSE(session->start()) << "scene " << scene;
  }
  engine::Engine& engine() { return session->engine(); }
};

/// Whether a player's press could do something on the object now.
bool pressable(const SceneObject& o) {
  if (!o.active_in_hierarchy() || !o.collider() || o.collider()->trigger) return false;
  const auto* button = o.get_component<game::TouchButton>();
  const auto* drag = o.get_component<game::SceneDragController>();
  return (button && button->is_active_and_enabled()) || (drag && drag->is_active_and_enabled());
}

/// Where a press on the object counts: its collider, and a button's grown target.
Rect press_area(const SceneObject& o) {
  const engine::Collider& c = *o.collider();
  const engine::Vec3 s = o.world_scale();
  const engine::Vec3 centre = o.collider_centre();
  Rect r = bounds({centre.x, centre.y}, {std::fabs(c.size.x * s.x), std::fabs(c.size.y * s.y)},
                  o.world_euler().z);
  if (const auto* button = o.get_component<game::TouchButton>()) {
    if (const auto t = button->touch_target()) {
      r = {std::min(r.left, t->cx - t->hx), std::max(r.right, t->cx + t->hx),
           std::min(r.bottom, t->cy - t->hy), std::max(r.top, t->cy + t->hy)};
    }
  }
  return r;
}

TEST(ScreenShapes, AtTheStartOfEverySceneOnlyTheDesignAreaAndBackdropsShow) {
  for (const std::string& scene : scenes_to_check()) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE("scene " + scene + " at " + shape.name);
      ShapedLaunch launch(shape, scene);
      engine::Engine& e = launch.engine();
      launch.session->frame();  // the scene's start steps have run; nothing has moved yet
      const Rect view = view_of(e.camera());

      engine::DrawListBuilder pictures(e.assets().sprites());
      for (const engine::DrawCommand& c : pictures.visible(e)) {
        const bool text = c.kind == engine::DrawCommand::Kind::text;
        // A label is judged by its line of capitals about its anchor.
        const auto shown = text ? std::optional<Rect>(bounds(c.centre, {c.size.y, c.size.y}, 0.0f))
                                : picture_bounds(c);
        if (!shown) continue;
        const Rect r = *shown;
        if (!r.intersects(view)) continue;
        const bool backdrop = !text && r.covers(envelope);
        EXPECT_TRUE(backdrop || r.intersects(design))
            << (text ? "the label \"" + c.text->text + "\"" : "the picture " + *c.picture)
            << " shows outside the design area at " << describe(r);
      }

      for (SceneObject* o : e.objects()) {
        if (!pressable(*o)) continue;
        const Rect r = press_area(*o);
        if (!r.intersects(view)) continue;
        EXPECT_TRUE(design.covers(r.clipped_to(view)))
            << o->name() << " takes presses outside the design area at " << describe(r);
      }
    }
  }
}

/// The pictures a view shows mostly outside the design area: what is left lying about off-stage. A
/// backdrop, a particle flying out, and anything that stands mostly on stage are fine.
std::vector<std::string> strays(engine::Engine& e) {
  std::set<std::string> particle_pictures;
  for (SceneObject* o : e.objects()) {
    if (const engine::ParticleEmitter* p = o->particles())
      particle_pictures.insert(p->settings.sprite);
  }
  std::vector<std::string> found;
  const Rect view = view_of(e.camera());
  engine::DrawListBuilder pictures(e.assets().sprites());
  for (const engine::DrawCommand& c : pictures.visible(e)) {
    if (c.kind == engine::DrawCommand::Kind::text || particle_pictures.count(*c.picture)) continue;
    const auto drawn = picture_bounds(c);
    if (!drawn) continue;
    const Rect r = *drawn;
    if (!r.intersects(view) || r.covers(envelope)) continue;
    const Rect shown = r.clipped_to(view);
    const Rect on_stage = shown.clipped_to(design);
    const auto area = [](const Rect& a) {
      return std::max(0.0f, a.right - a.left) * std::max(0.0f, a.top - a.bottom);
    };
    if (area(on_stage) < 0.5f * area(shown)) found.push_back(*c.picture + " at " + describe(r));
  }
  return found;
}

TEST(ScreenShapes, AtTheEndOfEverySceneNothingSentAwayStillShows) {
  // When "next" is tapped, whatever the scene sent away has left the widest view too.
  const Shape& widest = shapes.front();
  ShapedLaunch launch(widest, "0");
  engine::Engine& e = launch.engine();
  int ends = 0;
  const int code = app::run_autoplay(*launch.session, -1, [&](const app::AutoplayAction& action) {
    if (action.kind != app::AutoplayAction::Kind::tap || action.object != "next") return;
    ++ends;
    for (const std::string& stray : strays(e)) {
      ADD_FAILURE() << "at the end of scene " << e.scene_index() << " the picture " << stray
                    << " still shows outside the design area";
    }
  });
  EXPECT_EQ(code, app::exit_code::ok);
  EXPECT_GE(ends, 6) << "the player tapped \"next\" in fewer scenes than there are";
}

TEST(ScreenShapes, EverythingThePlayerMustReachLiesInTheDesignAreaBelowTheBanner) {
  // The whole game from a first launch, and the kit demo: every tap, every drag's press and every
  // drop lands in the design area and in the view, which a banner pushes down once adverts run.
  for (const char* start : {"0", "kit"}) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::string("from scene ") + start + " at " + shape.name);
      ShapedLaunch launch(shape, start);
      engine::Engine& e = launch.engine();
      int actions = 0;
      bool under_banner = false;
      const int code =
          app::run_autoplay(*launch.session, -1, [&](const app::AutoplayAction& action) {
            ++actions;
            const Camera& camera = e.camera();
            under_banner = under_banner || camera.insets().top > 0;
            const Vec2 px = camera.world_to_screen(action.world);
            EXPECT_TRUE(design.contains(action.world.x, action.world.y))
                << action.object << " in scene " << e.scene_index() << " at (" << action.world.x
                << ", " << action.world.y << ") lies outside the design area";
            EXPECT_TRUE(camera.in_view(px) && px.y >= static_cast<float>(camera.insets().top))
                << action.object << " in scene " << e.scene_index() << " at screen (" << px.x
                << ", " << px.y << ") lies outside the view";
          });
      EXPECT_EQ(code, app::exit_code::ok);
      EXPECT_GE(actions, 3) << "the player did next to nothing";
      if (std::string(start) == "0") {
        EXPECT_TRUE(under_banner) << "no banner showed";
      }
    }
  }
}

}  // namespace
