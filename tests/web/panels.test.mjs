// SPDX-License-Identifier: MIT
// The help and the solution as panels: over the page on a phone, beside the results on a wide
// screen. Back closes them and stays on the page; their heading and close button stay on screen
// while their text scrolls; what they lie over, and only that, takes neither the focus nor a
// tap; the focus goes back where it was.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { computeBoxes, DESKTOP, PHONE, open, setGiven, start } from './support/browser.mjs';

const SMALL_PHONE = { ...PHONE, width: 320, height: 568 };

let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const hidden = (page, id) => page.$eval('#' + id, (element) => element.hidden);
const inert = (page, ids) => page.evaluate((list) => Object.fromEntries(list.map((id) =>
  [id, document.getElementById(id).closest('[inert]') !== null])), ids);

// Back, as a phone's back button: the page stays (no new document) and the panel closes.
async function back(page, panelId) {
  await page.evaluate(() => { window.stayed = true; history.back(); });
  await page.waitForFunction((id) => document.getElementById(id).hidden, {}, panelId);
  assert.equal(await page.evaluate(() => window.stayed), true, 'Back left the page');
}

// Tab from where the focus is, `times` times: the ids of what took it.
async function tabs(page, times) {
  const reached = [];
  for (let i = 0; i < times; i++) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => {
      const focused = document.activeElement;
      if (!focused || focused === document.body) return 'body';
      return focused.closest('.panel:not(.keys)') ? 'panel' : focused.id || focused.tagName;
    }));
  }
  return reached;
}

// The panel's heading and close button, where they are on the screen.
const head = (page, panelId) => page.$eval('#' + panelId, (panel) => {
  const box = panel.querySelector('.panel-head').getBoundingClientRect();
  const close = panel.querySelector('.close').getBoundingClientRect();
  const onTop = document.elementFromPoint(close.left + close.width / 2, close.top + close.height / 2);
  return { top: Math.round(box.top), bottom: Math.round(box.bottom), closeOnTop: onTop === panel.querySelector('.close') };
});

async function scrollToEnd(page, panelId) {
  await page.$eval('#' + panelId, (panel) => {
    panel.scrollTop = panel.scrollHeight;
    window.scrollTo(0, document.documentElement.scrollHeight);
  });
}

for (const viewport of [SMALL_PHONE, PHONE]) {
  describe(`on a phone, ${viewport.width} × ${viewport.height}`, () => {
    let page;
    before(async () => {
      page = await open(session.browser, session.url, viewport);
    });
    after(() => assert.deepEqual(page.problems, []));

    for (const [panelId, buttonId] of [['help-panel', 'help'], ['solution-panel', 'solution']]) {
      it(`${panelId}: over the whole page, its heading on screen, Tab within it, Back closes it`, async () => {
        await setGiven(page, 'v0', '20', 'angle', '30');
        await computeBoxes(page);
        await page.focus('#' + buttonId);
        await page.keyboard.press('Enter');
        assert.equal(await hidden(page, panelId), false);
        assert.equal(await page.$eval('#' + buttonId, (b) => b.getAttribute('aria-expanded')), 'true');
        assert.deepEqual(Object.values(await inert(page, ['value1', 'compute', 'help', 'solution', 'sheet'])),
          [true, true, true, true, true]);

        assert.deepEqual(await head(page, panelId), { ...await head(page, panelId), closeOnTop: true });
        const opened = await head(page, panelId);
        assert.ok(opened.top >= 0 && opened.bottom <= viewport.height, JSON.stringify(opened));
        await scrollToEnd(page, panelId);
        const scrolled = await head(page, panelId);
        assert.deepEqual([scrolled.top, scrolled.closeOnTop], [0, true]);

        assert.ok((await tabs(page, 8)).every((where) => where === 'panel' || where === 'body'),
          'Tab reaches what the panel lies over');

        await back(page, panelId);
        assert.equal(await focusedId(page), buttonId);
        assert.deepEqual(Object.values(await inert(page, ['value1', 'compute', 'help', 'solution', 'sheet'])),
          [false, false, false, false, false]);
      });
    }
  });
}

describe('on a wide screen, 1280 × 800', () => {
  let page;
  before(async () => {
    page = await open(session.browser, session.url, DESKTOP);
  });
  after(() => assert.deepEqual(page.problems, []));

  it('the help lies over the column beside the results, which alone it makes inert', async () => {
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    await page.click('#help');
    assert.deepEqual(await inert(page, ['value1', 'compute', 'clear', 'help', 'height', 'solution', 'sheet']),
      { value1: false, compute: false, clear: false, help: false, height: false, solution: true, sheet: true });
    // The results stay usable beside it, as the main window beside the help window.
    await setGiven(page, 'v0', '10', 'angle', '45');
    assert.equal((await computeBoxes(page)).length, 1);
    assert.equal(await hidden(page, 'help-panel'), false);
    await back(page, 'help-panel');
    assert.equal(await inert(page, ['solution']).then((r) => r.solution), false);
  });

  it('the solution takes its place in the page; Back closes the later panel first', async () => {
    await page.click('#solution');
    assert.equal(await inert(page, ['compute']).then((r) => r.compute), false);
    await page.click('#help');
    assert.equal(await inert(page, ['solution-text']).then((r) => r['solution-text']), true);
    await back(page, 'help-panel');
    assert.equal(await hidden(page, 'solution-panel'), false);
    assert.equal(await focusedId(page), 'help');
    await back(page, 'solution-panel');
    assert.equal(await focusedId(page), 'solution');
  });

  it('a panel closed by its button takes its history entry along; one closed under another leaves a Back that closes nothing', async () => {
    await page.click('#help');
    await page.click('#help-close');
    assert.equal(await focusedId(page), 'help');
    await page.waitForFunction(() => !history.state || history.state.zenovarPanels.length === 0);
    // «Очистить» beside the help closes the solution under it.
    await page.click('#solution');
    await page.click('#help');
    await page.click('#clear');
    assert.deepEqual([await hidden(page, 'help-panel'), await hidden(page, 'solution-panel')], [false, true]);
    await back(page, 'help-panel');
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => history.state === null || history.state.zenovarPanels.length === 0);
    assert.deepEqual([await hidden(page, 'help-panel'), await hidden(page, 'solution-panel')], [true, true]);
    assert.equal(await page.evaluate(() => window.stayed), true);
  });

  it('focus goes back where it was when the panel opened', async () => {
    await page.focus('#value2');
    await page.evaluate(() => document.getElementById('help').click());
    await page.click('#help-close');
    assert.equal(await focusedId(page), 'value2');
  });
});
