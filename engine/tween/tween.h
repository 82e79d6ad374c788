#pragma once
// Tween requests, as steps issue them:
//   tween::move(obj, {.x = 2.53f, .y = -1.5f, .time = 0.5f, .ease = Ease::easeInOutBounce,
//                     .onComplete = "drag_bowl"});
// Left-out fields take the defaults: duration 1 s, delay 0, easeOutExpo, no loop, world
// coordinates; left-out coordinates keep the value the object has when the tween starts (after its
// delay).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;

enum class TweenKind : unsigned char { move, rotate, scale, punchPosition };

enum class Ease : unsigned char {
  linear,
  easeOutQuad,
  easeOutSine,
  easeOutExpo,
  easeOutBounce,
  easeInOutBounce,
  easeOutElastic,
  easeInOutElastic,
};

enum class LoopMode : unsigned char { none, loop, pingPong };

struct TweenRequest {
  std::optional<float> x;  ///< end value (position in units, angle in degrees, scale factor);
  std::optional<float> y;  ///< for punchPosition the shake amplitude along that axis
  std::optional<float> z;
  std::optional<Vec3> position;  ///< the whole end value at once; x, y, z apply when absent
  bool local = false;            ///< relative to the parent (local position or local angles)
  std::optional<float> time;     ///< duration in seconds (1 when neither time nor speed is given)
  std::optional<float> speed;    ///< units or degrees a second; wins over time
  float delay = 0.0f;            ///< seconds before the tween starts
  Ease ease = Ease::easeOutExpo;
  LoopMode loop = LoopMode::none;
  std::string onComplete;         ///< step called at the end (each cycle, when looping)
  ObjectHandle onCompleteTarget;  ///< none: the tweened object itself

  friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

/// The eased fraction at normalised time t in [0, 1] (the published Penner curves).
float ease_value(Ease ease, float t);
/// The displacement factor of a punch at normalised time t: 2^(-10 t) sin(2 pi t / 0.3).
float punch_value(float t);
/// Names as scene data writes them ("easeOutBounce"), matched without regard to letter case.
std::optional<Ease> ease_from_name(std::string_view name);
std::string_view ease_name(Ease ease);
std::optional<LoopMode> loop_from_name(std::string_view name);
std::optional<TweenKind> tween_kind_from_name(std::string_view name);

namespace tween {
void move(SceneObject& object, TweenRequest request);
void rotate(SceneObject& object, TweenRequest request);
void scale(SceneObject& object, TweenRequest request);
void punch_position(SceneObject& object, TweenRequest request);
/// Pauses every tween of the object (they keep their progress; delays stop counting).
void pause(SceneObject& object);
void resume(SceneObject& object);
/// Ends every tween of the object where it is, without completions.
void stop(SceneObject& object);
}  // namespace tween

}  // namespace engine
