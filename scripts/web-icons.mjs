// SPDX-License-Identifier: MIT
// Draws the site's PNG icons from its SVG ones with Debian's chromium (headless), for the
// browsers and launchers that take only PNG. The PNGs are kept in web/icons/; run this again
// after changing an SVG.
//
// Usage: node scripts/web-icons.mjs
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const icons = resolve(dirname(fileURLToPath(import.meta.url)), '../web/icons');
const wanted = [
  ['icon.svg', 32, 'icon-32.png'],
  ['icon.svg', 180, 'icon-180.png'],
  ['icon.svg', 192, 'icon-192.png'],
  ['icon.svg', 512, 'icon-512.png'],
  ['icon-maskable.svg', 512, 'icon-maskable-512.png'],
];

const profile = mkdtempSync(join(tmpdir(), 'zenovar-icons-'));
const browser = await puppeteer.launch({
  executablePath: process.env.ZENOVAR_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  for (const [svg, size, png] of wanted) {
    const source = readFileSync(join(icons, svg), 'utf8')
      .replace(/width="64" height="64"/, `width="${size}" height="${size}"`);
    await page.setViewport({ width: size, height: size, deviceScaleFactor: 1 });
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block}</style>${source}`);
    writeFileSync(join(icons, png), await page.screenshot({ omitBackground: true, type: 'png' }));
    console.log(png);
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
