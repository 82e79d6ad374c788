// Pictures of the page in Chromium on a phone held sideways, for docs/screenshots:
//   tools/web && node tests/web/screenshots.mjs docs/screenshots
// web_consent.png (the first launch's question), web_menu.png, web_scene1.png (cooking by touch).
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { first_frame, launch, next_move, open_page, pause, phone } from './browser.mjs';
import { Fingers } from './fingers.mjs';
import { play, settled_move } from './player.mjs';
import { serve } from './static_server.mjs';

const out = resolve(process.argv[2] || 'docs/screenshots');
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../build-web/page');
const server = await serve(root);
const browser = await launch();
const faults = [];
try {
  const page = await open_page(await browser.newContext(phone), server.url, faults);
  const fingers = await Fingers.on(page);
  await first_frame(page);
  const wait_for = (name) => page.waitForFunction((n) => window.casserole.nextMove()?.name === n,
                                                  name, { timeout: 10000 });
  const shot = async (name) => {
    await pause(1000); // what slides in has arrived
    await page.screenshot({ path: resolve(out, name) });
    console.log(`wrote ${resolve(out, name)}`);
  };
  await wait_for('accept');
  await shot('web_consent.png');
  await fingers.tap((await settled_move(page, await next_move(page))).from);
  await wait_for('play');
  await shot('web_menu.png');
  await play(page, fingers, { stop: (s, moves) => s.scene === 1 && moves[1] >= 3 });
  await pause(600);
  await shot('web_scene1.png');
} finally {
  await browser.close();
  await server.close();
}
if (faults.length) {
  console.error(faults.join('\n'));
  process.exit(1);
}
