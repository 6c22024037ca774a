#!/usr/bin/python3
"""The page of --html, checked by a strict HTML5 parser and in a real
browser, Debian's chromium headless through chromedriver and selenium: the
step shown, the counter, the marks and the array cells against the text
output of the same run, the keys, the buttons, the slider and the fragment.

Run as `page_test.py [CASE...]` with BUILD_DIR and SOURCE_DIR set; a check
whose tool is missing is skipped (exit status 77 when all were), and under
CI (CI=true) a skip fails. With UPDATE_DOC=1, the README's screenshot is
made again."""

import base64
import gzip
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures_test import (HEADER, HEAPTREE, LINE, SEARCHTREE, SOURCE, dark_in,  # noqa: E402
                           last_sideways, main, need, read_png, run, sideways_of, svg_tree)

INPUT = "9 4 7 1 8 2 6 3 10 5\n"
ESCAPE = re.compile(r"\x1b\[([\d;]+)m(-?\d+)\x1b\[0m")
MARKS = {"1;32": "#9be79b", "1;33": "#ffe066", "36": "#9de3ef"}


def text_steps(program, args, stdin):
    """The steps of the text run: each its line, its drawing's lines, the
    values that its colours mark, and its array (with -A)."""
    _, out, _ = run(program, args, stdin)
    steps = []
    for block in out.split("\n\n"):
        lines = block.split("\n")
        marks = {}
        for code, value in ESCAPE.findall(block):
            marks[int(value)] = MARKS[code]
        plain = ESCAPE.sub(r"\2", block)
        array = [l for l in plain.split("\n") if l.startswith("[1]") or l.startswith("| [")]
        drawing = last_sideways(plain) if "side-ways" in plain else None
        steps.append({"line": ESCAPE.sub(r"\2", lines[0]), "drawing": drawing,
                      "marks": marks, "array": array[0] if array else None})
    return steps


def page_steps(page):
    """The steps of a page as written: caption, SVG and array cells."""
    steps = []
    for section in re.findall(r'<section class="step">(.*?)</section>', page, re.S):
        caption = re.search(r'<p class="caption">(.*?)</p>', section, re.S)
        svg = re.search(r"(<svg.*?</svg>)", section, re.S)
        cells = re.findall(r"<li(?: class=\"([\w ]+)\")?><i>(\d+)</i>(-?\d+)</li>", section)
        steps.append({
            "caption": unescape(caption.group(1)) if caption else "",
            "svg": svg.group(1).replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1)
            if svg else None,
            "cells": cells,
        })
    return steps


# Colour vision as the common deficiencies see it, each a matrix on linear
# RGB: Machado, Oliveira and Fernandes (2009), at severity 1.
DEFICIENCIES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
# Two colours told apart: at least this CIE 1976 colour difference (about
# ten times what a trained eye just notices).
DISTINCT = 20


def lab_seen(colour, matrix):
    """The CIELAB of `colour` (#rrggbb, sRGB) as seen through `matrix`."""
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    rgb = [linear(int(colour[i:i + 2], 16) / 255) for i in (1, 3, 5)]
    r, g, b = [min(1, max(0, sum(m * c for m, c in zip(row, rgb)))) for row in matrix]
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def unescape(text):
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace(
        "&amp;", "&")


class Document(unittest.TestCase):
    def test_every_run_is_strict_html5(self):
        try:
            import html5lib
        except ImportError:
            raise unittest.SkipTest("html5lib is missing: install Debian's python3-html5lib")
        runs = [(HEAPTREE, ["-a", "-s", "--html"], INPUT),
                (HEAPTREE, ["-ss", "--html", "-i", "-o", "in", "--sort", "-C", "A <b> & \"c\""],
                 "4\n3 1 2 0\n"),
                (HEAPTREE, ["-a", "--html", "-n", "--pop"], INPUT),
                (HEAPTREE, ["--html"], "0\n"),
                (HEAPTREE, ["--html"], "3\n1 x\n"),
                (SEARCHTREE, ["-a", "-s", "--html", "--find=4", "--delete=9"], INPUT),
                (SEARCHTREE, ["--html", "-s"], "2\n1 -- 2\n"),
                (HEAPTREE, ["-a", "-Q", "--html", "-ss", "-C", "A <b> & \"c\""], INPUT),
                (SEARCHTREE, ["-a", "--quiz=level", "--html", "--find=4", "--delete=9", "-o", "in"],
                 INPUT)]
        for program, args, stdin in runs:
            status, page, _ = run(program, args, stdin)
            self.assertIn(status, (0, 1))
            parser = html5lib.HTMLParser(strict=True)
            parser.parse(page)
            self.assertNotIn("http://", re.sub(r'xmlns="http://www.w3.org/2000/svg"', "", page))
            self.assertIn("default-src 'none'", page)

    def test_the_marks_are_told_apart_by_colour_blind_eyes(self):
        """The page's colours of the marks, of the pictures' circles, the
        array's cells and the legend's swatches alike, and white for no
        mark, differ pairwise by DISTINCT under each deficiency."""
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html"], INPUT)
        fills = dict(re.findall(r'circle\[fill="(#\w+)"\] \{ fill: (#\w+);', page))
        self.assertEqual(sorted(fills), sorted(MARKS.values()))
        for name, drawn in MARKS_BY_CLASS.items():
            self.assertIn(f".array li.{name} {{ background: {fills[drawn]};", page)
            self.assertIn(f"#legend .key-{name} .swatch {{ background: {fills[drawn]};", page)
        colours = ["#ffffff"] + sorted(fills.values())
        for deficiency, matrix in {"none": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
                                   **DEFICIENCIES}.items():
            for i, a in enumerate(colours):
                for b in colours[i + 1:]:
                    difference = math.dist(lab_seen(a, matrix), lab_seen(b, matrix))
                    self.assertGreaterEqual(difference, DISTINCT, (deficiency, a, b))

    def test_steps_are_the_text_runs_steps(self):
        for program, args in ((HEAPTREE, ["-a", "-s"]), (HEAPTREE, ["-a", "-ss", "--sort"]),
                              (SEARCHTREE, ["-a", "-s", "--find=8", "--delete=4"])):
            _, page, _ = run(program, args + ["--html"], INPUT)
            shown = page_steps(page)
            told = text_steps(program, args + ["--color=always"] +
                              (["-A"] if program == HEAPTREE else []), INPUT)
            self.assertEqual([s["caption"] for s in shown], [s["line"] for s in told])
            tree = None
            for k, (step, text) in enumerate(zip(shown, told)):
                if text["drawing"] is None:
                    continue
                tree, _, circles = svg_tree(step["svg"])
                self.assertEqual(sideways_of(tree), text["drawing"], (program, k))
                root = ElementTree.fromstring(step["svg"])
                values = [int(t.text) for t in root.iter("{http://www.w3.org/2000/svg}text")
                          if circles]
                fills = {values[i]: c[3] for i, c in enumerate(circles) if c[3]}
                self.assertEqual(fills, text["marks"], (program, k))
                if program == HEAPTREE:
                    cells = " ".join(("| " if "first" in c else "") + f"[{p}] {v}"
                                     for c, p, v in step["cells"])
                    self.assertEqual(text["array"] or "", cells, k)
                    marked = {int(v): MARKS_BY_CLASS[c] for c, _, v in step["cells"]
                              if c in MARKS_BY_CLASS}
                    self.assertEqual(marked, text["marks"], k)

    def test_every_line_of_the_text_run_is_on_the_page(self):
        # Each line that the text run prints, apart from its drawings, is
        # on the page in its order: a step's caption or the page's text.
        runs = [(HEAPTREE, ["-a", "-s", "-H", "-o", "in", "-i"], "2 1"),
                (HEAPTREE, ["-a", "-s", "-H", "-p", "-o", "pre"], ""),
                (HEAPTREE, ["-a", "-ss", "-H", "--pop=3", "--sort", "-o", "level", "-i"],
                 "5 3 8 1"),
                (HEAPTREE, ["-a", "-s", "-M", "--pop=9", "-i"], INPUT),
                (HEAPTREE, ["-a", "-H", "--pop=2", "-o", "post", "-i"], INPUT),
                (HEAPTREE, ["-a", "-s", "--sort", "-i"], ""),
                (SEARCHTREE, ["-a", "-s", "--find=4", "--delete=9", "--find=99", "-i",
                              "-o", "in"], INPUT),
                (SEARCHTREE, ["-a", "--delete=9", "-o", "level"], INPUT),
                (SEARCHTREE, ["-a", "-s", "--delete=1", "-i"], "1"),
                # Lines of several kibibytes: each caption the whole line.
                (SEARCHTREE, ["-a", "-s", "--find=0"], " ".join(map(str, range(300, 0, -1))))]
        for program, args, stdin in runs:
            status, text, _ = run(program, args, stdin)
            page_status, page, _ = run(program, args + ["--html"], stdin)
            self.assertEqual(page_status, status, (program, args))
            told = [line for line in text.split("\n")
                    if line and line != HEADER and not LINE.match(line)]
            shown = []
            for caption, lines in re.findall(
                    r'<p class="caption">(.*?)</p>|<pre class="lines">(.*?)</pre>', page, re.S):
                shown.extend([unescape(caption)] if caption else
                             [unescape(line) for line in lines.split("\n") if line])
            if 'id="steps-left"' in page:
                # A page that carries its engine holds its first hundred
                # steps, and computes the others in the browser (as Engine
                # checks); the lines after the steps it holds all the same.
                held = 100
                self.assertEqual(shown[:held], told[:held], (program, args, stdin))
                rest = shown[held:]
                self.assertEqual(rest, told[len(told) - len(rest):], (program, args, stdin))
                continue
            self.assertEqual(shown, told, (program, args, stdin))


MARKS_BY_CLASS = {"rest": "#9be79b", "swapped": "#ffe066", "path": "#9de3ef"}


def browser():
    """A headless chromium, driven by chromedriver through selenium."""
    need("chromium", "chromium")
    driver_path = need("chromedriver", "chromium-driver")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common import utils
    except ImportError:
        raise unittest.SkipTest("selenium is missing: install Debian's python3-selenium")

    class Loopback(Service):
        """chromedriver reached at 127.0.0.1, where selenium would ask for
        localhost, which a root without /etc/hosts cannot resolve; the
        browser in turn speaks to chromedriver over a pipe, not a port on
        localhost."""

        @property
        def service_url(self):
            return f"http://127.0.0.1:{self.port}"

        def is_connectable(self):
            return utils.is_connectable(self.port, "127.0.0.1")

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1200,900",
                 "--disable-dev-shm-usage", "--hide-scrollbars", "--remote-debugging-pipe"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Loopback(driver_path), options=options)


class BrowserCase(unittest.TestCase):
    """A test class whose tests share one browser and one scratch folder."""

    @classmethod
    def setUpClass(cls):
        cls.driver = browser()
        cls.folder = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()


class EngineCase(BrowserCase):
    """A test class of what the page's engine does, skipped where the
    programs were built without it; what is typed into a quiz is read by
    the engine too."""

    @classmethod
    def setUpClass(cls):
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"], "1\n")
        if 'id="engine"' not in page:
            raise unittest.SkipTest("built without the engine: TREES_PAGE_ENGINE is off")
        super().setUpClass()


