// SPDX-License-Identifier: MIT
// Appended to the core's loader (inside its factory): the calls' optional arguments, and answer
// key sessions that free their native part when they end.
addOnInit(function () {
  const raw = {};
  ['compute', 'solution', 'solutionMarkup', 'drawing', 'filterTyped', 'filterKey'].forEach(
      function (name) {
        raw[name] = Module[name];
      });
  Module['compute'] = function (first, second, text1, text2, settings) {
    return raw.compute(first, second, text1, text2, settings);
  };
  Module['solution'] = function (first, second, text1, text2, digits, settings) {
    return raw.solution(first, second, text1, text2, digits, settings);
  };
  Module['solutionMarkup'] = function (first, second, text1, text2, digits, mathml, settings) {
    return raw.solutionMarkup(first, second, text1, text2, digits, mathml, settings);
  };
  Module['drawing'] = function (first, second, text1, text2, roomWidth, roomHeight, leastWidth,
                                leastHeight, settings) {
    return raw.drawing(first, second, text1, text2, roomWidth, roomHeight, leastWidth, leastHeight,
                       settings);
  };
  Module['filterTyped'] = function (text, decimalSeparator) {
    return raw.filterTyped(text, decimalSeparator);
  };
  Module['filterKey'] = function (character, decimalSeparator) {
    return raw.filterKey(character, decimalSeparator);
  };
  Module['keys'] = function (sheetName, options) {
    let session = new Module['KeySession'](String(sheetName), options);
    function end() {
      if (session) session.delete();
      session = null;
    }
    return {
      push: function (bytes) {
        if (!session) throw new Error('the answer key session has ended');
        return session.push(bytes);
      },
      finish: function () {
        if (!session) throw new Error('the answer key session has ended');
        const result = session.finish();
        end();
        return result;
      },
      cancel: end,
    };
  };
});
