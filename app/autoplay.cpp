#include "app/autoplay.h"

#include <iostream>

#include "app/session.h"

namespace app {

int run_autoplay(Session& session) {
  // The player needs the interaction kit (drag controllers and touch buttons) to know what to do.
  std::cerr << "casserole: --autoplay is not available yet in this build\n";
  (void)session;
  return exit_code::bad_script;
}

}  // namespace app
