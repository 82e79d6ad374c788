// The page's size and start-up: the bytes of what the browser loads, and the time from the start
// of the page's script to the first frame the game shows, over fresh loads in Chromium (a phone
// held sideways, from a local server):
//   tools/web && node tests/web/measure_start.mjs [LOADS [URL]]
// (URL: a server of your own serving build-web/page, such as python3 -m http.server; by default
// the test's own static server)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { first_frame, launch, open_page, phone } from './browser.mjs';
import { serve } from './static_server.mjs';

const loads = Number(process.argv[2] || 10);
const given_url = process.argv[3];
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../build-web/page');

let total = 0;
let total_gzip = 0;
for (const name of readdirSync(root).sort()) {
  const file = join(root, name);
  if (!statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  total_gzip += gz;
  console.log(`${name.padEnd(22)} ${(bytes.length / 1024).toFixed(1).padStart(8)} KB  ` +
              `${(gz / 1024).toFixed(1).padStart(8)} KB gzipped`);
}
console.log(`${'all'.padEnd(22)} ${(total / 1024).toFixed(1).padStart(8)} KB  ` +
            `${(total_gzip / 1024).toFixed(1).padStart(8)} KB gzipped`);

const server = given_url ? { url: given_url, close: async () => {} } : await serve(root);
const browser = await launch();
const times = [];
try {
  for (let i = 0; i < loads; i++) {
    const faults = [];
    const context = await browser.newContext(phone);
    const page = await open_page(context, server.url, faults);
    times.push(await first_frame(page));
    await context.close();
    if (faults.length) throw new Error(faults.join('\n'));
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first frame over ${loads} loads: median ${median.toFixed(0)} ms, ` +
            `fastest ${times[0].toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms`);
