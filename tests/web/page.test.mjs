// The game's web page in Debian's Chromium, played by touch on a phone held sideways: the consent
// panel, the menu, and every cooking scene there is, to the finale; the consent kept over a
// reload; the clock stopped while the tab is hidden; mouse play; the message of a browser that
// cannot run the game. Any console error or uncaught exception fails the test.
//
// Needs the page built (tools/web); tools/test runs both.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { first_frame, launch, next_move, open_page, pause, phone, state } from './browser.mjs';
import { Fingers } from './fingers.mjs';
import { serve } from './static_server.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../build-web/page');
const pause_between_moves_ms = 450; // a person looks before the next move
const give_up_after_ms = 30000; // with nothing to do
const last_scene = 7;
const loading_scene = 8; // shown between scenes

let server;
let browser;

before(async () => {
  assert.ok(existsSync(resolve(root, 'index.html')), `no page in ${root}: build it with tools/web`);
  server = await serve(root);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/// Waits until the thing the move is about has come to rest (a button sliding in is pressed once
/// it arrived), as the built-in player does; returns the move as it is then.
async function settled_move(page, move) {
  for (let i = 0; i < 20; i++) {
    await pause(100);
    const now = await next_move(page);
    if (!now || now.name !== move.name) return now;
    if (Math.hypot(now.from[0] - move.from[0], now.from[1] - move.from[1]) < 3) return now;
    move = now;
  }
  return move;
}

/// Plays on with `fingers` until the finale of the last scene, or the scene `stop_at` is reached.
/// Returns what it saw: the scenes in order and the moves made in each.
async function play(page, fingers, { stop_at = null, second_finger_on_first_drag = false } = {}) {
  const seen = [];
  const moves = {};
  let idle_since = Date.now();
  let second_finger_used = false;
  for (;;) {
    const s = await state(page);
    if (s.scene !== loading_scene && seen[seen.length - 1] !== s.scene) {
      seen.push(s.scene);
      idle_since = Date.now();
    }
    if (s.scene === stop_at) return { seen, moves };
    const home = s.objects.home;
    if (s.scene === last_scene && home && home.active && home.alpha > 0) return { seen, moves };
    assert.ok(Date.now() - idle_since < give_up_after_ms,
              `nothing to do in scene ${s.scene} for ${give_up_after_ms / 1000} s`);

    let move = await next_move(page);
    if (!move) {
      await pause(100);
      continue;
    }
    moves[s.scene] = (moves[s.scene] || 0) + 1;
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

test('a phone plays the whole game by touch, and the consent outlasts a reload', async () => {
  const faults = [];
  const context = await browser.newContext(phone);
  const page = await open_page(context, server.url, faults);
  const fingers = await Fingers.on(page);
  const ms = await first_frame(page);
  console.log(`# first frame after ${ms.toFixed(0)} ms`);

  // The first launch asks for consent before anything else.
  await page.waitForFunction(() => {
    const m = window.casserole.nextMove();
    return m && m.name === 'accept';
  }, null, { timeout: 10000 });
  assert.equal((await state(page)).objects.privacy_panel.active, true);

  const { seen, moves } = await play(page, fingers, { second_finger_on_first_drag: true });
  assert.deepEqual(seen, [0, 1, 2, 3, 4, 5, 6, 7].slice(0, seen.length));
  assert.equal(seen[seen.length - 1], last_scene, `the play ended in scene ${seen.at(-1)}`);
  // Scene 1 is cooked by dragging: the pot, the kettle, the plate and the spoon.
  assert.ok(moves[1] >= 6, `only ${moves[1]} moves in scene 1`);

  // The choice is in the browser's storage, and a reload does not ask again.
  const stored = await page.evaluate(() => localStorage.getItem('casserole:/preferences/preferences.json'));
  assert.ok(stored && Object.keys(JSON.parse(stored)).length > 0, `stored: ${stored}`);
  await page.reload();
  await first_frame(page);
  await pause(1500);
  const again = await state(page);
  assert.equal(again.scene, 0);
  assert.equal(again.objects.privacy_panel.active, false);
  assert.notEqual((await next_move(page))?.name, 'accept');

  await context.close();
  assert.deepEqual(faults, []);
});

test('the game clock stands still while the tab is hidden', async () => {
  const faults = [];
  const context = await browser.newContext(phone);
  const page = await open_page(context, server.url, faults);
  await first_frame(page);
  const set_hidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  await pause(300);
  await set_hidden(true);
  await pause(200); // the frame that sees it
  const hidden_at = (await state(page)).time;
  await pause(1000);
  const still = (await state(page)).time;
  assert.ok(still - hidden_at < 0.05, `the clock ran ${still - hidden_at} s while hidden`);

  await set_hidden(false);
  await pause(500);
  const shown = (await state(page)).time;
  assert.ok(shown - still > 0.2, `the clock ran only ${shown - still} s after coming back`);
  // It goes on from where it stood, without the hidden second.
  assert.ok(shown - still < 0.8, `the clock jumped ${shown - still} s on coming back`);

  await context.close();
  assert.deepEqual(faults, []);
});

test('a mouse answers the consent panel and presses play', async () => {
  const faults = [];
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await open_page(context, server.url, faults);
  await first_frame(page);
  const click_next = async (name) => {
    await page.waitForFunction((n) => window.casserole.nextMove()?.name === n, name, { timeout: 10000 });
    await pause(600); // at rest
    const move = await next_move(page);
    await page.mouse.click(move.from[0], move.from[1], { delay: 100 });
  };
  await click_next('accept');
  await click_next('play');
  await page.waitForFunction(() => window.casserole.state().scene === 1, null, { timeout: 15000 });
  await context.close();
  assert.deepEqual(faults, []);
});

test('a browser without WebAssembly gets one clear message', async () => {
  const faults = [];
  const context = await browser.newContext(phone);
  await context.addInitScript(() => { delete window.WebAssembly; });
  const page = await open_page(context, server.url, faults);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible' });
  assert.match(await message.textContent(), /WebAssembly/);
  assert.equal(await page.locator('#game').isVisible(), false);
  await context.close();
  assert.deepEqual(faults, []);
});
