/*
 * Flattens the engine's objects into one sorted list of draw commands. The live list and the
 * at-rest list share a single walk, in which a flag decides whether visibility, fill, clipping and
 * particle age count. Sizes that a sprite or particle effect does not give come from the picture
 * files through a cache held by the builder. Commands point at strings and labels instead of
 * copying them, so a list must be used before the scene changes.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/data/scene_loader.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

/// Sprite part of an object's placement in the world.
struct Placement {
  Vec2 centre;
  Vec2 scale;  ///< signed
  float angle = 0.0f;
};

Placement placement_of(const SceneObject& o) {
  const Vec3 p = o.world_position();
  const Vec3 s = o.world_scale();
  return {{p.x, p.y}, {s.x, s.y}, o.world_euler().z};
}

/// The screen-left share of a sprite that lies left of world x `clip_x` (the sprite taken
/// unrotated: a progress bar and its mask lie flat).
float share_left_of(float clip_x, float centre_x, float width) {
  // A width of zero would divide by zero below. Example: clip_x 1, centre 0 and width 4 put the
  // left edge at -2, so the share is 3 / 4 = 0.75.
  if (width <= 0.0f) return 0.0f;
  return std::clamp((clip_x - (centre_x - width * 0.5f)) / width, 0.0f, 1.0f);
}

}  // namespace

TextureRepeats texture_repeats(const DrawCommand& command) {
  TextureRepeats r;
  const Vec2 o = command.texture_offset;
  // Each axis with a non-zero offset also needs the copy one whole picture back. An offset of
  // (0.25, 0) gives the shifts (0.25, 0) and (-0.75, 0), and the y pass then stops at once. Two
  // passes on each axis can never overrun the four slots.
  for (const float y : {o.y, o.y - 1.0f}) {
    if (y < o.y && o.y == 0.0f) break;
    for (const float x : {o.x, o.x - 1.0f}) {
      if (x < o.x && o.x == 0.0f) break;
      r.shift[static_cast<std::size_t>(r.count++)] = {x, y};
    }
  }
  return r;
}

Vec2 DrawListBuilder::natural_size(const std::string& picture) {
  auto it = natural_sizes_.find(picture);
  if (it != natural_sizes_.end()) return it->second;
  // The 1 x 1 fallback is cached like a real size, so a picture that could not be read is not
  // tried again by this builder.
  const Vec2 size =
      svg_world_size(sprites_dir_ + "/" + picture + ".svg").value_or(Vec2{1.0f, 1.0f});
  natural_sizes_.emplace(picture, size);
  return size;
}

std::vector<DrawCommand> DrawListBuilder::visible(const Engine& engine) {
  return collect(engine, false);
}

std::vector<DrawCommand> DrawListBuilder::at_rest(const Engine& engine) {
  return collect(engine, true);
}

std::vector<DrawCommand> DrawListBuilder::collect(const Engine& engine, bool at_rest) {
  std::vector<DrawCommand> out;
  for (SceneObject* o : engine.objects()) {
    if (!at_rest && !o->active_in_hierarchy()) continue;
    const Placement place = placement_of(*o);

    if (const Sprite* sprite = o->sprite()) {
      auto add_picture = [&](const std::string& picture) {
        DrawCommand c;
        // Keeps the address, not a copy, so callers must pass a string that outlives the returned
        // list.
        c.picture = &picture;
        c.order = sprite->drawOrder;
        c.tint = sprite->tint;
        c.centre = place.centre;
        c.angle = place.angle;
        const Vec2 base = sprite->size == Vec2{} ? natural_size(picture) : sprite->size;
        // The sign of the scale goes into the flip flags below, which keeps the size positive for
        // the share and emptiness tests.
        c.size = {std::fabs(base.x * place.scale.x), std::fabs(base.y * place.scale.y)};
        c.flip_x = place.scale.x < 0.0f;
        c.flip_y = place.scale.y < 0.0f;
        if (!at_rest) {
          if (sprite->material)
            c.texture_offset = wrapped_offset(sprite->material->main_texture_offset);
          c.clip = sprite->clip;
          c.u1 = std::clamp(sprite->fill, 0.0f, 1.0f);
          // The mask's world x is the cut, and what lies to its right is hidden. With a share of
          // 0.75, a plain sprite keeps u up to 0.75 and a mirrored one keeps u from 0.25. The max
          // and min only ever narrow the range the fill left.
          if (const SceneObject* mask = engine.get(sprite->clip_right_of)) {
            const float left = share_left_of(mask->world_position().x, c.centre.x, c.size.x);
            // The screen-left part is the picture's right part when it is mirrored.
            if (c.flip_x) {
              c.u0 = std::max(c.u0, 1.0f - left);
            } else {
              c.u1 = std::min(c.u1, left);
            }
          }
        }
        out.push_back(c);
      };
      if (at_rest) {
        for (const std::string& picture : sprite->collection) add_picture(picture);
        // Frames borrow the sprite's size, tint and order, so an animator on an object without a
        // sprite adds nothing. Repeats are kept: a frame used by two clips gives two commands.
        if (const FrameAnimator* animator = o->animator()) {
          for (const AnimationClip& clip : animator->clips) {
            for (const std::string& frame : clip.frames) add_picture(frame);
          }
        }
      } else if (!sprite->picture().empty() && sprite->tint.a > 0.0f) {
        add_picture(sprite->picture());
        const DrawCommand& c = out.back();
        // Emptiness is known only once fill and mask are combined, so the command is added first
        // and dropped here. A mirrored sprite with fill 0.2 and share 0.75 has u0 0.25 past u1
        // 0.2, and goes.
        if (c.u1 <= c.u0 || c.size.x <= 0.0f || c.size.y <= 0.0f) out.pop_back();
      }
    }

    if (const ParticleEmitter* emitter = o->particles()) {
      const ParticleSettings& s = emitter->settings;
      const Vec2 natural = natural_size(s.sprite);
      // The settings give only a width, and the height follows the picture's own shape: a 2 x 1
      // picture at width 0.5 is 0.25 high.
      const float aspect = natural.x > 0.0f ? natural.y / natural.x : 1.0f;
      auto add_particle = [&](Vec2 centre, float width, float angle, Color tint) {
        DrawCommand c;
        c.picture = &s.sprite;
        c.order = s.sortingOrder;
        c.centre = centre;
        c.size = {width, width * aspect};
        c.angle = angle;
        c.tint = tint;
        out.push_back(c);
      };
      if (at_rest) {
        add_particle(place.centre, std::max(s.startSize, s.endSize), 0.0f, Color{});
      } else {
        for (const Particle& p : emitter->particles()) {
          // A particle with no lifetime counts as finished, which also avoids dividing by zero. At
          // age 0.5 of life 2, t is 0.25: sizes 1 to 3 give a width of 1.5, and fading leaves 0.75
          // of the alpha.
          const float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
          const float width = s.startSize + (s.endSize - s.startSize) * t;
          Color tint = p.color;
          if (s.fadeOut) tint.a *= 1.0f - t;
          if (tint.a <= 0.0f || width <= 0.0f) continue;
          add_particle({p.position.x, p.position.y}, width, p.angle, tint);
        }
      }
    }

    if (const TextLabel* label = o->text()) {
      if (at_rest || (!label->text.empty() && label->color.a > 0.0f)) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::text;
        c.text = label;
        c.order = label->drawOrder;
        c.centre = place.centre;
        c.size = {label->height * std::fabs(place.scale.x),
                  label->height * std::fabs(place.scale.y)};
        c.flip_x = place.scale.x < 0.0f;
        c.flip_y = place.scale.y < 0.0f;
        c.angle = place.angle;
        c.tint = label->color;
        if (at_rest || (c.size.x > 0.0f && c.size.y > 0.0f)) out.push_back(c);
      }
    }
  }
  // Stable: equal orders keep the scene order and the sprite-particles-text order of each object.
  std::stable_sort(out.begin(), out.end(),
                   [](const DrawCommand& a, const DrawCommand& b) { return a.order < b.order; });
  return out;
}

}  // namespace engine
