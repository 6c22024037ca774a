/*
 * Writes the HTML page that shows a run step by step, as fragments sent to one Output. The caller
 * sets the order: beginPage, then for each step beginStep, its drawing, endPicture, an array if
 * there is one, and endStep, with endPage last. The functions keep no state for one another, so
 * tags opened by one are closed by another. The long string constants hold the page's style and
 * scripts. Those scripts find steps, cells, questions, arguments and numbers by the exact tags,
 * ids and classes written here, so the two sides have to change together.
 */
#include "page.h"

#include <initializer_list>

#include "picture.h"
#include "rendering.h"

namespace trees {

namespace {

// Each step is inside a noscript element: without script, the browser
// shows it as a section of the page, so every step shows, one under the
// other; with script, it parses it as no more than text, so that a page of
// thousands of steps costs the browser its text and not thousands of drawn
// trees, and the script draws the one step shown from it.
// The marks' colours (written after this, from the marks' table) are the
// pictures' fills seen through a style that colour-blind eyes tell apart,
// each with a ring of its own. Printed, a step is numbered by a counter
// and is a column as tall as its page (the first leaves 3 cm of its page
// to the title and the legend), or as a quarter page in the compact
// handout, whose box the style reads so that it works without script: the
// tree takes what the number, the caption and the array leave, down to a
// floor and never past its own size, so that no step is cut or parted from
// its caption. The compact handout has no forced breaks: the browser packs
// whole steps, and a step that a long caption or array makes taller than
// its quarter takes the room it needs. The empty end of a quarter is a box
// that cannot split, which the browser would otherwise carry over the foot
// of a page; only a step whose array has 256 cells or more, which may be
// taller than a page, breaks, its array running on. The blank lines
// between steps take no room, without script too.
constexpr std::string_view style = R"(<style>
body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 1em; }
nav { position: sticky; top: 0; background: #fff; padding: 0.4em 0; }
nav button { font-size: 1em; }
#counter { display: inline-block; min-width: 9em; text-align: center; }
#slider { vertical-align: middle; width: 16em; }
#try { display: inline; margin-left: 1em; }
#try-note { white-space: pre-line; color: #a00; }
.step { border-top: 1px solid #ccc; padding: 0.5em 0; }
.caption { font-size: 1.1em; max-width: 60em; }
.figure { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 2em; }
.picture { overflow-x: auto; max-width: 100%; }
.array { display: flex; flex-wrap: wrap; list-style: none; padding: 0; margin: 0; font-family: "DejaVu Sans Mono", monospace; }
.array li { border: 1px solid #000; margin: 0 -1px 0 0; padding: 0.2em 0.5em; text-align: center; }
.array li i { display: block; font-style: normal; font-size: 0.7em; color: #555; }
)";
// Then each mark's cells, circles and key, from the marks' one table
// (styleOf), and the rest.
constexpr std::string_view styleAfterMarks = R"(.array li.sorted { background: #eee; }
.array li.sorted.first { margin-left: 1em; }
#view .step { border-top: none; }
.spoken { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }
:focus-visible { outline: 3px solid #1a5fb4; outline-offset: 2px; }
.alt summary { cursor: pointer; color: #1a5fb4; }
.alt pre { font-family: "DejaVu Sans Mono", monospace; }
p.alt { color: #555; }
@media print { .alt { display: none; } }
#legend { list-style: none; padding: 0; margin: 0.3em 0; display: flex; flex-wrap: wrap; gap: 0.3em 1.5em; }
#legend li { display: none; align-items: center; gap: 0.4em; }
#legend .swatch { display: inline-block; width: 1.2em; height: 1.2em; border-radius: 50%; border: 2px solid #000; }
#controls #legend { display: inline-flex; margin: 0 0 0 1em; vertical-align: middle; }
#handout { font-size: 0.9em; color: #444; }
body { counter-reset: step; }
noscript.step > section.step, #handout-steps > section.step { counter-increment: step; }
noscript.step > section.step::before, #handout-steps > section.step::before {
  content: "Step " counter(step); display: block; font-weight: bold;
}
.array li.rest i, .array li.swapped i, .array li.path i { color: #000; }
#view .picture svg { max-width: none; }
data, pre.lines.blank { display: none; }
@media print {
  nav, #view, #handout { display: none; }
  body { margin: 0; }
  h1 { font-size: 1.2em; margin: 0 0 0.2em; }
  #legend { font-size: 0.8em; }
  .step { border: none; padding: 0; }
  section.step {
    display: flex; flex-direction: column; align-items: flex-start; box-sizing: border-box;
    min-height: calc(100vh - 3cm);
  }
  noscript.step ~ noscript.step > section.step, #handout-steps > section.step ~ section.step {
    break-before: page; min-height: 100vh;
  }
  section.step::before, .caption, .asked { flex: none; break-after: avoid; }
  .caption { font-size: 0.9em; }
  .figure, .picture { display: contents; }
  .picture svg { flex: 1 1 0; min-height: 25mm; max-height: max-content; max-width: 100%; }
  .array { flex: none; margin-top: 0.5em; font-size: 0.8em; }
  pre.lines { margin: 0; }
  pre.lines:has(+ noscript, + data) { white-space: normal; }
  body:has(#compact:checked) section.step,
  body:has(#compact:checked) noscript.step ~ noscript.step > section.step,
  body:has(#compact:checked) #handout-steps > section.step ~ section.step {
    break-before: auto; break-inside: avoid; min-height: calc(25vh - 7.5mm);
  }
  body:has(#compact:checked) section.step::after { content: ""; flex: 1 1 0; contain: strict; }
  body:has(#compact:checked) .caption { font-size: 0.8em; margin: 0.2em 0; }
  body:has(#compact:checked) .picture svg { flex-grow: 1000; min-height: 12mm; }
  body:has(#compact:checked) section.step:has(.array > li:nth-child(256)) { break-inside: auto; }
  body:has(#compact:checked) .array { font-size: 0.6em; margin-top: 0.2em; }
}
</style>
)";

// What each mark means, in the words of the steps, each item shown only
// while a drawing on the page uses its mark; and the handout's choice,
// which the style reads without script too.
constexpr std::string_view legend =
    "<ul id=\"legend\" aria-label=\"what the marks mean\">"
    "<li class=\"key-rest\"><span class=\"swatch\"></span>placed: where the value the step "
    "placed or moved now stands</li>"
    "<li class=\"key-swapped\"><span class=\"swatch\"></span>swapped: the other value of the "
    "swap</li>"
    "<li class=\"key-path\"><span class=\"swatch\"></span>the path: the values compared on "
    "the way down, to the value found or the successor that took its place</li></ul>\n"
    "<p id=\"handout\"><label><input type=\"checkbox\" id=\"compact\"> printed, four "
    "steps a page</label></p>\n";

// The engine: the program itself as WebAssembly, compiled once and run
// afresh for the steps about the one shown, on the run's own arguments and
// numbers, with TREES_PAGE_STEP naming the steps it is to draw. It sees a WASI of no
// more than its arguments, its environment, its standard streams and its
// exit: there is nothing else it could reach.
constexpr std::string_view engineScript = R"(var pageEngine = (function () {
  var source = document.getElementById('engine');
  if (!source || typeof WebAssembly !== 'object') return null;
  var module = null;
  var args = Array.prototype.map.call(document.querySelectorAll('data.argument'), function (e) { return e.value; });
  var input = Array.prototype.map.call(document.querySelectorAll('data.number'), function (e) { return e.value; }).join('\n') + '\n';
  var encoder = new TextEncoder(), decoder = new TextDecoder();
  function Exit(code) { this.code = code; }
  function run(argv, env, text) {
    if (module === null) {
      var bytes = Uint8Array.from(atob(source.textContent), function (c) { return c.charCodeAt(0); });
      module = new WebAssembly.Module(bytes);
    }
    var memory = null, inBytes = encoder.encode(text), at = 0, out = [], err = [], status = 0;
    var strings = function (list) { return list.map(function (s) { return encoder.encode(s + '\0'); }); };
    var argBytes = strings(argv), envBytes = strings(env);
    function view() { return new DataView(memory.buffer); }
    function put(list, pointers, buffer) {
      var v = view(), p = buffer;
      list.forEach(function (s, i) { v.setUint32(pointers + 4 * i, p, true); new Uint8Array(memory.buffer, p, s.length).set(s); p += s.length; });
      return 0;
    }
    function sizes(list, count, size) {
      var v = view();
      v.setUint32(count, list.length, true);
      v.setUint32(size, list.reduce(function (n, s) { return n + s.length; }, 0), true);
      return 0;
    }
    function each(iovs, n, f) {
      var v = view(), total = 0;
      for (var i = 0; i < n; i++) {
        var p = v.getUint32(iovs + 8 * i, true), l = v.getUint32(iovs + 8 * i + 4, true);
        var k = f(p, l);
        total += k;
        if (k < l) break;
      }
      return total;
    }
    var wasi = {
      args_get: function (p, b) { return put(argBytes, p, b); },
      args_sizes_get: function (c, s) { return sizes(argBytes, c, s); },
      environ_get: function (p, b) { return put(envBytes, p, b); },
      environ_sizes_get: function (c, s) { return sizes(envBytes, c, s); },
      fd_close: function () { return 0; },
      fd_fdstat_set_flags: function () { return 0; },
      fd_seek: function () { return 70; },
      path_open: function () { return 44; },
      fd_prestat_get: function () { return 8; },
      fd_prestat_dir_name: function () { return 8; },
      poll_oneoff: function () { return 52; },
      fd_filestat_get: function () { return 52; },
      clock_time_get: function () { return 52; },
      random_get: function () { return 52; },
      fd_fdstat_get: function (fd, p) {
        var v = view();
        v.setUint8(p, fd < 3 ? 6 : 0);
        v.setUint16(p + 2, 0, true);
        v.setBigUint64(p + 8, 0n, true);
        v.setBigUint64(p + 16, 0n, true);
        return fd < 3 ? 0 : 8;
      },
      fd_read: function (fd, iovs, n, got) {
        var total = fd !== 0 ? 0 : each(iovs, n, function (p, l) {
          var k = Math.min(l, inBytes.length - at);
          new Uint8Array(memory.buffer, p, k).set(inBytes.subarray(at, at + k));
          at += k;
          return k;
        });
        view().setUint32(got, total, true);
        return fd !== 0 ? 8 : 0;
      },
      fd_write: function (fd, iovs, n, put) {
        var total = each(iovs, n, function (p, l) {
          (fd === 1 ? out : err).push(decoder.decode(new Uint8Array(memory.buffer, p, l), { stream: true }));
          return l;
        });
        view().setUint32(put, total, true);
        return 0;
      },
      proc_exit: function (code) { throw new Exit(code); }
    };
    var instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
    memory = instance.exports.memory;
    try { instance.exports._start(); } catch (e) { if (e instanceof Exit) status = e.code; else throw e; }
    return { out: out.join(''), err: err.join(''), status: status };
  }
  // The kth step's section as the program writes it, and how many steps
  // the run has; null when the engine could not run.
  // With `more`, the run is followed by more.numbers and more.args; when
  // the program refused them, what it said is `error`.
  // With `last`, the one run draws steps k to last (as many as the run
  // has): `sections` holds them, from k on.
  var program = document.getElementById('program').value;
  // An answer typed into a quiz, read as the terminal reads it in `form`:
  // its spelling, or the hint of what the form is.
  step.answer = function (form, most, text) {
    var result = run([program], ['TREES_PAGE_ANSWER=' + text, 'TREES_PAGE_FORM=' + form,
                                 'TREES_PAGE_MOST=' + most], '');
    var said = result.out.replace(/\n$/, '');
    return result.status === 0 ? { read: said } : { hint: said || 'the engine could not run' };
  };
  return step;
  function step(k, more, last) {
    last = Math.max(k, last || k);
    var numbers = more && more.numbers.length ? more.numbers.join('\n') + '\n' : '';
    var result = run([program, '-a'].concat(args, more ? more.args : []),
                     ['TREES_PAGE_STEP=' + k + '-' + last], input + numbers);
    // Written with \x3c, so that no markup is in the page's script.
    var parts = result.out.split('\x3cnoscript class="step">');
    // What the program refused, it says, of what was tried; the run itself
    // falls back on what the page holds drawn.
    if (result.status !== 0) return more && result.err ? { error: result.err } : null;
    if (parts.length <= k) return null;
    var lines = [], pre = /\x3cpre class="lines">([\s\S]*?)\x3c\/pre>/g, found;
    while ((found = pre.exec(result.out)) !== null) lines.push(found[1]);
    var sections = parts.slice(k, last + 1).map(function (p) { return p.slice(0, p.indexOf('\x3c/noscript>')); });
    return { section: sections[0], sections: sections, first: k, count: parts.length - 1,
             lines: lines.join(''))";
// On a page that asks, the engine's step holds the questions of its run too,
// as its data.question elements, for the quiz to ask what is tried.
constexpr std::string_view engineQuestions = R"(,
             questions: (result.out.match(/\x3cdata class="question"[^>]*>\x3c\/data>/g) || []).join(''))";
// engineScript breaks off inside the object that its step function returns, just after the lines
// property. This piece closes that object, the function and the call that sets pageEngine, so it
// has to follow engineScript directly, or engineQuestions when that adds its property between
// them. Without it the whole script element would fail to parse, the step controls included.
constexpr std::string_view engineScriptEnd = R"( };
  }
})();
)";

// Defines pageClass, whose attach is called once and whose drawn is called after a new step stands
// in the view. drawn keeps a fixed order: identify pairs the values with those of the last step,
// fit sets the picture's size, follow scrolls by the positions that size gives, and move animates
// from the places identify found. A picture 2000 px wide in a view of 1000 px asks for scale 0.5,
// is held at 0.6, and so is 1200 px wide and scrolls. At speed 2 a step lasts 750 ms, a movement
// 300.
constexpr std::string_view classScript =
    R"(// What a class needs of the step shown, run by the page's script after it
// draws a step: the tree fitted to the window's width, its marks scrolled
// into view, each value moved from its place in the step before to its
// place in this one, and a player that steps on by itself.
var pageClass = (function () {
  var view = document.getElementById('view');
  var nav = document.getElementById('controls');
  var legend = document.getElementById('legend');
  // Fitted, a tree is drawn no smaller than this share of its size, its
  // values then about 8 px high; a wider tree scrolls.
  var smallest = 0.6;
  // More nodes than this are neither matched nor moved: the browser would
  // draw them slower than a class could follow them.
  var mostMoved = 2000;
  var reduced = window.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : { matches: false };
  var fitted = true, speed = 1, timer = null, page = null;
  // The values of the step shown, each with the identity that it keeps
  // from step to step: matched by value, the nearest of equal values.
  var last = null, identities = 0;
  // The movements started for the step shown.
  var running = [];
  // The view's width, kept as the window changes: read after a step is
  // drawn, it would lay out a large picture once more at its full size.
  var room = view.clientWidth;
  // The size of the picture shown, set in the page's style: on the picture
  // itself it would change the picture, and on the view, restyle each node.
  var sized = Array.prototype.filter.call(document.styleSheets[0].cssRules, function (r) {
    return r.selectorText === '#view .picture svg';
  })[0];
  var controls = document.createElement('span');
  controls.id = 'player';
  controls.innerHTML = ' <button type="button" id="play" aria-pressed="false">Play</button> ' +
    '<label>speed <select id="speed" aria-label="speed"><option value="0.5">0.5&times;</option>' +
    '<option value="1" selected>1&times;</option><option value="2">2&times;</option>' +
    '<option value="4">4&times;</option></select></label> ' +
    '<label><input type="checkbox" id="animate" aria-label="animate"> animate</label> ' +
    '<button type="button" id="fit" aria-pressed="true" title="Fit the tree to the window\'s width, ' +
    'down to ' + smallest * 100 + '% of its size; a wider tree scrolls">Fit to width</button> ' +
    '<span id="scale"></span>';
  var animate = controls.querySelector('#animate');
  animate.checked = !reduced.matches;
  if (reduced.addEventListener) reduced.addEventListener('change', function () { animate.checked = !reduced.matches; });

  function union(boxes) {
    return boxes.reduce(function (u, b) {
      return { left: Math.min(u.left, b.left), right: Math.max(u.right, b.right),
               top: Math.min(u.top, b.top), bottom: Math.max(u.bottom, b.bottom) };
    });
  }
  // Each node's circle and value, which move together. The picture stays
  // as the program drew it, but for the identities.
  function nodes() {
    var svg = view.querySelector('.picture svg');
    if (!svg) return [];
    var circles = svg.querySelectorAll('circle'), texts = svg.querySelectorAll('text:not(.caption)');
    if (circles.length === 0 || circles.length > mostMoved || circles.length !== texts.length) return [];
    return Array.prototype.map.call(circles, function (c, i) {
      return { value: texts[i].textContent, x: +c.getAttribute('cx'), y: +c.getAttribute('cy'),
               parts: [c, texts[i]], from: null };
    });
  }
  function identify(list) {
    var before = {};
    (last || []).forEach(function (n) { (before[n.value] = before[n.value] || []).push(n); });
    list.forEach(function (n) {
      var same = before[n.value] || [], best = -1, far = Infinity;
      for (var i = 0; i < same.length; i++) {
        var d = Math.abs(same[i].x - n.x) + Math.abs(same[i].y - n.y);
        if (d < far) { far = d; best = i; }
      }
      n.from = best >= 0 ? same.splice(best, 1)[0] : null;
      n.id = n.from ? n.from.id : 'v' + ++identities;
      n.parts.forEach(function (e) { e.setAttribute('data-id', n.id); });
    });
  }
  function fit() {
    var svg = view.querySelector('.picture svg');
    var fitButton = controls.querySelector('#fit');
    fitButton.setAttribute('aria-pressed', fitted);
    if (!svg || !/^[\d.]+$/.test(svg.getAttribute('width') || '')) return;
    var width = parseFloat(svg.getAttribute('width')), height = parseFloat(svg.getAttribute('height'));
    var scale = fitted ? Math.max(smallest, Math.min(1, room / width)) : 1;
    // Set again to what it was, the style would still be laid out anew.
    if (sized.style.width !== width * scale + 'px') sized.style.width = width * scale + 'px';
    if (sized.style.height !== height * scale + 'px') sized.style.height = height * scale + 'px';
    controls.querySelector('#scale').textContent = Math.round(scale * 100) + '%';
  }
  // The marks into view: the tree's in its box and the window, under the
  // controls that stay on top; the array's in its own box. What does not
  // fit is followed to its value placed, or else its lowest mark.
  function into(marks, box, below, above) {
    var boxes = Array.prototype.map.call(marks, function (m) { return m.getBoundingClientRect(); });
    var u = union(boxes);
    if (u.right - u.left > box.right - box.left || u.bottom - u.top > above - below) {
      var rest = Array.prototype.findIndex.call(marks, function (m) { return /rest|#9be79b/.test(m.getAttribute('class') + m.getAttribute('fill')); });
      u = rest >= 0 ? boxes[rest] : boxes.reduce(function (a, b) { return b.bottom > a.bottom ? b : a; });
    }
    var margin = Math.max(0, Math.min(8, (above - below - u.bottom + u.top) / 2));
    return { x: u.left < box.left || u.right > box.right ? (u.left + u.right - box.left - box.right) / 2 : 0,
             y: u.top < below ? u.top - below - margin : u.bottom > above ? u.bottom - above + margin : 0 };
  }
  function follow() {
    var picture = view.querySelector('.picture');
    var marks = view.querySelectorAll('.picture circle[fill]');
    if (picture && marks.length) {
      var box = picture.getBoundingClientRect();
      picture.scrollLeft += into(marks, box, -Infinity, Infinity).x;
      var top = nav.hidden ? 0 : nav.getBoundingClientRect().bottom;
      window.scrollBy(0, into(marks, box, top, window.innerHeight).y);
    }
    var array = view.querySelector('.array');
    var cells = view.querySelectorAll('.array li.rest, .array li.swapped, .array li.path');
    if (array && cells.length) {
      var a = array.getBoundingClientRect();
      array.scrollTop += into(cells, { left: -Infinity, right: Infinity }, a.top + 8, a.bottom - 8).y;
    }
  }
  // Whether a value's way from its place to its next passes through the
  // part of the picture in the window: a value that the class cannot see
  // is not moved, since the browser would draw its every frame all the
  // same, and a wide tree has most of its values out of the window.
  function inWindow(list) {
    var svg = view.querySelector('.picture svg'), picture = view.querySelector('.picture');
    if (!svg || !picture || list.length === 0) return function () { return true; };
    var box = svg.getBoundingClientRect(), seen = picture.getBoundingClientRect();
    var scale = box.width / svg.viewBox.baseVal.width || 1;
    // A margin of a node's size about the part seen, for the values at its edge.
    var margin = 2 * (+list[0].parts[0].getAttribute('r') || 20);
    var left = (Math.max(seen.left, 0) - box.left) / scale - margin;
    var right = (Math.min(seen.right, window.innerWidth) - box.left) / scale + margin;
    var top = (Math.max(seen.top, 0) - box.top) / scale - margin;
    var bottom = (Math.min(seen.bottom, window.innerHeight) - box.top) / scale + margin;
    return function (n) {
      var from = n.from || n;
      return Math.min(from.x, n.x) <= right && Math.max(from.x, n.x) >= left &&
        Math.min(from.y, n.y) <= bottom && Math.max(from.y, n.y) >= top;
    };
  }
  function move(list) {
    // A movement still running is the step before's: its values, kept
    // from step to step, would go on moving to where they stood then.
    running.forEach(function (a) { a.cancel(); });
    running = [];
    if (!animate.checked || reduced.matches || last === null ||
        typeof Element.prototype.animate !== 'function') return;
    var time = 600 / speed, seen = inWindow(list);
    list.forEach(function (n) {
      if (!seen(n)) return;
      var at = 'translate(' + n.x + 'px, ' + n.y + 'px) ', back = ' translate(' + -n.x + 'px, ' + -n.y + 'px)';
      n.parts.forEach(function (e) {
        if (n.from === null) {
          // A value new to the tree grows in where it stands.
          running.push(e.animate([{ transform: at + 'scale(0)' + back }, { transform: at + 'scale(1)' + back }],
                                 { duration: time, easing: 'ease-out' }));
        } else if (n.from.x !== n.x || n.from.y !== n.y) {
          running.push(e.animate([{ transform: 'translate(' + (n.from.x - n.x) + 'px, ' + (n.from.y - n.y) + 'px)' },
                                  { transform: 'translate(0px, 0px)' }], { duration: time, easing: 'ease-in-out' }));
        }
      });
    });
  }
  function play(on) {
    clearTimeout(timer);
    timer = null;
    if (on && page.shown() >= page.count()) page.show(1);
    var button = controls.querySelector('#play');
    button.textContent = on ? 'Pause' : 'Play';
    button.setAttribute('aria-pressed', on);
    if (on) tick();
  }
  // Steps on until the last step, which it stops at.
  function tick() {
    timer = setTimeout(function () {
      page.show(page.shown() + 1);
      if (page.shown() >= page.count()) play(false); else tick();
    }, 1500 / speed);
  }
  return {
    // `show(k)`, `shown()` and `count()` of the page's script.
    attach: function (steps) {
      page = steps;
      nav.appendChild(controls);
      nav.appendChild(legend);
      controls.querySelector('#play').onclick = function () { play(timer === null); };
      controls.querySelector('#speed').onchange = function () { speed = parseFloat(this.value); };
      controls.querySelector('#fit').onclick = function () { fitted = !fitted; fit(); follow(); };
      document.addEventListener('keydown', function (e) {
        // Only with nothing focused: on a control or a summary, space is its own.
        if (e.key !== ' ' || nav.hidden || (e.target !== document.body && e.target !== document.documentElement)) return;
        e.preventDefault();
        play(timer === null);
      });
      // A scroll bar that comes or goes changes the view's width too.
      var resized = function () {
        if (view.clientWidth === room) return;
        room = view.clientWidth;
        fit();
        follow();
      };
      if (typeof ResizeObserver === 'function') new ResizeObserver(resized).observe(view);
      window.addEventListener('resize', resized);
      // The lines between steps that hold nothing are left out: one a
      // step, under the step shown, they would make the page a screen
      // taller for every dozen steps, and the browser would lay out
      // thousands of them again whenever a step changes what is above them.
      Array.prototype.forEach.call(document.querySelectorAll('pre.lines'), function (p) {
        if (!/\S/.test(p.textContent)) p.classList.add('blank');
      });
      // Printed, the legend heads the handout, and the controls do not show.
      window.addEventListener('beforeprint', function () { nav.parentNode.insertBefore(legend, nav); });
      window.addEventListener('afterprint', function () { nav.appendChild(legend); });
    },
    // After a step is drawn into the view.
    drawn: function () {
      var list = nodes();
      identify(list);
      fit();
      follow();
      move(list);
      last = list;
    }
  };
})();
)";

// redraw returns the parsed new section when the view now holds it, or null, on which the page's
// script writes the section in whole. Runs are applied from last to first, so that the pieces
// before them keep their places, and a run that cannot be matched falls back to the element around
// it. From pieces A B C D to A X C D, the common start and end are set aside and one run is left,
// B for X. The elements are counted at the end, and a view whose count came out different is not
// taken as current.
constexpr std::string_view redrawScript =
    R"(// A step drawn by changing what changed since the step before: the two
// sections, as the program wrote them, are compared piece by piece (a
// line, an array's cell, a caption), and only the elements of the pieces
// that differ are written in, so that the browser styles and lays out
// those alone. The view then holds what the new section written in whole
// would hold; what cannot be matched so is written in whole.
var pageRedraw = (function () {
  var voids = /^(area|base|br|col|embed|hr|img|input|link|meta|source|track|wbr)$/;
  var tag = /\x3c(\/?)([A-Za-z][\w:-]*)[^>]*>/g;
  var pieces = /(?<=\n|\x3c\/li>|\x3c\/p>|\x3col class="array">)|(?=\x3cp class="caption">)/;
  // More differences than this, and the section is written in whole: the
  // comparison's time and memory grow with their number.
  var mostDifferences = 200;
  // A section's pieces, where each begins, and its elements in the order
  // of their start tags, each with where it begins and ends; null for
  // markup that this does not follow.
  function read(section) {
    if (section.indexOf('\x3c!') >= 0) return null;
    var units = section.split(pieces), at = [], p = 0;
    units.forEach(function (u) { at.push(p); p += u.length; });
    var elements = [], open = [], found;
    tag.lastIndex = 0;
    while ((found = tag.exec(section)) !== null) {
      var name = found[2].toLowerCase();
      if (found[1]) {
        var closed = open.pop();
        if (!closed || closed.name !== name) return null;
        closed.end = tag.lastIndex;
      } else {
        var made = { name: name, start: found.index, end: tag.lastIndex };
        elements.push(made);
        if (found[0].slice(-2) !== '/>' && !voids.test(name)) open.push(made);
      }
    }
    if (open.length) return null;
    // Each piece's first element, and whether the piece is that element
    // whole, with no more than the line's end after it.
    var first = [], whole = [], e = 0;
    units.forEach(function (u, i) {
      while (e < elements.length && elements[e].start < at[i]) e++;
      first.push(e);
      var length = u.length - (u.charAt(u.length - 1) === '\n' ? 1 : 0);
      whole.push(e < elements.length && elements[e].start === at[i] && elements[e].end === at[i] + length);
    });
    first.push(elements.length);
    at.push(section.length);
    return { source: section, units: units, at: at, elements: elements, first: first, whole: whole };
  }
  // The runs of pieces that differ, each as [a, b) of x and [c, d) of y,
  // in order; null past mostDifferences. Myers' walk, after the pieces
  // that begin and end both alike.
  function differ(x, y) {
    var s = 0, n = x.length, m = y.length;
    while (s < n && s < m && x[s] === y[s]) s++;
    while (n > s && m > s && x[n - 1] === y[m - 1]) { n--; m--; }
    var N = n - s, M = m - s, most = Math.min(mostDifferences, N + M);
    var off = most + 1, v = new Int32Array(2 * most + 3), trace = [], end = -1;
    for (var d = 0; d <= most && end < 0; d++) {
      trace.push(v.slice(off - d - 1, off + d + 2));
      for (var k = -d; k <= d; k += 2) {
        var i = k === -d || (k !== d && v[off + k - 1] < v[off + k + 1]) ? v[off + k + 1] : v[off + k - 1] + 1;
        var j = i - k;
        while (i < N && j < M && x[s + i] === y[s + j]) { i++; j++; }
        v[off + k] = i;
        if (i >= N && j >= M) { end = d; break; }
      }
    }
    if (end < 0) return null;
    // Back from the end, the stretches alike, and between them the runs.
    var alike = [], i = N, j = M;
    for (d = end; d > 0; d--) {
      var w = trace[d], base = d + 1, k = i - j;
      var down = k === -d || (k !== d && w[base + k - 1] < w[base + k + 1]);
      var pk = down ? k + 1 : k - 1, pi = w[base + pk], pj = pi - pk;
      var si = down ? pi : pi + 1, sj = down ? pj + 1 : pj;
      alike.push([si, sj, i - si]);
      i = pi;
      j = pj;
    }
    alike.push([0, 0, i]);
    var runs = [], px = 0, py = 0;
    for (var r = alike.length - 1; r >= 0; r--) {
      var last = runs[runs.length - 1];
      if (alike[r][0] === px && alike[r][1] === py) {
        // nothing between
      } else if (last && last[1] === s + px && last[3] === s + py) {
        // Runs that touch are one: each is written in before the one before it.
        last[1] = s + alike[r][0];
        last[3] = s + alike[r][1];
      } else {
        runs.push([s + px, s + alike[r][0], s + py, s + alike[r][1]]);
      }
      px = alike[r][0] + alike[r][2];
      py = alike[r][1] + alike[r][2];
    }
    last = runs[runs.length - 1];
    if ((px < N || py < M) && last && last[1] === s + px && last[3] === s + py) {
      last[1] = s + N;
      last[3] = s + M;
    } else if (px < N || py < M) {
      runs.push([s + px, s + N, s + py, s + M]);
    }
    return runs;
  }
  // Past mostDifferences, as when a tree's layout moves half its values:
  // the pieces that are not whole elements (a group's start and end, a
  // picture's size) are to be alike in number and kind, and between them
  // the whole elements are paired in order; null when they are not.
  function pair(x, y) {
    var ax = [], ay = [];
    x.units.forEach(function (u, i) { if (!x.whole[i] && u.indexOf('\x3c') >= 0) ax.push(i); });
    y.units.forEach(function (u, i) { if (!y.whole[i] && u.indexOf('\x3c') >= 0) ay.push(i); });
    if (ax.length !== ay.length) return null;
    var runs = [], px = 0, py = 0;
    function between(a, b, c, d) {
      var wholes = true, i;
      for (i = a; i < b; i++) wholes = wholes && x.whole[i];
      for (i = c; i < d; i++) wholes = wholes && y.whole[i];
      if (!wholes) {
        // One run, from the first piece that differs to the last.
        while (a < b && c < d && x.units[a] === y.units[c]) { a++; c++; }
        while (a < b && c < d && x.units[b - 1] === y.units[d - 1]) { b--; d--; }
        if (a < b || c < d) runs.push([a, b, c, d]);
        return;
      }
      // Paired in order, each set as its new one is; and the rest added
      // or taken away at the end.
      var n = Math.min(b - a, d - c), f = 0, e = 0;
      while (f < n && x.units[a + f] === y.units[c + f]) f++;
      if (b - a === d - c) while (e < n - f && x.units[b - 1 - e] === y.units[d - 1 - e]) e++;
      if (f < n - e) runs.push([a + f, a + n - e, c + f, c + n - e]);
      if (b - a !== d - c) runs.push([a + n, b, c + n, d]);
    }
    for (var k = 0; k <= ax.length; k++) {
      var ex = k < ax.length ? ax[k] : x.units.length, ey = k < ay.length ? ay[k] : y.units.length;
      between(px, ex, py, ey);
      if (k < ax.length) {
        if (x.units[ex] !== y.units[ey]) runs.push([ex, ex + 1, ey, ey + 1]);
        px = ex + 1;
        py = ey + 1;
      }
    }
    return runs;
  }
  var range = document.createRange();
  function parse(parent, html) {
    range.selectNodeContents(parent);
    return range.createContextualFragment(html);
  }
  // The text node after `node`, from which its piece's line end is taken.
  function lineEnd(node) {
    var t = node.nextSibling;
    if (!t || t.nodeType !== 3 || t.data.charAt(0) !== '\n') throw new Error('no line end');
    return t;
  }
  // Sets `el`'s attributes as `made`'s are, but for the identity that the
  // page gave it; then, for `same`, its content too.
  function attributes(el, made) {
    Array.prototype.slice.call(el.attributes).forEach(function (attr) {
      if (!made.hasAttribute(attr.name) && attr.name !== 'data-id') el.removeAttribute(attr.name);
    });
    Array.prototype.forEach.call(made.attributes, function (attr) {
      if (el.getAttribute(attr.name) !== attr.value) el.setAttribute(attr.name, attr.value);
    });
  }
  function same(el, made) {
    if (el.tagName !== made.tagName) throw new Error('not the same element');
    attributes(el, made);
    var was = el.childNodes, is = made.childNodes, alike = was.length === is.length;
    for (var i = 0; alike && i < is.length; i++) {
      alike = was[i].nodeType === is[i].nodeType && (was[i].nodeType !== 1 || was[i].tagName === is[i].tagName) &&
        (was[i].nodeType === 1 || was[i].nodeType === 3);
    }
    if (!alike) {
      el.replaceChildren.apply(el, Array.prototype.slice.call(is));
      return;
    }
    for (i = 0; i < is.length; i++) {
      if (is[i].nodeType === 1) same(was[i], is[i]);
      else if (was[i].data !== is[i].data) was[i].data = is[i].data;
    }
  }
  // A piece that is one element with attributes in plain quotes and plain
  // text or nothing inside, as the browser would parse it.
  var plainPiece = /^\x3c([a-z]+)((?: [a-z-]+=\x22[^\x22&\x3c>]*\x22)*)(\/?)>([^&\x3c\n]*)(?:\x3c\/([a-z]+)>)?\n?$/;
  var plainElement = /^(circle|ellipse|line|path|polygon|polyline|rect|text|tspan|li|span|i|p)$/;
  var plainAttribute = / ([a-z-]+)=\x22([^\x22]*)\x22/g;
  function plainAttributes(list) {
    var found, all = Object.create(null);
    plainAttribute.lastIndex = 0;
    while ((found = plainAttribute.exec(list)) !== null) {
      if (found[1] in all) return null;
      all[found[1]] = found[2];
    }
    return all;
  }
  // Sets `el`, which the view holds as `u` was written, as `w` would be
  // parsed; false, having changed nothing that `same` would not set
  // again, where either is not plain or they differ in more than their
  // attributes and text.
  // Whether a plain piece ends as it began: a tag closed by /> with nothing
  // in it, or an end tag of its own name.
  function closed(p) { return p[3] === '/' ? !p[4] && p[5] === undefined : p[5] === p[1]; }
  function simple(el, u, w) {
    var x = plainPiece.exec(u), y = x && plainPiece.exec(w);
    if (!y || x[1] !== y[1] || !plainElement.test(x[1]) || !closed(x) || !closed(y)) return false;
    var text = el.firstChild;
    if (x[4] !== y[4] && !(el.childNodes.length === (x[4] ? 1 : 0) && (!text || text.nodeType === 3))) return false;
    var was = plainAttributes(x[2]), is = plainAttributes(y[2]), name;
    if (was === null || is === null) return false;
    for (name in was) if (!(name in is)) el.removeAttribute(name);
    for (name in is) if (was[name] !== is[name]) el.setAttribute(name, is[name]);
    if (x[4] !== y[4]) {
      if (text && y[4]) text.data = y[4]; else el.textContent = y[4];
    }
    return true;
  }
  // Writes run [a, b) of `before` over by run [c, d) of `after`, or throws.
  function each(view, els, before, after, a, b, c, d) {
    var i, wholes = true;
    for (i = a; i < b; i++) wholes = wholes && before.whole[i];
    for (i = c; i < d; i++) wholes = wholes && after.whole[i];
    if (wholes && b > a && b - a === d - c) {
      // As many whole elements for as many: each kept, and set as the new
      // one is, so that the browser makes no element anew; read from the
      // pieces themselves where they are simple, as a tree's circles and
      // texts are, and parsed where not.
      for (i = 0; i < b - a; i++) {
        var el = els[before.first[a + i]], u = before.units[a + i], w = after.units[c + i];
        if (u === w || simple(el, u, w)) continue;
        var made = parse(el.parentNode, w).children;
        if (made.length !== 1) throw new Error('not whole');
        same(el, made[0]);
      }
      return;
    }
    var html = after.units.slice(c, d).join('');
    if (wholes && b > a) {
      // Whole elements, each on its piece: siblings, replaced.
      var first = els[before.first[a]], last = els[before.first[b - 1]], parent = first.parentNode;
      if (last.parentNode !== parent) throw new Error('not siblings');
      var t = before.units[b - 1].slice(-1) === '\n' ? lineEnd(last) : null;
      parent.insertBefore(parse(parent, html), first);
      for (var node = first, next; ; node = next) {
        next = node.nextSibling;
        parent.removeChild(node);
        if (node === last) break;
      }
      if (t !== null) {
        if (t.data.length > 1) t.deleteData(0, 1); else parent.removeChild(t);
      }
      return;
    }
    if (wholes && a < before.units.length && before.whole[a]) {
      var at = els[before.first[a]];
      at.parentNode.insertBefore(parse(at.parentNode, html), at);
      return;
    }
    if (wholes && a > 0 && before.whole[a - 1]) {
      var prior = els[before.first[a - 1]];
      var place = before.units[a - 1].slice(-1) === '\n' ? lineEnd(prior).splitText(1) : prior.nextSibling;
      prior.parentNode.insertBefore(parse(prior.parentNode, html), place);
      return;
    }
    var lone = /^\x3c([A-Za-z][\w:-]*)[^>]*>\n?$/;
    var was = b - a === 1 && d - c === 1 && lone.exec(before.units[a]), is = was && lone.exec(after.units[c]);
    if (is && was[1] === is[1] && !/\/>\n?$/.test(before.units[a] + after.units[c]) &&
        before.elements[before.first[a]].start === before.at[a]) {
      // A start tag alone on its line: its attributes set anew.
      var el = els[before.first[a]];
      attributes(el, parse(el.parentNode, after.units[c] + '\x3c/' + is[1] + '>').firstElementChild);
      return;
    }
    throw new Error('no match');
  }
  // The element that holds run [a, b) whole, the deepest, written in
  // whole; where its start tag is in `before`, or -1 if no element does.
  function container(view, els, before, after, runs, r) {
    var run = runs[r], os = before.at[run[0]], oe = before.at[run[1]];
    var e = before.first[run[0]] - (os === oe ? 1 : 0);
    if (e >= before.elements.length) e = before.elements.length - 1;
    for (; e >= 0; e--) {
      var E = before.elements[e];
      if (os === oe ? E.start < os && os < E.end : E.start <= os && oe <= E.end) break;
    }
    if (e < 0) return -1;
    // The same element in `after`, moved by the runs before it.
    var chars = 0, count = 0;
    for (var q = 0; q < runs.length; q++) {
      if (before.at[runs[q][1]] > before.elements[e].start) break;
      chars += after.at[runs[q][3]] - after.at[runs[q][2]] - (before.at[runs[q][1]] - before.at[runs[q][0]]);
      count += after.first[runs[q][3]] - after.first[runs[q][2]] - (before.first[runs[q][1]] - before.first[runs[q][0]]);
    }
    var old = before.elements[e], now = after.elements[e + count];
    if (!now || now.name !== old.name || now.start !== old.start + chars ||
        now.start > after.at[run[2]] || now.end < after.at[run[3]]) return -1;
    var el = els[e];
    el.parentNode.replaceChild(parse(el.parentNode, after.source.slice(now.start, now.end)), el);
    return old.start;
  }
  // Changes the view from `before` (read from what it holds) to `section`;
  // what it then holds, read, or null when it is to be written in whole.
  function redraw(view, before, section) {
    var after = read(section);
    if (before === null || after === null) return null;
    var runs = differ(before.units, after.units) || pair(before, after);
    if (runs === null) return null;
    var els = view.getElementsByTagName('*');
    if (els.length !== before.elements.length) return null;
    els = Array.prototype.slice.call(els);
    try {
      var covered = Infinity;
      for (var r = runs.length - 1; r >= 0; r--) {
        var run = runs[r];
        if (before.at[run[0]] >= covered) continue;
        try {
          each(view, els, before, after, run[0], run[1], run[2], run[3]);
        } catch (e) {
          var start = container(view, els, before, after, runs, r);
          if (start < 0) return null;
          covered = start;
        }
      }
    } catch (e) {
      return null;
    }
    return view.getElementsByTagName('*').length === after.elements.length ? after : null;
  }
  return { read: read, redraw: redraw };
})();
)";

// Defines pageQuiz, or null when the page holds no question. drawn moves a step that awaits an
// answer out of the view into a fragment, and shows the tree of the step before the question's
// first; reveal puts the step back. grade compares the answer as text with truth, or with other
// when that is not empty. A click in a tree gives a position counted from 1 level by level: the
// second node at depth 2 is 4 + 1, so 5. A question keeps its verdict, so coming back to its steps
// holds nothing back.
constexpr std::string_view quizScript =
    R"js(// The quiz of the page: each step that a question asks about is held
// back until the class answers, by a click on the tree or the array as
// they stood before it, or by what it types, which the page's engine reads
// as the terminal reads it; the verdict is in the terminal's words, and
// the score counts as the terminal's does. A step shown without an answer
// is not counted, as q at the terminal is not.
var pageQuiz = (function () {
  // The questions of the data.question elements under `from`; each keeps
  // its verdict, and whether it was right (null when it was shown without
  // an answer and so not counted).
  function questionsIn(from) {
    return Array.prototype.map.call(from.querySelectorAll('data.question'), function (d) {
      var a = function (name) { return d.getAttribute('data-' + name); };
      return { number: a('number'), first: +a('first'), last: +a('last'), question: a('question'),
               form: a('form'), most: +a('most'), truth: d.value, other: a('other'), shown: a('shown'),
               verdict: null, right: null };
    }).filter(function (q) { return q.first <= q.last; });
  }
  var questions = questionsIn(document);
  if (questions.length === 0) return null;
  // Each run of the engine tells the questions of its run, which change
  // when operations are tried after the run's own: taken before the page's
  // script takes the engine, so that what is tried is asked as the rest.
  if (typeof pageEngine === 'function') {
    var engine = pageEngine, seen = null;
    pageEngine = function (k, more, last) {
      var result = engine(k, more, last);
      if (result !== null && result.questions !== undefined && result.questions !== seen) {
        seen = result.questions;
        read(seen);
      }
      return result;
    };
    pageEngine.answer = engine.answer;
  }
  // The questions are now those of `elements` (data.question elements, as
  // markup); one the run still asks keeps its answer.
  function read(elements) {
    var box = document.createElement('div');
    box.innerHTML = elements;
    var before = questions;
    questions = questionsIn(box).map(function (q) {
      var same = before.filter(function (b) {
        return b.number === q.number && b.first === q.first && b.last === q.last &&
          b.question === q.question && b.truth === q.truth;
      })[0];
      return same || q;
    });
    held = null;
    asking = null;
    if (page !== null) counted();
  }
  var view = document.getElementById('view');
  var style = document.createElement('style');
  // The tree to click shows no mark: the marks would tell the answer.
  style.textContent = '#quiz { margin: 0.5em 0; padding: 0.3em 0.8em; border: 2px solid #1a5fb4; }\n' +
    '#quiz.idle > :not(#quiz-score) { display: none; }\n' +
    '#quiz-question { font-size: 1.2em; font-weight: bold; }\n' +
    '#quiz-verdict { white-space: pre-line; font-weight: bold; }\n' +
    '#quiz-tree circle { fill: #fff !important; stroke-dasharray: none !important; stroke-width: 1.5px !important; }\n' +
    '#quiz-tree circle, #quiz-tree text, #quiz-tree .array li { cursor: pointer; }\n' +
    '#quiz-tree .array li { background: #fff !important; outline: none !important; }\n' +
    '#view details.asked > summary { display: none; }\n' +
    '@media print { #quiz { display: none; } }\n';
  document.head.appendChild(style);
  var panel = document.createElement('form');
  panel.id = 'quiz';
  panel.setAttribute('aria-label', 'the quiz');
  panel.innerHTML = '\x3cp id="quiz-question">\x3c/p>\x3cdiv id="quiz-ask">\x3cdiv id="quiz-tree">\x3c/div>' +
    '\x3cp id="quiz-positions" hidden>\x3c/p>' +
    '\x3cp id="quiz-sides" hidden>\x3cspan id="quiz-parent">\x3c/span> ' +
    '\x3cbutton type="button" id="quiz-left">left\x3c/button> \x3cbutton type="button" id="quiz-right">right\x3c/button>\x3c/p>' +
    '\x3cp>\x3cspan id="quiz-typed">\x3clabel for="quiz-answer">your answer\x3c/label> ' +
    '\x3cinput id="quiz-answer" size="24" autocomplete="off"> \x3cbutton id="quiz-submit">Answer\x3c/button>\x3c/span> ' +
    '\x3cbutton type="button" id="quiz-show">Show\x3c/button>\x3c/p>\x3c/div>' +
    '\x3cp id="quiz-verdict" role="status">\x3c/p>\x3cp id="quiz-score">\x3c/p>';
  view.parentNode.insertBefore(panel, view);
  var el = function (id) { return panel.querySelector('#quiz-' + id); };
  var asked = el('question'), ask = el('ask'), tree = el('tree'), positions = el('positions');
  var sides = el('sides'), field = el('answer'), verdict = el('verdict'), score = el('score');
  var page = null, asking = null, held = null, chain = [];
  function questionOf(k) {
    for (var i = 0; i < questions.length; i++) {
      if (questions[i].first <= k && k <= questions[i].last) return questions[i];
    }
    return null;
  }
  // The score of the questions of the run as it stands, the operations
  // tried with it: an operation undone takes its answers with it.
  function counted() {
    var graded = questions.filter(function (q) { return q.right !== null; });
    score.textContent = 'score: ' + graded.filter(function (q) { return q.right; }).length + ' of ' +
      graded.length;
  }
  // Shows the step held back, with `said` for its verdict; the live
  // region then says the step's sentence, unless the verdict says it.
  function reveal(said, tellsSentences) {
    if (held !== null) {
      view.appendChild(held);
      // Fitted and followed now that it is in the view.
      pageClass.drawn();
    }
    held = null;
    asking.verdict = said;
    asking = null;
    ask.hidden = true;
    tree.innerHTML = '';
    verdict.textContent = said;
    if (!tellsSentences) page.speak();
  }
  // `answer`, as the terminal spells it, against the truth: on a miss,
  // the step's own sentence says why.
  function grade(answer) {
    var q = asking;
    if (q === null) return;
    var ok = answer === q.truth || (q.other !== '' && answer === q.other);
    q.right = ok;
    reveal(ok ? 'right: ' + q.shown
              : 'wrong: ' + q.shown + ', not ' + (answer === '' ? 'empty' : answer) +
                sentences(q).map(function (s) { return '\n' + s; }).join(''), !ok);
    counted();
  }
  // The sentences of the steps that `q` covers, all of which the terminal
  // shows before its verdict, whichever of them the class answered at.
  function sentences(q) {
    var said = [], box = document.createElement('p');
    var caption = /\x3cp class="caption">([^\x3c]*)\x3c\/p>/;
    for (var k = q.first; k <= q.last; k++) {
      var found = caption.exec(page.drawn(k));
      if (found === null) continue;
      // Only its escapes to read: the caption holds no markup.
      box.innerHTML = found[1];
      said.push(box.textContent);
    }
    return said;
  }
  // A node clicked: its value, depth and place in level order, which a
  // heap's position is (its levels full but the last).
  function node(target) {
    var svg = target.closest('svg');
    if (!svg) return null;
    var circles = Array.prototype.slice.call(svg.querySelectorAll('circle'));
    var texts = Array.prototype.slice.call(svg.querySelectorAll('text:not(.caption)'));
    var i = circles.indexOf(target.closest('circle'));
    if (i < 0) i = texts.indexOf(target.closest('text'));
    if (i < 0 || circles.length !== texts.length) return null;
    var y = function (c) { return +c.getAttribute('cy'); }, x = function (c) { return +c.getAttribute('cx'); };
    var levels = circles.map(y).filter(function (v, j, all) { return all.indexOf(v) === j; })
      .sort(function (a, b) { return a - b; });
    var depth = levels.indexOf(y(circles[i]));
    var before = circles.filter(function (c) { return y(c) === y(circles[i]) && x(c) < x(circles[i]); });
    return { value: texts[i].textContent, depth: depth, position: Math.pow(2, depth) + before.length,
             x: x(circles[i]), y: y(circles[i]), edges: svg.querySelector('path').getAttribute('d') };
  }
  // Whether `child` hangs from `parent`: an edge of the picture joins them.
  function hangs(child, parent) {
    var edge = /M([-\d.]+) ([-\d.]+)L([-\d.]+) ([-\d.]+)/g, found;
    while ((found = edge.exec(child.edges)) !== null) {
      if (+found[1] === parent.x && +found[2] === parent.y && +found[3] === child.x && +found[4] === child.y) return true;
    }
    return false;
  }
  // A value clicked goes after those in the field, and a space after it,
  // so that a value typed next (the one inserted, which the tree before the
  // step does not hold) is one of its own.
  function append(value) {
    field.value = (/\S/.test(field.value) ? field.value.trim() + ' ' : '') + value + ' ';
  }
  tree.addEventListener('click', function (e) {
    if (asking === null) return;
    var cell = e.target.closest('.array li');
    if (cell) {
      if (cell.classList.contains('sorted')) return;
      var place = cell.querySelector('i').textContent;
      var value = cell.textContent.slice(place.length);
      if (asking.form === 'position') grade(place);
      else if (asking.form === 'values') append(value);
      return;
    }
    var n = node(e.target);
    if (n === null) return;
    if (asking.form === 'position') grade(String(n.position));
    else if (asking.form === 'depth') grade(String(n.depth));
    else if (asking.form === 'giver') grade(n.value);
    else if (asking.form === 'values') append(n.value);
    else if (asking.form === 'path') {
      // The nodes clicked in turn from the root are the path, which the
      // side ends; a node clicked alone is the parent.
      var last = chain[chain.length - 1];
      chain = last && hangs(n, last) ? chain.concat([n]) : [n];
      el('parent').textContent = (chain[0].depth === 0 && chain.length > 1
        ? 'the path ' + path() + ', then ' : '') + 'under ' + n.value + ', on its side:';
      sides.hidden = false;
      el('left').focus();
    }
  });
  // The keys that move through the steps move in the field instead.
  field.addEventListener('keydown', function (e) { e.stopPropagation(); });
  function path() {
    return chain.slice(1).map(function (n, i) { return n.x < chain[i].x ? 'L' : 'R'; }).join('');
  }
  function side(letter) {
    if (chain.length === 0) return;
    grade(chain[0].depth === 0 ? path() + letter : chain[chain.length - 1].value + ' ' + letter);
  }
  el('left').onclick = function () { side('L'); };
  el('right').onclick = function () { side('R'); };
  positions.addEventListener('click', function (e) {
    var button = e.target.closest('button');
    if (button) grade(button.value);
  });
  el('show').onclick = function () {
    if (asking !== null) reveal('not counted: ' + asking.shown);
  };
  panel.onsubmit = function (e) {
    e.preventDefault();
    if (asking === null || !/\S/.test(field.value) || page.engine === null) return;
    var read = page.engine.answer(asking.form, asking.most, field.value);
    // An answer that cannot be read is told its form, and not counted.
    if (read.hint !== undefined) verdict.textContent = read.hint;
    else grade(read.read);
  };
  return {
    // `drawn(k)`, a step's section, the page's `engine`, and `speak()`,
    // which has the live region say the step shown.
    attach: function (steps) {
      page = steps;
      el('typed').hidden = page.engine === null;
      counted();
    },
    // After step `k` is drawn into the view: held back until answered,
    // and then true.
    drawn: function (k) {
      var q = questionOf(k);
      held = null;
      asking = null;
      panel.classList.toggle('idle', q === null);
      if (q === null) return false;
      asked.textContent = 'question ' + q.number + ': ' + q.question;
      var fold = view.querySelector('details.asked');
      if (fold) fold.open = true;
      if (q.verdict !== null) {
        ask.hidden = true;
        verdict.textContent = q.verdict;
        return false;
      }
      held = document.createDocumentFragment();
      while (view.firstChild) held.appendChild(view.firstChild);
      asking = q;
      ask.hidden = false;
      verdict.textContent = '';
      field.value = '';
      sides.hidden = true;
      chain = [];
      // The tree and the array as they stood before the step.
      var before = document.createElement('div');
      before.innerHTML = q.first > 1 ? page.drawn(q.first - 1) : '';
      var figure = before.querySelector('.figure');
      tree.innerHTML = '';
      if (figure) tree.appendChild(figure);
      positions.innerHTML = '';
      positions.hidden = q.form !== 'position' || q.most > 256;
      if (!positions.hidden) {
        var list = 'position: ';
        for (var i = 1; i <= q.most; i++) list += '\x3cbutton type="button" aria-label="position ' + i + '" value="' + i + '">' + i + '\x3c/button> ';
        positions.innerHTML = list;
      }
      return true;
    }
  };
})();
)js";

// Ties the parts together: show clamps the step number, writes the step, tells the quiz, updates
// the counter and the address, and lets pageClass fit and move the picture. Sections come from the
// engine when it runs, and otherwise from the text of the noscript elements. Steps count from 1,
// so step k is steps[k - 1]. One engine run is sized for about 4,000,000 characters and at most 16
// steps: with a section of 300,000 that is 13. A section shorter than 163,840 characters, 4096
// times 40, goes in unthinned.
constexpr std::string_view script = R"((function () {
  var steps = document.querySelectorAll('noscript.step');
  // With its engine, the page computes each step as it is shown, the
  // pictures that it holds for a browser without script left aside.
  var engine = typeof pageEngine === 'function' ? pageEngine : null;
  var computed = engine !== null ? engine(1) : null;
  var count = computed !== null ? computed.count : steps.length;
  if (count === 0) return;
  var view = document.getElementById('view');
  var nav = document.getElementById('controls');
  var counter = document.getElementById('counter');
  var slider = document.getElementById('slider');
  slider.max = count;
  // One picture alone, as without --steps, needs no way to move; a page
  // that carries the engine keeps them for the operations tried.
  nav.hidden = count < 2 && computed === null;
  var shown = -1;
  var tried = [], added = null;  // the operations tried after the run's, and what they add
  // The engine's run costs about as much for one step as for a few more,
  // so one run draws the steps ahead of the one shown, in the way the
  // class is going, and keeps them: no more than `kept` characters of
  // them (a step of 2,000 values is some 300,000), and one step at least,
  // whatever its size.
  var kept = 4e6, mostKept = 16;
  var quiz = typeof pageQuiz === 'object' ? pageQuiz : null;
  function keeps(k) { return computed.first <= k && k < computed.first + computed.sections.length; }
  // The engine's run of the steps from k on, or back from k.
  function computeFrom(k, back) {
    var many = Math.max(1, Math.min(mostKept, Math.floor(kept / computed.section.length)));
    var from = back ? Math.max(1, k - many + 1) : k;
    return engine(from, added, Math.min(count, from + many - 1));
  }
  function drawn(k) {
    if (computed !== null && !keeps(k)) computed = computeFrom(k, k < shown);
    return computed !== null ? computed.sections[k - computed.first]
                             : k <= steps.length ? steps[k - 1].textContent : '';
  }
  // Shown the last step kept in the way the class goes, the engine runs
  // for the steps after it while the browser is idle, so that the next
  // step waits for no run; the step shown stays kept.
  var idle = window.requestIdleCallback || function (f) { return setTimeout(f, 100); };
  var lookingAhead = false;
  function lookAhead(k, back) {
    var next = back ? k - 1 : k + 1;
    if (computed === null || lookingAhead || next < 1 || next > count || keeps(next)) return;
    lookingAhead = true;
    idle(function () {
      lookingAhead = false;
      if (shown !== k || computed === null || keeps(next)) return;
      var ahead = computeFrom(k, back);
      if (ahead !== null && ahead.count === count) computed = ahead;
    });
  }
  // The section that the view holds, read, while it holds it as written.
  var read = null;
  function show(k, keep) {
    k = Math.max(1, Math.min(count, k));
    var changed = k !== shown, back = k < shown;
    if (changed) {
      var section = drawn(k), whole = thinned(section);
      // A picture drawn in bands is not the section as written, and so is
      // written in whole.
      read = whole === section && read !== null ? pageRedraw.redraw(view, read, section) : null;
      if (read === null) {
        view.innerHTML = whole;
        read = whole === section ? pageRedraw.read(section) : null;
      }
      // A step that a question holds back is out of the view: the next
      // step is written in whole.
      if (quiz !== null && quiz.drawn(k)) read = null;
    }
    view.setAttribute('data-step', k);
    shown = k;
    counter.textContent = 'step ' + k + ' of ' + count;
    speak(k);
    slider.value = k;
    slider.setAttribute('aria-valuetext', counter.textContent);
    if (changed) {
      // Fitted and followed once all of the step is written, so that one
      // layout serves it all; and first: the texts placed are those then seen.
      pageClass.drawn();
      placeTexts();
      lookAhead(k, back);
    }
    var hash = '#' + k + (tried.length ? '&ops=' + encodeURIComponent(tried.join('; ')) : '');
    if (!keep && location.hash !== hash) history.replaceState(null, '', hash);
  }
  // A picture of thousands of values: the browser would lay out every
  // value's text, seconds for 10^5 of them, where a window shows a few
  // dozen. Their texts are kept apart, in bands of the picture's width,
  // and each band is written when the window first looks at it.
  var manyTexts = 4096, bandWidth = 1024, bands = null, bandsDrawn = null;
  var textLine = /^\x3ctext [^>]*?x="[-\d.]+\x22[^>]*>[^\n]*\x3c\/text>$/gm;
  // A heap's array of so many cells, the same: its cells go in a
  // thousand at a time, up to the last marked one, and a thousand more
  // each time the window comes near the end of those written.
  var cellChunk = 1024, cells = null, cellsDrawn = 0;
  function thinned(section) {
    bands = null;
    cells = null;
    if (section.length < manyTexts * 40) return section;
    var array = /\x3col class="array">([^\n]*)\x3c\/ol>/.exec(section);
    var items = array ? array[1].match(/\x3cli[^>]*>[\s\S]*?\x3c\/li>/g) || [] : [];
    if (items.length > manyTexts) {
      var marked = 0;
      items.forEach(function (item, i) { if (/^\x3cli class="(rest|swapped|path)/.test(item)) marked = i + 1; });
      cells = items;
      cellsDrawn = Math.ceil(Math.max(marked, 1) / cellChunk) * cellChunk;
      section = section.replace(array[0], function () {
        return '\x3col class="array">' + items.slice(0, cellsDrawn).join('') + '\x3c/ol>';
      });
    }
    var lines = section.match(textLine);
    if (lines === null || lines.length < manyTexts) return section;
    bands = [];
    bandsDrawn = [];
    lines.forEach(function (line) {
      var b = Math.floor(parseFloat(/ x="([-\d.]+)\x22/.exec(line)[1]) / bandWidth);
      (bands[b] = bands[b] || []).push(line);
    });
    return section.replace(textLine, '');
  }
  function placeTexts() {
    var array = view.querySelector('.array');
    if (cells !== null && cellsDrawn < cells.length && array &&
        array.lastElementChild.getBoundingClientRect().top < 2 * window.innerHeight) {
      array.insertAdjacentHTML('beforeend', cells.slice(cellsDrawn, cellsDrawn + cellChunk).join(''));
      cellsDrawn += cellChunk;
    }
    if (bands === null) return;
    var svg = view.querySelector('svg'), picture = view.querySelector('.picture');
    var texts = svg ? svg.querySelectorAll('g:not([stroke]):not([transform])') : [];
    if (texts.length === 0) return;
    var group = texts[texts.length - 1];
    var box = svg.getBoundingClientRect(), seen = picture.getBoundingClientRect();
    var scale = box.width / svg.viewBox.baseVal.width || 1;
    var from = (Math.max(seen.left, 0) - box.left) / scale;
    var to = (Math.min(seen.right, window.innerWidth) - box.left) / scale;
    var more = '';
    for (var b = Math.floor(from / bandWidth) - 1; b <= Math.floor(to / bandWidth) + 1; b++) {
      if (bands[b] && !bandsDrawn[b]) {
        more += bands[b].join('\n') + '\n';
        bandsDrawn[b] = true;
      }
    }
    if (more) group.insertAdjacentHTML('beforeend', more);
  }
  var placing = false;
  function placeSoon() {
    if ((bands === null && cells === null) || placing) return;
    placing = true;
    requestAnimationFrame(function () { placing = false; placeTexts(); });
  }
  document.addEventListener('scroll', placeSoon, true);
  window.addEventListener('resize', placeSoon);
  // A screen reader hears the step's sentence when the step changes: the
  // live region says it, with where the step stands.
  var spoken = document.getElementById('spoken'), said = '';
  function speak(k) {
    var caption = view.querySelector('.caption');
    var text = 'step ' + k + ' of ' + count + (caption ? ': ' + caption.textContent : '');
    if (text !== said) spoken.textContent = said = text;
  }
  function fromHash() {
    var found = /^#(\d*)(?:&?ops=(.*))?$/.exec(location.hash) || [];
    var k = parseInt(found[1], 10);
    if (engine !== null && found[2] !== undefined) {
      var list = decodeURIComponent(found[2]).split(';').map(function (o) { return o.trim(); })
        .filter(function (o) { return o; });
      if (list.join(';') !== tried.join(';')) {
        note.textContent = tryOperations(list, isNaN(k) ? baseCount + 1 : k);
        if (isNaN(k)) return;
      }
    }
    show(isNaN(k) ? 1 : k, isNaN(k));
  }
  // Try it: operations typed into the box run after the run's own, as
  // the program's options and numbers would run them, and their steps
  // follow the run's. The address keeps them, as #ops=insert 42; delete 30.
  var baseCount = count;
  var ownOperations = document.querySelector('#program.operations') !== null;
  // An insertion goes in among the numbers when a heapify tried after it
  // is to build the heap from them too, and as --insert otherwise, in its
  // order among the operations. A heapify builds the heap from the
  // numbers, so it comes before any operation.
  function adding(list) {
    var args = [], numbers = [], operated = ownOperations, heapified = false;
    var lastHeapify = -1;
    list.forEach(function (o, i) { if (/^heapify\s*$/.test(o.trim())) lastHeapify = i; });
    for (var i = 0; i < list.length; i++) {
      var words = list[i].trim().split(/\s+/), name = words[0], rest = words.slice(1);
      var order = /^(in|pre|post|level)-?order$/.exec(name);
      if (name === 'insert' && rest.length > 0) {
        if (i < lastHeapify) numbers = numbers.concat(rest);
        else args.push('--insert=' + rest.join(','));
      } else if (name === 'heapify' && rest.length === 0) {
        if (operated || heapified) return { refused: list[i].trim() + ': the heap is built from the numbers before the operations, so no heapify follows one here' };
        args.push('--heapify');
        heapified = true;
      } else if ((name === 'find' || name === 'delete') && rest.length === 1) {
        args.push('--' + name + '=' + rest[0]);
        operated = true;
      } else if (name === 'pop' && rest.length <= 1) {
        args.push(rest.length ? '--pop=' + rest[0] : '--pop');
        operated = true;
      } else if (name === 'sort' && rest.length === 0) {
        args.push('--sort');
        operated = true;
      } else if ((name === 'order' && rest.length === 1) || (order && rest.length === 0)) {
        args.push('--order=' + (order ? order[1] : rest[0]));
      } else {
        return { refused: list[i].trim() + ': the operations are insert V..., pop [N], sort, heapify, find V, delete V and order WHICH (in, pre, post or level)' };
      }
    }
    return { args: args, numbers: numbers };
  }
  // Runs the run with `list` after it and shows its step `from` (the last,
  // when there are fewer); what went wrong, or ''.
  function tryOperations(list, from) {
    var more = adding(list);
    if (more.refused) return more.refused;
    var result = engine(1, more);
    if (result === null) return 'the engine could not run';
    if (result.error) return result.error.trim();
    tried = list;
    added = more;
    count = result.count;
    computed = result;
    slider.max = count;
    shown = -1;
    showLines(result.lines);
    show(Math.min(from, count));
    return '';
  }
  // The lines after the steps (the orders, the facts) are those of the
  // run with what was tried: the page's own stand for the run as written.
  var ownLines = document.querySelectorAll('pre.lines'), triedLines = null;
  function showLines(lines) {
    var text = lines.split('\n').filter(function (l) { return l; }).join('\n');
    for (var i = 0; i < ownLines.length; i++) ownLines[i].hidden = tried.length > 0;
    if (triedLines === null && tried.length > 0) {
      triedLines = document.createElement('pre');
      triedLines.className = 'lines';
      triedLines.id = 'tried-lines';
      var at = ownLines.length ? ownLines[0] : view.nextSibling;
      at.parentNode.insertBefore(triedLines, at);
    }
    if (triedLines !== null) {
      triedLines.innerHTML = text;
      triedLines.hidden = tried.length === 0;
    }
  }
  var note = document.createElement('span');
  if (engine !== null) {
    var box = document.createElement('form');
    box.id = 'try';
    box.innerHTML = '<input id="try-ops" size="24" aria-label="operations to try" placeholder="insert 42; delete 30"> ' +
      '<button id="try-run">Try it</button> <button type="button" id="undo">Undo</button> ' +
      '<button type="button" id="reset">Reset</button> ';
    note.id = 'try-note';
    note.setAttribute('role', 'status');
    box.appendChild(note);
    nav.appendChild(box);
    box.onsubmit = function (e) {
      e.preventDefault();
      var field = document.getElementById('try-ops');
      var list = field.value.split(/[;\n]/).filter(function (o) { return o.trim(); });
      if (list.length === 0) return;
      note.textContent = tryOperations(tried.concat(list.map(function (o) { return o.trim(); })),
                                       count + 1);
      if (note.textContent === '') field.value = '';
    };
    document.getElementById('undo').onclick = function () {
      if (tried.length > 0) note.textContent = tryOperations(tried.slice(0, -1), Infinity);
    };
    document.getElementById('reset').onclick = function () {
      note.textContent = tried.length > 0 ? tryOperations([], 1) : '';
      show(1);
    };
  }
  document.getElementById('first').onclick = function () { show(1); };
  document.getElementById('previous').onclick = function () { show(shown - 1); };
  document.getElementById('next').onclick = function () { show(shown + 1); };
  document.getElementById('last').onclick = function () { show(count); };
  slider.oninput = function () { show(parseInt(slider.value, 10)); };
  // A picture wider than its place, with the focus, takes the arrow keys
  // to scroll: a keyboard has no other way to see all of it.
  function scrolls(target) {
    return target.classList.contains('picture') && target.scrollWidth > target.clientWidth;
  }
  document.addEventListener('keydown', function (e) {
    if (e.target === slider || e.target.id === 'try-ops' || scrolls(e.target)) return;
    var to = { ArrowLeft: shown - 1, ArrowRight: shown + 1, Home: 1, End: count }[e.key];
    if (to !== undefined) { e.preventDefault(); show(to); }
  });
  window.addEventListener('hashchange', fromHash);
  pageClass.attach({ show: show, shown: function () { return shown; }, count: function () { return count; } });
  if (quiz !== null) quiz.attach({ drawn: drawn, engine: engine, speak: function () { speak(shown); } });
  // Printed, every step, each on a page of its own (or four, compact).
  var all = null;
  window.addEventListener('beforeprint', function () {
    all = document.createElement('div');
    all.id = 'handout-steps';
    for (var i = 0; i < count; i++) all.insertAdjacentHTML('beforeend', drawn(i + 1));
    view.parentNode.insertBefore(all, view);
  });
  window.addEventListener('afterprint', function () { if (all) all.remove(); all = null; });
  fromHash();
})();
)";

}  // namespace

// The page fetches nothing and runs only its own inline script. Chromium
// compiles no WebAssembly, not even a module built from the page's own
// bytes, unless the policy allows 'wasm-unsafe-eval'; that allows compiling
// and nothing more, no eval of script and no fetch, and only a page with
// an engine allows it.
void beginPage(Output& out, std::string_view title, std::string_view heading, bool engine) {
    // The policy stands ahead of the style and the scripts because a policy in a meta element
    // governs what comes after it. 'unsafe-inline' is needed for both, as they are written into
    // the page itself, and default-src 'none' refuses the kinds of load that are not named. The
    // charset comes first so that the browser knows the encoding before it reads the page's text.
    // The string ends inside the content attribute, still open for what follows.
    out.write(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; script-src 'unsafe-inline'");
    // Ends the attribute and the tag left open above. The flag has to agree with endPage, which is
    // handed the module separately: on a page with a module but no 'wasm-unsafe-eval', a browser
    // that asks for it would refuse to compile the engine, and the script, which asks the engine
    // for step 1 before it shows anything, would stop there.
    out.write(engine ? " 'wasm-unsafe-eval'\">\n" : "\">\n");
    // Without the viewport a phone lays the page out at a desktop's width, and the script's fit,
    // which works from the view's width, would scale the tree for that.
    out.write("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    // The heading names the page when there is one, and the title stands in for an empty heading.
    // The text is escaped because an ampersand or an angle bracket in it would otherwise be read
    // as HTML.
    writeEscaped(out, heading.empty() ? title : heading, Escape::xml);
    out.write("</title>\n");
    // Opens the style element, which stays open through the loop below and is closed by
    // styleAfterMarks. Until then, whatever goes to the output has to be CSS.
    out.write(style);
    // The page shows each mark in a colour that colour-blind eyes tell
    // apart from the others, over the picture's fill, with a cue of its own.
    for (const Mark mark : shownMarks) {
        // Refers to a row of the constant table in styleOf, so it stays valid and nothing is
        // copied. The marks come from shownMarks, which leaves out none: its name is empty, and a
        // rule made from it would have a class selector with no class.
        const MarkStyle& mine = styleOf(mark);
        // Writes the pieces one after another, so that a rule can be put together from literals
        // and table entries without building a string. The list lasts until the call ends, and the
        // pieces are written within the call, so this keeps nothing past its life.
        const auto write = [&out](std::initializer_list<std::string_view> pieces) {
            for (const std::string_view piece : pieces) {
                out.write(piece);
            }
        };
        // The rule for an array cell, whose class is the same styleOf name that writeArrayCell
        // gives it. For rest, the selector is .array li.rest, the background #5ec96b and the
        // outline 3px solid #000. The offset of -4px draws the ring inside the cell, away from the
        // border that it shares with its neighbour, since the cells overlap by a pixel.
        write({".array li.", mine.name, " { background: ", mine.pageFill,
               "; outline: ", mine.cellCue, "; outline-offset: -4px; }\n"});
        // Circles are found by the fill attribute that the picture carries, so the table's hex has
        // to be spelled as the picture writes it. A style rule outranks that attribute, which is
        // how the page shows #5ec96b for rest while the picture still says #9be79b. classScript
        // looks for #9be79b by itself, to follow the value placed when the marks do not all fit,
        // so a change of that colour has to be made there too.
        write({"circle[fill=\"", mine.hex, "\"] { fill: ", mine.pageFill, "; ", mine.circleCue,
               " }\n"});
        // The legend's items are fixed text with the classes key-rest, key-swapped and key-path,
        // so a name in the table has to match one of them for its swatch to get a colour. The cue
        // adds to a swatch that has a border already: for path it only turns that border to dots.
        write({"#legend .key-", mine.name, " .swatch { background: ", mine.pageFill, "; ",
               mine.keyCue, " }\n"});
        // Shows the legend's item while a circle or a cell of its mark is in the document. The
        // base rule that hides the items is written later, in styleAfterMarks, but this selector
        // is more specific and wins. With script, the steps inside noscript are text and hold no
        // elements, so on screen the step in the view decides; without script, all the steps on
        // the page do.
        write({"body:has(circle[fill=\"", mine.hex, "\"], .array li.", mine.name,
               ") #legend li.key-", mine.name, " { display: flex; }\n"});
    }
    // Closes the style element. classScript looks up the rule for #view .picture svg in the
    // document's first style sheet, by that exact selector, and sets the fitted width and height
    // on it. So that rule has to stay in this text, and this style element has to stay the first
    // one; the quiz appends its own at the end of the head.
    out.write(styleAfterMarks);
    // The body stays open when this function returns, and so does the main element opened next;
    // they are closed in endPage.
    out.write("</head>\n<body>\n");
    // Everything that the page shows is in its main landmark, under its
    // one heading, so that a screen reader's user finds where it begins:
    // the run's own, or the program's name, which only a screen reader
    // says, the page looking as it would with none.
    out.write(heading.empty() ? "<main>\n<h1 class=\"spoken\">" : "<main>\n<h1>");
    // The same choice as in the title element, so that the tab and the heading name the page
    // alike. It is escaped again because the text goes straight to the output and no escaped copy
    // is kept.
    writeEscaped(out, heading.empty() ? title : heading, Escape::xml);
    out.write("</h1>\n");
    // The bar starts hidden because its buttons do nothing without script. The script shows it
    // when there are at least two steps or when the engine ran, and sets the slider's max, which
    // is 1 here, to the number of steps. The scripts look these ids up as they load, so the
    // elements have to stand before the script element that endPage writes. The view starts empty,
    // for the script to fill. The live region is there from the start, since a screen reader
    // announces changes to one it already knows.
    out.write(
        "<nav id=\"controls\" hidden><button id=\"first\">Home</button> <button "
        "id=\"previous\">&larr; Previous</button> <span id=\"counter\"></span> <button "
        "id=\"next\">Next &rarr;</button> <button id=\"last\">End</button> <input "
        "type=\"range\" id=\"slider\" min=\"1\" max=\"1\" value=\"1\" aria-label=\"step\"></nav>\n"
        "<p id=\"spoken\" class=\"spoken\" role=\"status\" aria-live=\"polite\"></p>\n"
        "<div id=\"view\"></div>");
    out.endLine();
    // The legend goes ahead of the steps, so that a page without script explains the marks first.
    // With script, pageClass moves the list into the bar and, for printing, back in front of it,
    // since the bar itself is not printed. The checkbox stands outside the steps, so that one box
    // serves the whole page: the print rules look for it anywhere in the body.
    out.write(legend);
}

// Closes the page that beginPage opened, after the data and the scripts that make it move. The
// steps, numbers and questions have to be written before this call: the scripts collect them as
// they load, and would miss what came later. An empty module gives a page without an engine, which
// shows the steps it holds drawn. `questions` says whether the page asks questions, and brings in
// the quiz.
void endPage(Output& out, const PageEngine& engine, bool questions) {
    // Ends the landmark before the data and the scripts, which are no part of what the page shows.
    out.write("</main>\n");
    // The engine's script reads its program name, arguments and module from the elements written
    // here. Both hang on the same test, here and again below, so a page has either all of them or
    // none. With none, pageEngine is not defined, and the page's script, which checks its type
    // first, goes on without it.
    if (!engine.module.empty()) {
        out.write(R"(<data id="program" value=")");
        // The name is the first argument of each run of the engine, where a program's own name
        // stands; for a step, -a and the run's arguments follow it. It goes into a quoted
        // attribute, so a quote or an ampersand in it has to be escaped.
        writeEscaped(out, engine.program, Escape::xml);
        // The class tells the script that the run has operations of its own. A heapify tried on
        // the page is then refused, since the heap is built from the numbers before the
        // operations.
        out.write(engine.operations ? R"(" class="operations"></data>)" : R"("></data>)");
        // One element for each argument, because the script collects them in document order and
        // hands them to the program in that order. An empty argument still gets its element, so
        // that the ones after it keep their places.
        for (std::size_t i = 0; i < engine.argumentCount; ++i) {
            out.write(R"(<data class="argument" value=")");
            // Escaped because an argument can hold a quote, which would end the attribute early.
            // The browser undoes the escapes, so the script reads the argument as it was given.
            writeEscaped(out, engine.arguments[i], Escape::xml);
            out.write("\"></data>");
        }
        // A type that is no script type makes the browser keep the content as text and run
        // nothing. The engine's script finds it by the id, decodes it at the first run and keeps
        // the compiled module for the later ones.
        out.write("\n<script type=\"application/wasm;base64\" id=\"engine\">");
        // The module has to be base64 already, as atob decodes it in the browser. It goes out
        // unescaped, since the browser does not undo escapes inside a script element, and base64
        // has no angle bracket that could end the element. Three bytes take four characters, so
        // 300,000 bytes of program add 400,000 characters to the page.
        out.write(engine.module);
        out.write("</script>\n");
    }
    // One script: what the class needs, then the engine's part, then the
    // page's own.
    out.write("<script>\n");
    // pageClass comes first because the quiz and the page's script call it. Its code runs at once
    // and reads the view's width, the bar and the legend, which is why the script element stands
    // at the end of the body.
    out.write(classScript);
    // Defines pageRedraw, which the page's script uses to change a step in place. It goes out
    // without a condition, because steps are shown the same way whether the engine or the page
    // itself supplies their sections.
    out.write(redrawScript);
    if (!engine.module.empty()) {
        // This piece is not complete script by itself: it stops in the middle of an object. The
        // writes that follow have to stay next to it and in this order.
        out.write(engineScript);
        // With questions on the page, a run also returns the data.question elements of its own
        // output, because operations tried after the run can change what is asked. The piece
        // begins with a comma, since it adds a property to the object still open. Without
        // questions the property is missing, and there is no quiz script to look for it.
        if (questions) {
            out.write(engineQuestions);
        }
        out.write(engineScriptEnd);
    }
    // The place matters. The quiz replaces pageEngine with a version that also takes in new
    // questions, so it has to come after the engine; and the page's script takes its own reference
    // to the engine as it starts, so the quiz has to come before that. A page with questions and
    // no engine still gets the quiz, which then hides the field for typed answers and takes
    // clicks.
    if (questions) {
        out.write(quizScript);
    }
    // The last piece, because it runs at once: it takes the engine and the quiz if they are
    // defined, calls attach on pageClass and the quiz, and ends by showing the step that the
    // address names, or step 1. It defines no global name; the other pieces reach it through the
    // functions handed to attach.
    out.write(script);
    // An HTML parser ends a script at the first closing script tag it meets, even inside a string
    // or a comment, so none of the pieces above may contain one.
    out.write("</script>\n");
    out.write("</body>\n</html>");
    out.endLine();
}

// Hands one number of the run to the page's engine. The script joins the values of these elements
// in document order, each on a line of its own, as the standard input of a run, so the caller has
// to write them in the run's order: 5, 3 and 8 are read as three lines. Numbers typed into the
// page later follow them.
void writePageNumber(Output& out, std::int32_t value) {
    out.write(R"(<data class="number" value=")");
    // Digits and a sign need no escaping in an attribute, so the number is written directly.
    out.writeNumber(value);
    // No line is ended here, so that many numbers can share one.
    out.write("\"></data>");
}

// For a page whose later steps are not drawn in it. The note is in a noscript element, so it shows
// where the script that computes those steps does not run. The element has no class step, and so
// the script does not count it among the steps.
void writeStepsLeft(Output& out) {
    out.write(
        "<noscript><p class=\"caption\" id=\"steps-left\">The steps after these are "
        "computed by the page's script: they show in a browser that runs it.</p></noscript>");
    out.endLine();
}

// Writes a step's sentence and question but no drawing, so that the step still has its section.
// The engine's script tells steps apart by counting sections: it takes step k from the kth, and
// the run's length from how many there are. In a run asked for steps 5 to 7, the four before them
// have to be there in some form, or step 5 would be looked for in the wrong place.
void writeUndrawnStep(Output& out, std::string_view caption, const PageQuestion* asked) {
    // Opens the section and its boxes; with nothing written between this and endPicture, the
    // picture's box is left empty.
    beginStep(out, caption, asked);
    endPicture(out);
    // The pointer decided whether beginStep opened a details element, so the same test has to tell
    // endStep whether to close it.
    endStep(out, asked != nullptr);
}

// Opens a step and leaves open the noscript, the section, the details when there is a question,
// the figure and the picture. The drawing comes next; endPicture closes the picture's box, an
// array may follow inside the figure, and endStep closes the rest. `asked` is null for a step
// without a question, and endStep has to be told the same.
void beginStep(Output& out, std::string_view caption, const PageQuestion* asked) {
    // engineScript cuts the program's output at exactly this noscript tag, and the page's script
    // finds the steps by its class, so neither the class nor the spelling of the tag can change on
    // one side alone. What follows the tag, up to the closing noscript tag, is the section that
    // goes into the view.
    out.write(R"(<noscript class="step"><section class="step">)");
    // The details element starts folded, so that a reader without script sees the question before
    // the step that answers it. The quiz finds it by the class asked and opens it; in the view its
    // summary is hidden, as the quiz shows the question in a panel of its own.
    if (asked != nullptr) {
        out.write(R"(<details class="asked"><summary>question )");
        out.writeCount(asked->number);
        out.write(": ");
        writeEscaped(out, asked->question, Escape::xml);
        out.write("</summary>");
    }
    // A step may have no sentence: then there is no paragraph, the live region says just where the
    // step stands, and the quiz leaves the step out of the sentences in its verdict.
    if (!caption.empty()) {
        // Three scripts depend on this paragraph as it is written: the quiz matches this exact tag
        // to fetch a sentence, the redraw starts a new piece at it, and the page's script puts its
        // text in the live region. It has to hold text alone, since the quiz reads up to the next
        // tag and expects the paragraph's end there.
        out.write("<p class=\"caption\">");
        // Escaping is what keeps the sentence free of tags. The quiz sets the text it matched as
        // HTML in a paragraph of its own, to turn the escapes back into characters.
        writeEscaped(out, caption, Escape::xml);
        out.write("</p>");
    }
    // A tree wider than the window scrolls, and so takes the focus, for
    // the keys to scroll it.
    out.write(
        R"(<div class="figure"><div class="picture" tabindex="0" role="group" aria-label="the tree, drawn">)");
    // Ends the line so that these start tags are a piece apart from the drawing when redrawScript
    // compares two sections, which it splits at line ends. A drawing that changes can then leave
    // the picture's box in place, and its scroll position with it.
    out.endLine();
}

// Closes the picture's box and leaves the figure open, so that an array written next stands beside
// the tree, or under it where there is no room. It has to be called before endStep even when no
// array follows.
void endPicture(Output& out) {
    out.write("</div>");
    out.endLine();
}

// Closes the figure, the details if there is one, the section and the noscript, in the reverse of
// beginStep's order. `asked` has to say what beginStep was given: with the wrong value, a details
// element would stay open, or one be closed that was never opened. The redraw gives up on a
// section whose tags do not pair, and such a step would be written in whole.
void endStep(Output& out, bool asked) {
    // The closing noscript tag ends the step for the browser and for engineScript, which cuts each
    // step at the first one. So nothing inside a step, the drawing included, can hold a noscript
    // element of its own.
    out.write(asked ? "</div></details></section></noscript>" : "</div></section></noscript>");
    out.endLine();
}

// Writes one question as a data element that shows nothing and carries its fields in attributes,
// for quizScript to read. The quiz takes these from the page as it loads, and later from the
// output of an engine's run, where they are found by matching the text of the element. A question
// asked again after operations were tried keeps its answer when its number, steps, wording and
// truth are unchanged.
void writeQuestion(Output& out, const PageQuestion& question) {
    // Adds one attribute of text. The value is escaped, since it goes between quotes; the name is
    // not, as the names used below are plain literals.
    const auto attribute = [&out](std::string_view name, std::string_view value) {
        out.write(' ');
        out.write(name);
        out.write("=\"");
        writeEscaped(out, value, Escape::xml);
        out.write('"');
    };
    // The same for a number, which goes out through writeCount and holds nothing to escape. The
    // quiz turns the steps and the limit back into numbers, and keeps the question's own number as
    // text.
    const auto count = [&out](std::string_view name, std::uint64_t value) {
        out.write(' ');
        out.write(name);
        out.write("=\"");
        out.writeCount(value);
        out.write('"');
    };
    // The class has to come first and with this spelling, because engineQuestions picks the
    // element out of the program's output by a pattern that begins with it. The pattern runs to
    // the first closing angle bracket, so none of the values may hold one unescaped, and it needs
    // the end tag to follow at once, with no text between.
    out.write(R"(<data class="question")");
    // The right answer, which the quiz compares as text. A click on the node at position 5 gives
    // the text 5, and a typed answer is first read by the engine, so both have to come out in the
    // spelling written here.
    attribute("value", question.truth);
    count("data-number", question.number);
    // The steps that the question covers, counted from 1, both ends included. With 4 and 6, steps
    // 4, 5 and 6 are held back until the answer, and the tree to click is that of step 3. A
    // question that begins at step 1 has no step before it and shows no tree. The quiz drops a
    // question whose first step lies after its last.
    count("data-first", question.first);
    count("data-last", question.last);
    attribute("data-question", question.question);
    // The kind of answer, which decides what a click on the tree means. Under position or depth it
    // answers at once with a number, and under giver with the node's value; under values it adds
    // the value to the field; under path it extends a chain of nodes that the choice of a side
    // then ends.
    attribute("data-form", question.form);
    // The largest position. For a question about a position the quiz makes a button for each from
    // 1 up to this, but no buttons at all when it is over 256; clicks on the tree or the array
    // remain. The engine is given it too, to read a typed answer.
    count("data-most", question.most);
    // A second answer that counts as right. An empty one stands for none, and the quiz tests for
    // that first, so that an empty answer does not match it.
    attribute("data-other", question.other);
    // The answer as the verdict words it, after right, wrong or not counted. The quiz shows it and
    // does not compare with it.
    attribute("data-shown", question.shown);
    out.write("></data>");
    out.endLine();
}

// Writes the tree a second time, as text behind a fold that starts closed. `size` is the caller's
// count of the values, and it alone decides whether the text is written: the tree is not walked
// here to check it. The class alt keeps either form out of a printout.
void writePictureText(Output& out, const Node* root, std::uint64_t size, const Look& look) {
    // A tree of exactly pageTextValues values still gets its text; with one more, a sentence with
    // the count takes its place. The sideways drawing gives a node a line, so the text would grow
    // by a line with each value.
    if (size > pageTextValues) {
        out.write(R"(<p class="alt">The tree as text is left out: it has )");
        out.writeCount(size);
        out.write(" values.</p>");
        out.endLine();
        return;
    }
    // Sideways text holds no character that HTML would take for markup.
    out.write(R"(<details class="alt"><summary>The tree as text</summary><pre>)");
    // Draws sideways whatever format the run has. `look` is passed on from the caller, so the
    // page's text follows the same choices as the run. The drawing goes directly into the pre
    // element, which keeps the spaces and line ends that place the values.
    render(out, root, Format::sideways, nullptr, {}, look);
    out.write("</pre></details>");
    out.endLine();
}

// Opens the list of cells and does not end the line: the cells and endArray's tag have to follow
// on the same one. The page's script finds a long array by a pattern that goes from this exact tag
// to the closing tag without crossing a line end, and the redraw splits the section right after
// this tag.
void beginArray(Output& out) {
    out.write("<ol class=\"array\">");
}

// Writes one cell: its position in small type over its value. The class follows a fixed choice: a
// cell set apart is shown as sorted and drops its mark, and otherwise the mark's name is the
// class, if there is a mark. The quiz ignores clicks on sorted cells, so being set apart also
// keeps a cell from being given as an answer.
void writeArrayCell(Output& out, std::uint64_t position, std::int32_t value, Mark mark, Cell cell) {
    out.write("<li");
    // The first cell set apart has a second class, first, which gives it a left margin of 1em and
    // so shows where the cells set apart begin.
    if (cell == Cell::firstApart) {
        out.write(" class=\"sorted first\"");
    } else if (cell == Cell::apart) {
        // The later ones have the same grey but no margin, so that they stand close together.
        out.write(" class=\"sorted\"");
    } else if (mark != Mark::none) {
        // The class has to come right after the tag's name and begin with the mark's name: the
        // page's script finds the last marked cell of a long array by a pattern that expects this,
        // and writes the cells at least that far at the start. A last mark at cell 1500 makes it
        // write 2048 cells, two lots of 1024.
        out.write(" class=\"");
        // beginPage takes the class in its rules from the same table, so a renamed mark stays in
        // step between cell and style.
        out.write(styleOf(mark).name);
        out.write('"');
    }
    // The position goes in an i element of its own, with the value as plain text after it. The
    // quiz relies on this: cell 3 holding 17 has the text 317, and cutting off the length of the i
    // element's text, one character, leaves 17.
    out.write("><i>");
    out.writeCount(position);
    out.write("</i>");
    out.writeNumber(value);
    out.write("</li>");
}

// Stands for cells set apart that are not written one by one: a single item with their number,
// such as 12 sorted. It has the classes of a first sorted cell, so it gets the same gap and
// colour, and the quiz passes over a click on it before it looks for a position, which this item
// does not have.
void writeApartCount(Output& out, std::uint64_t count) {
    out.write("<li class=\"sorted first\">");
    out.writeCount(count);
    out.write(" sorted</li>");
}

// Closes the list and ends the line that beginArray began, so that the array is one line of the
// section, as the scripts expect. In a step it comes before endStep, while the figure is still
// open.
void endArray(Output& out) {
    out.write("</ol>");
    out.endLine();
}

}  // namespace trees
