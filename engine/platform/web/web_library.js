// The browser's half of the web backend (web_bridge.h declares what the game calls): WebGL drawing
// on the page's canvas, SVG pictures decoded by the browser, text from the page's font, Web Audio,
// pointer, touch and key events, the page's visibility, local storage, links and the network.

var LibraryCasserole = {
  $CAS: {
    canvas: null,
    gl: null,
    program: null,
    buffer: null,
    white: null,
    vertices: null,
    count: 0, // vertices in the batch
    texture: null, // the batch's texture
    frameNumber: 0,
    ops: null, // the frame being recorded
    waiting: false, // a picture of the recorded frame is still decoding
    pictures: {},
    texts: {},
    scratch: null, // a 2D canvas that pictures and text are rasterised on
    capRatio: 0.73,
    font: 'CasseroleText, sans-serif',
    inputs: [],
    fingers: {}, // pointerId -> the game's finger number
    hiddenSince: null,
    hiddenTotal: 0,
    audio: null, // the AudioContext, made on the player's first touch, click or key
    decoder: null,
    clips: {},
    voices: {},
    gamePaused: false,
    kept: {}, // file path -> its local storage key
    // (Plain objects: this object is written into the page as source, where a Map would not last.)

    // Sizes of the picture rasters, as the desktop makes them: steps of 16 px, a raster reused up
    // to 15 % smaller than it is drawn or 3 times larger (below 64 px any larger one serves).
    STEP: 16,
    MAX_UPSCALE: 1.15,
    MAX_DOWNSCALE: 3,
    MIN_SHARP: 64,
    HALO: 'rgb(255,247,230)',

    fail: function(what) {
      console.error('error: web: ' + what);
    },

    init: function(canvas) {
      var attributes = {alpha: false, antialias: false, depth: false, stencil: false,
                        premultipliedAlpha: true, preserveDrawingBuffer: false};
      var gl = canvas.getContext('webgl', attributes) ||
               canvas.getContext('experimental-webgl', attributes);
      if (!gl) return false;
      CAS.gl = gl;
      CAS.canvas = canvas;
      var vs = 'attribute vec2 p; attribute vec2 t; attribute vec4 c; uniform vec2 s;' +
               'varying vec2 vt; varying vec4 vc;' +
               'void main() { vt = t; vc = c;' +
               ' gl_Position = vec4(p.x / s.x * 2.0 - 1.0, 1.0 - p.y / s.y * 2.0, 0.0, 1.0); }';
      var fs = 'precision mediump float; varying vec2 vt; varying vec4 vc; uniform sampler2D u;' +
               'void main() { gl_FragColor = texture2D(u, vt) * vc; }';
      var program = gl.createProgram();
      [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]].forEach(function(part) {
        var shader = gl.createShader(part[0]);
        gl.shaderSource(shader, part[1]);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
      });
      gl.bindAttribLocation(program, 0, 'p');
      gl.bindAttribLocation(program, 1, 't');
      gl.bindAttribLocation(program, 2, 'c');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
        CAS.fail('the drawing program does not link: ' + gl.getProgramInfoLog(program));
        return false;
      }
      gl.useProgram(program);
      CAS.buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, CAS.buffer);
      CAS.vertices = new Float32Array(8 * 6 * 512);
      gl.bufferData(gl.ARRAY_BUFFER, CAS.vertices.byteLength, gl.DYNAMIC_DRAW);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 32, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 32, 8);
      gl.vertexAttribPointer(2, 4, gl.FLOAT, false, 32, 16);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      CAS.white = CAS.texture_from(new Uint8Array([255, 255, 255, 255]), 1, 1);
      CAS.program = program;
      CAS.scratch = document.createElement('canvas');
      CAS.measure_font();
      return true;
    },

    texture_from: function(source, width, height) {
      var gl = CAS.gl;
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      if (source instanceof Uint8Array) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE,
                      source);
      } else {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      }
      CAS.texture = null; // the batch's binding changed
      return texture;
    },

    // The backing store follows the canvas's size on the page, at the screen's pixel density
    // (at most 2: a denser screen gains little and costs fill).
    fit_canvas: function() {
      var canvas = CAS.canvas;
      var density = Math.min(window.devicePixelRatio || 1, 2);
      var w = Math.max(1, Math.round(canvas.clientWidth * density));
      var h = Math.max(1, Math.round(canvas.clientHeight * density));
      if (canvas.width !== w) canvas.width = w;
      if (canvas.height !== h) canvas.height = h;
    },

    flush: function() {
      if (!CAS.count) return;
      var gl = CAS.gl;
      gl.bindTexture(gl.TEXTURE_2D, CAS.texture);
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, CAS.vertices.subarray(0, CAS.count * 8));
      gl.drawArrays(gl.TRIANGLES, 0, CAS.count);
      CAS.count = 0;
    },

    // One triangle: xy and uv are 3 points each; the colour is premultiplied here.
    triangle: function(texture, xy, uv, r, g, b, a) {
      if (CAS.texture !== texture) {
        CAS.flush();
        CAS.texture = texture;
      }
      if (CAS.count + 3 > CAS.vertices.length / 8) CAS.flush();
      var v = CAS.vertices;
      for (var i = 0; i < 3; i++) {
        var o = (CAS.count + i) * 8;
        v[o] = xy[2 * i];
        v[o + 1] = xy[2 * i + 1];
        v[o + 2] = uv[2 * i];
        v[o + 3] = uv[2 * i + 1];
        v[o + 4] = r * a;
        v[o + 5] = g * a;
        v[o + 6] = b * a;
        v[o + 7] = a;
      }
      CAS.count += 3;
    },

    // A quad given by its corners in order top left, top right, bottom right, bottom left.
    quad: function(texture, xy, uv, r, g, b, a) {
      CAS.triangle(texture, [xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]],
                   [uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]], r, g, b, a);
      CAS.triangle(texture, [xy[0], xy[1], xy[4], xy[5], xy[6], xy[7]],
                   [uv[0], uv[1], uv[4], uv[5], uv[6], uv[7]], r, g, b, a);
    },

    // Corners of the box x0..x1, y0..y1 (relative to the pivot px, py), turned by `angle` degrees
    // counter-clockwise on a screen whose y grows downwards.
    corners: function(px, py, x0, y0, x1, y1, angle) {
      var points = [x0, y0, x1, y0, x1, y1, x0, y1];
      if (angle === 0) {
        for (var i = 0; i < 8; i += 2) {
          points[i] = Math.round(px + points[i]);
          points[i + 1] = Math.round(py + points[i + 1]);
        }
        return points;
      }
      var s = Math.sin(angle * Math.PI / 180);
      var k = Math.cos(angle * Math.PI / 180);
      for (var j = 0; j < 8; j += 2) {
        var dx = points[j];
        var dy = points[j + 1];
        points[j] = px + dx * k + dy * s;
        points[j + 1] = py - dx * s + dy * k;
      }
      return points;
    },

    // The raster of a decoded picture to draw at w x h pixels: one already made when it is near
    // enough in size, else a new one.
    raster: function(picture, w, h) {
      var best = null;
      for (var i = 0; i < picture.rasters.length; i++) {
        var r = picture.rasters[i];
        var big_enough = r.w * CAS.MAX_UPSCALE >= w && r.h * CAS.MAX_UPSCALE >= h;
        var not_too_big = w < CAS.MIN_SHARP || r.w <= w * CAS.MAX_DOWNSCALE;
        if (big_enough && not_too_big && (!best || r.w < best.w)) best = r;
      }
      if (!best) {
        var limit = CAS.gl.getParameter(CAS.gl.MAX_TEXTURE_SIZE);
        var rw = Math.min(limit, Math.ceil(w / CAS.STEP) * CAS.STEP);
        var rh = Math.min(limit, Math.ceil(h / CAS.STEP) * CAS.STEP);
        var scratch = CAS.scratch;
        scratch.width = rw;
        scratch.height = rh;
        var ctx = scratch.getContext('2d');
        ctx.clearRect(0, 0, rw, rh);
        ctx.drawImage(picture.image, 0, 0, rw, rh);
        best = {w: rw, h: rh, texture: CAS.texture_from(scratch), used: CAS.frameNumber};
        picture.rasters.push(best);
        if (picture.rasters.length > 3) {
          // The one used longest ago goes (never the one just made).
          picture.rasters.sort(function(a, b) { return b.used - a.used || (b === best) - (a === best); });
          CAS.gl.deleteTexture(picture.rasters.pop().texture);
        }
      }
      best.used = CAS.frameNumber;
      return best;
    },

    measure_font: function() {
      var ctx = CAS.scratch.getContext('2d');
      ctx.font = '100px ' + CAS.font;
      var m = ctx.measureText('H');
      if (m.actualBoundingBoxAscent > 0) CAS.capRatio = m.actualBoundingBoxAscent / 100;
    },

    // Text rendered into a texture at a font size in steps of 4 px, drawn scaled to the size asked.
    text: function(text, cap, r, g, b, outline, align) {
      var points = Math.min(512, Math.max(6, Math.ceil(cap / CAS.capRatio / 4) * 4));
      var colour = 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
                   Math.round(b * 255) + ')';
      var key = text + '\u0000' + points + colour + (outline ? 'o' : '') + align;
      var found = CAS.texts[key];
      if (found) {
        found.used = CAS.frameNumber;
        return found;
      }
      var scratch = CAS.scratch;
      var ctx = scratch.getContext('2d');
      var font = points + 'px ' + CAS.font;
      ctx.font = font;
      var lines = text.split('\n');
      var m = ctx.measureText('H');
      var ascent = m.fontBoundingBoxAscent || points * 0.93;
      var skip = ascent + (m.fontBoundingBoxDescent || points * 0.24);
      var capPx = m.actualBoundingBoxAscent || points * CAS.capRatio;
      var widest = 0;
      lines.forEach(function(line) { widest = Math.max(widest, ctx.measureText(line).width); });
      var halo = outline ? Math.max(1, Math.round(points * 0.07)) : 0;
      var pad = halo + 2;
      scratch.width = Math.ceil(widest) + 2 * pad;
      scratch.height = Math.ceil(skip * lines.length) + 2 * pad;
      ctx = scratch.getContext('2d');
      ctx.font = font;
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = align < 0 ? 'left' : (align > 0 ? 'right' : 'center');
      var x = align < 0 ? pad : (align > 0 ? scratch.width - pad : scratch.width / 2);
      lines.forEach(function(line, i) {
        var y = pad + ascent + i * skip;
        if (outline) {
          ctx.lineJoin = 'round';
          ctx.lineWidth = 2 * halo;
          ctx.strokeStyle = CAS.HALO;
          ctx.strokeText(line, x, y);
        }
        ctx.fillStyle = colour;
        ctx.fillText(line, x, y);
      });
      var made = {
        texture: CAS.texture_from(scratch), w: scratch.width, h: scratch.height, pad: pad,
        width: widest, capPx: capPx, capMiddle: pad + ascent - capPx / 2 + (lines.length - 1) * skip / 2,
        used: CAS.frameNumber
      };
      CAS.texts[key] = made;
      return made;
    },

    // Forgets text and pictures unused for a while: a scene's pictures go some time after it.
    sweep: function() {
      var old = CAS.frameNumber - 600;
      Object.keys(CAS.texts).forEach(function(key) {
        var t = CAS.texts[key];
        if (t.used < old) {
          CAS.gl.deleteTexture(t.texture);
          delete CAS.texts[key];
        }
      });
      Object.keys(CAS.pictures).forEach(function(id) {
        var p = CAS.pictures[id];
        p.rasters = p.rasters.filter(function(r) {
          if (r.used >= old) return true;
          CAS.gl.deleteTexture(r.texture);
          return false;
        });
      });
    },

    draw_picture: function(op) {
      var picture = CAS.pictures[op.id];
      if (!picture || picture.state !== 1) return;
      var raster = CAS.raster(picture, op.w, op.h);
      // The part u0..u1 across the picture; a mirrored picture shows it mirrored.
      var x0 = -op.w / 2 + (op.fx ? 1 - op.u1 : op.u0) * op.w;
      var x1 = -op.w / 2 + (op.fx ? 1 - op.u0 : op.u1) * op.w;
      var xy = CAS.corners(op.cx, op.cy, x0, -op.h / 2, x1, op.h / 2, op.angle);
      var ul = op.fx ? op.u1 : op.u0;
      var ur = op.fx ? op.u0 : op.u1;
      var vt = op.fy ? 1 : 0;
      var vb = op.fy ? 0 : 1;
      CAS.quad(raster.texture, xy, [ul, vt, ur, vt, ur, vb, ul, vb], op.r, op.g, op.b, op.a);
    },

    draw_text: function(op) {
      var t = CAS.text(op.text, op.cap, op.r, op.g, op.b, op.outline, op.align);
      var scale = op.cap / t.capPx;
      var across = scale * op.stretch;
      var w = t.w * across;
      var h = t.h * scale;
      var left = op.align < 0 ? -t.pad * across : (op.align > 0 ? t.pad * across - w : -w / 2);
      var top = -t.capMiddle * scale;
      var xy = CAS.corners(op.cx, op.cy, left, top, left + w, top + h, op.angle);
      var ul = op.fx ? 1 : 0;
      var ur = op.fx ? 0 : 1;
      var vt = op.fy ? 1 : 0;
      var vb = op.fy ? 0 : 1;
      CAS.quad(t.texture, xy, [ul, vt, ur, vt, ur, vb, ul, vb], 1, 1, 1, op.a);
    },

    draw_polygon: function(op) {
      // A fan of triangles around the first point.
      var p = op.points;
      for (var i = 2; i < p.length / 2; i++) {
        CAS.triangle(CAS.white, [p[0], p[1], p[2 * i - 2], p[2 * i - 1], p[2 * i], p[2 * i + 1]],
                     [0, 0, 0, 0, 0, 0], op.r, op.g, op.b, op.a);
      }
    },

    // Pointer and key events, as the game numbers their kinds (web_frontend.cpp).
    queue_pointer: function(e, kind) {
      var rect = CAS.canvas.getBoundingClientRect();
      var x = (e.clientX - rect.left) * CAS.canvas.width / Math.max(1, rect.width);
      var y = (e.clientY - rect.top) * CAS.canvas.height / Math.max(1, rect.height);
      var finger = 0;
      if (e.pointerType === 'touch') {
        if (!(e.pointerId in CAS.fingers)) {
          if (kind !== 3) return; // a finger the game never saw go down
          var taken = Object.values(CAS.fingers);
          while (taken.indexOf(finger) >= 0) finger++;
          CAS.fingers[e.pointerId] = finger;
        }
        finger = CAS.fingers[e.pointerId];
        if (kind === 5 || kind === 6) delete CAS.fingers[e.pointerId];
      }
      CAS.inputs.push([kind, finger, x, y]);
    },

    listen: function() {
      var canvas = CAS.canvas;
      var touch = function(e) { return e.pointerType === 'touch'; };
      canvas.addEventListener('pointerdown', function(e) {
        CAS.start_audio();
        if (!touch(e) && e.button !== 0) return;
        e.preventDefault();
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        CAS.queue_pointer(e, touch(e) ? 3 : 1);
      });
      canvas.addEventListener('pointermove', function(e) {
        CAS.queue_pointer(e, touch(e) ? 4 : 0);
      });
      canvas.addEventListener('pointerup', function(e) {
        if (!touch(e) && e.button !== 0) return;
        CAS.queue_pointer(e, touch(e) ? 5 : 2);
      });
      canvas.addEventListener('pointercancel', function(e) {
        CAS.queue_pointer(e, touch(e) ? 6 : 2);
      });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // No scrolling, zooming or text selection while fingers play.
      document.addEventListener('touchmove', function(e) { e.preventDefault(); }, {passive: false});
      window.addEventListener('keydown', function(e) {
        CAS.start_audio();
        if (e.key === 'Escape' && !e.repeat) CAS.inputs.push([7, 0, 0, 0]);
      });
      window.addEventListener('keyup', function(e) {
        if (e.key === 'Escape') CAS.inputs.push([8, 0, 0, 0]);
      });
      document.addEventListener('visibilitychange', function() {
        var now = performance.now();
        if (document.visibilityState === 'hidden') {
          if (CAS.hiddenSince === null) CAS.hiddenSince = now;
        } else if (CAS.hiddenSince !== null) {
          CAS.hiddenTotal += now - CAS.hiddenSince;
          CAS.hiddenSince = null;
        }
        CAS.apply_audio_pause();
      });
    },

    // Browsers start audio only after the player touched, clicked or typed.
    start_audio: function() {
      if (CAS.audio) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      CAS.audio = new Context();
      Module['audio'] = CAS.audio; // for the page's test hook
      // What plays on and on starts now; a short clip asked for before then stays unheard.
      Object.values(CAS.voices).forEach(function(v) {
        if (v.loop) CAS.start_voice(v);
      });
      CAS.apply_audio_pause();
    },

    apply_audio_pause: function() {
      if (!CAS.audio) return;
      var silent = CAS.gamePaused || document.visibilityState === 'hidden';
      var change = silent ? CAS.audio.suspend() : CAS.audio.resume();
      if (change) change.catch(function() {});
    },

    // A clip is decoded once, from the game's files, before there is any audio to play it on.
    clip: function(path) {
      var clip = CAS.clips[path];
      if (clip) return clip;
      clip = {buffer: null, failed: false, waiting: []};
      CAS.clips[path] = clip;
      if (!CAS.decoder) {
        var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        CAS.decoder = Offline ? new Offline(2, 1, 44100) : null;
      }
      var done = function(buffer) {
        clip.buffer = buffer;
        clip.failed = !buffer;
        clip.waiting.forEach(function(v) { CAS.start_voice(v); });
        clip.waiting = [];
      };
      if (!CAS.decoder) {
        done(null);
        return clip;
      }
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        done(null);
        return clip;
      }
      // decodeAudioData takes the buffer for itself: it gets a copy.
      CAS.decoder.decodeAudioData(bytes.slice().buffer, done, function() { done(null); });
      return clip;
    },

    start_voice: function(v) {
      if (v.node || v.stopped || !CAS.audio || !v.clip.buffer) return;
      var node = CAS.audio.createBufferSource();
      node.buffer = v.clip.buffer;
      node.loop = v.loop;
      v.gain = CAS.audio.createGain();
      v.gain.gain.value = v.volume;
      node.connect(v.gain);
      v.gain.connect(CAS.audio.destination);
      node.onended = function() { v.ended = true; };
      node.start();
      v.node = node;
    }
  },

  cas_open: function() {
    var canvas = Module['canvas'] || document.querySelector('canvas');
    if (!canvas || !CAS.init(canvas)) return 0;
    CAS.fit_canvas();
    CAS.listen();
    return 1;
  },

  cas_canvas_size: function(width, height) {
    CAS.fit_canvas();
    HEAP32[width >> 2] = CAS.canvas.width;
    HEAP32[height >> 2] = CAS.canvas.height;
  },

  cas_now: function() {
    var end = CAS.hiddenSince !== null ? CAS.hiddenSince : performance.now();
    return (end - CAS.hiddenTotal) / 1000;
  },

  cas_hidden: function() {
    return document.visibilityState === 'hidden' ? 1 : 0;
  },

  cas_next_input: function(kind, finger, x, y) {
    var e = CAS.inputs.shift();
    if (!e) return 0;
    HEAP32[kind >> 2] = e[0];
    HEAP32[finger >> 2] = e[1];
    HEAPF32[x >> 2] = e[2];
    HEAPF32[y >> 2] = e[3];
    return 1;
  },

  cas_picture_load: function(id, path) {
    var picture = {state: 0, image: new Image(), rasters: []};
    CAS.pictures[id] = picture;
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      picture.state = -1;
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/svg+xml'}));
    picture.image.onload = function() {
      picture.state = 1;
      URL.revokeObjectURL(url);
    };
    picture.image.onerror = function() {
      picture.state = -1;
      URL.revokeObjectURL(url);
    };
    picture.image.src = url;
  },

  cas_picture_state: function(id) {
    var picture = CAS.pictures[id];
    return picture ? picture.state : -1;
  },

  cas_frame_begin: function(r, g, b) {
    CAS.ops = [{kind: 'clear', r: r, g: g, b: b}];
    CAS.waiting = false;
  },

  cas_draw_picture: function(id, cx, cy, w, h, angle, fx, fy, u0, u1, r, g, b, a) {
    var picture = CAS.pictures[id];
    if (picture && picture.state === 0) CAS.waiting = true;
    if (a <= 0) return;
    CAS.ops.push({kind: 'picture', id: id, cx: cx, cy: cy, w: w, h: h, angle: angle, fx: fx,
                  fy: fy, u0: u0, u1: u1, r: r, g: g, b: b, a: a});
  },

  cas_draw_text: function(text, cap, cx, cy, stretch, angle, fx, fy, align, outline, r, g, b, a) {
    if (a <= 0 || !(cap > 0)) return;
    CAS.ops.push({kind: 'text', text: UTF8ToString(text), cap: cap, cx: cx, cy: cy,
                  stretch: stretch, angle: angle, fx: fx, fy: fy, align: align, outline: outline,
                  r: r, g: g, b: b, a: a});
  },

  cas_text_width: function(text, cap) {
    if (!(cap > 0)) return 0;
    var t = CAS.text(UTF8ToString(text), cap, 1, 1, 1, 0, 0);
    return t.width * cap / t.capPx;
  },

  cas_fill_rect: function(x, y, w, h, r, g, b, a) {
    CAS.ops.push({kind: 'polygon', points: [x, y, x + w, y, x + w, y + h, x, y + h], r: r, g: g,
                  b: b, a: a});
  },

  cas_fill_polygon: function(xy, count, r, g, b, a) {
    var points = Array.from(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count));
    CAS.ops.push({kind: 'polygon', points: points, r: r, g: g, b: b, a: a});
  },

  cas_clip: function(x, y, w, h) {
    CAS.ops.push({kind: 'clip', x: x, y: y, w: w, h: h});
  },

  // Shows the recorded frame, unless a picture of it is still decoding: the frame before then
  // stays on screen rather than one with holes.
  cas_frame_end: function() {
    var ops = CAS.ops;
    CAS.ops = null;
    if (!ops || CAS.waiting) return;
    var gl = CAS.gl;
    CAS.frameNumber++;
    gl.viewport(0, 0, CAS.canvas.width, CAS.canvas.height);
    gl.uniform2f(gl.getUniformLocation(CAS.program, 's'), CAS.canvas.width, CAS.canvas.height);
    gl.disable(gl.SCISSOR_TEST);
    ops.forEach(function(op) {
      if (op.kind === 'clear') {
        gl.clearColor(op.r, op.g, op.b, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
      } else if (op.kind === 'clip') {
        CAS.flush();
        var x0 = Math.round(op.x);
        var y0 = Math.round(op.y);
        var x1 = Math.round(op.x + op.w);
        var y1 = Math.round(op.y + op.h);
        gl.enable(gl.SCISSOR_TEST);
        // WebGL counts rows from the bottom.
        gl.scissor(x0, CAS.canvas.height - y1, Math.max(0, x1 - x0), Math.max(0, y1 - y0));
      } else if (op.kind === 'picture') {
        CAS.draw_picture(op);
      } else if (op.kind === 'text') {
        CAS.draw_text(op);
      } else {
        CAS.draw_polygon(op);
      }
    });
    CAS.flush();
    if (CAS.frameNumber % 600 === 0) CAS.sweep();
    if (!Module['firstFrameMs']) {
      Module['firstFrameMs'] = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  cas_sound_play: function(voice, path, loop, volume) {
    var v = {clip: CAS.clip(UTF8ToString(path)), loop: !!loop, volume: volume, node: null,
             gain: null, ended: false, stopped: false};
    CAS.voices[voice] = v;
    if (v.clip.buffer) {
      CAS.start_voice(v);
    } else if (!v.clip.failed) {
      v.clip.waiting.push(v);
    }
  },

  cas_sound_stop: function(voice) {
    var v = CAS.voices[voice];
    if (!v) return;
    v.stopped = true;
    if (v.node) {
      v.node.onended = null;
      try { v.node.stop(); } catch (ignored) {}
      v.node.disconnect();
      v.gain.disconnect();
    }
    delete CAS.voices[voice];
  },

  cas_sound_volume: function(voice, volume) {
    var v = CAS.voices[voice];
    if (!v || v.volume === volume) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = volume;
  },

  cas_sound_state: function(voice) {
    var v = CAS.voices[voice];
    if (!v) return 1;
    if (v.clip.failed) return -1;
    return v.ended ? 1 : 0;
  },

  cas_sound_seconds: function(voice) {
    var v = CAS.voices[voice];
    return v && v.clip.buffer ? v.clip.buffer.duration : -1;
  },

  cas_sound_preload: function(path) {
    CAS.clip(UTF8ToString(path));
  },

  cas_sound_pause: function(paused) {
    CAS.gamePaused = !!paused;
    CAS.apply_audio_pause();
  },

  cas_open_url: function(url) {
    var link = UTF8ToString(url);
    // Only web links: a link from data never runs script in the page.
    if (!/^https?:\/\//i.test(link)) return 0;
    window.open(link, '_blank', 'noopener,noreferrer');
    return 1;
  },

  cas_online: function() {
    return navigator.onLine === false ? 0 : 1;
  },

  cas_keep_screen_on: function() {
    if (navigator.wakeLock && navigator.wakeLock.request) {
      navigator.wakeLock.request('screen').catch(function() {});
    }
  },

  cas_keep_file: function(path) {
    var file = UTF8ToString(path);
    var key = 'casserole:' + file;
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')) || '/');
    try {
      var stored = window.localStorage.getItem(key);
      if (stored !== null) FS.writeFile(file, stored);
    } catch (e) {
      console.warn('web: this browser keeps no local storage; preferences last until the page ' +
                   'closes (' + e + ')');
      return;
    }
    if (!Object.keys(CAS.kept).length) {
      var rename = FS.rename;
      FS.rename = function(from, to) {
        rename(from, to);
        if (!(to in CAS.kept)) return;
        try {
          window.localStorage.setItem(CAS.kept[to], FS.readFile(to, {encoding: 'utf8'}));
        } catch (e) {
          console.warn('web: cannot keep ' + to + ' in local storage: ' + e);
        }
      };
    }
    CAS.kept[file] = key;
  },

  cas_log: function(error, text) {
    var line = UTF8ToString(text);
    if (error) {
      console.error('error: ' + line);
    } else {
      console.log('log: ' + line);
    }
  }
};

autoAddDeps(LibraryCasserole, '$CAS');
mergeInto(LibraryManager.library, LibraryCasserole);
