// SPDX-License-Identifier: MIT
// The page without a network: installable, reopened and computing from the service worker's
// store after the server is gone, and opened straight from the folder (file://) with no server.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { blank, computeBoxes, coreReady, DESKTOP, FIXTURES, PHONE, open, results, setGiven, start } from './support/browser.mjs';

const BASE = ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203'];

let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

async function computeBase(page) {
  await setGiven(page, 'v0', '20', 'angle', '30');
  const boxes = await computeBoxes(page);
  assert.deepEqual(boxes, [{ text: 'Тело упадет  на Землю', error: false }]);
  assert.deepEqual(await results(page), BASE);
}

describe('offline', () => {
  let page;

  it('can be added to a home screen: a manifest with icons and a service worker', async () => {
    page = await open(session.browser, session.url, PHONE);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url, errors: manifestErrors } = await cdp.send('Page.getAppManifest');
    await cdp.detach();
    assert.match(url, /manifest\.webmanifest$/);
    assert.deepEqual(manifestErrors, []);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.lang, 'ru');
    // Every icon the manifest names loads and has the size it says.
    const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      return [icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`];
    })), manifest.icons.filter((icon) => icon.type === 'image/png'));
    assert.ok(sizes.length >= 2);
    for (const [said, real] of sizes) assert.equal(real, said);
  });

  it('opens and computes from the store when the server is gone', async () => {
    await session.server.close();
    await page.reload({ waitUntil: 'load' });
    await coreReady(page);
    await computeBase(page);
    // A new tab too, not only the reloaded one.
    const second = await open(session.browser, session.url, DESKTOP);
    await computeBase(second);
    assert.deepEqual([...page.problems, ...second.problems].filter((p) => !/ERR_CONNECTION_REFUSED/.test(p)), []);
  });
});

describe('from a folder (file://)', () => {
  it('computes, shows its boxes and makes an answer key in memory with no server at all', async () => {
    const page = await blank(session.browser, DESKTOP);
    await page.evaluateOnNewDocument(() => { delete window.showSaveFilePicker; });
    await page.goto(session.fileUrl, { waitUntil: 'load' });
    await coreReady(page);
    assert.equal(await page.evaluate(() => location.protocol), 'file:');
    assert.equal(await page.$$eval('link[rel=preload]', (links) => links.length), 0, 'the single-file core only');
    await computeBase(page);
    await setGiven(page, 'v0', '2x', 'angle', '30');
    assert.deepEqual((await computeBoxes(page)).map((box) => box.error), [true]);
    const input = await page.$('#sheet');
    await input.uploadFile(join(FIXTURES, 'sheets', 'semicolon.csv'));
    await page.waitForFunction(() => !document.getElementById('key-link-box').hidden, { timeout: 60000 });
    assert.match(await page.$eval('#key-status', (s) => s.textContent), /^Ключ готов: 30 строк/);
    assert.match(await page.$eval('#key', (a) => a.href), /^blob:/);
    assert.deepEqual(page.problems, []);
  });

  it('streams the key into a file chosen in the save dialog where the browser has one', async () => {
    const page = await blank(session.browser, DESKTOP);
    const saved = [];
    await page.exposeFunction('keyWritten', (bytes) => saved.push(Buffer.from(bytes, 'base64')));
    // The dialog's file: a writable that hands what it is given to the test.
    await page.evaluateOnNewDocument(() => {
      window.showSaveFilePicker = async () => ({
        createWritable: async () => new WritableStream({
          write: (chunk) => window.keyWritten(btoa(String.fromCharCode(...chunk))),
        }),
      });
    });
    await page.goto(session.fileUrl, { waitUntil: 'load' });
    await coreReady(page);
    const input = await page.$('#sheet');
    await input.uploadFile(join(FIXTURES, 'sheets', 'semicolon.csv'));
    await page.waitForFunction(() => !document.getElementById('key-link-box').hidden, { timeout: 60000 });
    await page.click('#key');
    await page.waitForFunction(() => /^Ключ сохранён: 30 строк/.test(document.getElementById('key-status').textContent),
      { timeout: 60000 });
    const key = Buffer.concat(saved).toString('utf8');
    // A key saved as a file starts with a byte-order mark, made on the page as in the worker.
    assert.match(key, /^\ufeffначальной скорости \(м\/с\);/);
    assert.equal(key.split(/\r?\n/).filter(Boolean).length, 31);
    assert.deepEqual(page.problems, []);
  });
});
