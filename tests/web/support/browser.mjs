// SPDX-License-Identifier: MIT
// The browser tests' harness: Debian's chromium, headless, driven by puppeteer-core, on the site
// built into build/web (or $ZENOVAR_WEB_SITE), served from this machine only.
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../../scripts/serve-web.mjs';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const SITE = resolve(process.env.ZENOVAR_WEB_SITE || join(ROOT, 'build/web'));
export const FIXTURES = join(ROOT, 'tests/web/fixtures');
export const CHROMIUM = process.env.ZENOVAR_CHROMIUM || '/usr/bin/chromium';

export const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };

if (!existsSync(join(SITE, 'index.html'))) {
  throw new Error(`no site in ${SITE}: build it first (scripts/web.sh)`);
}

// One browser with a fresh profile and one server for a test file; close() ends both.
export async function start() {
  const profile = mkdtempSync(join(tmpdir(), 'zenovar-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox', '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--lang=ru-RU',
      // A mouse, as on a desktop (headless chromium has no pointer of its own); a phone's
      // emulation (hasTouch) makes it a finger.
      '--blink-settings=primaryPointerType=4,availablePointerTypes=4,primaryHoverType=2,availableHoverTypes=2',
    ],
  });
  const server = await serve(SITE, 0);
  return {
    browser,
    server,
    url: server.url,
    fileUrl: pathToFileURL(join(SITE, 'index.html')).href,
    async close() {
      await browser.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page in `viewport` that notes its errors in page.problems, at nothing yet.
export async function blank(browser, viewport = DESKTOP) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.problems = problems;
  await page.setViewport(viewport);
  return page;
}

// A page at `url` in `viewport` once the core is loaded.
export async function open(browser, url, viewport = DESKTOP) {
  const page = await blank(browser, viewport);
  await page.goto(url, { waitUntil: 'load' });
  await coreReady(page);
  return page;
}

// Holds back the answers to the requests whose address ends with `suffix` until release():
// a slow link, for as long as a test likes.
export async function holdBack(page, suffix) {
  const held = [];
  let holding = true;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (holding && request.url().endsWith(suffix)) held.push(request);
    else request.continue();
  });
  return {
    get count() { return held.length; },
    async release() {
      holding = false;
      for (const request of held.splice(0)) await request.continue();
    },
  };
}

export async function coreReady(page) {
  await page.waitForFunction(() => ['ready', 'failed'].includes(document.documentElement.dataset.core));
  const state = await page.evaluate(() => document.documentElement.dataset.core);
  if (state !== 'ready') {
    throw new Error('core not loaded: ' + await page.$eval('#core-state', (e) => e.textContent));
  }
}

// A page of `session` that makes its answer keys by `route`: 'service-worker' (in the default
// context, once the worker controls the page), 'file-picker' (in a context of its own without
// the service worker, the save dialog stubbed: it gives the file "saved-key" of the origin's
// private file system) or 'memory' (neither). `context` puts it in another one (the default
// context keeps its files on disk where a context of its own keeps them in memory).
export async function keyRoutePage(session, route, context = undefined) {
  context ??= route === 'service-worker' ? session.browser.defaultBrowserContext()
    : await session.browser.createBrowserContext();
  const page = await blank(context, DESKTOP);
  if (route !== 'service-worker') {
    await page.evaluateOnNewDocument((picker) => {
      navigator.serviceWorker.register = () => Promise.reject(new Error('no service worker here'));
      if (!picker) {
        delete window.showSaveFilePicker;
        return;
      }
      // The save dialog: the file the page writes its key into, in the origin's private files.
      window.showSaveFilePicker = async ({ suggestedName }) => {
        window.picked = (window.picked || 0) + 1;
        window.pickedName = suggestedName;
        const root = await navigator.storage.getDirectory();
        return root.getFileHandle('saved-key', { create: true });
      };
    }, route === 'file-picker');
  }
  await page.goto(session.url, { waitUntil: 'load' });
  await coreReady(page);
  if (route === 'service-worker') {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
  }
  page.route = route;
  return page;
}

// The browser's downloads, into `dir`: next() resolves to the next one that ends, {url, state,
// path}.
export async function watchDownloads(browser, dir) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true });
  const urls = new Map();
  const ended = [];
  const waiting = [];
  cdp.on('Browser.downloadWillBegin', (event) => urls.set(event.guid, event.url));
  cdp.on('Browser.downloadProgress', (event) => {
    if (event.state === 'inProgress') return;
    const done = { url: urls.get(event.guid), state: event.state, path: join(dir, event.guid) };
    if (waiting.length) waiting.shift()(done);
    else ended.push(done);
  });
  return {
    next: () => (ended.length ? Promise.resolve(ended.shift())
      : new Promise((resolve) => waiting.push(resolve))),
  };
}

// The five result texts, V0, α, t, S, h.
export function results(page) {
  return page.$$eval('#v0, #angle, #time, #range, #height', (fields) => fields.map((f) => f.value));
}

export async function setGiven(page, firstKey, text1, secondKey, text2) {
  await page.select('#first', firstKey);
  await page.select('#second', secondKey);
  await page.$eval('#value1', (field, text) => { field.value = text; }, text1);
  await page.$eval('#value2', (field, text) => { field.value = text; }, text2);
}

// Waits for the message dialog to be open and gives its text and whether it is the error box.
export async function openBox(page) {
  await page.waitForSelector('#message[open]');
  return page.evaluate(() => ({
    text: document.getElementById('message-text').textContent,
    error: !document.getElementById('message-abort').hidden,
  }));
}

// Closes the open box with its button (OK unless `button` says otherwise), then waits for it to
// close.
export async function closeBox(page, button = '#message-ok') {
  await page.click(button);
  await page.waitForFunction(() => !document.getElementById('message').open);
}

// Clicks «Вычислить» and collects every box the compute shows, in order, closing each with OK.
export async function computeBoxes(page) {
  await page.click('#compute');
  const boxes = [];
  for (;;) {
    const next = await page.waitForFunction(() => {
      const box = document.getElementById('message');
      if (box.open) return 'open';
      return document.documentElement.dataset.computing === 'no' ? 'done' : false;
    });
    if (await next.jsonValue() === 'done') return boxes;
    boxes.push(await openBox(page));
    await closeBox(page);
  }
}
