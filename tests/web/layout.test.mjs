// SPDX-License-Identifier: MIT
// The page on a phone and on a wide screen: no horizontal scrolling from 320 CSS pixels, every
// control large enough for a finger, the drawing's labels readable, two columns on a desktop,
// and no violation that axe-core finds, in every state the page can be in.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { blank, closeBox, computeBoxes, DESKTOP, FIXTURES, holdBack, PHONE, ROOT, open, setGiven, start } from './support/browser.mjs';

const AXE = join(ROOT, 'node_modules/axe-core/axe.min.js');

let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

// The states worth checking, each reached from the one before.
const STATES = [
  ['at start', async () => {}],
  ['with results, the drawing and the solution open', async (page) => {
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    await page.click('#solution');
  }],
  ['with the solution scrolled to its end', async (page) => {
    await page.$eval('#solution-panel', (panel) => {
      panel.scrollTop = panel.scrollHeight;
      window.scrollTo(0, document.documentElement.scrollHeight);
    });
  }],
  ['with a long pasted text failing in the error box', async (page) => {
    await page.click('#solution-close');
    await setGiven(page, 'v0', '1'.repeat(300) + 'x', 'angle', '30');
    await page.click('#compute');
    await page.waitForSelector('#message[open]');
  }],
  ['with a message box open', async (page) => {
    await closeBox(page);
    await setGiven(page, 'v0', '', 'angle', '30');
    await page.click('#compute');
    await page.waitForSelector('#message[open]');
  }],
  ['with help open', async (page) => {
    await closeBox(page);
    await page.click('#help');
  }],
  ['with an answer key made', async (page) => {
    await page.click('#help-close');
    const input = await page.$('#sheet');
    await input.uploadFile(join(FIXTURES, 'sheets', 'semicolon.csv'));
    await page.waitForFunction(() => !document.getElementById('key-link-box').hidden, { timeout: 60000 });
  }],
];

// Controls a finger presses that are smaller than 44 × 44 CSS pixels.
function smallTargets(page) {
  return page.evaluate(() => {
    const small = [];
    for (const element of document.querySelectorAll('button, select, input, a[href], label.file-button, [tabindex="0"]')) {
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      if (box.width === 0 || style.visibility === 'hidden' || element.closest('[hidden]')) continue;
      if (element.type === 'file') continue;  // chosen through its label
      if (element.matches('dialog:not([open]) *')) continue;
      if (element.id === 'solution-text') continue;  // text, not a target
      if (box.width < 44 || box.height < 44) {
        small.push(`${element.tagName.toLowerCase()}#${element.id} ${Math.round(box.width)}×${Math.round(box.height)}`);
      }
    }
    return small;
  });
}

function overflow(page) {
  return page.evaluate(() => {
    const wider = [];
    for (const element of document.querySelectorAll('body *')) {
      const box = element.getBoundingClientRect();
      if (box.width && (box.right > innerWidth + 0.5 || box.left < -0.5) && !element.closest('[hidden]')) {
        wider.push(`${element.tagName.toLowerCase()}${element.id ? '#' + element.id : ''}`);
      }
    }
    return { scrollWidth: document.documentElement.scrollWidth, width: innerWidth, wider: wider.slice(0, 5) };
  });
}

async function axeViolations(page) {
  if (!await page.evaluate(() => typeof axe === 'object')) await page.addScriptTag({ path: AXE });
  const found = await page.evaluate(async () => (await axe.run(document)).violations.map((v) =>
    `${v.id} (${v.impact}): ${v.help} — ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return found;
}

// The drawing's labels, in CSS pixels as drawn.
const labelSizes = (page) => page.$$eval('#trajectory-svg text', (texts) => texts.map((text) => {
  const svg = text.ownerSVGElement;
  const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
  return parseFloat(getComputedStyle(text).fontSize) * scale;
}));

for (const viewport of [{ ...PHONE, width: 320, height: 568 }, PHONE]) {
  describe(`on a phone, ${viewport.width} × ${viewport.height}`, () => {
    let page;
    before(async () => {
      page = await open(session.browser, session.url, viewport);
    });
    for (const [name, reach] of STATES) {
      it(name, async () => {
        await reach(page);
        const { scrollWidth, width, wider } = await overflow(page);
        assert.ok(scrollWidth <= width, `scrolls sideways: ${scrollWidth} > ${width}; ${wider}`);
        assert.deepEqual(await smallTargets(page), []);
        assert.deepEqual(await axeViolations(page), []);
      });
    }
    it('asks for the numeric keyboard in the value fields, and offers no dragging', async () => {
      assert.deepEqual(await page.$$eval('#value1, #value2', (fields) => fields.map((f) => f.inputMode)),
        ['decimal', 'decimal']);
      assert.equal(await page.$eval('.drop-text', (hint) => hint.getClientRects().length), 0);
    });
    it('draws the labels of a throw at 12 CSS pixels or more', async () => {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.documentElement.dataset.core === 'ready');
      for (const given of [['v0', '20', 'angle', '30'], ['range', '100', 'height', '0,001']]) {
        await setGiven(page, given[0], given[1], given[2], given[3]);
        await computeBoxes(page);
        const sizes = await labelSizes(page);
        assert.ok(sizes.length >= 3 && sizes.every((size) => size >= 12), sizes.join(', '));
      }
      assert.deepEqual(page.problems, []);
    });
  });
}

describe('while loading, 320 × 568', () => {
  it('with the core held back, and with the scripts held back: nothing axe-core finds', async () => {
    const context = await session.browser.createBrowserContext();
    const page = await blank(context, { ...PHONE, width: 320, height: 568 });
    const wasm = await holdBack(page, 'zenovar-core.wasm');
    await page.goto(session.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.ZenovarPage !== undefined);
    assert.deepEqual(await smallTargets(page), []);
    assert.deepEqual(await axeViolations(page), []);
    await wasm.release();
    const bare = await blank(context, { ...PHONE, width: 320, height: 568 });
    const cdp = await bare.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setBlockedURLs', { urls: ['*.js', '*.wasm'] });
    await bare.goto(session.url, { waitUntil: 'load' });
    assert.deepEqual(await axeViolations(bare), []);
    await context.close();
  });
});

describe('on a wide screen, 1280 × 800', () => {
  let page;
  before(async () => {
    page = await open(session.browser, session.url, DESKTOP);
  });
  for (const [name, reach] of STATES) {
    it(name, async () => {
      await reach(page);
      assert.deepEqual(await axeViolations(page), []);
    });
  }
  it('offers to drag a sheet here', async () => {
    assert.equal(await page.$eval('.drop-text', (hint) => hint.getClientRects().length), 1);
  });
  it('sets the results and the drawing side by side, all of it in the first screen', async () => {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.core === 'ready');
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    const boxes = await page.evaluate(() => Object.fromEntries(['compute', 'height', 'trajectory', 'solution']
      .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])));
    assert.ok(boxes.trajectory.left >= boxes.height.right, 'the drawing is right of the results');
    for (const [id, box] of Object.entries(boxes)) assert.ok(box.bottom <= 800, `${id} below the first screen`);
    assert.deepEqual(page.problems, []);
  });
});
