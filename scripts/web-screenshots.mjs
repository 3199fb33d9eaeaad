// SPDX-License-Identifier: MIT
// Screenshots of the page for docs/: on a phone (360 × 640 CSS pixels, twice the pixels each
// way, as phones draw) and on a desktop (1280 × 800), taken from the built site (build/web) in
// Debian's chromium.
//
// Usage: node scripts/web-screenshots.mjs [OUT_DIR]   (default docs)
import { join, resolve } from 'node:path';
import { closeBox, computeBoxes, DESKTOP, PHONE, ROOT, open, setGiven, start } from '../tests/web/support/browser.mjs';

const out = resolve(process.argv[2] || join(ROOT, 'docs'));
const phone = { ...PHONE, deviceScaleFactor: 2 };
const session = await start();
try {
  // The phone: the first screen with a problem typed, the verdict, the results with the drawing,
  // the solution, the error box.
  let page = await open(session.browser, session.url, phone);
  await page.type('#value1', '20');
  await page.type('#value2', '30');
  await page.screenshot({ path: join(out, 'web-phone.png') });
  await page.click('#compute');
  await page.waitForSelector('#message[open]');
  await page.screenshot({ path: join(out, 'web-phone-verdict.png') });
  await closeBox(page);
  await page.waitForFunction(() => document.documentElement.dataset.computing === 'no');
  await page.evaluate(() => document.querySelector('.results').scrollIntoView({ block: 'start' }));
  await page.screenshot({ path: join(out, 'web-phone-results.png') });
  await page.click('#solution');
  await page.evaluate(() => document.getElementById('solution-panel').scrollIntoView({ block: 'start' }));
  await page.screenshot({ path: join(out, 'web-phone-solution.png') });
  await page.$eval('#value1', (f) => { f.value = '2x'; });
  await page.click('#compute');
  await page.waitForSelector('#message[open]');
  await page.screenshot({ path: join(out, 'web-phone-error.png') });
  await closeBox(page);
  await page.close();

  // The desktop: a throw with its drawing and its solution beside the results.
  page = await open(session.browser, session.url, DESKTOP);
  await setGiven(page, 'v0', '20', 'angle', '30');
  await computeBoxes(page);
  await page.click('#solution');
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: join(out, 'web-desktop.png') });
  await page.click('#help');
  await page.screenshot({ path: join(out, 'web-desktop-help.png') });
  await page.close();
  console.log('screenshots in ' + out);
} finally {
  await session.close();
}
