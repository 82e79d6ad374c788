// Starts the game on the page: checks that the browser can run it, loads the text font, then the
// game itself (casserole.js, .wasm, .data). window.casserole is a small read-only hook on the
// running game for tests: its object state as the automation driver's `dump` gives it, and the
// next move a player who only wants to cook would make.
(function() {
  'use strict';

  var canvas = document.getElementById('game');
  var message = document.getElementById('message');

  function show(text) {
    message.textContent = text;
    message.hidden = false;
    canvas.hidden = true;
  }

  // What the browser lacks to run the game, or null.
  function lacking() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'WebAssembly';
    }
    var probe = document.createElement('canvas');
    var gl = null;
    try {
      gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl) return 'WebGL';
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  var missing = lacking();
  if (missing) {
    show('Casserole cannot start here: this browser has no ' + missing + ', or it is turned off. ' +
         'Open the page in an up-to-date browser with ' + missing + ' turned on.');
    return;
  }

  // Canvas pixels to page pixels.
  function toPage(point) {
    var rect = canvas.getBoundingClientRect();
    return [rect.left + point[0] * rect.width / canvas.width,
            rect.top + point[1] * rect.height / canvas.height];
  }

  window.casserole = {
    firstFrameMs: null,
    stopped: null,
    /// {scene, frame, time, objects: {NAME: dump line}}.
    state: function() {
      var text = Module.ccall('casserole_dump', 'string', [], []);
      var lines = text.split('\n').filter(function(line) { return line; });
      if (!lines.length) return null;
      var state = JSON.parse(lines[0]);
      state.objects = {};
      lines.slice(1).forEach(function(line) {
        var o = JSON.parse(line);
        state.objects[o.name] = o;
      });
      return state;
    },
    /// The page's audio: "none" before the player's first touch, click or key, then "running" or
    /// "suspended".
    audio: function() {
      return Module.audio ? Module.audio.state : 'none';
    },
    /// {scene, kind: "tap" or "drag", name, from: [x, y], to: [x, y]} in page pixels, or null.
    nextMove: function() {
      var move = JSON.parse(Module.ccall('casserole_next_move', 'string', [], []));
      if (move) {
        move.from = toPage(move.from);
        move.to = toPage(move.to);
      }
      return move;
    }
  };

  window.Module = {
    canvas: canvas,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    onAbort: function(what) {
      show('The game stopped because of a fault (' + what + '). Reload the page to start again.');
    },
    onFirstFrame: function() {
      window.casserole.firstFrameMs = Module.firstFrameMs;  // since the page began to load
    },
    onStop: function(code) {
      window.casserole.stopped = code;
      show(code === 4 ? 'Thanks for cooking! Reload the page to play again.'
                      : 'The game cannot go on: a part of it did not load. Reload the page to try again.');
    }
  };

  // The text font loads beside the game, which starts once both are there (text drawn before
  // would keep the browser's own font).
  if (window.FontFace && document.fonts) {
    var font = new FontFace('CasseroleText', 'url(casserole-text.woff)');
    document.fonts.add(font);
    var fontLoaded = font.load().catch(function() {
      console.warn('web: the text font did not load; text is drawn in the browser\'s own font');
    });
    Module.preRun = [function() {
      Module.addRunDependency('text font');
      fontLoaded.then(function() { Module.removeRunDependency('text font'); });
    }];
  }

  var script = document.createElement('script');
  script.src = 'casserole.js';
  script.onerror = function() { show('The game could not be loaded. Reload the page to try again.'); };
  document.body.appendChild(script);
})();