class Browser(BrowserCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html"], INPUT)
        cls.page = os.path.join(cls.folder.name, "heap.html")
        with open(cls.page, "w") as file:
            file.write(page)
        cls.told = text_steps(HEAPTREE, ["-a", "-s", "--color=always", "-A"], INPUT)

    def shown(self):
        """The step shown: its number, the counter, its caption, its tree,
        its marks and its array."""
        d = self.driver
        sections = [s for s in d.find_elements("css selector", "section.step") if s.is_displayed()]
        self.assertEqual(len(sections), 1, "one step at a time")
        section = sections[0]
        k = int(d.find_element("id", "view").get_attribute("data-step"))
        svg = section.find_element("css selector", "svg").get_attribute("outerHTML")
        svg = svg.replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1)
        tree, _, circles = svg_tree(svg)
        cells = [c.text.split("\n") for c in section.find_elements("css selector", ".array li")]
        return {"k": k,
                "counter": d.find_element("id", "counter").text,
                "caption": section.find_element("css selector", ".caption").text,
                "tree": sideways_of(tree), "cells": cells}

    def expect(self, k, named=True):
        shown = self.shown()
        told = self.told[k - 1]
        self.assertEqual(shown["k"], k)
        self.assertEqual(shown["counter"], f"step {k} of {len(self.told)}")
        self.assertEqual(shown["caption"], told["line"])
        self.assertEqual(shown["tree"], told["drawing"])
        self.assertEqual(" ".join(f"[{p}] {v}" for p, v in shown["cells"]), told["array"])
        if named:
            self.assertTrue(self.driver.current_url.endswith(f"#{k}"), self.driver.current_url)
        return shown

    def test_keys_buttons_slider_and_fragment(self):
        from selenium.webdriver.common.keys import Keys
        d = self.driver
        d.get("file://" + self.page)
        body = d.find_element("tag name", "body")
        # Opened with no fragment, the page leaves the address as it is.
        self.expect(1, named=False)
        checked = 1
        for key, k in ((Keys.ARROW_RIGHT, 2), (Keys.ARROW_RIGHT, 3), (Keys.ARROW_LEFT, 2),
                       (Keys.END, 10), (Keys.ARROW_RIGHT, 10), (Keys.HOME, 1),
                       (Keys.ARROW_LEFT, 1)):
            body.send_keys(key)
            self.expect(k)
            checked += 1
        d.find_element("id", "next").click()
        self.expect(2)
        d.find_element("id", "last").click()
        self.expect(10)
        d.find_element("id", "previous").click()
        self.expect(9)
        d.find_element("id", "first").click()
        self.expect(1)
        d.execute_script("var s = document.getElementById('slider'); s.value = 6;"
                         "s.dispatchEvent(new Event('input'));")
        self.expect(6)
        for k in range(1, 11):
            d.get(f"file://{self.page}#{k}")
            d.refresh()
            self.expect(k)
            checked += 1
        d.execute_script("location.hash = '#3'")
        self.expect(3)
        print(f"\n{checked + 6} steps checked in the browser", file=sys.stderr)

    def test_one_picture_has_no_controls(self):
        d = self.driver
        d.get("file://" + self.page)
        self.assertTrue(d.find_element("id", "controls").is_displayed())
        _, page, _ = run(HEAPTREE, ["-a", "--html"], INPUT)
        alone = os.path.join(self.folder.name, "alone.html")
        with open(alone, "w") as file:
            file.write(page)
        d.get("file://" + alone)
        self.assertFalse(d.find_element("id", "controls").is_displayed())
        sections = [s for s in d.find_elements("css selector", "section.step") if s.is_displayed()]
        self.assertEqual(len(sections), 1, "the finished tree shows")
        tree, _, _ = svg_tree(sections[0].find_element("css selector", "svg")
                              .get_attribute("outerHTML")
                              .replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1))
        self.assertEqual(sideways_of(tree), text_steps(HEAPTREE, ["-a", "-s"], INPUT)[-1]["drawing"])

    def test_without_script_every_step_shows(self):
        d = self.driver
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            d.get("file://" + self.page)
            sections = d.find_elements("css selector", "section.step")
            self.assertEqual(len(sections), 10)
            self.assertTrue(all(s.is_displayed() for s in sections))
            self.assertFalse(d.find_element("id", "controls").is_displayed())
        finally:
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})

    def test_print_puts_each_step_on_a_page(self):
        d = self.driver
        for script in (True, False):
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not script})
            try:
                d.get("file://" + self.page)
                pdf = base64.b64decode(d.execute_cdp_cmd("Page.printToPDF", {})["data"])
            finally:
                d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
            pages = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
            self.assertEqual(pages, 10, "with script" if script else "without")

    def test_a_screenshot_of_a_step_is_drawn_with_each_value_in_its_circle(self):
        d = self.driver
        d.get(f"file://{self.page}#4")
        d.refresh()
        self.expect(4)
        # Each value's box lies within its circle's, as the browser drew them.
        inside = d.execute_script("""
            var step = document.querySelector('#view section.step');
            var circles = step.querySelectorAll('circle'), texts = step.querySelectorAll('svg text');
            var out = [];
            for (var i = 0; i < texts.length; i++) {
              var t = texts[i].getBoundingClientRect(), c = circles[i].getBoundingClientRect();
              out.push(t.left >= c.left && t.right <= c.right && t.top >= c.top && t.bottom <= c.bottom);
            }
            return out;""")
        self.assertTrue(inside and all(inside), inside)
        shot = os.path.join(self.folder.name, "page.png")
        d.save_screenshot(shot)
        pixels, width, _ = read_png(shot)
        self.assertGreater(sum(1 for p in pixels if p < 128), 500, "not blank")
        # The circles' rings are dark where the page says they are.
        for circle in d.find_elements("css selector", "#view section.step circle"):
            box = circle.rect
            x, y, r = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2, box["width"] / 2
            ring = dark_in(pixels, width, x, y, r + 1) - dark_in(pixels, width, x, y, r - 3)
            self.assertGreater(ring, 10, (x, y))
        if os.environ.get("UPDATE_DOC") == "1":
            d.set_window_size(900, 620)
            d.save_screenshot(os.path.join(SOURCE, "doc", "page.png"))


# Each step of the page shown in turn by its slider, its movements ended:
# the marked circles (and the array's marked cells) that lie outside what
# shows of them. The room of the tree is the window under the controls and
# the picture's box; when its marks do not fit in the room together, the
# value placed alone is to be in it.
OUT_OF_VIEW = """
var slider = document.getElementById('slider'), out = [];
// Within a pixel and a half: each cell overlaps the next by its border.
function inside(b, r) { return b.left >= r.left - 1.5 && b.right <= r.right + 1.5 &&
                               b.top >= r.top - 1.5 && b.bottom <= r.bottom + 1.5; }
for (var k = 1; k <= +slider.max; k++) {
  slider.value = k;
  slider.dispatchEvent(new Event('input'));
  document.getAnimations().forEach(function (a) { a.finish(); });
  var p = document.querySelector('#view .picture').getBoundingClientRect();
  if (p.left < 0 || p.right > innerWidth) out.push([k, 'picture', p.left, p.right]);
  var room = { left: Math.max(p.left, 0), right: Math.min(p.right, innerWidth),
               top: document.getElementById('controls').getBoundingClientRect().bottom,
               bottom: innerHeight };
  var marks = [].slice.call(document.querySelectorAll('#view circle[fill]'));
  var boxes = marks.map(function (c) { return c.getBoundingClientRect(); });
  if (boxes.length && (Math.max.apply(null, boxes.map(function (b) { return b.right; })) -
                       Math.min.apply(null, boxes.map(function (b) { return b.left; })) > room.right - room.left ||
                       Math.max.apply(null, boxes.map(function (b) { return b.bottom; })) -
                       Math.min.apply(null, boxes.map(function (b) { return b.top; })) > room.bottom - room.top))
    boxes = boxes.filter(function (b, i) { return marks[i].getAttribute('fill') === '#9be79b'; });
  boxes.forEach(function (b) { if (!inside(b, room)) out.push([k, 'node', b.left, b.top]); });
  var array = document.querySelector('#view .array');
  if (array) {
    var a = array.getBoundingClientRect();
    document.querySelectorAll('#view .array li.rest').forEach(function (c) {
      if (!inside(c.getBoundingClientRect(), a)) out.push([k, 'cell', c.textContent]);
    });
  }
}
return [+slider.max, out];
"""


