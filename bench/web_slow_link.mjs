// SPDX-License-Identifier: MIT
// A first visit to the page on a slow link, measured by hand in Debian's chromium (headless) on
// the built site (build/web, or $ZENOVAR_WEB_SITE), served compressed from this machine: each
// visit in a fresh browser context (no cache, no service worker), the link and the processor
// slowed through DevTools. For each profile, the median (and the range) of RUNS visits of:
//   - the first contentful paint (the page seen, its fields ready for typing);
//   - the page's own scripts run (DOMContentLoaded: «Вычислить» answers a tap);
//   - the first possible compute (the core loaded and the page's scripts run).
//
// Usage: node bench/web_slow_link.mjs [RUNS]   (default 3)
import { PHONE, SITE, start } from '../tests/web/support/browser.mjs';

const RUNS = Number(process.argv[2] || 3);
const PROFILES = [
  // A cheap phone on a poor mobile link, as the page's pupils may have it.
  { name: 'slow phone: 2 s round trips, 320 kbit/s, processor 4 × slower', latency: 2000, kbits: 320, cpu: 4 },
  { name: 'phone-like: 150 ms round trips, 1.6 Mbit/s, processor 4 × slower', latency: 150, kbits: 1600, cpu: 4 },
];

async function visit(session, profile) {
  const context = await session.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: profile.latency,
      downloadThroughput: profile.kbits * 1000 / 8, uploadThroughput: profile.kbits * 1000 / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
    await page.goto(session.url, { waitUntil: 'domcontentloaded', timeout: 300000 });
    await page.waitForFunction(() => performance.getEntriesByName('zenovar-core-ready').length > 0,
      { timeout: 300000, polling: 100 });
    return await page.evaluate(() => {
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const navigation = performance.getEntriesByType('navigation')[0];
      const ready = performance.getEntriesByName('zenovar-core-ready')[0].startTime;
      return {
        paint: paint ? paint.startTime : NaN,
        scripts: navigation.domContentLoadedEventEnd,
        compute: Math.max(ready, navigation.domContentLoadedEventEnd),
      };
    });
  } finally {
    await context.close();
  }
}

const seconds = (ms) => (ms / 1000).toFixed(1);
function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return `${seconds(sorted[Math.floor(sorted.length / 2)])} s (${seconds(sorted[0])}–${seconds(sorted.at(-1))})`;
}

console.log(`# A first visit on a slow link (${new Date().toISOString().slice(0, 10)}, ${SITE}, ${RUNS} runs)\n`);
const session = await start();
await session.server.compressAll();
try {
  const warmUp = await session.browser.newPage();
  await warmUp.goto('about:blank');
  for (const profile of PROFILES) {
    const runs = [];
    for (let i = 0; i < RUNS; i++) runs.push(await visit(session, profile));
    console.log(`## ${profile.name}\n`);
    console.log(`- first contentful paint: ${summary(runs.map((r) => r.paint))}`);
    console.log(`- the page's scripts run: ${summary(runs.map((r) => r.scripts))}`);
    console.log(`- the first possible compute: ${summary(runs.map((r) => r.compute))}\n`);
  }
} finally {
  await session.close();
}
