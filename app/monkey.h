#pragma once
// The monkey: random input, as an impatient child and a broken phone make it, sent through the
// automation driver's own commands to headless runs of the game, looking for the first fault.
//
// It taps and drags on and off the objects, presses with up to five fingers (swapping and
// cancelling them in one frame), presses the back key, goes to the background and back, makes long
// and zero-length frames, does now and then what a scene asks for so that it gets on through the
// scenes, and jumps between build indices (each jump a fresh launch at that index). It stops at the
// first fault: a crash or a sanitizer report, an error line in the log, a frame that does not
// return, a button left off its resting scale, an object at a non-finite position, or a scene the
// built-in player can no longer finish after the monkey has been at it. The run since the last
// launch is kept as a driver script all along, and written out when a fault is found (also from a
// crash), so that `casserole --headless --script FILE` (with `--autoplay` for a scene that cannot
// be finished) replays it.

#include "app/options.h"

namespace app {

/// Sends `options.monkey` events, seeded with `options.seed`. Returns 0 when they all passed and 1
/// after a fault (its script written, its line printed).
int run_monkey(const Options& options);

}  // namespace app
