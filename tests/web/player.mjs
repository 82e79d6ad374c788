// A player who only wants to cook, with real fingers: asks the page's test hook for the next move
// (the built-in player's choice, or closing an advert) and makes it by touch, pausing between
// moves as a person does.
import assert from 'node:assert/strict';

import { next_move, pause, state } from './browser.mjs';

const pause_between_moves_ms = 450; // a person looks before the next move
const give_up_after_ms = 30000; // with nothing to do
export const last_scene = 7;
const loading_scene = 8; // shown between scenes

/// Waits until the thing the move is about has come to rest (a button sliding in is pressed once
/// it arrived), as the built-in player does; returns the move as it is then.
export async function settled_move(page, move) {
  for (let i = 0; i < 20; i++) {
    await pause(100);
    const now = await next_move(page);
    if (!now || now.name !== move.name) return now;
    if (Math.hypot(now.from[0] - move.from[0], now.from[1] - move.from[1]) < 3) return now;
    move = now;
  }
  return move;
}

/// The end of the game: the last scene's button home has come.
function at_finale(s) {
  const home = s.objects.home;
  return s.scene === last_scene && home !== undefined && home.active && home.alpha > 0;
}

/// Plays on with `fingers` until the finale of the last scene, or until `stop(state, moves)` says
/// so (checked before each move). Returns what it saw: the scenes in order (the loading screen
/// between them left out) and the moves made in each.
export async function play(page, fingers, { stop = () => false, second_finger_on_first_drag = false } = {}) {
  const seen = [];
  const moves = {};
  let idle_since = Date.now();
  let second_finger_used = false;
  for (;;) {
    const s = await state(page);
    const arrived = (scene) => {
      if (scene === loading_scene || seen[seen.length - 1] === scene) return;
      console.log(`# scene ${scene} at ${s.time.toFixed(1)} s of game time`);
      seen.push(scene);
      idle_since = Date.now();
    };
    arrived(s.scene);
    if (stop(s, moves)) return { seen, moves };
    if (at_finale(s)) return { seen, moves };
    assert.ok(Date.now() - idle_since < give_up_after_ms,
              `nothing to do in scene ${s.scene} for ${give_up_after_ms / 1000} s`);

    let move = await next_move(page);
    if (!move) {
      await pause(100);
      continue;
    }
    arrived(move.scene); // a scene may come and go between two looks at the state
    if (move.scene === last_scene && at_finale(await state(page))) return { seen, moves };
    moves[move.scene] = (moves[move.scene] || 0) + 1;
    if (move.kind === 'drag') {
      let during = async () => {};
      if (second_finger_on_first_drag && !second_finger_used) {
        // A second finger rests on the table for part of the drag: the first one keeps the item.
        second_finger_used = true;
        const rest = [move.from[0] < 422 ? 780 : 60, 40];
        during = async (step) => {
          if (step === 6) await fingers.press(1, rest);
          if (step === 14) await fingers.lift(1);
        };
      }
      await fingers.drag(move.from, move.to, 600, during);
    } else {
      move = await settled_move(page, move);
      if (!move) continue;
      await fingers.tap(move.from);
    }
    idle_since = Date.now();
    await pause(pause_between_moves_ms);
  }
}

