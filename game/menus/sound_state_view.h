#pragma once
// Shows on the settings panel which sound setting holds: the button of the setting in force stands
// in a ring at full strength, the other is dimmed. It reads the listener volume every frame, so it
// is right on every launch and whoever changed the volume.

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace game {

class SoundStateView : public engine::Component {
 public:
  std::string_view class_name() const override { return "SoundStateView"; }
  void read_settings(engine::Settings& s) override;
  void update() override;

  engine::ObjectRef onButton;   ///< the "sound on" button
  engine::ObjectRef offButton;  ///< the "sound off" button
  engine::ObjectRef marker;     ///< the ring, put behind the button that holds

  /// How strong the button of the setting not in force is drawn.
  static constexpr float dimmed_alpha = 0.4f;

 private:
  int shown_ = -1;  ///< 1 on, 0 off, -1 not yet shown
};

}  // namespace game