class Classroom(BrowserCase):
    """The page in front of a class: fitted to the window and following the
    step, a legend of its marks, a player, and each value moving from its
    place to its next."""

    def open(self, program, args, stdin, k=None, size=(1200, 900)):
        _, page, _ = run(program, args + ["--html"], stdin)
        path = os.path.join(self.folder.name, "page.html")
        with open(path, "w") as file:
            file.write(page)
        d = self.driver
        d.set_window_size(*size)
        d.get("about:blank")
        d.get("file://" + path + (f"#{k}" if k else ""))
        return d

    def test_the_marked_nodes_are_in_view_at_every_step(self):
        rng = random.Random(200)
        for program, n in ((HEAPTREE, 63), (SEARCHTREE, 200)):
            stdin = " ".join(str(rng.randint(1, 999)) for _ in range(n)) + "\n"
            for size in ((1920, 1080), (1024, 768)):
                d = self.open(program, ["-a", "-s"], stdin, size=size)
                count, out = d.execute_script(OUT_OF_VIEW)
                self.assertEqual(count, n)
                self.assertEqual(out, [], (program, size))

    def svg(self):
        return self.driver.execute_script("""
            var svg = document.querySelector('#view .picture svg'), p = svg.parentNode;
            return { width: svg.getBoundingClientRect().width, drawn: +svg.getAttribute('width'),
                     window: document.getElementById('view').clientWidth,
                     scrolls: p.scrollWidth > p.clientWidth,
                     pressed: document.getElementById('fit').getAttribute('aria-pressed') };""")

    def test_the_tree_fits_the_window_down_to_a_readable_size(self):
        values = " ".join(str(v) for v in random.Random(63).sample(range(100, 999), 63)) + "\n"
        d = self.open(HEAPTREE, ["-a", "-s"], values, k=63, size=(1920, 1080))
        fitted = self.svg()
        self.assertLessEqual(fitted["width"], fitted["window"])
        self.assertGreater(fitted["width"], fitted["window"] - 2)
        self.assertGreater(fitted["drawn"], fitted["window"], "a tree wider than the window")
        self.assertFalse(fitted["scrolls"])
        self.assertEqual(fitted["pressed"], "true")
        d.find_element("id", "fit").click()
        full = self.svg()
        self.assertAlmostEqual(full["width"], full["drawn"], delta=0.5)
        self.assertTrue(full["scrolls"])
        self.assertEqual(full["pressed"], "false")
        d.find_element("id", "fit").click()
        self.assertEqual(self.svg(), fitted)
        # In a smaller window, the tree shrinks to 60% and no further, and
        # scrolls; a small tree is not enlarged.
        d.set_window_size(1024, 768)
        small = self.svg()
        self.assertAlmostEqual(small["width"], 0.6 * small["drawn"], delta=0.5)
        self.assertTrue(small["scrolls"])
        self.assertIn("60%", d.find_element("id", "fit").get_attribute("title"))
        self.open(HEAPTREE, ["-a", "-s"], INPUT, k=10)
        alone = self.svg()
        self.assertAlmostEqual(alone["width"], alone["drawn"], delta=0.5)

    def legend(self):
        """The legend's items shown, each with its swatch's colour."""
        return self.driver.execute_script("""
            var out = {};
            document.querySelectorAll('#legend li').forEach(function (li) {
              if (li.getBoundingClientRect().height > 0)
                out[li.className.replace('key-', '')] =
                  getComputedStyle(li.querySelector('.swatch')).backgroundColor;
            });
            return out;""")

    def marks_drawn(self):
        """Each mark drawn: its circles' fill and second cue, and its cells'
        background."""
        return self.driver.execute_script("""
            var out = {};
            document.querySelectorAll('#view circle').forEach(function (c) {
              var s = getComputedStyle(c), f = c.getAttribute('fill') || 'none';
              out['circle ' + f] = [s.fill, s.strokeWidth + ' ' + s.strokeDasharray];
            });
            document.querySelectorAll('#view .array li').forEach(function (li) {
              out['cell ' + (li.className || 'none')] = [getComputedStyle(li).backgroundColor];
            });
            return out;""")

    def test_the_legend_names_the_marks_used_in_their_colours(self):
        from selenium.webdriver.common.keys import Keys
        told = text_steps(HEAPTREE, ["-a", "-ss", "--color=always"], INPUT)
        swap = next(k for k, step in enumerate(told, 1) if "so they swap" in step["line"])
        d = self.open(HEAPTREE, ["-a", "-ss"], INPUT, k=1)
        self.assertEqual(list(self.legend()), ["rest"], "the first step places alone")
        d.find_element("tag name", "body").send_keys(Keys.END)
        seen = {}
        for k in (1, swap):
            d.execute_script(f"location.hash = '#{k}'")
            seen.update(self.marks_drawn())
            legend = self.legend()
            for name, drawn in MARKS_BY_CLASS.items():
                if f"circle {drawn}" in seen and k == swap:
                    self.assertEqual(legend[name], seen[f"circle {drawn}"][0], name)
                    self.assertEqual(legend[name], seen[f"cell {name}"][0], name)
        self.assertEqual(sorted(self.legend()), ["rest", "swapped"])
        d = self.open(SEARCHTREE, ["-a", "-s", "--find=8"], INPUT, k=11)
        self.assertEqual(list(self.legend()), ["path"])
        seen.update(self.marks_drawn())
        self.assertEqual(self.legend()["path"], seen["circle #9de3ef"][0])
        self.assertIn("the path: the values compared",
                      d.find_element("css selector", "#legend .key-path").text)
        # Each mark's second cue, its ring's weight and dashes, is its own.
        cues = [seen[f"circle {c}"][1] for c in ["none"] + list(MARKS_BY_CLASS.values())]
        self.assertEqual(len(set(cues)), 4, cues)
        # A page with no marks has no legend; without script, the legend
        # names every mark that the page's steps use.
        self.open(HEAPTREE, ["-a"], INPUT)
        self.assertEqual(self.legend(), {})
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.open(HEAPTREE, ["-a", "-ss"], INPUT)
            self.assertEqual(sorted(self.legend()), ["rest", "swapped"])
        finally:
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})

    def test_play_steps_on_to_the_end_and_stops(self):
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.support.ui import Select, WebDriverWait
        d = self.open(HEAPTREE, ["-a", "-s"], INPUT, k=7)
        Select(d.find_element("id", "speed")).select_by_value("4")
        d.execute_script("""
            window.seen = [];
            new MutationObserver(function () {
              window.seen.push(document.getElementById('counter').textContent);
            }).observe(document.getElementById('counter'), { childList: true });""")
        d.find_element("tag name", "body").send_keys(" ")
        self.assertEqual(d.find_element("id", "play").text, "Pause")
        WebDriverWait(d, 60).until(lambda d: d.find_element("id", "play").text == "Play")
        self.assertEqual(d.execute_script("return window.seen"),
                         [f"step {k} of 10" for k in (8, 9, 10)])
        self.assertEqual(d.find_element("id", "play").get_attribute("aria-pressed"), "false")
        # Played at the end, it begins again; the button pauses it.
        d.execute_script("window.seen = []")
        d.find_element("id", "play").click()
        self.assertEqual(d.find_element("id", "counter").text, "step 1 of 10")
        d.find_element("id", "play").click()
        self.assertEqual(d.find_element("id", "play").text, "Play")
        self.assertEqual(d.execute_script("return window.seen"), ["step 1 of 10"])
        d.find_element("tag name", "body").send_keys(Keys.END)

    def places(self):
        """Each value's centre by its identity, from the picture's corner."""
        return self.driver.execute_script("""
            var svg = document.querySelector('#view .picture svg').getBoundingClientRect(), out = {};
            document.querySelectorAll('#view circle').forEach(function (c) {
              var b = c.getBoundingClientRect();
              out[c.getAttribute('data-id')] = [(b.left + b.right) / 2 - svg.left,
                                                (b.top + b.bottom) / 2 - svg.top, b.width];
            });
            return out;""")

    def halfway(self):
        """The places halfway through the movements now running, and then
        at their end; how many movements there were."""
        d = self.driver
        count = d.execute_script("""
            var all = document.getAnimations();
            all.forEach(function (a) { a.pause(); a.currentTime = a.effect.getTiming().duration / 2; });
            return all.length;""")
        middle = self.places()
        d.execute_script("document.getAnimations().forEach(function (a) { a.finish(); })")
        return count, middle, self.places()

    def test_each_value_moves_from_its_place_to_its_next(self):
        from selenium.webdriver.common.keys import Keys
        told = text_steps(HEAPTREE, ["-a", "-ss", "--color=always"], INPUT)
        swap = next(k for k, step in enumerate(told, 1) if "so they swap" in step["line"])
        d = self.open(HEAPTREE, ["-a", "-ss"], INPUT, k=swap - 1)
        body = d.find_element("tag name", "body")
        for key, edge in ((Keys.ARROW_RIGHT, swap), (Keys.ARROW_LEFT, swap - 1)):
            before = self.places()
            body.send_keys(key)
            count, middle, after = self.halfway()
            self.assertEqual(set(after), set(before), "each value keeps its identity")
            moved = [i for i in after if math.dist(before[i][:2], after[i][:2]) > 1]
            # The two values of the swap cross along their edge, and are
            # halfway at the movement's middle.
            self.assertEqual(len(moved), 2, edge)
            self.assertEqual(count, 2 * len(moved), "a value's circle and its text")
            a, b = moved
            self.assertAlmostEqual(math.dist(before[a][:2], after[b][:2]), 0, delta=1)
            for i in moved:
                between = [(p + q) / 2 for p, q in zip(before[i][:2], after[i][:2])]
                self.assertLess(math.dist(middle[i][:2], between), 1, (edge, i))
        # An insertion grows in: halfway, its circle is smaller than whole.
        insert = next(k for k, step in enumerate(told, 1) if step["line"].startswith("Insert")
                      and k > 1)
        d.execute_script(f"location.hash = '#{insert - 1}'")
        before = self.places()
        d.execute_script(f"location.hash = '#{insert}'")
        _, middle, after = self.halfway()
        new = [i for i in after if i not in before]
        self.assertEqual(len(new), 1)
        self.assertLess(middle[new[0]][2], 0.9 * after[new[0]][2])
        self.assertGreater(middle[new[0]][2], 0.1 * after[new[0]][2])
        # A delete's successor moves up into the place of the value deleted.
        d = self.open(SEARCHTREE, ["-a", "-s", "--delete=30"], "50 30 70 20 40 60 80 35\n", k=8)
        before = self.places()
        values = d.execute_script("""var out = {};
            document.querySelectorAll('#view circle').forEach(function (c, i) {
              out[document.querySelectorAll('#view .picture svg text')[i].textContent] =
                c.getAttribute('data-id'); });
            return out;""")
        d.execute_script("location.hash = '#9'")
        _, middle, after = self.halfway()
        successor = values["35"]
        self.assertEqual(after[successor][:2], before[values["30"]][:2])
        self.assertLess(after[successor][1], middle[successor][1])
        self.assertLess(middle[successor][1], before[successor][1])
        self.assertNotIn(values["30"], after)
        # Nothing moves under reduced motion, nor with the control off.
        d.execute_script("location.hash = '#8'")
        d.find_element("id", "animate").click()
        d.find_element("tag name", "body").send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(d.find_element("id", "view").get_attribute("data-step"), "9")
        self.assertEqual(self.halfway()[0], 0)
        d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
        try:
            d = self.open(HEAPTREE, ["-a", "-ss"], INPUT, k=swap - 1)
            self.assertFalse(d.find_element("id", "animate").is_selected())
            d.find_element("tag name", "body").send_keys(Keys.ARROW_RIGHT)
            self.assertEqual(self.halfway()[0], 0)
        finally:
            d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_a_wide_tree_moves_the_values_in_the_window_alone(self):
        """A value moves when its way from its place to its next passes
        through the part of the picture in the window, and is put in its
        place at once when not: the browser would draw every frame of the
        others' movements for no one to see."""
        values = " ".join(str(v) for v in random.Random(300).sample(range(1000, 9999), 300)) + "\n"
        d = self.open(HEAPTREE, ["-a", "-s"], values, k=250, size=(1024, 768))
        room = """var svg = document.querySelector('#view .picture svg').getBoundingClientRect(),
                     p = document.querySelector('#view .picture').getBoundingClientRect();
                  return [Math.max(p.left, 0) - svg.left, Math.min(p.right, innerWidth) - svg.left,
                          Math.max(p.top, 0) - svg.top, Math.min(p.bottom, innerHeight) - svg.top];"""

        def meets(a, b, box, margin):
            return (min(a[0], b[0]) <= box[1] + margin and max(a[0], b[0]) >= box[0] - margin and
                    min(a[1], b[1]) <= box[3] + margin and max(a[1], b[1]) >= box[2] - margin)
        moved_seen = moved_unseen = 0
        for _ in range(12):
            d.execute_script("document.getAnimations().forEach(function (a) { a.finish(); })")
            before = self.places()
            d.find_element("id", "next").click()
            moving = set(d.execute_script("""
                return document.getAnimations().map(function (a) { return a.effect.target; })
                  .filter(function (e) { return e.tagName === 'circle'; })
                  .map(function (e) { return e.getAttribute('data-id'); });"""))
            d.execute_script("document.getAnimations().forEach(function (a) { a.finish(); })")
            after, box = self.places(), d.execute_script(room)
            for i, (x, y, size) in after.items():
                start = before.get(i, (x, y))
                moves = i not in before or math.dist(start[:2], (x, y)) > 1
                if moves and meets(start, (x, y), box, -size / 2):
                    self.assertIn(i, moving, "a value seen is to move")
                if i in moving:
                    self.assertTrue(moves)
                    self.assertTrue(meets(start, (x, y), box, 4 * size), "moved unseen")
                moved_seen += i in moving
                moved_unseen += moves and i not in moving
        self.assertGreater(moved_seen, 0)
        self.assertGreater(moved_unseen, 0, "a tree wider than the window")

    def test_the_lines_that_hold_nothing_take_no_room(self):
        """With script, the blank lines between steps, one a step, are out
        of the page, which would otherwise go on screens below the step
        shown; the lines that hold something, as an order, stay."""
        values = " ".join(str(v) for v in random.Random(301).sample(range(1000, 9999), 200)) + "\n"
        d = self.open(SEARCHTREE, ["-a", "-s", "-o", "in"], values, k=1, size=(1200, 900))
        height, bottom, shown, holders = d.execute_script("""
            var seen = function (e) { return e.getClientRects().length > 0; };
            return [document.body.getBoundingClientRect().bottom + scrollY,
                    document.getElementById('view').getBoundingClientRect().bottom + scrollY,
                    [].filter.call(document.querySelectorAll('pre.lines'), seen)
                      .map(function (p) { return p.textContent; }),
                    [].filter.call(document.querySelectorAll('data'), seen).length];""")
        self.assertEqual([line.split(":")[0] for line in shown], ["in-order"])
        self.assertLess(height - bottom, 300)
        self.assertEqual(holders, 0)


