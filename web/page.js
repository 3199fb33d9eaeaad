// SPDX-License-Identifier: MIT
// The page: the window's controls and what they do. Everything the program decides (results,
// messages, the entry filter, the worked solution, answer keys) comes from the core (core.js);
// this file only shows it, one modal box after another in the order the core gives. The value
// fields' filter is set up in the page itself (index.html), to work from the first paint; it
// takes the core's rule once the core is loaded.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const first = $('first');
  const second = $('second');
  const value1 = $('value1');
  const value2 = $('value2');
  const resultFields = ['v0', 'angle', 'time', 'range', 'height'].map($);
  const computeButton = $('compute');
  const clearButton = $('clear');
  const helpButton = $('help');
  const solutionButton = $('solution');
  const solutionPanel = $('solution-panel');
  const solutionText = $('solution-text');
  const digits = $('digits');
  const copyButton = $('copy');
  const copied = $('copied');
  const helpPanel = $('help-panel');
  const box = $('message');
  const boxText = $('message-text');
  const boxIcon = $('message-icon');
  const boxOk = $('message-ok');
  const boxAbort = $('message-abort');
  const announce = $('announce');
  const coreState = $('core-state');

  // Until the core is loaded «Вычислить» says so (aria-busy, and a status line): a tap waits
  // and computes once the core is there, with what the fields hold then. The entry filter of
  // the first paint (index.html) gives way to the core's.
  let core = null;
  const ready = window.ZenovarCore.ready.then(
    (loaded) => {
      core = loaded;
      window.ZenovarEarly.filter = (text) => loaded.filterTyped(text);
      coreState.textContent = '';
      computeButton.removeAttribute('aria-busy');
      showCatalogue(loaded.catalogue());
      showHelpText(loaded.help());
      document.documentElement.dataset.core = 'ready';
      return loaded;
    },
    (error) => {
      coreState.textContent = 'Вычисления недоступны: ' + error.message;
      computeButton.removeAttribute('aria-busy');
      document.documentElement.dataset.core = 'failed';
      throw error;
    });
  ready.catch(() => {});

  // ---------------------------------------------------------------------------------------------
  // The texts the core keeps: the lists' entries and the help.

  function showCatalogue(quantities) {
    for (const list of [first, second]) {
      quantities.forEach((quantity, i) => {
        list.options[i].value = quantity.key;
        list.options[i].text = quantity.listText;
      });
    }
    nameValueFields();
  }

  // The help's lines in paragraphs, the three formulas where the text has them. A line that
  // begins with a capital letter begins a sentence and a paragraph: on a phone, where the lines
  // run on, two sentences stay apart. (The page holds a copy for its first paint, laid out the
  // same way, which a test keeps equal to the core's.)
  function showHelpText(help) {
    if (!help) return;
    const text = $('help-text');
    const formulas = text.querySelector('.help-formulas');
    text.textContent = '';
    let paragraph = null;
    for (const line of help.lines) {
      if (line === '') {
        text.append(formulas);
        paragraph = null;
        continue;
      }
      if (!paragraph || /^\p{Lu}/u.test(line)) {
        paragraph = document.createElement('p');
        text.append(paragraph);
      }
      const span = document.createElement('span');
      span.className = 'help-line';
      span.textContent = line;
      paragraph.append(span);
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Start-up state and the clear command.

  const startSelections = [first.value, second.value];

  function clearFields() {
    for (const field of [value1, value2, ...resultFields]) field.value = '';
    window.ZenovarTrajectory.clear();
    setSolution(null);
    announce.textContent = '';
  }

  // What the error box's Abort does in a page: the program ends and starts again, in place: the
  // lists back on their first entries, every field empty, the drawing, the solution, the help
  // and any answer key gone, the focus on the first list.
  function restart() {
    first.value = startSelections[0];
    second.value = startSelections[1];
    nameValueFields();
    clearFields();
    closeAllPanels();
    window.ZenovarKeys.reset();
    first.focus();
  }

  // A value field is named by the phrase its row shows: "Значение" and the text of its list.
  function nameValueFields() {
    for (const [list, field] of [[first, value1], [second, value2]]) {
      field.setAttribute('aria-label', 'Значение ' + list.options[list.selectedIndex].text);
    }
  }
  first.addEventListener('change', nameValueFields);
  second.addEventListener('change', nameValueFields);

  // ---------------------------------------------------------------------------------------------
  // The modal message box and error box: one at a time; each resolves when it is closed, with
  // the focus back where it was.

  function showBox(text, isError) {
    const focused = document.activeElement;
    boxText.textContent = text;
    boxIcon.toggleAttribute('hidden', !isError);
    boxAbort.hidden = !isError;
    box.returnValue = '';
    box.showModal();
    boxOk.focus();
    return new Promise((resolve) => {
      box.addEventListener('close', () => {
        if (focused && focused !== document.body && focused.isConnected && !focused.disabled) {
          focused.focus();
        }
        resolve(box.returnValue === 'abort' ? 'abort' : 'ok');
      }, { once: true });
    });
  }

  // ---------------------------------------------------------------------------------------------
  // The compute command: the core's plan, played in order.

  let computing = false;

  async function compute() {
    if (computing) return;
    computing = true;
    document.documentElement.dataset.computing = 'yes';
    if (!core) coreState.textContent = 'Загрузка… Вычисление — сразу после неё.';
    try {
      const loaded = await ready;
      const given = [first.value, second.value, value1.value, value2.value];
      const plan = loaded.compute(...given);
      // The solution explains every compute: its results, or why there are none.
      setSolution(given);
      for (const action of plan) {
        switch (action.kind) {
          case 'focus':
            (action.field === 1 ? value1 : value2).focus();
            break;
          case 'message':
            await showBox(action.text, false);
            break;
          case 'results':
            showResults(action, given);
            break;
          case 'verdict':
            await showBox(action.text, false);
            break;
          case 'fail':
            if (await showBox(action.boxText, true) === 'abort') restart();
            break;
        }
      }
    } catch (error) {
      coreState.textContent = 'Вычисления недоступны: ' + error.message;
    } finally {
      computing = false;
      document.documentElement.dataset.computing = 'no';
    }
  }

  function showResults(action, given) {
    resultFields.forEach((field, i) => { field.value = action.texts[i]; });
    // On a phone the results are below the buttons: bring them into view.
    resultFields[0].closest('section').scrollIntoView({ block: 'nearest' });
    // The drawing of the same compute, its verdict's note included, for the room it is given.
    window.ZenovarTrajectory.show((roomWidth, roomHeight, leastWidth, leastHeight) =>
      core.drawing(...given, roomWidth, roomHeight, leastWidth, leastHeight));
    const labels = resultFields.map((field) => field.labels[0].textContent);
    announce.textContent = 'Результаты: ' +
      labels.map((label, i) => label + ' ' + action.texts[i]).join('; ') + '.';
  }

  computeButton.addEventListener('click', compute);
  clearButton.addEventListener('click', clearFields);

  // ---------------------------------------------------------------------------------------------
  // The worked solution: «Решение» opens it (a panel, below); it follows every compute.

  let solutionGiven = null;
  // The plain text of the solution shown: what «Копировать» copies.
  let solutionPlain = '';
  // Formulas set as MathML where the browser sets it; as plain text kept on one line elsewhere.
  const mathml = typeof window.MathMLElement === 'function';

  function solutionTextNow() {
    if (!solutionGiven || !core) return null;
    return core.solution(...solutionGiven, Number(digits.value));
  }

  // Shows the solution (the core's HTML fragment, every text in it escaped) and keeps its text.
  function showSolution() {
    const text = solutionTextNow();
    solutionPlain = text === null ? '' : text;
    solutionText.innerHTML = text === null
      ? '' : core.solutionMarkup(...solutionGiven, Number(digits.value), mathml);
    copied.textContent = '';
    return text;
  }

  function setSolution(given) {
    solutionGiven = given;
    const text = showSolution();
    solutionButton.disabled = text === null;
    if (text === null) closePanel(solution, false);
  }

  digits.addEventListener('change', showSolution);

  copyButton.addEventListener('click', async () => {
    const text = solutionPlain;
    let done = false;
    try {
      await navigator.clipboard.writeText(text);
      done = true;
    } catch (error) {
      const range = document.createRange();
      range.selectNodeContents(solutionText);
      const selection = getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      done = document.execCommand('copy');
      selection.removeAllRanges();
    }
    copied.textContent = done ? 'Скопировано' : 'Не удалось скопировать: выделите текст вручную';
  });

  // ---------------------------------------------------------------------------------------------
  // The help and the worked solution: panels over the page on a phone and beside it on a wide
  // screen (style.css), as the window's help and solution windows open beside it. An open panel
  // is an entry in the history: Back (a phone's back button) closes it and stays on the page.
  // What a panel lies over takes neither the focus nor a tap (inert), and only that: beside a
  // panel the page stays usable. Closing a panel brings the focus back where it was.

  const panels = [];  // in the order they lie: a later one over an earlier one

  function panel(element, opener, closer) {
    const entry = { name: element.id, element, opener, returnTo: null };
    panels.push(entry);
    opener.addEventListener('click', () => openPanel(entry));
    closer.addEventListener('click', () => closePanel(entry, true));
    return entry;
  }
  const solution = panel(solutionPanel, solutionButton, $('solution-close'));
  panel(helpPanel, helpButton, $('help-close'));

  const openNames = () => panels.filter((p) => !p.element.hidden).map((p) => p.name);
  const listedNames = () => (history.state && history.state.zenovarPanels) || [];
  const canFocus = (element) => element instanceof HTMLElement && element !== document.body &&
    element.isConnected && !element.disabled && !element.closest('[inert], [hidden]');

  // Pressed while its panel is open, a button brings it to the front (the focus into it).
  function openPanel(p) {
    if (p.element.hidden) {
      p.returnTo = document.activeElement;
      p.element.hidden = false;
      p.opener.setAttribute('aria-expanded', 'true');
      history.pushState({ zenovarPanels: openNames() }, '');
      coverUnderPanels();
    }
    p.element.focus();
  }

  function hidePanel(p, returnFocus) {
    p.element.hidden = true;
    p.opener.setAttribute('aria-expanded', 'false');
    coverUnderPanels();
    const back = returnFocus && [p.returnTo, p.opener, computeButton].find(canFocus);
    if (back) back.focus();
    p.returnTo = null;
  }

  // Closed by its button (or Escape), a panel takes its history entry back too when that is the
  // latest; closed under a later one, it leaves its entry to a Back that then closes nothing.
  function closePanel(p, returnFocus) {
    if (p.element.hidden) return;
    hidePanel(p, returnFocus);
    const listed = listedNames();
    if (listed[listed.length - 1] === p.name) history.back();
    else history.replaceState({ zenovarPanels: listed.filter((name) => name !== p.name) }, '');
  }

  function closeAllPanels() {
    for (const p of panels) if (!p.element.hidden) hidePanel(p, false);
    history.replaceState({ zenovarPanels: [] }, '');
  }

  window.addEventListener('popstate', (event) => {
    const listed = (event.state && event.state.zenovarPanels) || [];
    for (const p of [...panels].reverse()) {
      if (!p.element.hidden && !listed.includes(p.name)) hidePanel(p, true);
    }
  });
  // A reload keeps the history's entries but opens no panel.
  if (listedNames().length) history.replaceState({ zenovarPanels: [] }, '');

  // What lies under an open panel, from where things are: each part of the two columns that
  // the panel spans across (on a phone, all of them; on a wide screen the help spans the column
  // beside the results). A panel that takes its place in the page (the solution on a wide
  // screen) covers nothing. (The header has nothing to focus or tap, and its status line keeps
  // speaking.)
  const regions = [...document.querySelectorAll('.column > *')];
  function coverUnderPanels() {
    const over = panels.filter((p) => !p.element.hidden &&
      getComputedStyle(p.element).position === 'fixed');
    for (const region of regions) {
      const span = region.parentElement.getBoundingClientRect();
      const below = panels.findIndex((p) => p.element === region);
      region.inert = over.some((p) => {
        if (p.element === region || panels.indexOf(p) < below) return false;
        const box = p.element.getBoundingClientRect();
        return box.left < span.right - 1 && span.left < box.right - 1;
      });
    }
  }
  window.addEventListener('resize', coverUnderPanels);

  // Escape closes the solution, not the help: the help window stays open on Escape.
  solutionPanel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closePanel(solution, true);
  });

  // ---------------------------------------------------------------------------------------------
  // Works offline once visited: the service worker keeps the site.

  // It stores the site once the page has loaded and the core is ready, so that on a slow link
  // it takes nothing from the first compute.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const loaded = new Promise((resolve) => {
      if (document.readyState === 'complete') resolve();
      else window.addEventListener('load', resolve, { once: true });
    });
    Promise.all([loaded, ready]).then(() => navigator.serviceWorker.register('sw.js'))
      .catch(() => {});
  }

  document.documentElement.dataset.computing = 'no';
  nameValueFields();
  // The focus starts on the first list, unless a field was tapped before this script ran; a tap
  // on «Вычислить» then computes as one now would.
  if (document.activeElement === document.body) first.focus();
  if (window.ZenovarEarly.computeTapped) compute();
  window.ZenovarPage = { ready };
})();
