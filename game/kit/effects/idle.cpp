/*
 * Copies three settings into fields of the same names and does nothing more.
 */
#include "game/kit/effects/idle.h"

#include "engine/data/settings.h"

namespace game {

void TimeHandler::read_settings(engine::Settings& s) {
  s.read("f_Seconds", f_Seconds);
  s.read("f_Munites", f_Munites);
  s.read("f_Miliseconds", f_Miliseconds);
}

}  // namespace game
