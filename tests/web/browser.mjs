// Debian's Chromium driven by playwright-core: found on PATH (or at $CHROMIUM), no browser of its
// own downloaded, nothing fetched from outside this machine.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

function chromium_path() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH: install it (tools/setup chromium) or set CHROMIUM');
}

export function launch() {
  return chromium.launch({
    executablePath: chromium_path(),
    // A closed network: no background connections, updates, sync or QUIC.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'],
  });
}

/// A phone held sideways: touch, 844 x 390 points at two pixels a point.
export const phone = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 2,
  hasTouch: true,
  isMobile: true,
};

/// Opens the page and collects every console error and uncaught exception in `faults`.
export async function open_page(context, url, faults) {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') faults.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => faults.push(`uncaught: ${e.stack || e}`));
  await page.goto(url);
  return page;
}

/// Waits until the game has drawn its first frame; returns the milliseconds it took.
export async function first_frame(page) {
  await page.waitForFunction(() => window.casserole && window.casserole.firstFrameMs !== null,
                             null, { timeout: 20000 });
  return page.evaluate(() => window.casserole.firstFrameMs);
}

export const state = (page) => page.evaluate(() => window.casserole.state());
export const next_move = (page) => page.evaluate(() => window.casserole.nextMove());
export const pause = (ms) => new Promise((done) => setTimeout(done, ms));
