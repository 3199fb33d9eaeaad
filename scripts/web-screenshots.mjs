// SPDX-License-Identifier: MIT
// Screenshots of the page for docs/: on phones (360 × 640 and 320 × 568 CSS pixels, twice the
// pixels each way, as phones draw) and on a desktop (1280 × 800), taken from the built site
// (build/web) in Debian's chromium.
//
// Usage: node scripts/web-screenshots.mjs [OUT_DIR]   (default docs)
import { join, resolve } from 'node:path';
import { blank, closeBox, computeBoxes, coreReady, DESKTOP, holdBack, PHONE, ROOT, open, setGiven, start }
  from '../tests/web/support/browser.mjs';

const out = resolve(process.argv[2] || join(ROOT, 'docs'));
const phone = { ...PHONE, deviceScaleFactor: 2 };
const smallPhone = { ...phone, width: 320, height: 568 };
const session = await start();

// While the core is on its way (held back here): a problem typed and «Вычислить» tapped.
async function loading(viewport, name) {
  const context = await session.browser.createBrowserContext();
  const page = await blank(context, viewport);
  const wasm = await holdBack(page, 'zenovar-core.wasm');
  await page.goto(session.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.ZenovarPage !== undefined);
  await page.type('#value1', '20');
  await page.type('#value2', '30');
  await page.tap('#compute');
  await page.screenshot({ path: join(out, name) });
  await wasm.release();
  await coreReady(page);
  await context.close();
}

// The solution and the help over the page, each a screen of its own.
async function panels(viewport, prefix) {
  const page = await open(session.browser, session.url, viewport);
  await setGiven(page, 'v0', '20', 'angle', '30');
  await computeBoxes(page);
  await page.click('#solution');
  await page.screenshot({ path: join(out, prefix + '-solution.png') });
  await page.click('#solution-close');
  await page.click('#help');
  await page.screenshot({ path: join(out, prefix + '-help.png') });
  await page.close();
}

try {
  await loading(phone, 'web-phone-loading.png');
  await loading(smallPhone, 'web-small-loading.png');

  // The phone: the first screen with a problem typed, the verdict, the results with the drawing,
  // the error box.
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
  await page.$eval('#value1', (f) => { f.value = '2x'; });
  await page.click('#compute');
  await page.waitForSelector('#message[open]');
  await page.screenshot({ path: join(out, 'web-phone-error.png') });
  await closeBox(page);
  await page.close();

  await panels(phone, 'web-phone');
  await panels(smallPhone, 'web-small');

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