class Printout(BrowserCase):
    """The page printed as a handout, by Chromium's own print to PDF, and
    read back by poppler's pdftotext."""

    @classmethod
    def setUpClass(cls):
        cls.pdftotext = need("pdftotext", "poppler-utils")
        super().setUpClass()

    def printed(self, path, script, compact):
        """The pages' words as pdftotext reads them, each with its box, and
        the pages' widths and heights."""
        d = self.driver
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not script})
        try:
            d.get("about:blank")
            d.get("file://" + path)
            if compact:
                d.find_element("id", "compact").click()
            pdf = base64.b64decode(d.execute_cdp_cmd("Page.printToPDF", {})["data"])
        finally:
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        with open(path + ".pdf", "wb") as file:
            file.write(pdf)
        boxes = subprocess.run([self.pdftotext, "-bbox", path + ".pdf", "-"], check=True,
                               capture_output=True, text=True).stdout
        pages = []
        for width, height, words in re.findall(
                r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', boxes, re.S):
            pages.append((float(width), float(height), [
                (float(x0), float(y0), float(x1), float(y1), unescape(word))
                for x0, y0, x1, y1, word in
                re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                           r'yMax="([\d.]+)">(.*?)</word>', words)]))
        return pages

    def widest_in_print(self, path, script):
        """The right edge of the widest picture that the page prints, and
        the page's width: the window as wide as a letter page less the
        print's margins of 0.4 in, at 96 px an inch."""
        d = self.driver
        d.set_window_size(739, 1000)
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not script})
        try:
            d.get("about:blank")
            d.get("file://" + path)
            d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            if script:
                d.execute_script("window.dispatchEvent(new Event('beforeprint'))")
            return d.execute_script("""
                var rights = [].map.call(document.querySelectorAll('svg'), function (s) {
                  return s.getBoundingClientRect().right; });
                return [Math.max.apply(null, rights), document.documentElement.clientWidth];""")
        finally:
            d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})

    def test_each_step_prints_whole_with_its_number_and_caption(self):
        rng = random.Random(40)
        sorted_200 = " ".join(str(v) for v in range(1, 201))
        # Each run: its steps, whether each step fits a page and a quarter
        # page printed, and why it is here.
        runs = [
            (HEAPTREE, ["-a", "-s", "-C", "A heap of ten"], INPUT, 10, True, True),
            # Wider than the printed page.
            (SEARCHTREE, ["-a", "-s"], " ".join(str(rng.randint(1, 999)) for _ in range(40)),
             40, True, True),
            # Taller than the printed page.
            (SEARCHTREE, ["-a", "-s"], " ".join(str(v) for v in range(1, 25)), 24, True, True),
            # The array on several lines.
            (HEAPTREE, ["-a", "-s", "-A"], " ".join(str(rng.randint(1, 999)) for _ in range(60)),
             60, True, True),
            # A question over each step after the first.
            (SEARCHTREE, ["--insert=50,30,70,40,20,60,80,10,35,65,75,90", "-Q"], "", 12, True,
             True),
            # Captions of up to 199 comparisons, far taller than a quarter page.
            (SEARCHTREE, ["-a", "-s"], sorted_200, 200, True, False),
            # An array longer than a page.
            (HEAPTREE, ["-a", "-A"], " ".join(str(rng.randint(1, 99999)) for _ in range(1000)),
             1, False, False),
        ]
        for program, args, stdin, count, page_fits, quarter_fits in runs:
            _, page, _ = run(program, args + ["--html"], stdin)
            held = re.findall(r'<section class="step">(.*?)</section>', page, re.S)
            path = os.path.join(self.folder.name, "handout.html")
            with open(path, "w") as file:
                file.write(page)
            for script in (True, False):
                widest, width = self.widest_in_print(path, script)
                self.assertLessEqual(widest, width, (program, count, script))
                # Without script, the steps that the page holds and the note
                # that the others need it.
                steps = count if script else len(held)
                note = 0 if script or steps == count else 1
                for compact in (False, True):
                    where = (program, args[:2], count, "script" if script else "no script",
                             "compact" if compact else "a step a page")
                    pages = self.printed(path, script, compact)
                    heads = [(p, words[i][1], int(words[i + 1][4]))
                             for p, (_, _, words) in enumerate(pages)
                             for i in range(len(words) - 1)
                             if words[i][4] == "Step" and re.fullmatch(r"\d+", words[i + 1][4])]
                    self.assertEqual([k for _, _, k in heads], list(range(1, steps + 1)), where)
                    # No page holds the title alone.
                    self.assertEqual(heads[0][0], 0, where)
                    on = [0] * len(pages)
                    for p, _, _ in heads:
                        on[p] += 1
                    if not compact:
                        self.assertEqual(on[:heads[-1][0] + 1], [1] * (heads[-1][0] + 1), where)
                        if page_fits:
                            self.assertEqual(len(pages), steps + note, where)
                    elif quarter_fits:
                        self.assertEqual(len(pages), math.ceil(steps / 4), where)
                    else:
                        # The browser packs whole steps, each as tall as it
                        # needs: no page holds fewer than a later one.
                        self.assertEqual(on, sorted(on, reverse=True), where)
                        self.assertLessEqual(on[0], 4, where)
                    for k, section in enumerate(held[:steps], 1):
                        p, top, _ = heads[k - 1]
                        below = [h for q, h, _ in heads[k:k + 1] if q == p]
                        words = [w for _, y0, _, _, w in pages[p][2]
                                 if top <= y0 and (not below or y0 < below[0])]
                        asked = re.search(r'<details class="asked"><summary>(.*?)</summary>', section)
                        if asked:
                            # A question folds its step away.
                            self.assertIn(f"Step {k} {unescape(asked.group(1))}",
                                          " ".join(words), (where, k))
                            continue
                        caption = re.search(r'<p class="caption">(.*?)</p>', section)
                        self.assertIn(f"Step {k} {unescape(caption.group(1)) if caption else ''}",
                                      " ".join(words), (where, k))
                        # The tree's values, and the array's, under the
                        # step's number and above the next one's.
                        values = (re.findall(r">(-?\d+)</text>", section)
                                  + re.findall(r"</i>(-?\d+)</li>", section))
                        # (Of a thousand values drawn a page wide, each is
                        # too small for pdftotext to tell from the next.)
                        missing = [v for v in set(values) if words.count(v) < values.count(v)]
                        if page_fits:
                            self.assertEqual(missing, [], (where, k))
                        else:
                            # The array runs on over the pages after, whole.
                            after = [w[4] for _, _, rest in pages[p:] for w in rest]
                            cells = re.findall(r"</i>(-?\d+)</li>", section)
                            self.assertEqual([v for v in set(cells)
                                              if after.count(v) < cells.count(v)], [], (where, k))
                    for width, height, words in pages:
                        self.assertTrue(all(0 <= x0 and x1 <= width and 0 <= y0 and y1 <= height
                                            for x0, y0, x1, y1, _ in words), where)

    def test_a_quiz_prints_its_questions_with_their_steps_folded(self):
        _, page, _ = run(SEARCHTREE, ["--insert=50,30,70,40", "-Q", "--html"], "")
        path = os.path.join(self.folder.name, "quiz.html")
        with open(path, "w") as file:
            file.write(page)
        asked = re.findall(r'<summary>(question \d+: .*?)</summary><p class="caption">(.*?)</p>',
                           page)
        self.assertEqual(len(asked), 3)
        for script in (True, False):
            pages = self.printed(path, script, False)
            self.assertEqual(len(pages), 4, script)
            text = [" ".join(w[4] for w in words) for _, _, words in pages]
            self.assertIn("Step 1 Insert 50: 50 goes in as the root.", text[0])
            for k, (question, caption) in enumerate(asked, 2):
                # The worksheet: the question under the step's number, its
                # step folded away.
                self.assertIn(f"Step {k} {unescape(question)}", text[k - 1], script)
                self.assertNotIn(unescape(caption).split(":")[1].strip(), text[k - 1], script)


def steps_of_page(page):
    """The sections of a page's steps as the program wrote them."""
    return re.findall(r'<noscript class="step">(.*?)</noscript>', page, re.S)


