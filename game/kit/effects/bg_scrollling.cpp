#include "game/kit/effects/bg_scrollling.h"

#include <cmath>
#include <string>

#include "engine/core/float_text.h"
#include "engine/data/settings.h"
#include "engine/render/material.h"
#include "engine/scene/engine.h"

namespace game {

namespace {

/// The particle effects a scrolling backdrop sets going, drawn above the scene's sprites.
constexpr std::string_view backdrop_particles[] = {"collision", "partical1"};
constexpr int backdrop_particle_order = 50;

}  // namespace

void bgScrollling::read_settings(engine::Settings& s) {
  s.read("speed", speed);
}

engine::Material* bgScrollling::material() const {
  const engine::Sprite* sprite = object().sprite();
  return sprite ? sprite->material.get() : nullptr;
}

void bgScrollling::start() {
  if (const engine::Material* m = material()) {
    savedOffset = m->main_texture_offset;
    remembered_ = true;
  }
  for (const std::string_view name : backdrop_particles) {
    engine::SceneObject* o = engine().find(name);
    if (!o || !o->particles()) continue;
    o->particles()->set_sortingOrder(backdrop_particle_order);
    o->particles()->play();
  }
}

void bgScrollling::update() {
  // In double: game time grows without bound, and a float product would lose the fraction.
  const double travelled = engine().clock().time() * static_cast<double>(speed);
  const float x =
      engine::wrapped_offset({static_cast<float>(travelled - std::floor(travelled)), 0.0f}).x;
  engine().log().verbose("X1 :" + engine::float_text(x));
  if (engine::Material* m = material()) m->main_texture_offset = {x, 0.0f};
}

void bgScrollling::on_disable() {
  // Only an offset that was remembered goes back: disabled before it ever started, it has none,
  // and writing its zero would move the material for every sprite that shares it.
  if (engine::Material* m = material(); m && remembered_) m->main_texture_offset = savedOffset;
}

}  // namespace game
