// SPDX-License-Identifier: MIT
// The throw drawn to scale, as SVG (sharp at any pixel ratio). TODO: the layout decisions
// (vertical throw, an axis enlarged and its note, what cannot be drawn and why, the shortened
// labels) come from the core once it has them; until then this draws the arc from the five
// values at one scale and labels it with the result texts.
(function () {
  'use strict';

  const NS = 'http://www.w3.org/2000/svg';
  const figure = document.getElementById('trajectory');
  const svg = document.getElementById('trajectory-svg');
  const desc = document.getElementById('trajectory-desc');
  const W = 400, H = 240, PAD = 12;

  let last = null;

  function node(name, attributes, text) {
    const element = document.createElementNS(NS, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (text !== undefined) element.textContent = text;
    return element;
  }

  function reset() {
    for (const child of [...svg.childNodes]) {
      if (child.nodeName !== 'title' && child.nodeName !== 'desc') child.remove();
    }
  }

  function draw() {
    reset();
    svg.setAttribute('viewBox', `0 0 ${W} ${H}`);
    const [, , , S, h] = last.values;
    const [, angleText, , rangeText, heightText] = last.texts;
    const lines = [];
    if (!(Number.isFinite(S) && Number.isFinite(h) && S >= 0 && h > 0)) {
      lines.push('Нечего рисовать');
      svg.append(node('text', { x: W / 2, y: H / 2, 'text-anchor': 'middle' }, lines[0]));
      desc.textContent = lines.join(' ');
      return;
    }
    const left = PAD + 70, right = W - PAD, top = PAD + 18, base = H - PAD - 30;
    const scale = Math.min((right - left) / Math.max(S, 1e-300), (base - top) / h);
    const w = S * scale, hh = h * scale;
    const x0 = left + Math.max(0, (right - left - w) / 2);
    svg.append(
      node('line', { x1: x0 - 6, y1: base, x2: x0 + w + 6, y2: base, stroke: '#1e1e1e', 'stroke-width': 1.5 }),
      node('path', { d: `M${x0} ${base} Q${x0 + w / 2} ${base - 2 * hh} ${x0 + w} ${base}`, fill: 'none',
        stroke: '#c8281e', 'stroke-width': 2 }),
      node('line', { x1: x0 + w / 2, y1: base, x2: x0 + w / 2, y2: base - hh, stroke: '#14469a',
        'stroke-dasharray': '3 2' }),
      node('line', { x1: x0, y1: base + 8, x2: x0 + w, y2: base + 8, stroke: '#14469a', 'stroke-width': 1.2 }),
      node('text', { x: x0 + w / 2, y: base - hh - 6, 'text-anchor': 'middle', fill: '#14469a' }, 'h = ' + heightText + ' м'),
      node('text', { x: x0 + w / 2, y: base + 24, 'text-anchor': 'middle', fill: '#14469a' }, 'S = ' + rangeText + ' м'),
      node('text', { x: x0 - 8, y: base - 4, 'text-anchor': 'end', fill: '#1e1e1e' }, 'α = ' + angleText + '°'));
    desc.textContent = ['h = ' + heightText + ' м', 'S = ' + rangeText + ' м', 'α = ' + angleText + '°'].join('; ');
  }

  window.ZenovarTrajectory = {
    show(values, texts) {
      last = { values, texts, fate: null };
      figure.hidden = false;
      draw();
    },
    fate(code) {
      if (last) last.fate = code;
    },
    clear() {
      last = null;
      reset();
      desc.textContent = '';
      figure.hidden = true;
    },
  };
})();
