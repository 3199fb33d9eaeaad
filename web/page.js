// SPDX-License-Identifier: MIT
// The page: the window's controls and what they do. Everything the program decides (results,
// messages, the entry filter, the worked solution, answer keys) comes from the core (core.js);
// this file only shows it, one modal box after another in the order the core gives.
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

  let core = null;
  const ready = window.ZenovarCore.ready.then(
    (loaded) => {
      core = loaded;
      coreState.textContent = '';
      showCatalogue(loaded.catalogue());
      showHelpText(loaded.help());
      document.documentElement.dataset.core = 'ready';
      flushTyped();
      return loaded;
    },
    (error) => {
      coreState.textContent = 'Вычисления недоступны: ' + error.message;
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

  // The help's lines in paragraphs, the three formulas where the text has them. (The page
  // holds a copy for its first paint, which a test keeps equal to the core's.)
  function showHelpText(help) {
    if (!help) return;
    const text = $('help-text');
    const formulas = text.querySelector('.help-formulas');
    text.textContent = '';
    let paragraph = document.createElement('p');
    for (const line of help.lines) {
      if (line === '') {
        text.append(paragraph, formulas);
        paragraph = document.createElement('p');
        continue;
      }
      const span = document.createElement('span');
      span.className = 'help-line';
      span.textContent = line;
      paragraph.append(span);
    }
    text.append(paragraph);
  }

  // ---------------------------------------------------------------------------------------------
  // Start-up state and the clear command.

  const startSelections = [first.value, second.value];

  function clearFields() {
    for (const field of [value1, value2, ...resultFields]) field.value = '';
    for (const field of [value1, value2]) lastValue.set(field, '');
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
    closeSolution(false);
    closeHelp(false);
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
  // The entry filter. Typed characters pass the core's filter, however they arrive: as key
  // presses (beforeinput, cancelable) or from a phone's keyboard composing them (input, after
  // the fact). Pasted and dropped text is inserted as it is.

  const lastValue = new Map([[value1, ''], [value2, '']]);
  const typedAfterTheFact = new Set(['insertText', 'insertCompositionText', 'insertReplacementText']);
  const pendingTyped = [];  // typed before the core was loaded

  function insertTyped(field, text) {
    if (text === '') return;
    if (document.activeElement === field && document.execCommand('insertText', false, text)) return;
    const start = field.selectionStart, end = field.selectionEnd;
    field.setRangeText(text, start, end, 'end');
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: text }));
  }

  function flushTyped() {
    while (pendingTyped.length) {
      const { field, data } = pendingTyped.shift();
      insertTyped(field, core.filterTyped(data));
    }
  }

  for (const field of [value1, value2]) {
    let checkAfter = false;
    let composedFrom = null;  // the text before a composition began
    field.addEventListener('beforeinput', (event) => {
      checkAfter = false;
      if (event.isComposing || composedFrom !== null) return;  // judged when it ends
      if (event.inputType !== 'insertText' || event.data === null || !event.cancelable) {
        checkAfter = typedAfterTheFact.has(event.inputType);
        return;
      }
      if (!core) {
        event.preventDefault();
        pendingTyped.push({ field, data: event.data });
        return;
      }
      const kept = core.filterTyped(event.data);
      if (kept === event.data) return;
      event.preventDefault();
      insertTyped(field, kept);
    });
    field.addEventListener('input', (event) => {
      if (composedFrom !== null) return;
      if (checkAfter && core) filterAfterTheFact(field, lastValue.get(field));
      checkAfter = false;
      lastValue.set(field, field.value);
    });
    field.addEventListener('compositionstart', () => {
      composedFrom = lastValue.get(field);
    });
    field.addEventListener('compositionend', () => {
      const before = composedFrom;
      composedFrom = null;
      if (core) filterAfterTheFact(field, before);
      lastValue.set(field, field.value);
    });
    // Enter in a value field presses nothing, as in the window; nor do the field's shortcuts
    // that type a control character there, which the filter drops: copy, paste, cut, undo and
    // redo, and Ctrl+Backspace. Ctrl+A still selects; Shift+Insert and the context menu paste.
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || droppedShortcut(event)) event.preventDefault();
    });
  }

  // Ctrl (or ⌘) with C, V, X, Z, Y or Backspace, on any layout; not with Alt, with which Ctrl
  // types ordinary characters on some layouts (AltGr).
  const droppedCodes = new Set(['KeyC', 'KeyV', 'KeyX', 'KeyZ', 'KeyY', 'Backspace']);
  function droppedShortcut(event) {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return false;
    return droppedCodes.has(event.code) || /^[cvxzy]$/i.test(event.key) || event.key === 'Backspace';
  }

  // The characters that arrived between the text before and the text now pass the filter.
  function filterAfterTheFact(field, before) {
    const after = field.value;
    let head = 0;
    while (head < before.length && head < after.length && before[head] === after[head]) head++;
    let tail = 0;
    while (tail < before.length - head && tail < after.length - head &&
           before[before.length - 1 - tail] === after[after.length - 1 - tail]) tail++;
    const arrived = after.slice(head, after.length - tail);
    const kept = core.filterTyped(arrived);
    if (kept === arrived) return;
    field.value = after.slice(0, head) + kept + after.slice(after.length - tail);
    field.setSelectionRange(head + kept.length, head + kept.length);
  }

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
    try {
      const loaded = await ready;
      const given = [first.value, second.value, value1.value, value2.value];
      const plan = loaded.compute(...given);
      if (!plan.some((action) => action.kind === 'results')) setSolution(null);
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
    setSolution(given);
    const labels = resultFields.map((field) => field.labels[0].textContent);
    announce.textContent = 'Результаты: ' +
      labels.map((label, i) => label + ' ' + action.texts[i]).join('; ') + '.';
  }

  computeButton.addEventListener('click', compute);
  $('given').addEventListener('submit', (event) => event.preventDefault());
  clearButton.addEventListener('click', clearFields);

  // ---------------------------------------------------------------------------------------------
  // The worked solution: «Решение» opens it beside the page; it follows every compute.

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
    if (text === null) closeSolution(false);
  }

  function openSolution() {
    solutionPanel.hidden = false;
    solutionButton.setAttribute('aria-expanded', 'true');
    solutionPanel.scrollIntoView({ block: 'nearest' });
    solutionText.focus();
  }

  function closeSolution(returnFocus) {
    if (solutionPanel.hidden) return;
    solutionPanel.hidden = true;
    solutionButton.setAttribute('aria-expanded', 'false');
    if (returnFocus) (solutionButton.disabled ? computeButton : solutionButton).focus();
  }

  solutionButton.addEventListener('click', openSolution);
  $('solution-close').addEventListener('click', () => closeSolution(true));
  solutionPanel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closeSolution(true);
  });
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
  // Help: shown beside the page (over it on a phone), blocking nothing.

  function openHelp() {
    helpPanel.hidden = false;
    helpButton.setAttribute('aria-expanded', 'true');
    helpPanel.focus();
  }

  function closeHelp(returnFocus) {
    if (helpPanel.hidden) return;
    helpPanel.hidden = true;
    helpButton.setAttribute('aria-expanded', 'false');
    if (returnFocus) helpButton.focus();
  }

  helpButton.addEventListener('click', openHelp);
  $('help-close').addEventListener('click', () => closeHelp(true));

  // ---------------------------------------------------------------------------------------------
  // Works offline once visited: the service worker keeps the site.

  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }

  document.documentElement.dataset.computing = 'no';
  nameValueFields();
  first.focus();
  window.ZenovarPage = { ready };
})();
