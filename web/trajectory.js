// SPDX-License-Identifier: MIT
// The throw drawn to scale, as SVG (sharp at any pixel ratio). TODO: the layout decisions
// (an axis enlarged and its note, what cannot be drawn and why, the shortened labels) come from
// the core once it has them; until then this draws the arc from the five values at one scale,
// a range below a thousandth of the height as a vertical throw, and labels it with the result
// texts as they are.
(function () {
  'use strict';

  const NS = 'http://www.w3.org/2000/svg';
  const figure = document.getElementById('trajectory');
  const svg = document.getElementById('trajectory-svg');
  const desc = document.getElementById('trajectory-desc');
  const WIDTH = 400;
  const PLOT_HEIGHT = 150;  // the most the arc may take
  const LINE = 18;
  const INK = '#1e1e1e', PATH = '#c8281e', MEASURE = '#14469a', NOTE = '#5a5a5a';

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

  function say(lines) {
    const height = 40 + LINE * lines.length;
    svg.setAttribute('viewBox', `0 0 ${WIDTH} ${height}`);
    lines.forEach((line, i) => svg.append(node('text', {
      x: WIDTH / 2, y: 20 + LINE * (i + 0.8), 'text-anchor': 'middle', fill: INK }, line)));
    desc.textContent = lines.join(' ');
  }

  function draw() {
    reset();
    const [, , T, S, h] = last.values;
    const [, angleText, , rangeText, heightText] = last.texts;
    const drawable = [...last.values].every(Number.isFinite) && T > 0 && h > 0 && S >= 0;
    if (!drawable) {
      say(['Нечего рисовать']);
      return;
    }
    const notes = last.fate && last.fate !== 'falls'
      ? ['Парабола — лишь формулы броска у поверхности Земли'] : [];
    const heightLabel = 'h = ' + heightText + ' м';
    const rangeLabel = 'S = ' + rangeText + ' м';
    const angleLabel = 'α = ' + angleText + '°';
    const vertical = S / h < 1e-3;
    const left = 12 + 8.4 * angleLabel.length;  // room for the angle's label
    const right = WIDTH - 12;
    const scale = vertical ? PLOT_HEIGHT / h : Math.min((right - left) / S, PLOT_HEIGHT / h);
    const w = vertical ? 0 : S * scale;
    const rise = h * scale;
    const top = 8 + LINE * notes.length + LINE + 4;
    const base = top + rise;
    const x0 = left + Math.max(0, (right - left - w) / 2);
    const apexX = x0 + w / 2;
    const height = base + 8 + LINE + 8;
    svg.setAttribute('viewBox', `0 0 ${WIDTH} ${height}`);
    notes.forEach((note, i) => svg.append(node('text', { x: 12, y: 8 + LINE * (i + 0.8), fill: NOTE }, note)));
    svg.append(
      node('line', { x1: x0 - 14, y1: base, x2: Math.min(x0 + w + 14, WIDTH - 2), y2: base, stroke: INK, 'stroke-width': 1.5 }),
      vertical
        ? node('line', { x1: x0, y1: base, x2: x0, y2: base - rise, stroke: PATH, 'stroke-width': 2 })
        : node('path', { d: `M${x0} ${base} Q${apexX} ${base - 2 * rise} ${x0 + w} ${base}`,
          fill: 'none', stroke: PATH, 'stroke-width': 2 }),
      node('text', { x: Math.min(Math.max(apexX, 80), WIDTH - 80), y: base - rise - 5, 'text-anchor': 'middle',
        fill: MEASURE }, heightLabel),
      node('text', { x: Math.min(Math.max(apexX, 80), WIDTH - 80), y: base + 8 + LINE, 'text-anchor': 'middle',
        fill: MEASURE }, rangeLabel),
      node('text', { x: x0 - 6, y: base - 4, 'text-anchor': 'end', fill: INK }, angleLabel));
    if (!vertical) {
      svg.append(
        node('line', { x1: apexX, y1: base, x2: apexX, y2: base - rise, stroke: MEASURE, 'stroke-dasharray': '3 2' }),
        node('line', { x1: x0, y1: base + 6, x2: x0 + w, y2: base + 6, stroke: MEASURE, 'stroke-width': 1.2 }));
    }
    desc.textContent = [heightLabel, rangeLabel, angleLabel].join('; ') +
      (notes.length ? '. ' + notes.join(' ') : '');
  }

  window.ZenovarTrajectory = {
    show(values, texts) {
      last = { values, texts, fate: null };
      figure.hidden = false;
      draw();
    },
    fate(code) {
      if (!last) return;
      last.fate = code;
      draw();
    },
    clear() {
      last = null;
      reset();
      desc.textContent = '';
      figure.hidden = true;
    },
  };
})();
