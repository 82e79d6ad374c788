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
import { last_scene, play } from './player.mjs';
import { serve } from './static_server.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../build-web/page');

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
  assert.deepEqual(seen, [0, 1, 2, 3, 4, 5, 6, 7].slice(0, seen.length), `scenes seen: ${seen}`);
  assert.equal(seen[seen.length - 1], last_scene, `the play ended in scene ${seen.at(-1)}`);
  // Scene 1 is cooked by dragging: the pot, the kettle, the plate and the spoon.
  assert.ok(moves[1] >= 6, `moves in each scene: ${JSON.stringify(moves)}`);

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

test('the game clock and the sound stand still while the tab is hidden', async () => {
  const faults = [];
  const context = await browser.newContext(phone);
  const page = await open_page(context, server.url, faults);
  await first_frame(page);
  const audio = () => page.evaluate(() => window.casserole.audio());
  assert.equal(await audio(), 'none'); // no sound before the player touches the page
  // A touch on the table, where nothing is: the browser lets the page's sound start.
  await (await Fingers.on(page)).tap([60, 380]);
  await page.waitForFunction(() => window.casserole.audio() === 'running', null, { timeout: 5000 });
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
  assert.equal(await audio(), 'suspended');

  await set_hidden(false);
  await pause(500);
  const shown = (await state(page)).time;
  assert.ok(shown - still > 0.2, `the clock ran only ${shown - still} s after coming back`);
  // It goes on from where it stood, without the hidden second.
  assert.ok(shown - still < 0.8, `the clock jumped ${shown - still} s on coming back`);
  assert.equal(await audio(), 'running');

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

// What the browser lacks, and how a test takes it away before the page's script runs.
const lacks = [
  ['WebAssembly', () => { delete window.WebAssembly; }],
  ['WebGL', () => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
      return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
    };
  }],
];

for (const [missing, take_away] of lacks) {
  test(`a browser without ${missing} gets one clear message`, async () => {
    const faults = [];
    const context = await browser.newContext(phone);
    await context.addInitScript(take_away);
    const page = await open_page(context, server.url, faults);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.textContent(), new RegExp(`no ${missing}`));
    assert.equal(await page.locator('#game').isVisible(), false);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game was loaded');
    await context.close();
    assert.deepEqual(faults, []);
  });
}
