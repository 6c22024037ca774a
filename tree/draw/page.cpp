#include "page.h"

#include "picture.h"

namespace trees {

namespace {

// Each step is inside a noscript element: without script, the browser
// shows it as a section of the page, so every step shows, one under the
// other; with script, it parses it as no more than text, so that a page of
// thousands of steps costs the browser its text and not thousands of drawn
// trees, and the script draws the one step shown from it.
constexpr std::string_view style = R"(<style>
body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 1em; }
nav { position: sticky; top: 0; background: #fff; padding: 0.4em 0; }
nav button { font-size: 1em; }
#counter { display: inline-block; min-width: 9em; text-align: center; }
#slider { vertical-align: middle; width: 16em; }
.step { border-top: 1px solid #ccc; padding: 0.5em 0; }
.caption { font-size: 1.1em; max-width: 60em; }
.figure { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 2em; }
.picture { overflow-x: auto; max-width: 100%; }
.array { display: flex; flex-wrap: wrap; list-style: none; padding: 0; margin: 0; font-family: "DejaVu Sans Mono", monospace; }
.array li { border: 1px solid #000; margin: 0 -1px 0 0; padding: 0.2em 0.5em; text-align: center; }
.array li i { display: block; font-style: normal; font-size: 0.7em; color: #555; }
.array li.rest { background: #9be79b; }
.array li.swapped { background: #ffe066; }
.array li.path { background: #9de3ef; }
.array li.sorted { background: #eee; }
.array li.sorted.first { margin-left: 1em; }
#view .step { border-top: none; }
@media print {
  nav, #view { display: none; }
  .step { break-before: page; break-inside: avoid; border: none; }
}
</style>
)";

constexpr std::string_view script = R"(<script>
(function () {
  var steps = document.querySelectorAll('noscript.step');
  if (steps.length === 0) return;
  var view = document.getElementById('view');
  var nav = document.getElementById('controls');
  var counter = document.getElementById('counter');
  var slider = document.getElementById('slider');
  slider.max = steps.length;
  // One picture alone, as without --steps, needs no way to move.
  nav.hidden = steps.length < 2;
  var shown = -1;
  function show(k, keep) {
    k = Math.max(1, Math.min(steps.length, k));
    if (k !== shown) view.innerHTML = steps[k - 1].textContent;
    view.setAttribute('data-step', k);
    shown = k;
    counter.textContent = 'step ' + k + ' of ' + steps.length;
    slider.value = k;
    if (!keep && location.hash !== '#' + k) history.replaceState(null, '', '#' + k);
  }
  function fromHash() {
    var k = parseInt(location.hash.slice(1), 10);
    show(isNaN(k) ? 1 : k, isNaN(k));
  }
  document.getElementById('first').onclick = function () { show(1); };
  document.getElementById('previous').onclick = function () { show(shown - 1); };
  document.getElementById('next').onclick = function () { show(shown + 1); };
  document.getElementById('last').onclick = function () { show(steps.length); };
  slider.oninput = function () { show(parseInt(slider.value, 10)); };
  document.addEventListener('keydown', function (e) {
    if (e.target === slider) return;
    var to = { ArrowLeft: shown - 1, ArrowRight: shown + 1, Home: 1, End: steps.length }[e.key];
    if (to !== undefined) { e.preventDefault(); show(to); }
  });
  window.addEventListener('hashchange', fromHash);
  // Printed, every step, each on a page of its own.
  var all = null;
  window.addEventListener('beforeprint', function () {
    all = document.createElement('div');
    for (var i = 0; i < steps.length; i++) all.insertAdjacentHTML('beforeend', steps[i].textContent);
    document.body.insertBefore(all, view);
  });
  window.addEventListener('afterprint', function () { if (all) all.remove(); all = null; });
  fromHash();
})();
</script>
)";

}  // namespace

void beginPage(Output& out, std::string_view title, std::string_view heading) {
    out.write(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    writeEscaped(out, heading.empty() ? title : heading, Escape::xml);
    out.write("</title>\n");
    out.write(style);
    out.write("</head>\n<body>\n");
    if (!heading.empty()) {
        out.write("<h1>");
        writeEscaped(out, heading, Escape::xml);
        out.write("</h1>\n");
    }
    out.write(
        "<nav id=\"controls\" hidden><button id=\"first\">Home</button> <button "
        "id=\"previous\">&larr; Previous</button> <span id=\"counter\"></span> <button "
        "id=\"next\">Next &rarr;</button> <button id=\"last\">End</button> <input "
        "type=\"range\" id=\"slider\" min=\"1\" max=\"1\" value=\"1\" aria-label=\"step\"></nav>\n"
        "<div id=\"view\"></div>");
    out.endLine();
}

void endPage(Output& out) {
    out.write(script);
    out.write("</body>\n</html>");
    out.endLine();
}

void beginStep(Output& out, std::string_view caption) {
    out.write(R"(<noscript class="step"><section class="step">)");
    if (!caption.empty()) {
        out.write("<p class=\"caption\">");
        writeEscaped(out, caption, Escape::xml);
        out.write("</p>");
    }
    out.write(R"(<div class="figure"><div class="picture">)");
    out.endLine();
}

void endPicture(Output& out) {
    out.write("</div>");
    out.endLine();
}

void endStep(Output& out) {
    out.write("</div></section></noscript>");
    out.endLine();
}

void beginArray(Output& out) {
    out.write("<ol class=\"array\">");
}

void writeArrayCell(Output& out, std::uint64_t position, std::int32_t value, Mark mark, Cell cell) {
    constexpr const char* classes[] = {"", " class=\"rest\"", " class=\"swapped\"",
                                       " class=\"path\""};
    out.write("<li");
    out.write(cell == Cell::firstSorted ? " class=\"sorted first\""
              : cell == Cell::sorted    ? " class=\"sorted\""
                                        : classes[static_cast<int>(mark)]);
    out.write("><i>");
    out.writeCount(position);
    out.write("</i>");
    out.writeNumber(value);
    out.write("</li>");
}

void writeSortedCount(Output& out, std::uint64_t count) {
    out.write("<li class=\"sorted first\">");
    out.writeCount(count);
    out.write(" sorted</li>");
}

void endArray(Output& out) {
    out.write("</ol>");
    out.endLine();
}

}  // namespace trees