class Engine(EngineCase):
    """The page's engine, the program itself as WebAssembly: the page
    computes its steps in the browser, the very sections that the program
    writes, and draws those it does not hold."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        rng = random.Random(43)
        cls.big_input = " ".join(str(rng.randint(-10**6, 10**6)) for _ in range(2000)) + "\n"

    def write(self, name, page):
        path = os.path.join(self.folder.name, name)
        with open(path, "w") as file:
            file.write(page)
        return path

    def open(self, path, k=None):
        d = self.driver
        d.get("about:blank")
        d.get("file://" + path + (f"#{k}" if k else ""))
        return d

    def view(self):
        """The step shown, but for the identities that the page's script
        gives its values to move them from step to step."""
        shown = self.driver.find_element("id", "view").get_attribute("innerHTML")
        return re.sub(r' data-id="v\d+"', "", shown)

    def test_the_page_computes_the_sections_the_program_writes(self):
        """Its own pictures taken out, the page still shows each step as
        the program wrote it, byte for byte: the engine computed it."""
        row = " ".join(str(v) for v in random.Random(31).sample(range(-50, 50), 31)) + "\n"
        for program, args, stdin in (
                (SEARCHTREE, ["-a", "-s", "--html", "--delete=30", "-o", "pre", "-i"], row),
                (SEARCHTREE, ["-s", "--html", "--find=7", "--delete-with=predecessor",
                              "--delete=4", "-C", "A </script> & \"b\"", "--"], "5\n" + INPUT),
                (HEAPTREE, ["-a", "-ss", "--html", "--sort"], INPUT),
                (HEAPTREE, ["-a", "-s", "--html", "--pop=3", "-i"], row),
                (HEAPTREE, ["--html", "-a", "-s", "--max"], INPUT)):
            _, page, _ = run(program, args, stdin)
            written = steps_of_page(page)
            self.assertGreater(len(written), 0)
            bare = re.sub(r'<noscript class="step">.*?</noscript>', "", page, flags=re.S)
            path = self.write("bare.html", bare)
            d = self.open(path)
            for k in range(1, len(written) + 1):
                self.assertEqual(d.execute_script("return pageEngine(arguments[0]).section", k),
                                 written[k - 1], (program, args, k))
            for k in sorted({1, len(written) // 2 + 1, len(written)}):
                d.execute_script(f"location.hash = '#{k}'")
                self.assertEqual(self.view(), d.execute_script(
                    "var d = document.createElement('div'); d.innerHTML = arguments[0];"
                    "return d.innerHTML", written[k - 1]), (program, args, k))
                self.assertEqual(d.find_element("id", "counter").text,
                                 f"step {k} of {len(written)}")

    def test_stepping_on_back_and_about_shows_each_section_as_written(self):
        """A step drawn by changing what changed since the step shown shows
        what the program wrote for it, whichever step came before: one on,
        one back, the ends, and far jumps, over runs whose trees grow,
        shift their layout, swap, and lose values."""
        rng = random.Random(47)
        values = rng.sample(range(-10**4, 10**4), 70)
        row = " ".join(map(str, values)) + "\n"
        chain = " ".join(map(str, sorted(values)[:20] + values[:50]))
        # Each run within the steps that the page holds written.
        for program, args, stdin in (
                (HEAPTREE, ["-a", "-s", "--html", "--pop=5", "--sort"],
                 " ".join(map(str, values[:45]))),
                (SEARCHTREE, ["-a", "-s", "--html", f"--delete={values[0]}",
                              f"--find={values[9]}"], row),
                (SEARCHTREE, ["-a", "-s", "--html"], chain)):
            _, page, _ = run(program, args, stdin)
            written = steps_of_page(page)
            bare = re.sub(r'<noscript class="step">.*?</noscript>', "", page, flags=re.S)
            d = self.open(self.write("walk.html", bare))
            count = len(written)
            self.assertGreater(count, 60)
            as_parsed = d.execute_script("""
                return arguments[0].map(function (s) {
                  var d = document.createElement('div'); d.innerHTML = s; return d.innerHTML; });""",
                                         written)
            walk = [("next", k) for k in range(2, count + 1)] + \
                [("previous", k) for k in range(count - 1, 0, -1)] + \
                [("last", count), ("first", 1)] + \
                [("#", k) for k in rng.sample(range(1, count + 1), 12)]
            for how, k in walk:
                if how == "#":
                    d.execute_script(f"location.hash = '#{k}'")
                else:
                    d.find_element("id", how).click()
                self.assertEqual(d.find_element("id", "view").get_attribute("data-step"), str(k))
                self.assertEqual(self.view(), as_parsed[k - 1], (program, args, how, k))
            # What moved into the step before stops moving when the next is
            # drawn: its values, kept, are no longer where it moved them to.
            self.assertEqual(d.execute_script("""
                location.hash = '#5';
                return new Promise(function (done) { setTimeout(function () {
                  document.getElementById('next').click();
                  var before = document.getAnimations();
                  document.getElementById('next').click();
                  done([before.length > 0, before.filter(function (a) {
                    return a.playState === 'running' && a.effect.target.isConnected; }).length]);
                }, 50); });"""), [True, 0], program)

    def test_the_steps_ahead_are_run_while_the_class_looks(self):
        """Shown the last step that the page keeps drawn, in the way the
        class goes, the page has its engine run for the steps after it
        while the browser is idle: the next step then waits for no run,
        forward and back, and shows as written."""
        values = random.Random(53).sample(range(-10**4, 10**4), 60)
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html"], " ".join(map(str, values)))
        written = steps_of_page(page)
        bare = re.sub(r'<noscript class="step">.*?</noscript>', "", page, flags=re.S)
        d = self.open(self.write("ahead.html", bare))
        as_parsed = d.execute_script("""
            return arguments[0].map(function (s) {
              var d = document.createElement('div'); d.innerHTML = s; return d.innerHTML; });""",
                                     written)
        d.execute_script("""
            window.runs = 0;
            var made = WebAssembly.Instance;
            WebAssembly.Instance = function (module, imports) { window.runs++; return new made(module, imports); };""")
        idle = """return new Promise(function (done) {
            requestIdleCallback(function () { requestIdleCallback(done); }); });"""
        walk = [("next", k) for k in range(2, 41)] + [("previous", k) for k in range(39, 0, -1)]
        for how, k in walk:
            d.execute_script(idle)
            # Clicked and counted at once, before the browser is idle again.
            self.assertEqual(d.execute_script(
                "var runs = window.runs; document.getElementById(arguments[0]).click();"
                "return window.runs - runs;", how), 0, (how, k))
            self.assertEqual(self.view(), as_parsed[k - 1], (how, k))
        self.assertGreaterEqual(d.execute_script("return window.runs"), 4, "past the steps kept, both ways")

    def test_two_thousand_steps_are_drawn_when_shown(self):
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"], self.big_input)
        self.assertLessEqual(len(page.encode()), 2 * 10**6)
        # The page holds the first hundred steps drawn, and the rest not.
        self.assertEqual(len(steps_of_page(page)), 100)
        _, text, _ = run(SEARCHTREE, ["-a", "-s"], self.big_input)
        told = text.split("\n\n")
        self.assertEqual(len(told), 2000)
        path = self.write("big.html", page)
        for k in (1, 101, 1234, 2000):
            d = self.open(path, k)
            self.assertEqual(d.find_element("id", "counter").text, f"step {k} of 2000")
            section = d.find_element("css selector", "#view section.step")
            self.assertEqual(section.find_element("css selector", ".caption").text,
                             told[k - 1].split("\n")[0])
            svg = section.find_element("css selector", "svg").get_attribute("outerHTML")
            tree, _, _ = svg_tree(svg.replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ',
                                              1))
            self.assertEqual(sideways_of(tree), last_sideways(told[k - 1]), k)

    def test_nothing_is_fetched(self):
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html"], INPUT)
        self.assertIn("content=\"default-src 'none'; style-src 'unsafe-inline'; "
                      "script-src 'unsafe-inline' 'wasm-unsafe-eval'\"", page)
        d = self.open(self.write("heap.html", page), 3)
        self.assertEqual(d.find_element("id", "counter").text, "step 3 of 10")
        self.assertEqual(d.execute_script(
            "return performance.getEntriesByType('resource').map(function (e) { return e.name; })"),
            [])
        self.assertEqual([e["message"] for e in d.get_log("browser")], [])
        # A page of the finished tree alone has nothing to compute: no
        # engine, and no leave to compile one.
        _, page, _ = run(HEAPTREE, ["-a", "--html"], INPUT)
        self.assertNotIn('id="engine"', page)
        self.assertIn("content=\"default-src 'none'; style-src 'unsafe-inline'; "
                      "script-src 'unsafe-inline'\"", page)

    def shown_step(self):
        d = self.driver
        section = d.find_element("css selector", "#view section.step")
        svg = section.find_element("css selector", "svg").get_attribute("outerHTML")
        tree, _, _ = svg_tree(svg.replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1))
        return (d.find_element("id", "counter").text,
                section.find_element("css selector", ".caption").text, sideways_of(tree))

    def told(self, program, args, stdin, k):
        """The kth step of the text run, as shown_step gives it, with the
        step count."""
        _, text, _ = run(program, ["-a", "-s"] + args, stdin)
        told = text.split("\n\n")
        return (f"step {k} of {len(told)}", told[k - 1].split("\n")[0],
                last_sideways(told[k - 1]))

    def try_ops(self, words):
        field = self.driver.find_element("id", "try-ops")
        field.clear()  # what was refused stays in the box, to mend
        field.send_keys(words + "\n")

    def test_try_it_runs_operations_after_the_run(self):
        from selenium.webdriver.common.keys import Keys
        row = "50 30 70 20 40 60 80\n"
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"], row)
        path = self.write("try.html", page)
        d = self.open(path)
        self.try_ops("insert 42")
        self.assertEqual(self.shown_step(), self.told(SEARCHTREE, [], row + "42\n", 8))
        self.assertTrue(d.current_url.endswith("#8&ops=insert%2042"), d.current_url)
        self.try_ops("delete 30")
        self.assertEqual(self.shown_step(),
                         self.told(SEARCHTREE, ["--delete=30"], row + "42\n", 9))
        # Each step stays one to step through, the added ones too.
        d.find_element("tag name", "body").send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.shown_step(),
                         self.told(SEARCHTREE, ["--delete=30"], row + "42\n", 8))
        # What the program cannot do is refused with its reason, and the
        # state stays.
        self.try_ops("rotate 5")
        self.assertIn("rotate 5: the operations are insert V...", d.find_element("id", "try-note").text)
        self.try_ops("pop")
        self.assertEqual(d.find_element("id", "try-note").text,
                         "searchtree: unrecognized option '--pop'\n"
                         "Try 'searchtree --help' for more information.")
        self.assertEqual(d.find_element("id", "counter").text, "step 8 of 9")
        link = d.current_url
        self.assertTrue(link.endswith("#8&ops=insert%2042%3B%20delete%2030"), link)
        d.find_element("id", "undo").click()
        self.assertEqual(self.shown_step(), self.told(SEARCHTREE, [], row + "42\n", 8))
        d.find_element("id", "reset").click()
        self.assertEqual(self.shown_step(), self.told(SEARCHTREE, [], row, 1))
        self.assertTrue(d.current_url.endswith("#1"), d.current_url)
        # The link opens the page as it stood: offline, from the file.
        d.get("about:blank")
        d.get(link)
        self.assertEqual(self.shown_step(),
                         self.told(SEARCHTREE, ["--delete=30"], row + "42\n", 8))
        d.get("about:blank")
        d.get("file://" + path + "#ops=insert%2042%3B%20delete%2030")
        self.assertEqual(self.shown_step(),
                         self.told(SEARCHTREE, ["--delete=30"], row + "42\n", 8))

    def test_try_it_pops_a_heap(self):
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html"], INPUT)
        self.open(self.write("heap-try.html", page))
        self.try_ops("insert 0; pop 2")
        self.assertEqual(self.shown_step(), self.told(HEAPTREE, ["--insert=0", "--pop=2"], INPUT, 11))
        self.driver.find_element("id", "last").click()
        self.assertEqual(self.shown_step(),
                         self.told(HEAPTREE, ["--insert=0", "--pop=2"], INPUT, 13))
        # After an operation, the run's own or one tried, an insertion goes
        # in among the operations, where the program's --insert puts it.
        self.try_ops("insert 4")
        self.assertEqual(self.shown_step(),
                         self.told(HEAPTREE, ["--insert=0", "--pop=2", "--insert=4"], INPUT, 14))
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html", "--pop"], INPUT)
        self.open(self.write("heap-popped.html", page))
        self.try_ops("insert 0")
        self.assertEqual(self.driver.find_element("id", "try-note").text, "")
        self.assertEqual(self.shown_step(), self.told(HEAPTREE, ["--pop", "--insert=0"], INPUT, 12))

    def lines(self):
        """The lines after the steps that the page shows."""
        return "\n".join(p.text for p in self.driver.find_elements("css selector", "pre.lines")
                         if p.is_displayed() and p.text.strip())

    def test_try_it_heapifies_and_lists_an_order(self):
        d = self.driver
        _, page, _ = run(HEAPTREE, ["-a", "-s", "--html", "-o", "pre"], INPUT)
        self.open(self.write("heap-heapify.html", page))
        self.assertEqual(self.lines(), run(HEAPTREE, ["-a", "-n", "-o", "pre"], INPUT)[1].strip())
        # The numbers typed before the heapify are built into the heap
        # with the run's; those after it go in one by one.
        self.try_ops("insert 0 11; heapify; insert 12")
        after = ["-H", "--insert=12"]
        stdin = INPUT + "0 11\n"
        self.assertEqual(self.shown_step(), self.told(HEAPTREE, after, stdin, 11))
        d.find_element("id", "last").click()
        _, text, _ = run(HEAPTREE, ["-a", "-s", "-o", "pre"] + after, stdin)
        self.assertEqual(self.shown_step(), self.told(HEAPTREE, after, stdin,
                                                      len(text.split("\n\n"))))
        self.assertEqual(self.lines(), text.split("\n")[-2])
        # Each order, in the words the program takes and in those it
        # prints, listed after the run's own.
        self.try_ops("order in; post-order; level-order")
        _, text, _ = run(HEAPTREE, ["-a", "-n", "-o", "pre"] + after +
                         ["-o", "in", "-o", "post", "-o", "level"], stdin)
        self.assertEqual(self.lines(), text.strip())
        self.assertTrue(d.current_url.endswith(
            "&ops=insert%200%2011%3B%20heapify%3B%20insert%2012%3B%20order%20in%3B%20"
            "post-order%3B%20level-order"), d.current_url)
        # A heapify builds the heap from the numbers: none follows an
        # operation, nor another heapify.
        for words in ("pop; heapify", "heapify"):
            self.try_ops(words)
            self.assertIn("so no heapify follows one here", d.find_element("id", "try-note").text)
        self.try_ops("order sideways")
        self.assertIn("heaptree: invalid value 'sideways' for --order",
                      d.find_element("id", "try-note").text)
        d.find_element("id", "undo").click()
        self.assertEqual(self.lines(), run(HEAPTREE, ["-a", "-n", "-o", "pre", "-o", "in",
                                                      "-o", "post"] + after, stdin)[1].strip())
        d.find_element("id", "reset").click()
        self.assertEqual(self.lines(), run(HEAPTREE, ["-a", "-n", "-o", "pre"], INPUT)[1].strip())
        self.assertEqual(self.shown_step(), self.told(HEAPTREE, [], INPUT, 1))
        # A search tree has no heapify to try: the program says so.
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"], INPUT)
        self.open(self.write("search-heapify.html", page))
        self.try_ops("heapify")
        self.assertEqual(d.find_element("id", "try-note").text,
                         "searchtree: unrecognized option '--heapify'\n"
                         "Try 'searchtree --help' for more information.")
        self.try_ops("in-order")
        self.assertEqual(self.lines(), run(SEARCHTREE, ["-a", "-n", "-o", "in"], INPUT)[1].strip())

    def test_the_class_steps_through_the_programs_sentences(self):
        """Typed into a search tree's page, insert 42 and then delete 30:
        every step, stepped through, says what searchtree says for the
        same operations."""
        row = "50 30 70 20 40 60 80\n"
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"], row)
        d = self.open(self.write("class.html", page))
        self.try_ops("insert 42")
        self.try_ops("delete 30")
        _, text, _ = run(SEARCHTREE, ["-a", "-s", "--insert=42", "--delete=30"], row)
        told = text.split("\n\n")
        self.assertEqual(len(told), 9)
        d.find_element("id", "first").click()
        for k in range(1, len(told) + 1):
            self.assertEqual(self.shown_step(), (f"step {k} of 9", told[k - 1].split("\n")[0],
                                                 last_sideways(told[k - 1])), k)
            d.find_element("id", "next").click()

    def test_a_link_opens_the_tried_state_in_a_fresh_browser(self):
        row = "50 30 70 20 40 60 80\n"
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html", "-o", "level"], row)
        path = self.write("link.html", page)
        self.open(path)
        self.try_ops("insert 42; delete 30; find 42")
        link = self.driver.current_url
        self.assertTrue(link.endswith("#8&ops=insert%2042%3B%20delete%2030%3B%20find%2042"), link)
        self.driver.find_element("id", "next").click()
        link = self.driver.current_url
        # Another browser, with nothing of this one's session, opens the
        # file at that address and stands where this one stood.
        fresh = browser()
        try:
            fresh.get(link)
            mine, self.driver = self.driver, fresh
            try:
                self.assertEqual(self.shown_step(), self.told(
                    SEARCHTREE, ["--insert=42", "--delete=30", "--find=42"], row, 9))
                self.assertTrue(fresh.current_url.endswith("#9&ops=insert%2042%3B%20delete%2030%3B%20find%2042"), fresh.current_url)
                self.assertEqual(self.lines(), run(SEARCHTREE, [
                    "-a", "-n", "--insert=42", "--delete=30", "--find=42", "-o", "level"],
                    row)[1].strip().split("\n")[-1])
            finally:
                self.driver = mine
        finally:
            fresh.quit()

    def test_without_script_a_long_run_says_it_needs_script(self):
        _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"], self.big_input)
        path = self.write("big.html", page)
        d = self.driver
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.open(path)
            sections = d.find_elements("css selector", "section.step")
            self.assertEqual(len(sections), 100)
            self.assertTrue(all(s.is_displayed() for s in sections))
            left = d.find_element("id", "steps-left")
            self.assertTrue(left.is_displayed())
            self.assertIn("computed by the page's script", left.text)
            # A run of a hundred steps shows them all, with no such word.
            _, page, _ = run(SEARCHTREE, ["-a", "-s", "--html"],
                             " ".join(self.big_input.split()[:100]))
            self.open(self.write("hundred.html", page))
            self.assertEqual(len(d.find_elements("css selector", "section.step")), 100)
            self.assertEqual(d.find_elements("id", "steps-left"), [])
        finally:
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})


AXE = os.path.join(SOURCE, "tests", "vendor", "axe-core", "axe.min.js.gz")


def contrast(one, other):
    """WCAG 2.1's contrast ratio of two colours given as (r, g, b) bytes."""
    def luminance(rgb):
        linear = [c / 255 / 12.92 if c / 255 <= 0.03928 else ((c / 255 + 0.055) / 1.055) ** 2.4
                  for c in rgb]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    light, dark = sorted((luminance(one), luminance(other)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def rgb(css):
    """The (r, g, b) of a colour as a browser computes it or as #rrggbb."""
    if css.startswith("#"):
        return tuple(int(css[i:i + 2], 16) for i in (1, 3, 5))
    return tuple(int(float(c)) for c in re.findall(r"[\d.]+", css)[:3])


class Access(BrowserCase):
    """The page for every member of the class: axe-core, the accessibility
    checker, finds nothing wrong with it, with script and without; a screen
    reader hears each step's sentence and has each picture as text; a
    keyboard alone reaches and works every control, its focus in sight."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        with gzip.open(AXE, "rt", encoding="utf-8") as file:
            cls.axe = file.read()

    def page(self, name, program, args, stdin):
        _, page, _ = run(program, args, stdin)
        path = os.path.join(self.folder.name, name)
        with open(path, "w") as file:
            file.write(page)
        return "file://" + path

    def violations(self):
        """What axe-core finds wrong with the page as it stands, by rule."""
        d = self.driver
        d.execute_script(self.axe)
        found = d.execute_async_script("""
            var done = arguments[arguments.length - 1];
            axe.run(document, { resultTypes: ['violations'] }).then(function (r) {
              done(r.violations.map(function (v) {
                return v.id + ': ' + v.nodes.slice(0, 3).map(function (n) { return n.html.slice(0, 80); })
                  .join(' | ');
              }));
            }, function (e) { done(['axe-core failed: ' + e]); });""")
        return found

    def test_axe_finds_no_violation(self):
        d = self.driver
        d.set_script_timeout(120)
        rng = random.Random(7)
        big = " ".join(str(rng.randint(-10**6, 10**6)) for _ in range(2000))
        pages = [self.page("heap.html", HEAPTREE, ["-a", "-s", "--html", "-o", "in", "-i", "-A"],
                           INPUT),
                 self.page("search.html", SEARCHTREE, ["-a", "-s", "--html", "--find=4",
                                                       "--delete=9", "-C", "A class's tree"],
                           INPUT),
                 self.page("steps.html", SEARCHTREE, ["-a", "-s", "--html"], big),
                 self.page("wide.html", HEAPTREE, ["-a", "--html"], big)]
        checked = 0
        for url in pages:
            for script in (True, False):
                d.get("about:blank")
                d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not script})
                try:
                    d.get(url)
                finally:
                    d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
                self.assertEqual(self.violations(), [], (url, script))
                checked += 1
        # With operations tried, and what the page says of a refused one.
        d.get(pages[1])
        field = d.find_element("id", "try-ops")
        field.send_keys("insert 42; in-order\n")
        field.send_keys("rotate\n")
        self.assertNotEqual(d.find_element("id", "try-note").text, "")
        self.assertEqual(self.violations(), [])
        print(f"\n{checked + 1} pages checked by axe-core", file=sys.stderr)

    def test_the_live_region_speaks_each_step(self):
        from selenium.webdriver.common.keys import Keys
        d = self.driver
        d.get(self.page("heap.html", HEAPTREE, ["-a", "-s", "--html"], INPUT))
        told = text_steps(HEAPTREE, ["-a", "-s"], INPUT)
        spoken = d.find_element("id", "spoken")
        self.assertEqual((spoken.get_attribute("role"), spoken.get_attribute("aria-live")),
                         ("status", "polite"))
        body = d.find_element("tag name", "body")
        for key, k in ((None, 1), (Keys.ARROW_RIGHT, 2), (Keys.END, 10), (Keys.ARROW_LEFT, 9),
                       (Keys.HOME, 1)):
            if key:
                body.send_keys(key)
            # Heard, not seen: the region is out of sight.
            self.assertEqual(spoken.get_attribute("textContent"),
                             f"step {k} of 10: {told[k - 1]['line']}")
        self.assertEqual(d.find_element("id", "slider").get_attribute("aria-valuetext"),
                         "step 1 of 10")
        box = spoken.rect
        self.assertLessEqual(box["width"] * box["height"], 1)

    def test_each_picture_has_the_tree_as_text(self):
        d = self.driver
        for program, args in ((HEAPTREE, ["-s"]), (SEARCHTREE, ["-s", "--delete=9"]),
                              (SEARCHTREE, ["-U", "unicode"])):
            _, text, _ = run(program, ["-a"] + args, INPUT)
            told = [block[block.index(HEADER):] for block in text.split("\n\n")]
            for k in range(1, len(told) + 1):
                if k == 1:
                    d.get(self.page("text.html", program, ["-a", "--html"] + args, INPUT))
                else:
                    d.execute_script(f"location.hash = '#{k}'")
                alt = d.find_element("css selector", "#view details.alt")
                self.assertEqual(alt.find_element("tag name", "summary").text, "The tree as text")
                shown = alt.find_element("tag name", "pre").get_attribute("textContent")
                self.assertEqual(shown.rstrip("\n"), told[k - 1].rstrip("\n"), (program, k))
        # A tree too large to hear line by line says so instead.
        d.get(self.page("wide.html", SEARCHTREE, ["-a", "--html"],
                        " ".join(str(v) for v in random.Random(3).sample(range(10**6), 1001))))
        self.assertEqual(d.find_element("css selector", "#view p.alt").text,
                         "The tree as text is left out: it has 1001 values.")
        self.assertEqual(d.find_elements("css selector", "#view details.alt"), [])

    def test_a_keyboard_alone_reaches_and_works_every_control(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        d = self.driver
        d.get(self.page("keys.html", SEARCHTREE, ["-a", "-s", "--html"], INPUT))
        walk = []
        keys = ActionChains(d)
        for _ in range(18):
            keys.send_keys(Keys.TAB).perform()
            walk.append(d.execute_script("""
                var e = document.activeElement, style = getComputedStyle(e);
                var name = e.getAttribute('aria-label') || (e.tagName === 'INPUT' ? '' : e.textContent.trim());
                return [e.id || e.tagName.toLowerCase() + '.' + e.className, name,
                        style.outlineStyle, parseFloat(style.outlineWidth), style.outlineColor];"""))
        reached = [w[0] for w in walk]
        self.assertEqual(reached[:15], ["first", "previous", "next", "last", "slider", "try-ops",
                                        "try-run", "undo", "reset", "play", "speed", "animate",
                                        "fit", "div.picture", "summary."],
                         walk)
        for where, name, outline, width, colour in walk[:15]:
            self.assertTrue(name, f"{where} has a name")
            # Focus in sight: a ring of 2px or more, at 3:1 against the page.
            self.assertNotEqual(outline, "none", where)
            self.assertGreaterEqual(width, 2, where)
            self.assertGreaterEqual(contrast(rgb(colour), (255, 255, 255)), 3, where)
        # Each works from the keyboard: Enter on a button, the arrows on the
        # slider, Enter in the box, Space on the tree's text.
        counter = d.find_element("id", "counter")
        d.find_element("id", "last").send_keys(Keys.ENTER)
        self.assertEqual(counter.text, "step 10 of 10")
        d.find_element("id", "previous").send_keys(Keys.ENTER)
        self.assertEqual(counter.text, "step 9 of 10")
        d.find_element("id", "first").send_keys(Keys.SPACE)
        self.assertEqual(counter.text, "step 1 of 10")
        d.find_element("id", "slider").send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(counter.text, "step 2 of 10")
        d.find_element("id", "next").send_keys(Keys.ENTER)
        self.assertEqual(counter.text, "step 3 of 10")
        d.find_element("id", "try-ops").send_keys("insert 11\n")
        self.assertEqual(counter.text, "step 11 of 11")
        d.find_element("id", "undo").send_keys(Keys.ENTER)
        self.assertEqual(counter.text, "step 10 of 10")
        d.find_element("id", "try-ops").send_keys("insert 11\n")
        d.find_element("id", "reset").send_keys(Keys.ENTER)
        self.assertEqual(counter.text, "step 1 of 10")
        summary = d.find_element("css selector", "#view details.alt summary")
        summary.send_keys(Keys.SPACE)
        self.assertTrue(d.find_element("css selector", "#view details.alt pre").is_displayed())

    def test_text_and_marks_meet_the_contrast_of_wcag_aa(self):
        """Every text of the shown step and the controls against what is
        behind it, 4.5:1 (3:1 for large text); in a picture, each value
        against its circle's fill, and each ring against the page."""
        d = self.driver
        d.get(self.page("marks.html", HEAPTREE, ["-a", "-ss", "--html", "--sort"], INPUT))
        count = int(d.find_element("id", "slider").get_attribute("max"))
        fills = set()
        for k in range(1, count + 1):
            d.execute_script(f"location.hash = '#{k}'")
            found = d.execute_script("""
                function behind(e) {
                  for (; e; e = e.parentElement) {
                    var b = getComputedStyle(e).backgroundColor;
                    if (b && b !== 'rgba(0, 0, 0, 0)' && b !== 'transparent') return b;
                  }
                  return 'rgb(255, 255, 255)';
                }
                var out = [];
                var texts = document.querySelectorAll('#view svg text:not(.caption)');
                var circles = document.querySelectorAll('#view svg circle');
                texts.forEach(function (t, i) {
                  if (!circles[i]) {
                    out.push(['text ' + t.textContent, getComputedStyle(t).fill, 'rgb(255, 255, 255)', 14]);
                    return;
                  }
                  var c = getComputedStyle(circles[i]);
                  out.push(['value ' + t.textContent, getComputedStyle(t).fill, c.fill, 14]);
                  out.push(['ring of ' + t.textContent, c.stroke, 'rgb(255, 255, 255)', 0]);
                });
                document.querySelectorAll('nav button, #counter, #view .caption, #view li, #view li i, #view summary').forEach(function (e) {
                  var s = getComputedStyle(e);
                  out.push([e.tagName + ' ' + e.textContent.slice(0, 20), s.color, behind(e), parseFloat(s.fontSize)]);
                });
                return out;""")
            for what, fore, back, size in found:
                ratio = contrast(rgb(fore), rgb(back))
                least = 3 if size == 0 or size >= 24 else 4.5
                self.assertGreaterEqual(ratio, least, (k, what, fore, back))
                if what.startswith("value"):
                    fills.add(back)
        self.assertGreaterEqual(len(fills), 3, "the marks were among those checked")


class QuizPage(EngineCase):
    """The page of --quiz --html asks before it shows: each question's
    step stays hidden until the class answers by a click or by typing,
    and the page says right or wrong in the terminal's words, counting the
    score as the terminal's --answers run of the same answers does. An
    answer that cannot be read gets the terminal's hint and is not counted.
    Without script each question folds its step away."""

    # Each program and kind of question, with operations that ask the other
    # forms (a pop, a find, a delete).
    RUNS = [(HEAPTREE, ["--quiz"], "9 4 7 1 8 2\n", ["--pop"]),
            (HEAPTREE, ["--quiz=array"], "9 4 7 1 8\n", ["--pop"]),
            (SEARCHTREE, ["--quiz"], "50 30 70 40 20 60\n", ["--find=40", "--find=45",
                                                              "--delete=30", "--delete=20",
                                                              "--delete=70"]),
            (SEARCHTREE, ["--quiz=level"], "50 30 70 40\n", ["--delete=50"]),
            # An array built by clicks, right and wrong: the cells and the
            # nodes, the sorted part not among them, the new value typed.
            (HEAPTREE, ["--quiz=array", "-A"], "9 4 7 1 8 2 6\n", ["--heapify", "--sort"]),
            (SEARCHTREE, ["--quiz=level"], "50 30 70 40 20 60 35\n", ["--delete=30",
                                                                      "--delete=50"])]

    def open(self, name, program, args, stdin):
        _, page, _ = run(program, ["-a", *args, "--html"], stdin)
        path = os.path.join(self.folder.name, name)
        with open(path, "w") as file:
            file.write(page)
        self.driver.get("file://" + path)
        return page

    def find(self, what):
        return self.driver.find_element("css selector", what)

    def click(self, element):
        self.driver.execute_script(
            "arguments[0].dispatchEvent(new MouseEvent('click', {bubbles: true}))", element)

    def asking(self):
        """The question asked now, or None when the step shown has none
        or is answered."""
        if not self.find("#quiz-ask").is_displayed():
            return None
        return self.find("#quiz-question").text

    def node(self, test):
        """The circle of the tree to click whose value and level pass
        `test`, and its value."""
        found = self.driver.execute_script("""
            var svg = document.querySelector('#quiz-tree svg');
            var circles = svg.querySelectorAll('circle'), texts = svg.querySelectorAll('text');
            var levels = Array.prototype.map.call(circles, function (c) { return +c.getAttribute('cy'); })
              .filter(function (v, i, all) { return all.indexOf(v) === i; }).sort(function (a, b) { return a - b; });
            return Array.prototype.map.call(circles, function (c, i) {
              return [texts[i].textContent, levels.indexOf(+c.getAttribute('cy'))];
            });""")
        circles = self.driver.find_elements("css selector", "#quiz-tree circle")
        for circle, (value, level) in zip(circles, found):
            if test(value, level):
                return circle, value
        return None, None

    def along(self, sides):
        """The circles of the tree to click from the root down `sides`."""
        return self.driver.execute_script("""
            var svg = document.querySelector('#quiz-tree svg'), sides = arguments[0];
            var circles = [].slice.call(svg.querySelectorAll('circle'));
            var at = function (c) { return [+c.getAttribute('cx'), +c.getAttribute('cy')]; };
            var edges = svg.querySelector('path').getAttribute('d').trim().split('\\n')
              .map(function (e) { return e.slice(1).split('L').map(function (p) { return p.split(' ').map(Number); }); });
            var node = circles.reduce(function (a, c) { return at(c)[1] < at(a)[1] ? c : a; });
            var chain = [node];
            for (var i = 0; i < sides.length; i++) {
              var from = at(node);
              node = circles.filter(function (c) {
                var to = at(c);
                return (sides[i] === 'L') === (to[0] < from[0]) && edges.some(function (e) {
                  return e[0][0] === from[0] && e[0][1] === from[1] && e[1][0] === to[0] && e[1][1] === to[1];
                });
              })[0];
              chain.push(node);
            }
            return chain;""", sides)

    @staticmethod
    def misordered(values):
        """Values that are not `values` in order: turned by one, or with
        the first once more when turning leaves them as they were."""
        turned = values[1:] + values[:1]
        return turned if turned != values else values + values[:1]

    def build(self, values, turn):
        """Builds the answer `values` by clicking them in turn into the
        field, on the array's cells and on the tree's circles and texts by
        turns; a value that the tree before the step does not hold (the one
        inserted) is typed where it comes. Submits it by the button and
        returns what the field held, the line that the terminal reads."""
        d = self.driver
        field = self.find("#quiz-answer")
        field.clear()
        for i, value in enumerate(values):
            cells = [c for c in d.find_elements("css selector", "#quiz-tree .array li:not(.sorted)")
                     if c.get_attribute("textContent")
                     == c.find_element("tag name", "i").get_attribute("textContent") + value]
            circles = d.find_elements("css selector", "#quiz-tree svg circle")
            texts = d.find_elements("css selector", "#quiz-tree svg text:not(.caption)")
            nodes = [(c, t) for c, t in zip(circles, texts) if t.get_attribute("textContent") == value]
            way = (turn + i) % 3
            if cells and (way == 0 or not nodes):
                self.click(cells[0])
            elif nodes:
                self.click(nodes[0][way % 2])
            else:
                field.send_keys(value)
        built = field.get_attribute("value")
        self.assertEqual(built.split(), values)
        self.find("#quiz-submit").click()
        return built

    def answer(self, form, truth, other, right, by_click, turn):
        """Answers the question asked, right or wrong, by a click where
        the form has one or by typing; returns the lines of the answers
        file that the terminal reads the same answers from."""
        d = self.driver
        if form == "position":
            most = len(d.find_elements("css selector", "#quiz-positions button"))
            place = int(truth) if right else int(truth) % most + 1
            if by_click:
                cells = d.find_elements("css selector", "#quiz-tree .array li")
                if turn % 2 and place <= len(cells):
                    self.click(cells[place - 1])
                else:
                    self.click(d.find_elements("css selector", "#quiz-positions button")[place - 1])
                return [str(place)]
            typed = f"Position {place}"
        elif form == "path":
            parent, side = other.split(" ")
            sides = {"L": "left", "R": "right"}
            chosen = side if right else {"L": "R", "R": "L"}[side]
            if by_click and turn % 4 == 2:
                # The parent, then its side.
                self.click(self.node(lambda v, _: v == parent)[0])
                self.find("#quiz-" + sides[chosen]).click()
                return [f"{parent} {chosen}"]
            if by_click:
                # The nodes in turn from the root, then the side.
                for circle in self.along(truth[:-1]):
                    self.click(circle)
                self.find("#quiz-" + sides[chosen]).click()
                return [truth[:-1] + chosen]
            path = truth if right else truth[:-1] + {"L": "R", "R": "L"}[truth[-1]]
            typed = ", ".join(sides[c] for c in path)
        elif form == "depth":
            if by_click and truth != "not found":
                depth = int(truth) if right else int(truth) + 1
                circle, _ = self.node(lambda _, level: level == depth)
                if circle is not None:
                    self.click(circle)
                    return [str(depth)]
            if right:
                typed = "Depth " + truth if truth != "not found" else "NOT FOUND"
            else:
                typed = "not found" if truth != "not found" else "0"
        elif form == "giver":
            if by_click and truth not in ("none", "not found"):
                circle, value = self.node(lambda v, _: (v == truth) == right)
                self.click(circle)
                return [value]
            if right:
                typed = {"none": "leaf", "not found": "Not Found"}.get(truth, "value " + truth)
            else:
                typed = "not found" if truth != "not found" else "none"
        else:
            values = truth.split(" ") if truth else []
            if by_click and values:
                return [self.build(values if right else self.misordered(values), turn)]
            typed = ", ".join(values if right else values[::-1] + ["0"])
        field = self.find("#quiz-answer")
        field.clear()
        field.send_keys(typed + "\n")
        return [typed]

    def test_each_kind_is_answered_by_click_and_typing_and_scored_as_the_terminal_does(self):
        d = self.driver
        clicked = set()
        for number, (program, kind, stdin, operations) in enumerate(self.RUNS):
            args = [*kind, *operations]
            page = self.open(f"quiz{number}.html", program, args, stdin)
            truths = re.findall(r'<data class="question" value="([^"]*)"[^>]*data-form="(\w+)"'
                                r'[^>]*data-other="([^"]*)"', page)
            self.assertGreater(len(truths), 2, args)
            told = text_steps(program, ["-a", "-s", *operations], stdin)
            lines, verdicts, asked, forms = [], [], 0, {}
            count = int(self.find("#slider").get_attribute("max"))
            for k in range(1, count + 1):
                d.execute_script(f"location.hash = '#{k}'")
                question = self.asking()
                if question is None:
                    continue
                # Hidden until answered: no sentence, no tree, no array.
                self.assertEqual(self.find("#view").text, "", (args, k))
                # (Its text read whole: the region is hidden to the eye.)
                self.assertEqual(d.find_element("id", "spoken").get_attribute("textContent"),
                                 f"step {k} of {count}", (args, k))
                truth, form, other = truths[asked]
                turn = asked
                asked += 1
                if turn == 1:
                    # Unreadable: the terminal's hint, the question still asked, not counted.
                    field = self.find("#quiz-answer")
                    field.send_keys("what?\n")
                    self.assertTrue(self.find("#quiz-verdict").text.startswith("hint: "))
                    self.assertEqual(self.asking(), question)
                    lines.append("what?")
                right = turn % 3 != 1
                # By click and by typing in turn, for each form.
                forms[form] = forms.get(form, -1) + 1
                by_click = forms[form] % 2 == 0
                lines += self.answer(form, truth, other, right, by_click, turn)
                if by_click:
                    clicked.add((form, right))
                self.assertIsNone(self.asking(), (args, k))
                verdict = self.find("#quiz-verdict").text
                verdicts.append((k, verdict))
                # The step shows, as the terminal's steps show it.
                self.assertEqual(self.find("#view .caption").text, told[k - 1]["line"])
                if verdict.startswith("wrong: "):
                    self.assertEqual(verdict.split("\n")[1], told[k - 1]["line"])
            answers = os.path.join(self.folder.name, "answers")
            with open(answers, "w") as file:
                file.write("".join(line + "\n" for line in lines))
            status, out, _ = run(program, ["-a", *args, "--answers=" + answers], stdin)
            graded = [l for l in out.split("\n") if re.match(r"(right|wrong|hint|score): ", l)]
            self.assertEqual([v.split("\n")[0] for _, v in verdicts],
                             [l for l in graded if l.startswith(("right", "wrong"))], args)
            hint = [l for l in graded if l.startswith("hint: ")]
            self.assertEqual(len(hint), 1, args)
            self.assertEqual(graded[-1], self.find("#quiz-score").text, args)
            self.assertIn(status, (0, 3))
            # Stepping back shows each answered step as answered.
            for k, verdict in verdicts[::-1]:
                d.execute_script(f"location.hash = '#{k}'")
                self.assertIsNone(self.asking())
                self.assertEqual(self.find("#quiz-verdict").text, verdict)
                self.assertEqual(self.find("#view .caption").text, told[k - 1]["line"])
            self.assertEqual(graded[-1], self.find("#quiz-score").text, args)
        # The table reaches an array built by clicks, right and wrong.
        self.assertLessEqual({("values", True), ("values", False)}, clicked)

    # Runs whose questions cover several steps, each swap of an insertion
    # or a pop a step of its own (-ss), and lines with no picture of their
    # own that end a question's steps (an insertion's) or none (a build's);
    # with their steps' option.
    SPANS = [(HEAPTREE, "-ss", ["--quiz"], "9 4 7 1 8 2\n", ["--pop"]),
             (HEAPTREE, "-ss", ["--quiz=array", "-A"], "9 4 7 1 8 2\n", ["--heapify", "--pop"]),
             (HEAPTREE, "-s", ["--quiz=array"], "9 4 7 1 8\n", ["--heapify", "--sort"])]

    def test_a_question_over_several_steps_holds_each_back_and_counts_once(self):
        d = self.driver

        def spoken():
            return self.find("#spoken").get_attribute("textContent")
        several = False
        for number, (program, steps, kind, stdin, operations) in enumerate(self.SPANS):
            args = [steps, *kind, *operations]
            page = self.open(f"spans{number}.html", program, args, stdin)
            questions = [(truth, int(first), int(last), question, form, int(most), shown)
                         for truth, first, last, question, form, most, shown in re.findall(
                             r'<data class="question" value="([^"]*)" data-number="\d+"'
                             r' data-first="(\d+)" data-last="(\d+)" data-question="([^"]*)"'
                             r' data-form="(\w+)" data-most="(\d+)" data-other="[^"]*"'
                             r' data-shown="([^"]*)"', page)]
            # Each question holds back the steps that the terminal shows
            # between it and its verdict.
            answers = os.path.join(self.folder.name, "answers")
            with open(answers, "w") as file:
                file.write("".join(q[6] + "\n" for q in questions))
            _, out, _ = run(program, ["-a", *args, "--answers=" + answers], stdin)
            spans, step, first = [], 0, None
            for block in out.split("\n\n")[:-1]:
                lines = block.split("\n")
                if lines[0].startswith("question "):
                    first = step + 1
                step += 1
                if any(l.startswith(("right: ", "wrong: ")) for l in lines):
                    spans.append((first, step))
            self.assertEqual([(q[1], q[2]) for q in questions], spans, args)
            several = several or any(last > first for first, last in spans)
            told = text_steps(program, ["-a", steps, *operations], stdin)
            count = int(self.find("#slider").get_attribute("max"))
            self.assertEqual(count, len(told), args)
            lines, verdicts = [], {}
            for turn, (truth, first, last, question, form, most, shown) in enumerate(questions):
                # Every step the question covers is held back: no sentence,
                # no tree, no array, and the live region tells only where.
                for k in range(first, last + 1):
                    d.execute_script(f"location.hash = '#{k}'")
                    self.assertEqual(self.asking(), f"question {turn + 1}: {question}", (args, k))
                    self.assertEqual(d.find_elements("css selector", "#view *"), [], (args, k))
                    self.assertEqual(spoken(), f"step {k} of {count}", (args, k))
                # Answered at its first step, its last or one between.
                at = first + turn % (last - first + 1)
                d.execute_script(f"location.hash = '#{at}'")
                if turn % 3 != 1:
                    typed = shown
                elif form == "position":
                    typed = str(int(truth) % most + 1)
                else:
                    typed = shown + " 0" if truth else "0"
                field = self.find("#quiz-answer")
                field.send_keys(typed + "\n")
                self.assertIsNone(self.asking(), (args, at))
                lines.append(typed)
                verdicts[turn] = self.find("#quiz-verdict").text
                # The live region says the step shown, but where the verdict
                # says its sentences.
                self.assertEqual(spoken(), f"step {at} of {count}" + (
                    "" if verdicts[turn].startswith("wrong: ") else f": {told[at - 1]['line']}"))
                if verdicts[turn].startswith("wrong: "):
                    # The reason is each of the steps' sentences.
                    self.assertEqual(verdicts[turn].split("\n")[1:],
                                     [told[k - 1]["line"] for k in range(first, last + 1)])
                # It reveals them all, each with its sentence spoken when
                # stepped to (the verdict speaks for the one answered at).
                for k in range(first, last + 1):
                    d.execute_script(f"location.hash = '#{k}'")
                    self.assertIsNone(self.asking(), (args, k))
                    self.assertEqual(self.find("#quiz-verdict").text, verdicts[turn])
                    self.assertEqual(self.find("#view .caption").text, told[k - 1]["line"])
                    if k != at:
                        self.assertEqual(spoken(), f"step {k} of {count}: {told[k - 1]['line']}")
            with open(answers, "w") as file:
                file.write("".join(line + "\n" for line in lines))
            _, out, _ = run(program, ["-a", *args, "--answers=" + answers], stdin)
            graded = [l for l in out.split("\n") if re.match(r"(right|wrong|score): ", l)]
            self.assertEqual([verdicts[t].split("\n")[0] for t in sorted(verdicts)], graded[:-1])
            self.assertEqual(self.find("#quiz-score").text, graded[-1], args)
            # Back and forth through all the steps, each shows answered, and
            # each question is counted once.
            for k in [*range(count, 0, -1), *range(1, count + 1)]:
                d.execute_script(f"location.hash = '#{k}'")
                self.assertIsNone(self.asking(), (args, k))
                self.assertEqual(self.find("#view .caption").text, told[k - 1]["line"])
            self.assertEqual(self.find("#quiz-score").text, graded[-1], args)
        self.assertTrue(several)

    # Operations tried on a quiz page, each with its options, and what the
    # run asks before them.
    TRIED = [(HEAPTREE, ["--quiz"], "9 4 7\n", [("insert 1", ["--insert=1"]), ("pop", ["--pop"])]),
             (SEARCHTREE, ["--quiz"], "50 30 70\n",
              [("insert 40 35", ["--insert=40,35"]), ("find 35", ["--find=35"]),
               ("delete 30", ["--delete=30"])]),
             (SEARCHTREE, ["--quiz=level"], "50 30 70\n", [("insert 40", ["--insert=40"]),
                                                            ("delete 50", ["--delete=50"])])]

    def test_operations_tried_are_asked_and_scored_as_the_terminal_does(self):
        d = self.driver
        pattern = (r'<data class="question" value="([^"]*)" data-number="(\d+)" data-first="(\d+)"'
                   r'[^>]*data-form="(\w+)"[^>]*data-other="([^"]*)"')
        for number, (program, kind, stdin, tried) in enumerate(self.TRIED):
            every = [a for _, args in tried for a in args]
            page = self.open(f"tried{number}.html", program, kind, stdin)
            own = len(re.findall(pattern, page))
            # The questions and steps of the run with the operations, as the
            # program writes them.
            _, whole, _ = run(program, ["-a", *kind, *every, "--html"], stdin)
            questions = re.findall(pattern, whole)
            told = text_steps(program, ["-a", "-s", *every], stdin)
            lines, verdicts = [], []

            def ask(question, turn, right, by_click):
                truth, asked, first, form, other = question
                d.execute_script(f"location.hash = '#{first}'")
                self.assertRegex(self.asking() or "", f"^question {asked}: ", (kind, asked))
                self.assertEqual(d.find_elements("css selector", "#view *"), [], (kind, asked))
                lines.extend(self.answer(form, truth, other, right, by_click, turn))
                self.assertIsNone(self.asking(), (kind, asked))
                verdicts.append(self.find("#quiz-verdict").text.split("\n")[0])
                self.assertEqual(self.find("#view .caption").text, told[int(first) - 1]["line"])

            def graded(args, answered):
                answers = os.path.join(self.folder.name, "answers")
                with open(answers, "w") as file:
                    file.write("".join(line + "\n" for line in lines[:answered]))
                _, out, _ = run(program, ["-a", *kind, *args, "--answers=" + answers], stdin)
                return [l for l in out.split("\n") if re.match(r"(right|wrong|score): ", l)]
            for turn, question in enumerate(questions[:own]):
                ask(question, turn, turn % 3 != 1, turn % 2 == 0)
            for words, _ in tried:
                self.find("#try-ops").send_keys(words + "\n")
                self.assertEqual(self.find("#try-note").text, "", words)
            self.assertGreater(len(questions), own + 1, every)
            # Each tried operation's step is asked as the run's own are, by
            # click and typing, right and wrong.
            for turn, question in enumerate(questions[own:], own):
                ask(question, turn, (turn - own) % 2 == 0, (turn - own) // 2 % 2 == 0)
            self.assertEqual({v.split(":")[0] for v in verdicts[own:]}, {"right", "wrong"})
            told_lines = graded(every, len(lines))
            self.assertEqual(verdicts, told_lines[:-1], every)
            self.assertEqual(self.find("#quiz-score").text, told_lines[-1], every)
            # An operation undone takes its answers with it; the run's own
            # keep theirs, and are not asked again.
            self.find("#undo").click()
            fewer = [a for _, args in tried[:-1] for a in args]
            left = len(re.findall(pattern, run(program, ["-a", *kind, *fewer, "--html"], stdin)[1]))
            self.assertEqual(self.find("#quiz-score").text, graded(fewer, left)[-1], fewer)
            self.find("#reset").click()
            self.assertEqual(self.find("#quiz-score").text, graded([], own)[-1], kind)
            for _, _, first, _, _ in questions[:own]:
                d.execute_script(f"location.hash = '#{first}'")
                self.assertIsNone(self.asking(), (kind, first))

    def test_show_reveals_the_step_and_counts_nothing(self):
        self.open("show.html", HEAPTREE, ["-Q"], "9 4 7\n")
        self.driver.execute_script("location.hash = '#2'")
        self.assertIsNotNone(self.asking())
        self.find("#quiz-show").click()
        self.assertIsNone(self.asking())
        caption = self.find("#view .caption").text
        self.assertEqual(caption.split(":")[0], "Insert 4")
        self.assertEqual(self.find("#spoken").get_attribute("textContent"), "step 2 of 3: " + caption)
        self.assertEqual(self.find("#quiz-score").text, "score: 0 of 0")

    def test_a_step_past_those_drawn_is_asked_and_nothing_is_fetched(self):
        d = self.driver
        values = random.Random(3).sample(range(10, 1000), 150)
        page = self.open("long.html", SEARCHTREE, ["-Q"], " ".join(map(str, values)))
        self.assertIn('id="steps-left"', page)
        d.execute_script("location.hash = '#140'")
        self.assertIsNotNone(self.asking())
        self.assertEqual(self.find("#view").text, "")
        truth = re.search(r'<data class="question" value="(\w+)" data-number="139"', page).group(1)
        self.find("#quiz-answer").send_keys(" ".join(truth.lower()) + "\n")
        self.assertTrue(self.find("#quiz-verdict").text.startswith("right: " + truth + " "))
        self.assertEqual(self.find("#quiz-score").text, "score: 1 of 1")
        self.assertTrue(self.find("#view .caption").text.startswith(f"Insert {values[139]}: "))
        self.assertEqual(d.execute_script(
            "return performance.getEntriesByType('resource').map(function (e) { return e.name; })"),
            [])
        self.assertEqual([e["message"] for e in d.get_log("browser")], [])

    def test_without_script_each_question_folds_its_step(self):
        d = self.driver
        # The terminal asks the same questions (its answers from standard
        # input, as its numbers come from --insert).
        _, out, _ = run(SEARCHTREE, ["--insert=50,30,70", "--answers=-"], "L\nR\n")
        questions = [re.sub(r" [LR]$", "", l) for l in out.split("\n") if l.startswith("question")]
        d.get("about:blank")
        d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.open("folded.html", SEARCHTREE, ["--insert=50,30,70", "-Q"], "")
            folds = d.find_elements("css selector", "details.asked")
            self.assertEqual([f.find_element("tag name", "summary").text for f in folds], questions)
            for fold in folds:
                caption = fold.find_element("css selector", ".caption")
                self.assertFalse(caption.is_displayed())
                fold.find_element("tag name", "summary").click()
                self.assertTrue(caption.is_displayed())
            # The first value is asked nothing, and shows.
            self.assertTrue(d.find_elements("css selector", "section.step > .caption")[0]
                            .is_displayed())
        finally:
            d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})

    def test_axe_finds_no_violation_asking_answered_and_without_script(self):
        d = self.driver
        d.set_script_timeout(120)
        with gzip.open(AXE, "rt", encoding="utf-8") as file:
            axe = file.read()

        def violations():
            d.execute_script(axe)
            return d.execute_async_script("""
                var done = arguments[arguments.length - 1];
                axe.run(document, { resultTypes: ['violations'] }).then(function (r) {
                  done(r.violations.map(function (v) { return v.id + ': ' + v.nodes.slice(0, 3)
                    .map(function (n) { return n.html.slice(0, 80); }).join(' | '); }));
                }, function (e) { done(['axe-core failed: ' + e]); });""")
        for program, kind in ((HEAPTREE, "--quiz"), (SEARCHTREE, "--quiz")):
            for script in (True, False):
                d.get("about:blank")
                d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not script})
                try:
                    self.open("axe.html", program, [kind, "-A"] if program == HEAPTREE else [kind],
                              INPUT)
                finally:
                    d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
                if script:
                    d.execute_script("location.hash = '#3'")
                    self.assertIsNotNone(self.asking())
                self.assertEqual(violations(), [], (program, script))
                if script:
                    self.find("#quiz-answer").send_keys("x\n")
                    self.assertEqual(violations(), [], (program, "hint"))
                    self.find("#quiz-show").click()
                    self.assertEqual(violations(), [], (program, "answered"))

    def test_every_quiz_control_is_reached_and_worked_by_keyboard(self):
        from selenium.webdriver.common.keys import Keys
        d = self.driver
        self.open("keys.html", HEAPTREE, ["-Q"], "9 4 7\n")
        d.execute_script("location.hash = '#2'")
        self.assertIsNotNone(self.asking())
        reached = []
        body = d.find_element("tag name", "body")
        body.click()
        for _ in range(60):
            d.switch_to.active_element.send_keys(Keys.TAB)
            focused = d.switch_to.active_element
            reached.append(focused.get_attribute("id") or focused.get_attribute("aria-label"))
        for control in ("quiz-answer", "quiz-submit", "quiz-show", "position 1", "position 2"):
            self.assertIn(control, reached)
        # The arrow keys and Home move in the field, not through the steps.
        field = self.find("#quiz-answer")
        field.send_keys("12" + Keys.ARROW_LEFT + Keys.ARROW_RIGHT + Keys.HOME + Keys.END)
        self.assertEqual(self.find("#view").get_attribute("data-step"), "2")
        self.assertEqual(field.get_attribute("value"), "12")
        field.clear()
        # The position's button, pressed by Enter, answers.
        d.find_element("css selector", "#quiz-positions button[value='1']").send_keys(Keys.ENTER)
        self.assertIsNone(self.asking())
        self.assertEqual(self.find("#quiz-verdict").text, "right: position 1")
        self.assertEqual(self.find("#quiz-verdict").get_attribute("role"), "status")


