// SPDX-License-Identifier: MIT
// The throw drawn to scale, as SVG (sharp at any pixel ratio). What the drawing shows is the
// core's (drawing() in src/web/README.md): whether there is anything to draw and the two lines
// saying why not, a vertical throw, the three labels, the notes (the verdict's and an enlarged
// axis's) and the scale for the room the arc is given. This file only lays those out and paints
// them.
//
//   ZenovarTrajectory.show(drawing)  drawing(roomWidth, roomHeight, leastWidth, leastHeight)
//                                    -> the core's drawing of the compute just made
//   ZenovarTrajectory.clear()        no drawing
(function () {
  'use strict';

  const NS = 'http://www.w3.org/2000/svg';
  const figure = document.getElementById('trajectory');
  const svg = document.getElementById('trajectory-svg');
  const desc = document.getElementById('trajectory-desc');

  // The picture's units: CSS pixels where the figure is narrower than 400 (on a phone, so that
  // its texts keep their size: 14 px), else 400 wide, scaled up to the figure's width; as tall
  // as it needs. A figure that narrows or widens across 400 draws again.
  const MOST_WIDTH = 400;
  let pictureWidth = MOST_WIDTH;
  let shown = null;  // the drawing of the compute last shown, to draw again
  const PAD = 6;           // inside the picture's edges
  const LINE = 18;         // a line of text
  const ASCENT = 13.5;     // from a line's top to its text's baseline
  const GAP = 3;           // between a label and what it marks
  const CLEARANCE = 2;     // the least room between two labels
  const NOTE_GAP = 6;      // between the notes and the drawing under them
  const ARROW_DROP = 6;    // from the base line down to the range arrow
  const OVERHANG = 6;      // the base line beyond the flight
  const HEAD = 5;          // an arrow head's length
  const ARC_ROOM = 150;    // the most height the arc may take
  const LEAST_WIDTH = 20;  // the range arrow with room for both heads
  const LEAST_HEIGHT = 8;  // an arc one can see as one
  const INK = '#1e1e1e', PATH = '#c8281e', MEASURE = '#14469a', NOTE = '#5a5a5a';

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

  // A text's width in the picture's units, as the browser sets it.
  function textWidth(text) {
    const probe = node('text', { x: 0, y: 0, visibility: 'hidden' }, text);
    svg.append(probe);
    const width = probe.getComputedTextLength();
    probe.remove();
    return width > 0 ? width : 8.4 * text.length;
  }

  // A label's box: `width` wide, centred on `centre`, kept inside the picture.
  function centred(centre, top, width) {
    const left = Math.min(Math.max(centre - width / 2, PAD), pictureWidth - PAD - width);
    return { left, top, width, right: left + width, bottom: top + LINE };
  }

  function crowded(a, b) {
    return a.left - CLEARANCE < b.right && b.left < a.right + CLEARANCE &&
      a.top - CLEARANCE < b.bottom && b.top < a.bottom + CLEARANCE;
  }

  function label(box, text, fill) {
    return node('text', { x: box.left, y: box.top + ASCENT, fill }, text);
  }

  function lines(texts, fill) {
    return texts.map((text, i) => node('text', {
      x: pictureWidth / 2, y: PAD + LINE * i + ASCENT, 'text-anchor': 'middle', fill }, text));
  }

  // A line from (x1, y) to (x2, y) with a head at each end.
  function rangeArrow(x1, x2, y) {
    const head = (x, direction) =>
      `M${x + direction * HEAD} ${y - HEAD / 2} L${x} ${y} L${x + direction * HEAD} ${y + HEAD / 2}`;
    return node('path', { d: `M${x1} ${y} H${x2} ${head(x1, 1)} ${head(x2, -1)}`, fill: 'none',
      stroke: MEASURE, 'stroke-width': 1.2 });
  }

  function paintNothing(reason) {
    svg.setAttribute('viewBox', `0 0 ${pictureWidth} ${2 * PAD + LINE * reason.length}`);
    svg.append(...lines(reason, INK));
    desc.textContent = reason.join(' ');
  }

  function paint(drawing, roomWidth) {
    const { scale, vertical, notes } = drawing;
    const angleWidth = textWidth(drawing.angleLabel) + 2;
    const heightWidth = textWidth(drawing.heightLabel) + 2;
    const rangeWidth = textWidth(drawing.rangeLabel) + 2;
    const w = vertical ? 0 : scale.width;
    const h = scale.height;
    const below = vertical ? 0 : ARROW_DROP + 2 + LINE;  // the range arrow and its label

    // The drawing centred across the picture, under the notes.
    const areaTop = PAD + (notes.length ? LINE * notes.length + NOTE_GAP : 0);
    const launchX = PAD + angleWidth + GAP + Math.max(0, (roomWidth - w) / 2);
    const landingX = launchX + w;
    const apexX = launchX + w / 2;
    const angleBox = (baseY) => ({ left: launchX - GAP - angleWidth, right: launchX - GAP,
      top: baseY - GAP - LINE, bottom: baseY - GAP, width: angleWidth });

    // The height's label above the apex; where it meets the angle's label, right of it; where
    // it still meets it, above it.
    let baseY = areaTop + LINE + GAP + h;
    let heightBox = centred(apexX, baseY - h - GAP - LINE, heightWidth);
    if (crowded(heightBox, angleBox(baseY))) {
      const moved = { ...heightBox, left: angleBox(baseY).right + CLEARANCE + 1 };
      moved.right = moved.left + heightWidth;
      heightBox = moved.right <= pictureWidth - PAD ? moved : heightBox;
    }
    if (crowded(heightBox, angleBox(baseY))) {
      const stacked = GAP + LINE + CLEARANCE + 1 + LINE;
      baseY = areaTop + Math.max(LINE + GAP + h, stacked);
      const top = Math.min(baseY - h - GAP, angleBox(baseY).top - CLEARANCE - 1) - LINE;
      heightBox = centred(apexX, top, heightWidth);
    }
    const apexY = baseY - h;
    const rangeBox = centred(apexX, baseY + ARROW_DROP + 2, rangeWidth);
    const angle = vertical ? Math.PI / 2 : Math.atan2(4 * h, w);
    const radius = vertical ? 12 : Math.min(Math.max(w / 4, 8), 16);
    const overhang = vertical ? radius + 4 : OVERHANG;

    svg.setAttribute('viewBox', `0 0 ${pictureWidth} ${baseY + below + PAD}`);
    svg.append(...lines(notes, NOTE));
    svg.append(
      node('line', { x1: Math.max(PAD, launchX - overhang), y1: baseY,
        x2: Math.min(pictureWidth - PAD, landingX + overhang), y2: baseY, stroke: INK, 'stroke-width': 1.5 }),
      node('path', { d: `M${launchX + radius} ${baseY} A${radius} ${radius} 0 0 0 ` +
        `${launchX + radius * Math.cos(angle)} ${baseY - radius * Math.sin(angle)}`,
      fill: 'none', stroke: INK }),
      vertical
        ? node('line', { x1: launchX, y1: baseY, x2: launchX, y2: apexY, stroke: PATH, 'stroke-width': 2 })
        : node('path', { d: `M${launchX} ${baseY} Q${apexX} ${baseY - 2 * h} ${landingX} ${baseY}`,
          fill: 'none', stroke: PATH, 'stroke-width': 2 }),
      label(angleBox(baseY), drawing.angleLabel, INK),
      label(heightBox, drawing.heightLabel, MEASURE));
    if (!vertical) {
      svg.append(
        node('line', { x1: apexX, y1: baseY, x2: apexX, y2: apexY, stroke: MEASURE, 'stroke-dasharray': '3 2' }),
        rangeArrow(launchX, landingX, baseY + ARROW_DROP),
        label(rangeBox, drawing.rangeLabel, MEASURE));
    }
    desc.textContent = [drawing.heightLabel, drawing.rangeLabel, drawing.angleLabel].join('; ') +
      (notes.length ? '. ' + notes.join(' ') : '');
  }

  const widthFor = () => Math.min(MOST_WIDTH, Math.floor(svg.getBoundingClientRect().width)) || MOST_WIDTH;
  new ResizeObserver(() => {
    if (shown && !figure.hidden && widthFor() !== pictureWidth) window.ZenovarTrajectory.show(shown);
  }).observe(figure);

  window.ZenovarTrajectory = {
    show(drawingOf) {
      reset();
      shown = drawingOf;
      figure.hidden = false;  // laid out, so that its texts can be measured
      pictureWidth = widthFor();
      // The arc's room: the picture's width less the angle's label and the base line's ends.
      const angleRoom = (drawing) => textWidth(drawing.angleLabel) + 2 + GAP;
      let drawing = drawingOf(1, ARC_ROOM, 0, 0);
      if (drawing === null) {
        this.clear();
        return;
      }
      if (!drawing.drawable) {
        paintNothing(drawing.reason);
        return;
      }
      const roomWidth = Math.max(1, pictureWidth - 2 * PAD - angleRoom(drawing) - OVERHANG);
      drawing = drawingOf(roomWidth, ARC_ROOM, LEAST_WIDTH, LEAST_HEIGHT);
      paint(drawing, roomWidth);
    },
    clear() {
      reset();
      shown = null;
      desc.textContent = '';
      figure.hidden = true;
    },
  };
})();