class LargePage(BrowserCase):
    """A page of thousands of values draws what the window shows: each
    value's text in the bands of the picture that the window has looked
    at, and a heap's cells a thousand at a time as the window nears them;
    scrolled to, every one is there, as the program wrote it."""

    def test_texts_and_cells_are_drawn_where_the_window_looks(self):
        d = self.driver
        values = random.Random(5).sample(range(-10**6, 10**6), 6000)
        _, page, _ = run(HEAPTREE, ["-a", "--html"], " ".join(map(str, values)))
        path = os.path.join(self.folder.name, "large.html")
        with open(path, "w") as file:
            file.write(page)
        written = steps_of_page(page)[0]
        texts = {(float(x), float(y)): line for line, x, y in re.findall(
            r'^(<text x="([-\d.]+)" y="([-\d.]+)".*</text>)$', written, re.M)}
        cells = re.findall(r"<li[^>]*>.*?</li>", written)
        self.assertEqual((len(texts), len(cells)), (6000, 6000))
        d.get("file://" + path)

        def drawn():
            return d.execute_script("""
                return Array.prototype.map.call(document.querySelectorAll('#view svg text'),
                  function (t) {
                    return [parseFloat(t.getAttribute('x')), parseFloat(t.getAttribute('y')),
                            t.outerHTML];
                  });""")
        first = drawn()
        self.assertGreater(len(first), 0)
        self.assertLess(len(first), 1000, "only what the window shows")
        self.assertEqual(len(d.find_elements("css selector", "#view .array li")), 1024)
        # Each text drawn is the one the program wrote at its place; the
        # circles are all there.
        for x, y, html in first:
            self.assertEqual(html.replace(' xmlns="http://www.w3.org/2000/svg"', ""), texts[x, y])
        self.assertEqual(len(d.find_elements("css selector", "#view svg circle")), 6000)
        # Scrolled along the picture to its end, the texts there come.
        d.execute_script("var p = document.querySelector('#view .picture');"
                         "p.scrollLeft = p.scrollWidth;")
        widest = max(texts)

        def places():
            return {(x, y) for x, y, _ in drawn()}
        for _ in range(50):
            if widest in places():
                break
            d.execute_script("return new Promise(function (r) { requestAnimationFrame(r); })")
        self.assertIn(widest, places())
        # Scrolled down to the array's end, time and again, every cell.
        for _ in range(50):
            d.execute_script("window.scrollTo(0, document.body.scrollHeight);"
                             "return new Promise(function (r) { requestAnimationFrame(function () {"
                             " requestAnimationFrame(r); }); })")
        shown = d.execute_script("return Array.prototype.map.call("
                                 "document.querySelectorAll('#view .array li'),"
                                 "function (e) { return e.outerHTML; })")
        self.assertEqual(shown, cells)


if __name__ == "__main__":
    main(sys.modules[__name__])
