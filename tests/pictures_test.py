#!/usr/bin/python3
"""The pictures, checked with the real tools of each language: every DOT
output parsed by Graphviz's dot, every SVG parsed as XML and drawn by
rsvg-convert, the LaTeX compiled by pdflatex, and each picture's tree read
back and compared with the tree that the same run draws as text.

Run as `pictures_test.py [CASE...]`, with BUILD_DIR and SOURCE_DIR set. A
check whose tool is missing is skipped, and says which package has it;
under CI (CI=true) a skip fails the run. Exit status 77 says that
everything run was skipped, for CTest."""

import concurrent.futures
import functools
import html
import itertools
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD = os.environ.get("BUILD_DIR", "build/test")
SOURCE = os.environ.get("SOURCE_DIR", ".")
HEAPTREE = os.path.join(BUILD, "bin", "heaptree")
SEARCHTREE = os.path.join(BUILD, "bin", "searchtree")


def need(tool, package):
    """The path of `tool`, or a skip that names its package."""
    path = shutil.which(tool, path="/usr/bin:/bin:/usr/local/bin")
    if path is None:
        raise unittest.SkipTest(f"{tool} is missing: install Debian's {package}")
    return path


def run(program, args, stdin):
    done = subprocess.run([program, *args], input=stdin.encode(), capture_output=True,
                          timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def generated_inputs(count, most=24, start=7):
    """Inputs of many shapes: random, with duplicates and negatives, chains
    both ways, zigzags, the 32-bit extremes, one value, none."""
    rng = random.Random(start)
    fixed = [[], [5], [2, 2], list(range(1, 12)), list(range(12, 0, -1)),
             [1, 9, 2, 8, 3, 7, 4, 6, 5], [-2147483648, 2147483647, 0, -1, 1]]
    inputs = list(fixed)
    while len(inputs) < count:
        size = rng.randint(1, most)
        spread = rng.choice([3, 20, 1000, 2 ** 31])
        inputs.append([rng.randint(-spread, spread - 1) for _ in range(size)])
    return inputs[:count]


def inputs_of_every_kind(most=69, start=20261222):
    """For each size up to `most`, an input of each kind: any 32-bit values,
    a few small ones (many equal), the extremes, ascending, descending."""
    rng = random.Random(start)
    extremes = [-2147483648, -2147483647, -1, 0, 2147483646, 2147483647]
    kinds = [lambda i: rng.randint(-2147483648, 2147483647), lambda i: rng.randint(-3, 3),
             lambda i: rng.choice(extremes), lambda i: i - 30, lambda i: 30 - i]
    return [[kind(i) for i in range(size)] for size in range(1, most + 1) for kind in kinds]


# A tree is (value, left, right), or None.

def sideways_of(tree):
    """The lines of the sideways drawing of `tree`, as (depth, label, value)."""
    lines = []
    # Right subtree, node, left subtree; with an explicit stack.
    stack = [("visit", tree, 0, "ROOT")] if tree else []
    while stack:
        kind, node, depth, label = stack.pop()
        if kind == "line":
            lines.append((depth, label, node[0]))
            continue
        value, left, right = node
        if left:
            stack.append(("visit", left, depth + 1, "LEFT"))
        stack.append(("line", node, depth, label))
        if right:
            stack.append(("visit", right, depth + 1, "RIGHT"))
    return lines


HEADER = "The tree is rotated side-ways to the left:"
LINE = re.compile(r"^( *)(ROOT|RIGHT|LEFT): (-?\d+)$")


def last_sideways(text):
    """The last drawing of a sideways run, as sideways_of gives it."""
    at = text.rfind(HEADER)
    assert at >= 0, text[-400:]
    lines = []
    for line in text[at + len(HEADER):].split("\n")[1:]:
        found = LINE.match(line)
        if not found:
            break
        lines.append((len(found.group(1)) // 8, found.group(2), int(found.group(3))))
    return lines


def tree_from_edges(nodes, edges):
    """`nodes`: id -> (value, x, y); `edges`: (parent, child). Sides by x."""
    children = {}
    has_parent = set()
    for parent, child in edges:
        children.setdefault(parent, []).append(child)
        has_parent.add(child)
    roots = [n for n in nodes if n not in has_parent]
    if not nodes:
        return None
    assert len(roots) == 1, roots

    def build(top):
        # No recursion over depth: chains are long.
        made = {}
        order = []
        stack = [top]
        while stack:
            n = stack.pop()
            order.append(n)
            stack.extend(children.get(n, []))
        for n in reversed(order):
            left = right = None
            value, x, _ = nodes[n]
            for c in children.get(n, []):
                if nodes[c][1] < x:
                    assert left is None
                    left = made[c]
                else:
                    assert nodes[c][1] > x and right is None
                    right = made[c]
            made[n] = (value, left, right)
        return made[top]

    return build(roots[0])


def plain_graphs(plain):
    """The graphs of `dot -Tplain`'s output: for each, its nodes and edges,
    and the visible tree."""
    graphs = []
    nodes, edges, label = {}, [], None
    for line in plain.split("\n"):
        words = shlex.split(line) if line else []
        if not words:
            continue
        if words[0] == "graph":
            nodes, edges = {}, []
        elif words[0] == "node":
            name, x, y, label, style = words[1], float(words[2]), float(words[3]), words[6], words[7]
            if style != "invis":
                nodes[name] = (int(label), x, y, words[10] if len(words) > 10 else "")
        elif words[0] == "edge":
            count = int(words[3])
            style = words[4 + 2 * count] if len(words) > 4 + 2 * count else "solid"
            if style != "invis":
                edges.append((words[1], words[2]))
        elif words[0] == "stop":
            graphs.append((nodes, edges))
    return graphs


def combinations(program):
    """Every combination of the options that a picture meets, for `program`."""
    shared = [
        [[], ["-s"]] + ([["-ss"]] if program == HEAPTREE else []),
        [[], ["--color=never"], ["-C", 'A "quoted" & <b>caption</b> \\ here']],
        [[], ["-n"]],
        [[], ["-o", "level", "-i"]],
    ]
    if program == HEAPTREE:
        own = [[[], ["-M"]], [[], ["-A"]], [[], ["-H"]],
               [[], ["--pop"], ["--pop=2", "--sort"]]]
    else:
        own = [[[], ["--find=FIRST"], ["--delete=FIRST"], ["-W", "predecessor", "--delete=FIRST"]]]
    for asked in (False, True):
        for parts in itertools.product(*(shared + own)):
            yield asked, [word for part in parts for word in part]


def text_args(args):
    """The same run drawn as text: no steps, no picture, no caption."""
    out, skip = [], False
    for word in args:
        if skip:
            skip = False
        elif word == "-C":
            skip = True
        elif word not in ("-s", "-ss", "-n", "--color=never", "-D", "--dot", "--svg", "--forest"):
            out.append(word)
    return out


@functools.lru_cache(maxsize=None)
def text_run(program, args, stdin):
    return run(program, list(args), stdin)[1]


def stdin_for(values, asked):
    numbers = " ".join(map(str, values)) + "\n"
    return f"{len(values)}\n{numbers}" if asked else numbers


def with_first(args, values):
    return [w.replace("FIRST", str(values[0] if values else 0)) for w in args]


class DotCombinations(unittest.TestCase):
    """Whatever else is given, the output is DOT, which dot parses, and its
    last graph is the tree that the same run draws as text."""

    def test_every_combination_parses_and_draws_the_runs_tree(self):
        dot = need("dot", "graphviz")
        inputs = [v for v in generated_inputs(40) if v]
        jobs = []
        for program in (HEAPTREE, SEARCHTREE):
            for number, (asked, args) in enumerate(combinations(program)):
                jobs.append((program, asked, args, inputs[number % len(inputs)]))

        def check(job):
            program, asked, args, values = job
            args = with_first(args, values)
            status, out, err = run(program, ["--dot", *args] + ([] if asked else ["-a"]),
                                   stdin_for(values, asked))
            if status != 0:
                return f"{program} {args}: status {status}: {err}"
            drawn = subprocess.run([dot, "-Tplain"], input=out.encode(), capture_output=True)
            if drawn.returncode != 0 or drawn.stderr:
                return f"{program} {args}: dot says {drawn.stderr.decode()}\n{out[:2000]}"
            graphs = plain_graphs(drawn.stdout.decode())
            parsed.append(len(graphs))
            steps = "-s" in args or "-ss" in args
            if "-n" in args and not steps:
                return None if not graphs else f"{program} {args}: a graph with --no-tree"
            if not graphs:
                return f"{program} {args}: no graph"
            nodes, edges = graphs[-1]
            tree = tree_from_edges({k: v[:3] for k, v in nodes.items()}, edges)
            text = text_run(program, tuple(text_args(args) + ([] if asked else ["-a"])),
                            stdin_for(values, asked))
            if sideways_of(tree) != last_sideways(text):
                return f"{program} {args} {values}: the graph's tree differs"
            return None

        parsed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            failures = [f for f in pool.map(check, jobs) if f]
        print(f"\n{len(jobs)} runs, each parsed by the real dot: {sum(parsed)} graphs",
              file=sys.stderr)
        self.assertEqual(failures[:5], [])

    def test_steps_caption_and_mark_their_graphs(self):
        dot = need("dot", "graphviz")
        status, out, _ = run(HEAPTREE, ["-a", "-s", "--dot"], "5 3\n")
        self.assertEqual(status, 0)
        drawn = subprocess.run([dot, "-Tplain"], input=out.encode(), capture_output=True)
        graphs = plain_graphs(drawn.stdout.decode())
        self.assertEqual(len(graphs), 2)
        nodes, _ = graphs[1]
        fills = {value: fill for value, _, _, fill in nodes.values()}
        # 3 was placed and rose to the root (green); 5 swapped with it (yellow).
        self.assertEqual(fills, {3: "#9be79b", 5: "#ffe066"})
        self.assertIn('label="Insert 3: 3 goes in at', out)
        status, plain, _ = run(HEAPTREE, ["-a", "-s", "--dot", "--color=never"], "5 3\n")
        self.assertNotIn("fillcolor", plain)
        status, out, _ = run(SEARCHTREE, ["-a", "--dot"], "1\n")
        self.assertNotIn("label=\"", out.split("\n")[1], "no caption without steps")

    def test_pictures_mark_through_a_pipe_and_with_no_color(self):
        # A picture is a file: only --color=never leaves its marks out.
        marked = {"--dot": 'fillcolor="#9be79b"', "--forest": "fill=green!35",
                  "--html": 'class="rest"'}
        for layout, mark in marked.items():
            for environment, colour, shown in (({"NO_COLOR": "1"}, [], True),
                                               ({"TERM": "dumb"}, ["--color=auto"], True),
                                               ({}, ["--color=always"], True),
                                               ({"NO_COLOR": ""}, ["--color=never"], False)):
                done = subprocess.run([HEAPTREE, "-a", "-s", layout, *colour], input=b"5 3\n",
                                      capture_output=True, env=dict(os.environ, **environment))
                self.assertEqual(done.returncode, 0)
                self.assertEqual(mark in done.stdout.decode(), shown, (layout, environment))

    def test_a_run_that_reads_no_number_is_the_empty_trees_picture(self):
        dot = need("dot", "graphviz")
        for stdin, status in (("0\n", 0), ("-3\n", 0), ("x\n", 1), ("", 1)):
            for layout in ("--dot", "--svg", "--forest", "--html"):
                code, out, _ = run(SEARCHTREE, [layout], stdin)
                self.assertEqual(code, status, (layout, stdin))
                self.assertIn("The tree is empty.", out, (layout, stdin))
                if layout == "--dot":
                    drawn = subprocess.run([dot, "-Tplain"], input=out.encode(),
                                           capture_output=True)
                    self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
                    self.assertEqual(len(plain_graphs(drawn.stdout.decode())), 1)
                elif layout == "--svg":
                    ElementTree.fromstring(out)
                elif layout == "--html":
                    self.assertEqual(out.count('<section class="step">'), 1)
            self.assertEqual(run(SEARCHTREE, ["--dot", "-n"], stdin)[1].count("digraph"), 0)

    def test_each_label_is_its_whole_step_line(self):
        dot = need("dot", "graphviz")
        stdin = " ".join(map(str, range(300, 0, -1))) + "\n"
        status, out, _ = run(SEARCHTREE, ["-a", "-s", "--find=0", "--dot"], stdin)
        self.assertEqual(status, 0)
        drawn = subprocess.run([dot, "-Tplain"], input=out.encode(), capture_output=True)
        self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
        labels = [re.sub(r'" \+ "', "", label).replace("\\n", " ")
                  for label in re.findall(r'graph \[ordering=out, labelloc=b, fontsize=14, '
                                          r'label="((?:[^"\\]|\\.|" \+ ")*)"\]', out)]
        _, text, _ = run(SEARCHTREE, ["-a", "-s", "--find=0"], stdin)
        told = [block.split("\n")[0] for block in text.split("\n\n")]
        self.assertGreater(max(map(len, told)), 4096)
        self.assertEqual([" ".join(label.split()) for label in labels], told)
        # A sort's last step, longer than a page of 4,096 bytes: its caption
        # is its comment's line whole, to the letter, above the empty tree's
        # word; only without memory is it cut (NoMemory).
        stdin = " ".join(map(str, range(1, 1501))) + "\n"
        status, out, _ = run(HEAPTREE, ["-a", "-s", "--sort", "--dot"], stdin)
        self.assertEqual(status, 0)
        graph = out.rfind("digraph tree {")
        drawn = subprocess.run([dot, "-Tplain"], input=out[graph:].encode(), capture_output=True)
        self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
        comment = out.rfind("\n// Pop", 0, graph) + 4
        line = out[comment:out.index("\n", comment)]
        self.assertGreater(len(line), 4096)
        caption = re.search(r'label="((?:[^"\\]|\\.|" \+ ")*)"\]', out[graph:]).group(1)
        caption = caption.replace('" + "', "").replace("\\n", " ")
        self.assertEqual(caption.split("  The tree is empty.")[0], line)

    def test_questions_answered_at_a_terminal_stay_out_of_the_graph(self):
        import pty
        dot = need("dot", "graphviz")
        for layout in ("--dot", "--svg", "--forest", "--html"):
            master, slave = pty.openpty()
            child = subprocess.Popen([HEAPTREE, layout], stdin=slave, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
            os.close(slave)
            os.write(master, b"3\n5 3 8\n")
            out, err = child.communicate(timeout=20)
            os.close(master)
            self.assertEqual((child.returncode, err), (0, b""), layout)
            text = out.decode()
            self.assertNotIn("5 3 8", text, "the answers stay on the terminal")
            if layout == "--dot":
                self.assertTrue(text.startswith("// How many numbers"), text[:80])
                drawn = subprocess.run([dot, "-Tplain"], input=out, capture_output=True)
                self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
            elif layout == "--svg":
                ElementTree.fromstring(text)
            elif layout == "--forest":
                self.assertTrue(all(line.startswith(("%", "\\", "[", " ", "for tree")) or not line
                                    for line in text.split("\n")), text)

    def test_an_empty_tree_is_a_picture_that_says_so(self):
        dot = need("dot", "graphviz")
        status, out, _ = run(HEAPTREE, ["-a", "--dot", "--sort"], "4 2\n")
        self.assertEqual(status, 0)
        drawn = subprocess.run([dot, "-Tplain"], input=out.encode(), capture_output=True)
        self.assertEqual(drawn.returncode, 0)
        self.assertIn("The tree is empty.", out)
        svg = subprocess.run([dot, "-Tsvg"], input=out.encode(), capture_output=True).stdout
        self.assertIn(b"The tree is empty.", svg)


class Dot(unittest.TestCase):
    """The graphs as Graphviz draws them: the ranks of dot, the places of
    neato, and the README's pictures."""

    def test_every_child_stands_on_its_side_one_rank_below(self):
        dot = need("dot", "graphviz")
        inputs = inputs_of_every_kind()
        for program in (HEAPTREE, SEARCHTREE):
            def graph_of(values):
                stdin = " ".join(map(str, values)) + "\n"
                return run(program, ["-a", "--dot"], stdin), run(program, ["-a"], stdin)[1]

            with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
                runs = list(pool.map(graph_of, inputs))
            # One run of dot for all of them: it draws each graph of its
            # input in turn.
            drawn = subprocess.run([dot, "-Tplain"], input="".join(r[0][1] for r in runs).encode(),
                                   capture_output=True)
            self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
            graphs = plain_graphs(drawn.stdout.decode())
            self.assertEqual(len(graphs), len(inputs))
            for values, ((status, _, _), text), (nodes, edges) in zip(inputs, runs, graphs):
                what = (os.path.basename(program), len(values), values[0])
                self.assertEqual(status, 0, what)
                self.assertEqual(len(nodes), len(values), what)
                tree = tree_from_edges({k: v[:3] for k, v in nodes.items()}, edges)
                self.assertEqual(sideways_of(tree), last_sideways(text), what)
                below = dict((child, parent) for parent, child in edges)
                depth, rank = {}, {}
                for n in nodes:
                    chain = [n]
                    while chain[-1] in below and chain[-1] not in depth:
                        chain.append(below[chain[-1]])
                    base = depth.get(chain[-1], 0)
                    for up, m in enumerate(reversed(chain)):
                        depth.setdefault(m, base + up)
                for n, (value, x, y, _) in nodes.items():
                    rank.setdefault(depth[n], y)
                    self.assertAlmostEqual(y, rank[depth[n]], delta=1e-6,
                                           msg=(what, "off its level", value))
                for parent, child in edges:
                    self.assertLess(nodes[child][2], nodes[parent][2], (what, nodes[parent][0]))
                levels = [rank[d] for d in sorted(rank)]
                self.assertEqual(levels, sorted(levels, reverse=True), (what, "levels out of order"))

    def test_neato_draws_the_tidy_layout_exactly(self):
        # neato -n2 takes each node where the graph's pos puts it: the
        # pictures' tidy layout, as the SVG has it, every parent at its
        # children's exact middle (Layouts), in points.
        neato = need("neato", "graphviz")

        def check(values):
            stdin = " ".join(map(str, values)) + "\n"
            _, graph, _ = run(SEARCHTREE, ["-a", "--dot"], stdin)
            _, svg, _ = run(SEARCHTREE, ["-a", "--svg"], stdin)
            drawn = subprocess.run([neato, "-n2", "-Tplain"], input=graph.encode(),
                                   capture_output=True)
            if drawn.returncode != 0 or drawn.stderr:
                return f"{values}: neato says {drawn.stderr.decode()}"
            placed = {}
            for line in drawn.stdout.decode().split("\n"):
                words = line.split()
                if words[:1] == ["node"] and words[1].startswith("n"):
                    placed[words[1]] = (float(words[2]) * 72, float(words[3]) * 72)
            nodes, _, _ = placed_of(graph, "dot")
            pictured, _, _ = placed_of(svg, "svg")
            if len(placed) != len(values) or set(placed) != set(nodes):
                return f"{values}: {len(placed)} nodes placed"
            # The drawing may be moved as a whole, not within.
            root = min(nodes, key=lambda n: nodes[n][2])
            top = min(pictured.values(), key=lambda node: node[2])
            drawn_at = sorted((nodes[n][0], round(x - placed[root][0], 1),
                               round(placed[root][1] - y, 1)) for n, (x, y) in placed.items())
            svg_at = sorted((value, round(x - top[1], 1), round(y - top[2], 1))
                            for value, x, y in pictured.values())
            far = [(a, b) for a, b in zip(drawn_at, svg_at)
                   if a[0] != b[0] or abs(a[1] - b[1]) > 0.6 or abs(a[2] - b[2]) > 0.6]
            return f"{values}: placed apart from the SVG's {far[:3]}" if far else None

        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            failures = [f for f in pool.map(check, inputs_of_every_kind()) if f]
        self.assertEqual(failures[:5], [])

    def test_the_readmes_pictures_are_what_its_commands_make(self):
        need("dot", "graphviz")
        readme = open(os.path.join(SOURCE, "README.md")).read()
        for picture in ("doc/heap.svg", "doc/searchtree.svg", "doc/heap-step.svg",
                        "doc/heap-own.svg", "doc/searchtree-inorder.svg"):
            commands = [line for line in readme.split("\n") if line.endswith(" > " + picture)]
            self.assertEqual(len(commands), 1, f"no command makes {picture}")
            command = commands[0][:-len(" > " + picture)]
            command = command.replace("build/release/bin/", os.path.abspath(BUILD) + "/bin/", 1)
            made = subprocess.run(["/bin/sh", "-c", command], capture_output=True)
            self.assertEqual(made.returncode, 0, made.stderr)
            kept = open(os.path.join(SOURCE, picture), "rb").read()

            # Graphviz names its version in a comment, which may differ.
            def without_comments(svg):
                return [line for line in svg.split(b"\n") if not line.startswith(b"<!--")]

            self.assertEqual(without_comments(made.stdout), without_comments(kept), picture)


def svg_tree(svg):
    """The tree of one of the pictures' SVG: circles by their centres, each
    value's text inside its circle, edges from centre to centre."""
    root = ElementTree.fromstring(svg)
    ns = "{http://www.w3.org/2000/svg}"
    circles = [(float(c.get("cx")), float(c.get("cy")), float(c.get("r")), c.get("fill"))
               for c in root.iter(ns + "circle")]
    texts = [(float(t.get("x")), float(t.get("y")), t.text)
             for t in root.iter(ns + "text") if t.get("class") != "caption"]
    nodes = {}
    for number, (x, y, r, fill) in enumerate(circles):
        inside = [t for t in texts if abs(t[0] - x) < r and abs(t[1] - y) < r]
        assert len(inside) == 1, (x, y, inside)
        nodes[number] = (int(inside[0][2]), x, y)
    at = {(x, y): n for n, (_, x, y) in nodes.items()}
    edges = []
    for path in root.iter(ns + "path"):
        for x1, y1, x2, y2 in re.findall(r"M([\d.-]+) ([\d.-]+)L([\d.-]+) ([\d.-]+)", path.get("d")):
            a, b = (float(x1), float(y1)), (float(x2), float(y2))
            assert b[1] > a[1], "a child stands below its parent"
            edges.append((at[a], at[b]))
    levels = sorted({y for _, _, y in nodes.values()})
    return tree_from_edges(nodes, edges), levels, circles


class Svg(unittest.TestCase):
    def test_generated_trees_read_back_from_the_svg(self):
        for values in generated_inputs(60, most=60):
            for program in (HEAPTREE, SEARCHTREE):
                stdin = " ".join(map(str, values)) + "\n"
                status, out, _ = run(program, ["-a", "--svg"], stdin)
                self.assertEqual(status, 0)
                tree, levels, _ = svg_tree(out)
                _, text, _ = run(program, ["-a"], stdin)
                self.assertEqual(sideways_of(tree), last_sideways(text), (program, values))

    def test_every_other_line_is_a_comment_outside_the_picture(self):
        status, out, _ = run(HEAPTREE, ["--svg", "-i", "--pop", "-o", "in"], "3\n5 3 8\n")
        self.assertEqual(status, 0)
        root = ElementTree.fromstring(out)  # one document, the lines comments
        self.assertTrue(root.tag.endswith("svg"))
        self.assertIn("<!-- pop: 3 -->", out)
        self.assertIn("<!-- in-order: 8 5 -->", out)
        status, _, err = run(HEAPTREE, ["-a", "--svg", "-s"], "1\n")
        self.assertEqual(status, 2)
        self.assertIn("--html", err)

    def test_the_31_value_heap_is_as_wide_as_its_text(self):
        stdin = " ".join(map(str, random.Random(3).sample(range(1, 32), 31))) + "\n"
        _, out, _ = run(HEAPTREE, ["-a", "--svg"], stdin)
        _, text, _ = run(HEAPTREE, ["-a", "-t"], stdin)
        width = float(ElementTree.fromstring(out).get("width"))
        columns = max(len(line) for line in text.split("\n"))
        print(f"\n31-value heap: SVG {width:g} points wide, top-down text {columns} columns",
              file=sys.stderr)
        self.assertLess(width, 1400)

    def test_a_caption_of_what_is_no_character_stays_xml(self):
        # U+FFFE and U+FFFF are no XML characters, the other noncharacters
        # and the C1 controls (U+0085 here) no HTML ones: '?' and a space.
        rsvg = need("rsvg-convert", "librsvg2-bin")
        caption = "a\ufffeb\uffffc\ufdd0d\U0010fffee\u0085f\u00e9"
        status, out, _ = run(HEAPTREE, ["-a", "--svg", "-C", caption], "2 1\n")
        self.assertEqual(status, 0)
        root = ElementTree.fromstring(out)
        texts = ["".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text")
                 if t.get("class") == "caption"]
        self.assertEqual(texts, ["a?b?c?d?e f\u00e9"])
        subprocess.run([rsvg, "-f", "png"], input=out.encode(), stdout=subprocess.DEVNULL,
                       check=True)

    def test_rsvg_draws_each_value_inside_its_circle(self):
        rsvg = need("rsvg-convert", "librsvg2-bin")
        _, out, _ = run(SEARCHTREE, ["-a", "--svg", "-C", "a caption"], "50 30 70 20 40 65\n")
        _, _, circles = svg_tree(out)
        with tempfile.TemporaryDirectory() as folder:
            png = os.path.join(folder, "tree.png")
            subprocess.run([rsvg, "-f", "png", "-o", png], input=out.encode(), check=True)
            pixels, width, height = read_png(png)
        self.assertGreater(sum(1 for p in pixels if p < 128), 200, "not blank")
        for x, y, r, _ in circles:
            # The value's dark pixels lie within its circle's inside, and
            # the ring is drawn around them.
            inside = dark_in(pixels, width, x, y, r * 0.6)
            self.assertGreater(inside, 5, (x, y))
            self.assertGreater(dark_in(pixels, width, x, y, r + 2) - dark_in(pixels, width, x, y, r - 2), 20)


    def test_rsvg_draws_every_caption_inside_the_picture(self):
        # Drawn again on a canvas wider and taller on every side, the
        # picture has no more ink: nothing of it was cut at the edges.
        rsvg = need("rsvg-convert", "librsvg2-bin")
        captions = ["Figure 1: a min-heap after two insertions", "W" * 40, "MW" * 9 + " wide",
                    "\u65e5\u672c\u8a9e\u306e\u30ad\u30e3\u30d7\u30b7\u30e7\u30f3",
                    "a", "The quick brown fox jumps over the lazy dog. " * 4]
        trees = ["5 3", "1", "", " ".join(map(str, random.Random(3).sample(range(1, 32), 31)))]
        with tempfile.TemporaryDirectory() as folder:
            def ink(svg):
                path = os.path.join(folder, "picture.png")
                subprocess.run([rsvg, "-b", "white", "-f", "png", "-o", path], input=svg.encode(),
                               check=True)
                pixels, _, _ = read_png(path)
                return sum(1 for p in pixels if p < 200)
            for caption in captions:
                for stdin in trees:
                    _, out, _ = run(HEAPTREE, ["-a", "--svg", "-C", caption], stdin)
                    root = ElementTree.fromstring(out)
                    width, height = float(root.get("width")), float(root.get("height"))
                    wider = out.replace(
                        f'width="{root.get("width")}" height="{root.get("height")}" '
                        f'viewBox="0 0 {root.get("width")} {root.get("height")}"',
                        f'width="{width + 400:g}" height="{height + 200:g}" '
                        f'viewBox="-200 -100 {width + 400:g} {height + 200:g}"', 1)
                    self.assertNotEqual(wider, out)
                    self.assertEqual(ink(out), ink(wider), (caption, stdin))
        _, two, _ = run(HEAPTREE, ["-a", "--svg"], "5 3")
        _, captioned, _ = run(HEAPTREE, ["-a", "--svg", "-C", "a"], "5 3")
        self.assertEqual(ElementTree.fromstring(two).get("width"),
                         ElementTree.fromstring(captioned).get("width"), "a short one widens none")


def typeset(test, pdflatex, folder, name, document, beside=None):
    """Compiles `document` as `name`.tex in `folder`, with the files of
    `beside` (name -> text) next to it: `test` fails when pdflatex does."""
    for file_name, text in {name + ".tex": document, **(beside or {})}.items():
        with open(os.path.join(folder, file_name), "w") as file:
            file.write(text)
    done = subprocess.run([pdflatex, "-interaction=nonstopmode", "-halt-on-error", name + ".tex"],
                          cwd=folder, capture_output=True, timeout=600)
    test.assertEqual(done.returncode, 0, done.stdout.decode()[-3000:])


def read_png(path):
    """A PNG's grey levels, row by row, by Python alone."""
    import struct
    import zlib
    data = open(path, "rb").read()
    at, chunks = 8, []
    width = height = 0
    colour_type = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            assert depth == 8
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour_type]
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for row in range(height):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    grey = []
    for line in rows:
        for x in range(width):
            pixel = line[x * channels:(x + 1) * channels]
            alpha = pixel[3] if channels == 4 else 255
            level = sum(pixel[:3]) // 3 if channels >= 3 else pixel[0]
            grey.append(255 - (255 - level) * alpha // 255)
    return grey, width, height


def dark_in(pixels, width, x, y, r):
    height = len(pixels) // width
    count = 0
    for py in range(max(0, int(y - r)), min(height, int(y + r) + 1)):
        for px in range(max(0, int(x - r)), min(width, int(x + r) + 1)):
            if (px - x) ** 2 + (py - y) ** 2 <= r * r and pixels[py * width + px] < 128:
                count += 1
    return count


def forest_trees(tex):
    """The trees of each forest environment, read back from its brackets."""
    trees = []
    for body in re.findall(r"\\begin\{forest\}\n[^\n]*\n(.*?)\n\\end\{forest\}", tex, re.S):
        tokens = re.findall(r"\[|\]|[^\[\]]+", body)
        stack, top = [], None
        for token in tokens:
            if token == "[":
                stack.append([None, []])
            elif token == "]":
                label, kids = stack.pop()
                node = ("phantom",) if label.strip().startswith(", phantom") else (label, kids)
                if stack:
                    stack[-1][1].append(node)
                else:
                    top = node
            elif stack and stack[-1][0] is None:
                stack[-1][0] = token
        trees.append(to_tree(top))
    return trees


def to_tree(node):
    label, kids = node
    if label.strip().startswith("{"):
        return None  # the node that says the tree is empty or too deep
    value = int(label.split(",")[0].strip())
    assert len(kids) in (0, 2), node
    sides = [None if kid == ("phantom",) else to_tree(kid) for kid in kids] or [None, None]
    return (value, sides[0], sides[1])


class Forest(unittest.TestCase):
    def test_generated_trees_compile_and_read_back(self):
        pdflatex = need("pdflatex", "texlive-latex-base, texlive-pictures and texlive-latex-extra")
        body = []
        inputs = generated_inputs(24, most=24)
        for values in inputs:
            for program in (HEAPTREE, SEARCHTREE):
                stdin = " ".join(map(str, values)) + "\n"
                status, out, _ = run(program, ["-a", "--forest"], stdin)
                self.assertEqual(status, 0)
                _, text, _ = run(program, ["-a"], stdin)
                [tree] = forest_trees(out)
                self.assertEqual(sideways_of(tree), last_sideways(text), (program, values))
                body.append(out)
        # Steps, marks and every other line as comments, and trees past
        # what TeX nests.
        for program, args, stdin in ((HEAPTREE, ["-s", "--forest", "-i", "--sort"], "3\n5 3 8\n"),
                                     (SEARCHTREE, ["-a", "-s", "-L", "--delete=5", "-o", "in"],
                                      "5 3 8 1 9\n"),
                                     (SEARCHTREE, ["-a", "-L"], " ".join(map(str, range(200))))):
            status, out, _ = run(program, args, stdin)
            self.assertEqual(status, 0)
            body.append(out)
        self.assertIn("too large for forest", body[-1])
        document = ("\\documentclass{article}\n\\usepackage{forest}\n\\begin{document}\n" +
                    "\n\\bigskip\n".join(body) + "\n\\end{document}\n")
        with tempfile.TemporaryDirectory() as folder:
            typeset(self, pdflatex, folder, "trees", document)
            self.assertTrue(os.path.getsize(os.path.join(folder, "trees.pdf")) > 1000)
        print(f"\n{len(body)} forest outputs compiled by pdflatex", file=sys.stderr)

    def test_steps_are_beamer_overlays_a_slide_each(self):
        pdflatex = need("pdflatex", "texlive-latex-base, texlive-pictures and texlive-latex-extra")
        pdftotext = need("pdftotext", "poppler-utils")
        for program, args, stdin in ((HEAPTREE, ["-H", "--pop"], "5 3 8 1"),
                                     (SEARCHTREE, ["--find=4", "--delete=5"], "5 3 8 4")):
            status, tex, _ = run(program, ["-a", "-s", "--forest", *args], stdin)
            self.assertEqual(status, 0)
            _, text, _ = run(program, ["-a", "-s", *args], stdin)
            drawn = [block.split("\n")[0] for block in text.split("\n\n") if HEADER in block]
            document = ("\\documentclass{beamer}\n\\usepackage{forest}\n\\begin{document}\n"
                        "\\begin{frame}\\input{steps.tex}\\end{frame}\n\\end{document}\n")
            with tempfile.TemporaryDirectory() as folder:
                typeset(self, pdflatex, folder, "deck", document, {"steps.tex": tex})
                read = subprocess.run([pdftotext, "deck.pdf", "-"], cwd=folder,
                                      capture_output=True, check=True).stdout.decode()
            slides = read.split("\f")[:-1]
            self.assertEqual(len(slides), len(drawn), program)
            for slide, line in zip(slides, drawn):
                self.assertIn("".join(line.split()), "".join(slide.split()))

    def test_the_limits_are_24_levels_and_300_nodes(self):
        for program, count, drawn in ((SEARCHTREE, 24, True), (SEARCHTREE, 25, False),
                                      (HEAPTREE, 300, True), (HEAPTREE, 301, False)):
            stdin = " ".join(map(str, range(1, count + 1)))
            status, out, _ = run(program, ["-a", "--forest"], stdin)
            self.assertEqual(status, 0)
            [tree] = forest_trees(out)
            self.assertEqual(tree is not None, drawn, (program, count))
            if not drawn:
                levels = count if program == SEARCHTREE else 9
                self.assertIn(f"{count} nodes in {levels} levels: too large for forest", out)


def placed_of(svg_or_dot, kind):
    """The nodes of a picture as id -> (value, x, y), y downwards, and its
    edges, from the SVG's circles and paths or the DOT's `pos`; and the
    diameter of a node, in points."""
    if kind == "dot":
        nodes = {}
        for name, value, x, y in re.findall(
                r'^    (n\d+) \[label="(-?\d+)"[^\n]*pos="([\d.-]+),([\d.-]+)"', svg_or_dot, re.M):
            nodes[name] = (int(value), float(x), -float(y))
        edges = re.findall(r"^    (n\d+) -> (n\d+);$", svg_or_dot, re.M)
        diameter = float(re.search(r"fixedsize=true, fontsize=14, width=([\d.]+)", svg_or_dot)
                         .group(1)) * 72
        return nodes, edges, diameter
    svg = re.search(r"<svg.*</svg>", svg_or_dot, re.S).group(0)
    if "xmlns" not in svg.split(">", 1)[0]:
        svg = svg.replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1)
    root = ElementTree.fromstring(svg)
    ns = "{http://www.w3.org/2000/svg}"
    circles = [(float(c.get("cx")), float(c.get("cy")), float(c.get("r")))
               for c in root.iter(ns + "circle")]
    texts = [(float(t.get("x")), float(t.get("y")), t.text)
             for t in root.iter(ns + "text") if t.get("class") != "caption"]
    nodes = {}
    for number, (x, y, r) in enumerate(circles):
        [inside] = [t for t in texts if abs(t[0] - x) < r and abs(t[1] - y) < r]
        nodes[number] = (int(inside[2]), x, y)
    at = {(x, y): n for n, (_, x, y) in nodes.items()}
    edges = []
    for path in root.iter(ns + "path"):
        for x1, y1, x2, y2 in re.findall(r"M([\d.-]+) ([\d.-]+)L([\d.-]+) ([\d.-]+)", path.get("d")):
            edges.append((at[(float(x1), float(y1))], at[(float(x2), float(y2))]))
    return nodes, edges, 2 * circles[0][2] if circles else 30


def sides_of(nodes, edges):
    """Each node's (left, right) children, by their places, and the root."""
    sides = {n: [None, None] for n in nodes}
    below = set()
    for parent, child in edges:
        sides[parent][0 if nodes[child][1] < nodes[parent][1] else 1] = child
        below.add(child)
    [root] = [n for n in nodes if n not in below]
    return sides, root


def in_order_of(sides, root):
    order, stack, at = [], [], root
    while stack or at is not None:
        while at is not None:
            stack.append(at)
            at = sides[at][0]
        at = stack.pop()
        order.append(at)
        at = sides[at][1]
    return order


# The trees the layouts are checked on: the heap, full and ragged
# trees, chains, zigzags, wide values, and generated ones.
LAYOUT_INPUTS = ([[80, 33, 95, 46, 89, 84, 68], list(range(1, 64)),
                  random.Random(5).sample(range(1, 64), 63), [50, 30, 70, 20, 40, 60, 80, 30, 65],
                  [1, 9, 2, 8, 3, 7, 4, 6, 5], [-2147483648, 2147483647, 0, -1, 1, 5, -7]] +
                 generated_inputs(40, most=50, start=11))


class Layouts(unittest.TestCase):
    """Where the pictures put the nodes, read back from each format."""

    def pictures(self, args):
        """(what, nodes, edges, diameter) of each picture format, for every
        tree of the table in both programs."""
        for values in LAYOUT_INPUTS:
            if not values:
                continue
            stdin = " ".join(map(str, values)) + "\n"
            for program in (HEAPTREE, SEARCHTREE):
                for layout, kind in (("--svg", "svg"), ("--dot", "dot"), ("--html", "svg")):
                    status, out, _ = run(program, ["-a", layout, *args], stdin)
                    self.assertEqual(status, 0)
                    nodes, edges, diameter = placed_of(out, kind)
                    self.assertEqual(len(nodes), len(values))
                    yield (os.path.basename(program), layout, values), nodes, edges, diameter

    def test_parents_stand_at_their_childrens_exact_middle_and_siblings_as_close_as_they_go(self):
        centred = 0
        for what, nodes, edges, diameter in self.pictures([]):
            sides, _ = sides_of(nodes, edges)
            # In columns, as the layout has them: every value `digits`
            # columns wide, and one column between neighbours' extents.
            digits = max(len(str(value)) for value, _, _ in nodes.values())
            # DOT gives the diameter to a tenth of an inch: the pictures'
            # own, from the widest value.
            self.assertAlmostEqual(diameter, max(30, 9 * digits + 10), delta=3.6)
            unit = (max(30, 9 * digits + 10) + 12) / (digits + 1)
            column = {n: x / unit for n, (_, x, _) in nodes.items()}

            def span(n):
                left, right = sides[n]
                if left is not None and right is not None:
                    # From past the left child's `/` to the right one's `\`.
                    return column[left] + digits + 1, column[right] - 1
                return column[n], column[n] + digits

            def contour(top):
                """Each level's first and past-the-last column below `top`."""
                levels, stack = [], [(top, 0)]
                while stack:
                    n, depth = stack.pop()
                    first, last = span(n)
                    if depth == len(levels):
                        levels.append([first, last])
                    else:
                        levels[depth] = [min(levels[depth][0], first), max(levels[depth][1], last)]
                    stack.extend((c, depth + 1) for c in sides[n] if c is not None)
                return levels

            for n, (left, right) in sides.items():
                if left is None or right is None:
                    continue
                centred += 1
                x = nodes[n][1]
                self.assertAlmostEqual(x, (nodes[left][1] + nodes[right][1]) / 2, delta=0.1,
                                       msg=(what, nodes[n][0]))
                # The children as far apart as the tidy layout's rules ask,
                # and no further: room for the parent between them, and a
                # column between the two subtrees on some line they share.
                apart = column[right] - column[left]
                gaps = [b[0] - a[1] for a, b in zip(contour(left), contour(right))]
                self.assertGreaterEqual(min(gaps), 1 - 0.02, (what, nodes[n][0]))
                self.assertGreaterEqual(apart, 2 * digits + 2 - 0.02, (what, nodes[n][0]))
                self.assertTrue(abs(min(gaps) - 1) < 0.02 or abs(apart - 2 * digits - 2) < 0.02,
                                (what, nodes[n][0], gaps, apart))
        print(f"\n{centred} two-child parents centred in SVG, DOT and the page", file=sys.stderr)

    def test_the_inorder_layout_reads_left_to_right_as_the_inorder(self):
        for what, nodes, edges, diameter in self.pictures(["--layout=inorder"]):
            sides, root = sides_of(nodes, edges)
            order = in_order_of(sides, root)
            xs = [nodes[n][1] for n in order]
            self.assertEqual(xs, sorted(xs), what)
            self.assertEqual(len(set(xs)), len(xs), what)
            if "searchtree" in what:
                self.assertEqual([nodes[n][0] for n in order], sorted(what[2]), what)

    def test_the_inorder_top_down_text_reads_left_to_right_as_the_inorder(self):
        for values in LAYOUT_INPUTS:
            stdin = " ".join(map(str, values)) + "\n"
            for program in (HEAPTREE, SEARCHTREE):
                _, text, _ = run(program, ["-a", "-t", "--layout=inorder"], stdin)
                _, sideways, _ = run(program, ["-a"], stdin)
                in_order = [value for _, _, value in reversed(last_sideways(sideways))]
                if not values:
                    self.assertEqual(text, "The tree is empty.\n")
                    continue
                placed = sorted((m.start(), int(m.group(0)))
                                for line in text.split("\n")[::2]
                                for m in re.finditer(r"-?\d+", line))
                self.assertEqual([value for _, value in placed], in_order, (program, values))

    def test_the_inorder_forest_reads_left_to_right_as_the_inorder(self):
        pdflatex = need("pdflatex", "texlive-latex-base, texlive-pictures and texlive-latex-extra")
        pdftotext = need("pdftotext", "poppler-utils")
        pages, expected = [], []
        for values in [v for v in LAYOUT_INPUTS if v][:16]:
            stdin = " ".join(map(str, values)) + "\n"
            for program in (HEAPTREE, SEARCHTREE):
                status, out, _ = run(program, ["-a", "--forest", "--layout=inorder"], stdin)
                self.assertEqual(status, 0)
                if "too large for forest" in out:
                    continue
                _, sideways, _ = run(program, ["-a"], stdin)
                expected.append([value for _, _, value in reversed(last_sideways(sideways))])
                pages.append(out)
        document = ("\\documentclass{article}\n\\usepackage[a0paper,landscape]{geometry}\n"
                    "\\usepackage{forest}\n\\pagestyle{empty}\n\\begin{document}\n" +
                    "\n\\newpage\n".join(pages) + "\n\\end{document}\n")
        with tempfile.TemporaryDirectory() as folder:
            typeset(self, pdflatex, folder, "trees", document)
            boxes = subprocess.run([pdftotext, "-bbox", "trees.pdf", "-"], cwd=folder,
                                   capture_output=True, check=True).stdout.decode()
        read = [sorted(((float(a) + float(b)) / 2, int(word.replace("\u2212", "-")))
                       for a, b, word in re.findall(
                           r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">'
                           r"([^<]+)</word>", page))
                for page in boxes.split("<page ")[1:]]
        self.assertEqual(len(read), len(expected))
        for placed, in_order in zip(read, expected):
            self.assertEqual([value for _, value in placed], in_order)
            xs = [x for x, _ in placed]
            self.assertTrue(all(b - a > 5 for a, b in zip(xs, xs[1:])), xs)


class UnicodeLines(unittest.TestCase):
    """--style=unicode keeps every value and label in its column, counted
    in characters, not bytes, and its marks stand where the plain ones
    say."""

    def runs(self, args):
        for values in LAYOUT_INPUTS:
            stdin = " ".join(map(str, values)) + "\n"
            for program in (HEAPTREE, SEARCHTREE):
                _, plain, _ = run(program, ["-a", *args], stdin)
                status, boxed, _ = run(program, ["-a", "--style=unicode", *args], stdin)
                self.assertEqual(status, 0)
                yield (program, values), plain.split("\n")[:-1], boxed.split("\n")[:-1]

    def test_top_down_branches_join_each_child_to_its_parent(self):
        for layout in ("tidy", "inorder"):
            for what, plain, boxed in self.runs(["-t", "--layout=" + layout]):
                self.assertEqual(len(boxed), len(plain), what)
                for at, (line, box) in enumerate(zip(plain, boxed)):
                    if at % 2 == 0:
                        self.assertEqual(box, line.replace("_", " ").rstrip(), what)
                        continue
                    above, below = boxed[at - 1], boxed[at + 1]

                    def value_at(text, column):
                        return 0 <= column < len(text) and text[column] not in " "

                    self.assertEqual(box.count("\u250c"), line.count("/"), what)
                    self.assertEqual(box.count("\u2510"), line.count("\\"), what)
                    for column, mark in enumerate(box):
                        if mark in "\u250c\u2510":
                            self.assertTrue(value_at(below, column), (what, at, column))
                        elif mark == "\u2534":
                            self.assertTrue(value_at(above, column), (what, at, column))
                        elif mark in "\u2518\u2514":
                            # An only child's join, where its `/` or `\` is.
                            self.assertEqual(line[column], "/" if mark == "\u2518" else "\\",
                                             (what, at, column))
                        elif mark != "\u2500":
                            self.assertEqual(mark, " ", what)
                    # Each `/` is just past the end of the value that the
                    # `┌` before it stands over.
                    corners = [c for c, m in enumerate(box) if m == "\u250c"]
                    slashes = [c for c, m in enumerate(line) if m == "/"]
                    for corner, slash in zip(corners, slashes):
                        self.assertTrue(corner < slash and below[corner:slash].strip(" ") ==
                                        below[corner:slash], (what, at))

    def test_the_sideways_listing_joins_each_child_to_its_parent(self):
        for what, plain, boxed in self.runs([]):
            self.assertEqual([re.sub("[\u250c\u2514\u2500\u2502]", " ", b) for b in boxed],
                             plain, what)
            bars = 0
            for at, line in enumerate(boxed):
                for column, mark in enumerate(line):
                    if mark not in "\u250c\u2514":
                        continue
                    step = 1 if mark == "\u250c" else -1
                    # Down from a right child, or up from a left one, `│`
                    # to the parent's line, whose label is four columns
                    # left.
                    k = at + step
                    while boxed[k][column:column + 1] == "\u2502":
                        bars += 1
                        k += step
                    self.assertEqual(re.search("[A-Z]", boxed[k]).start(), column - 4, (what, at))
            self.assertEqual(bars, sum(line.count("\u2502") for line in boxed), what)


class Slides(unittest.TestCase):
    """Trees of 63 values on a beamer slide of 4:3, by default and fitted,
    compiled by pdflatex: every value inside the page, and read from it;
    an SVG fitted to a width is drawn that wide by rsvg-convert."""

    def test_63_values_fit_a_beamer_frame(self):
        pdflatex = need("pdflatex", "texlive-latex-base, texlive-pictures and texlive-latex-extra")
        pdftotext = need("pdftotext", "poppler-utils")
        values = random.Random(63).sample(range(1, 64), 63)
        stdin = " ".join(map(str, values)) + "\n"
        frames, expected = [], []
        # Fitted to a width, a deep search tree may be too high for the
        # frame: the heap, then.
        for program, args in ((HEAPTREE, []), (HEAPTREE, ["--fit=0.8\\textwidth"]),
                              (HEAPTREE, ["--layout=inorder"]), (SEARCHTREE, []),
                              (SEARCHTREE, ["--layout=inorder"])):
            if True:
                status, out, _ = run(program, ["-a", "--forest", *args], stdin)
                self.assertEqual(status, 0)
                frames.append("\\begin{frame}{A tree}\\centering\n" + out + "\\end{frame}\n")
                expected.append(sorted(values))
        document = ("\\documentclass{beamer}\n\\usepackage{forest}\n\\begin{document}\n" +
                    "".join(frames) + "\\end{document}\n")
        with tempfile.TemporaryDirectory() as folder:
            typeset(self, pdflatex, folder, "slides", document)
            log = open(os.path.join(folder, "slides.log"), errors="replace").read()
            self.assertEqual(re.findall(r"Overfull.*", log), [])
            boxes = subprocess.run([pdftotext, "-bbox", "slides.pdf", "-"], cwd=folder,
                                   capture_output=True, check=True).stdout.decode()
        pages = boxes.split("<page ")[1:]
        self.assertEqual(len(pages), len(frames))
        for page, values_shown in zip(pages, expected):
            width, height = map(float, re.match(r'width="([\d.]+)" height="([\d.]+)"', page).groups())
            words = [(float(a), float(b), float(c), float(d), word) for a, b, c, d, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]+)</word>',
                page)]
            numbers = sorted(int(w) for *_, w in words if re.fullmatch(r"\d+", w))
            self.assertEqual(numbers, values_shown)
            for x0, y0, x1, y1, word in words:
                self.assertTrue(0 <= x0 and x1 <= width and 0 <= y0 and y1 <= height, word)

    def test_a_fitted_svg_is_drawn_that_wide(self):
        rsvg = need("rsvg-convert", "librsvg2-bin")
        stdin = " ".join(map(str, range(1, 64))) + "\n"
        for fit, pixels in (("800px", 800), ("400", 400), ("3in", 288)):
            status, out, _ = run(HEAPTREE, ["-a", "--svg", "--fit=" + fit], stdin)
            self.assertEqual(status, 0)
            root = ElementTree.fromstring(out)
            self.assertEqual(root.get("width"), fit)
            with tempfile.TemporaryDirectory() as folder:
                png = os.path.join(folder, "tree.png")
                subprocess.run([rsvg, "-f", "png", "-o", png], input=out.encode(), check=True)
                _, width, height = read_png(png)
            self.assertAlmostEqual(width, pixels, delta=1)
            view = [float(v) for v in root.get("viewBox").split()]
            self.assertAlmostEqual(height / width, view[3] / view[2], delta=0.01)
        status, _, err = run(HEAPTREE, ["-a", "--svg", "--fit=10furlongs"], "1\n")
        self.assertEqual(status, 2)
        self.assertIn("invalid width '10furlongs' for --fit", err)
# Captions that would break a document whose escaper missed one thing, the
# invalid byte as Python passes it to a program.
HOSTILE = [
    "a < b & c > d",
    "a\\nb and \\ alone",
    'say "hi" then "bye"',
    "a\nb\r\nc\x0bd",
    "<!-- x --> -- y --- z -->",
    "100% of $5 & #1 _x_ ^y^ ~z~ {a} [b] |c| 'q' `r`",
    "\\end{forest} \\begin{document} }}} {{{ \\\\",
    "&amp; &lt; &#38; &nbsp;",
    "]]> <![CDATA[ <script>alert(1)</script>",
    "bad \udcff\udcfe bytes and \x01\x1b[31mred\x1b[0m",
    "\u00fc \u2192 \u65e5\u672c \u2603",
    " " + "w" * 44 + " first word longer than a line",
]
LONG = "x" * 20000 + " y z" * 3000 + " \"\\" * 2000


def shown(caption, ascii_only=False):
    """What a caption reads as once written: a byte that is not UTF-8 as
    '?', a control character as a space; as LaTeX's text, past ASCII as
    '?'; the spaces as one."""
    out = []
    for c in caption:
        if 0xdc80 <= ord(c) <= 0xdcff or (ascii_only and ord(c) > 0x7f):
            out.append("?")
        elif ord(c) < 0x20 or ord(c) == 0x7f:
            out.append(" ")
        else:
            out.append(c)
    return " ".join("".join(out).split())



class Escaping(unittest.TestCase):
    """Every escaper against a table of hostile captions, each output read
    back by its format's own tool: what it shows is the caption."""

    def caption_run(self, args, caption, stdin="5 3\n"):
        status, out, err = run(HEAPTREE, ["-a", *args, "-C", caption], stdin)
        self.assertEqual((status, err), (0, ""), (args, caption))
        self.assertNotIn("\x1b", out)
        return out

    def test_dot_as_dot_draws_it(self):
        dot = need("dot", "graphviz")
        # The array's comments are no terminal: no colour's escapes.
        for layout in ("--dot", "--forest"):
            status, out, _ = run(HEAPTREE, ["-a", "-s", "-A", "--color=always", layout], "2 1\n")
            self.assertEqual(status, 0)
            self.assertIn("[1] 1 [2] 2", out)
            self.assertNotIn("\x1b", out, layout)
        for caption in HOSTILE + [LONG]:
            for stdin in ("5 3\n", ""):
                out = self.caption_run(["--dot"], caption, stdin)
                self.assertNotIn('label="\\n', out, caption)
                drawn = subprocess.run([dot, "-Tsvg"], input=out.encode(), capture_output=True)
                self.assertEqual((drawn.returncode, drawn.stderr), (0, b""), caption[:80])
                root = ElementTree.fromstring(drawn.stdout)
                ns = "{http://www.w3.org/2000/svg}"
                graph = next(root.iter(ns + "g"))
                lines = [t.text or "" for t in graph.findall(ns + "text")]
                expected = shown(caption) + ("" if stdin else " The tree is empty.")
                self.assertEqual(shown(" ".join(lines)), expected.strip(), caption[:80])

    def test_svg_as_xml_and_rsvg_read_it(self):
        rsvg = need("rsvg-convert", "librsvg2-bin")
        for caption in HOSTILE + [LONG]:
            out = self.caption_run(["--svg"], caption)
            root = ElementTree.fromstring(out)
            lines = [t.text or "" for t in root.iter("{http://www.w3.org/2000/svg}text")
                     if t.get("class") == "caption"]
            self.assertTrue(all(line.strip() for line in lines), caption)
            self.assertEqual(shown(" ".join(lines)), shown(caption), caption[:80])
            # A word of 20,000 letters is a picture as wide: drawn smaller.
            zoom = ["-z", "0.1"] if caption == LONG else []
            drawn = subprocess.run([rsvg, *zoom, "-f", "png"], input=out.encode(),
                                   capture_output=True)
            self.assertEqual((drawn.returncode, drawn.stderr), (0, b""), caption[:80])
            self.assertTrue(drawn.stdout.startswith(b"\x89PNG"))

    def test_page_as_html5_reads_it(self):
        try:
            import html5lib
        except ImportError:
            raise unittest.SkipTest("html5lib is missing: install Debian's python3-html5lib")
        for caption in HOSTILE + [LONG]:
            for args in (["--html"], ["--html", "-s"]):
                page = self.caption_run(args, caption)
                parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
                root = parser.parse(page)
                self.assertEqual(shown(root.find("head/title").text), shown(caption), caption)
                self.assertEqual(shown(root.find("body/main/h1").text), shown(caption), caption)
                # One script; a page's engine is a block of data besides.
                self.assertEqual(len([s for s in root.findall("body/script")
                                      if s.get("type") is None]), 1)

    def test_forest_as_pdflatex_typesets_it(self):
        pdflatex = need("pdflatex", "texlive-latex-base, texlive-pictures and texlive-latex-extra")
        pdftotext = need("pdftotext", "poppler-utils")
        pages, expected = [], []
        for caption in HOSTILE:
            pages.append(self.caption_run(["--forest"], caption))
            expected.append("3 5 " + shown(caption, ascii_only=True))
        # Each step's sentence with its tree, and a line that none follows.
        steps = self.caption_run(["--forest", "-s", "-H", "-o", "in"], "unused", "5 3\n")
        _, text, _ = run(HEAPTREE, ["-a", "-s", "-H"], "5 3\n")
        told = [block.split("\n")[0] for block in text.split("\n\n")]
        pages.append(steps)
        expected.append(" ".join(["5 " + told[0], "5 3 " + told[1], "3 5 " + told[2]]))
        self.assertIn("% " + told[3], steps)
        document = ("\\documentclass{article}\n\\usepackage{forest}\n\\pagestyle{empty}\n"
                    "\\begin{document}\n" + "\n\\newpage\n".join(pages) + "\n\\end{document}\n")
        with tempfile.TemporaryDirectory() as folder:
            typeset(self, pdflatex, folder, "captions", document)
            read = subprocess.run([pdftotext, "captions.pdf", "-"], cwd=folder,
                                  capture_output=True, check=True).stdout.decode()
        # The typewriter font names its straight quotes after the curly
        # ones, and the text read back keeps no spaces around its glyphs.
        read = read.replace("\u2019", "'").replace("\u2018", "`")
        self.assertEqual(["".join(page.split()) for page in read.split("\f")[:len(pages)]],
                         ["".join(page.split()) for page in expected])


# Each mark's code in the text's colours, DOT and the page's SVG, and forest.
MARK_CODES = {"1;32": ("#9be79b", "green!35"), "1;33": ("#ffe066", "yellow!60"),
              "36": ("#9de3ef", "cyan!30")}


class Marks(unittest.TestCase):
    """The last step's marks in every picture are the text run's colours,
    nodes below the root and failed searches included."""

    def test_every_picture_marks_what_the_text_colours(self):
        cases = [(SEARCHTREE, ["--find=4"], "3 1 5", {3: "36", 5: "36"}),
                 (SEARCHTREE, ["--find=5"], "3 1 5", {3: "36", 5: "36"}),
                 (SEARCHTREE, ["--delete=4"], "3 1 5", {3: "36", 5: "36"}),
                 (SEARCHTREE, ["--find=10"], "5 3 8 1 9 7 12 11", {5: "36", 8: "36", 9: "36",
                                                                   12: "36", 11: "36"}),
                 (SEARCHTREE, ["--find=2"], "5 3 8 1 9 7", {5: "36", 3: "36", 1: "36"}),
                 (HEAPTREE, [], "5 8 3", {3: "1;32", 5: "1;33"}),
                 (HEAPTREE, ["-ss"], "9 8 7 6 5 4 3 2 1", None)]
        for program, args, stdin, expected in cases:
            _, text, _ = run(program, ["-a", "-s", "--color=always", *args], stdin)
            last = [block for block in text.split("\n\n") if HEADER in block][-1]
            colours = {int(v): code for code, v in re.findall(r"\x1b\[([\d;]+)m(-?\d+)\x1b", last)}
            if expected is not None:
                self.assertEqual(colours, expected, (program, args))
            self.assertTrue(colours)
            _, dot, _ = run(program, ["-a", "-s", "--dot", *args], stdin)
            graph = dot[dot.rfind("digraph"):]
            fills = dict(re.findall(r'label="(-?\d+)", style=filled, fillcolor="(#\w+)"', graph))
            self.assertEqual({int(v): f for v, f in fills.items()},
                             {v: MARK_CODES[c][0] for v, c in colours.items()}, (program, args))
            _, tex, _ = run(program, ["-a", "-s", "--forest", *args], stdin)
            tree = tex[tex.rfind("\\begin{forest}"):]
            fills = dict(re.findall(r"\[(-?\d+), fill=([\w!]+)", tree))
            self.assertEqual({int(v): f for v, f in fills.items()},
                             {v: MARK_CODES[c][1] for v, c in colours.items()}, (program, args))
            _, page, _ = run(program, ["-a", "-s", "--html", *args], stdin)
            svg = page[page.rfind("<svg "):page.rfind("</svg>") + 6].replace(
                "<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1)
            root = ElementTree.fromstring(svg)
            ns = "{http://www.w3.org/2000/svg}"
            values = [int(t.text) for t in root.iter(ns + "text") if t.get("class") != "caption"]
            fills = [c.get("fill") for c in root.iter(ns + "circle")]
            self.assertEqual({v: f for v, f in zip(values, fills) if f},
                             {v: MARK_CODES[c][0] for v, c in colours.items()}, (program, args))


COLOURED = re.compile(r"\x1b\[([\d;]+)m(-?\d+)\x1b\[0m")


def text_steps(text):
    """Each drawing of a sideways run in colour, as (caption, lines, marks):
    the step's line before it, sideways_of's lines, and value -> colour."""
    steps = []
    for block in text.split("\n\n"):
        at = block.find(HEADER)
        if at < 0:
            continue
        before = block[:at].rstrip("\n")
        drawing = block[at:]
        steps.append((before.split("\n")[-1] if before else "",
                      last_sideways(COLOURED.sub(lambda m: m.group(2), drawing)),
                      {int(v): code for code, v in COLOURED.findall(drawing)}))
    return steps


def dot_steps(dot_text, dot):
    """Each graph of a DOT run, read back by dot itself, as text_steps
    gives a drawing, the marks as fills."""
    graphs = plain_graphs(subprocess.run([dot, "-Tplain"], input=dot_text.encode(),
                                         capture_output=True, check=True).stdout.decode())
    steps = []
    for (nodes, edges), source in zip(graphs, dot_text.split("digraph tree {")[1:]):
        label = re.search(r'graph \[[^\n]*?label="((?:[^"\\]|\\.)*)"', source)
        caption = "" if label is None else re.sub(r'\\(.)', lambda m: " " if m.group(1) == "n"
                                                  else m.group(1), label.group(1))
        fills = dict(re.findall(r'label="(-?\d+)", style=filled, fillcolor="(#\w+)"', source))
        tree = tree_from_edges({k: v[:3] for k, v in nodes.items()}, edges)
        # Graphviz reads entities in its strings, so & is written as one.
        caption = html.unescape(caption.replace("  The tree is empty.", ""))
        steps.append((caption, sideways_of(tree),
                      {int(v): f for v, f in fills.items()}))
    return steps


def svg_step(svg):
    """One SVG picture, as text_steps gives a drawing, the marks as fills."""
    svg = svg if "xmlns" in svg else svg.replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1)
    tree, _, circles = svg_tree(svg)
    root = ElementTree.fromstring(svg)
    ns = "{http://www.w3.org/2000/svg}"
    values = [int(t.text) for t in root.iter(ns + "text")
              if t.get("class") != "caption" and t.text != "The tree is empty."]
    caption = " ".join(t.text for t in root.iter(ns + "text") if t.get("class") == "caption")
    fills = {v: c[3] for v, c in zip(values, circles) if c[3]}
    return caption, sideways_of(tree), fills


def page_steps(page):
    """Each step of a page: its caption above its picture, as svg_step."""
    steps = []
    for section in re.findall(r'<noscript class="step">(.*?)</noscript>', page, re.S):
        caption = re.search(r'<p class="caption">(.*?)</p>', section, re.S)
        _, tree, fills = svg_step(re.search(r"<svg .*</svg>", section, re.S).group(0))
        steps.append((html.unescape(caption.group(1)) if caption else "", tree, fills))
    return steps


def forest_steps(tex):
    """Each forest environment, as text_steps gives a drawing: the comment
    before it its caption, the marks as fills."""
    steps = []
    trees = forest_trees(tex)
    bodies = re.findall(r"(?:% ([^\n]*)\n)?\\begin\{forest\}\n(.*?)\\end\{forest\}", tex, re.S)
    for tree, (caption, body) in zip(trees, bodies):
        fills = dict(re.findall(r"\[(-?\d+), fill=([\w!]+)", body))
        steps.append((caption, sideways_of(tree), {int(v): f for v, f in fills.items()}))
    return steps


class OneScene(unittest.TestCase):
    """Every format shows the same tree, the same marks and the same
    caption at each step as the text, read back from each: the DOT by dot,
    the SVG and the page's pictures as XML, the forest by its brackets."""

    RUNS = [  # program, arguments, input, a caption given with -C
        (SEARCHTREE, ["-s", "--find=4"], "3 1 5", None),
        (SEARCHTREE, ["-s", "--delete=30"], "50 30 70 20 40 60 80 45", None),
        (SEARCHTREE, ["-s", "--layout=inorder", "--find=65"], "50 30 70 20 40 60 80 65", None),
        (SEARCHTREE, ["-s"], " ".join(map(str, range(14, 0, -1))), None),
        (HEAPTREE, ["-s"], "5 8 3 1 9 2 7", None),
        (HEAPTREE, ["-s", "--pop=2"], "9 8 7 6 5 4 3 2 1", None),
        (HEAPTREE, ["-s", "--layout=inorder"], "4 2 6 1 3 5 7", None),
        (HEAPTREE, [], "40 10 30 20", 'A caption: <&> "quoted" -- 100%'),
        (SEARCHTREE, ["--layout=inorder"], "2 1 3", "in-order"),
        (SEARCHTREE, [], "", "nothing"),
    ]

    def test_every_format_shows_the_texts_tree_marks_and_caption(self):
        dot = need("dot", "graphviz")
        for program, args, stdin, caption in self.RUNS:
            _, text, _ = run(program, ["-a", "--color=always", *args], stdin)
            expected = [(caption if caption is not None else line, tree,
                         marks) for line, tree, marks in text_steps(text)]
            self.assertTrue(expected, (program, args))
            given = ["-C", caption] if caption is not None else []
            formats = {"--dot": 0, "--html": 0, "--forest": 1}
            if "-s" not in args:
                formats["--svg"] = 0
            for layout, fill in formats.items():
                _, out, err = run(program, ["-a", layout, *given, *args], stdin)
                self.assertEqual(err, "", (program, args, layout))
                seen = (dot_steps(out, dot) if layout == "--dot"
                        else page_steps(out) if layout == "--html"
                        else forest_steps(out) if layout == "--forest"
                        else [svg_step(out[out.find("<svg "):out.rfind("</svg>") + 6])])
                want = [(c, t, {v: MARK_CODES[code][fill] for v, code in m.items()})
                        for c, t, m in expected]
                self.assertEqual(seen, want, (program, args, layout))


class NoMemory(unittest.TestCase):
    """With every malloc and calloc failing from the start, each picture
    falls back to a drawing that needs no memory, and stays valid."""

    def test_every_picture_without_memory(self):
        shim = os.path.join(BUILD, "tests", "libfault_shim.so")
        if "asan" in os.path.basename(os.path.abspath(BUILD)):
            print("\nthe sanitizers own malloc: nothing to preload", file=sys.stderr)
            return
        dot = need("dot", "graphviz")
        environment = dict(os.environ, LD_PRELOAD=os.path.abspath(shim), TREES_FAULT_MALLOC="all")
        for values in generated_inputs(20, most=40):
            for program in (HEAPTREE, SEARCHTREE):
                stdin = " ".join(map(str, values)) + "\n"
                _, text, _ = run(program, ["-a"], stdin)
                for layout in ("--dot", "--svg", "--html"):
                    done = subprocess.run([program, "-a", layout], input=stdin.encode(),
                                          capture_output=True, env=environment)
                    self.assertEqual((done.returncode, done.stderr), (0, b""), layout)
                    out = done.stdout.decode()
                    # The pictures in columns, the in-order placement's, whole.
                    columns = run(program, ["-a", layout, "--layout=inorder"], stdin)[1]
                    self.assertEqual(out, columns, (program, layout))
                    if layout == "--dot":
                        plain = subprocess.run([dot, "-Tplain"], input=done.stdout,
                                               capture_output=True, check=True).stdout.decode()
                        nodes, edges = plain_graphs(plain)[-1]
                        tree = tree_from_edges({k: v[:3] for k, v in nodes.items()}, edges)
                    else:
                        svg = re.search(r"<svg.*</svg>", out, re.S).group(0)
                        if layout == "--html":
                            svg = svg.replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" ', 1)
                        tree, _, _ = svg_tree(svg)
                    self.assertEqual(sideways_of(tree), last_sideways(text), (program, layout))


    def test_a_long_step_line_without_memory_is_cut_and_the_graph_stays_dot(self):
        # The one place a line is cut: past the room kept without memory.
        shim = os.path.join(BUILD, "tests", "libfault_shim.so")
        if "asan" in os.path.basename(os.path.abspath(BUILD)):
            return
        dot = need("dot", "graphviz")
        environment = dict(os.environ, LD_PRELOAD=os.path.abspath(shim), TREES_FAULT_MALLOC="all")
        stdin = " ".join(map(str, range(300, 0, -1))).encode()
        done = subprocess.run([SEARCHTREE, "-a", "-s", "--find=0", "--dot"], input=stdin,
                              capture_output=True, env=environment)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        drawn = subprocess.run([dot, "-Tplain"], input=done.stdout, capture_output=True)
        self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
        last = done.stdout.decode().rsplit("digraph", 1)[1]
        self.assertIn('...", ', last.replace('..."]', '...", '))
        self.assertIn("// Find 0: 0 < 300, go left;", done.stdout.decode())

    def test_a_pages_sort_without_memory_tells_what_it_sorted(self):
        # Its array as the text's --array shows it: how many were sorted.
        shim = os.path.join(BUILD, "tests", "libfault_shim.so")
        if "asan" in os.path.basename(os.path.abspath(BUILD)):
            return
        environment = dict(os.environ, LD_PRELOAD=os.path.abspath(shim), TREES_FAULT_MALLOC="all")
        arrays = {}
        for layout in ("-A", "--html"):
            done = subprocess.run([HEAPTREE, "-a", "-s", "--sort", layout], input=b"3 1 2 5\n",
                                  capture_output=True, env=environment)
            self.assertEqual((done.returncode, done.stderr), (0, b""), layout)
            out = done.stdout.decode()
            if layout == "-A":
                arrays[layout] = [line for line in out.split("\n") if line.startswith(("[", "|"))]
            else:
                arrays[layout] = [
                    " ".join(f"[{p}] {v}" if p else f"| {n} sorted"
                             for p, v, n in re.findall(
                                 r"<li[^>]*>(?:<i>(\d+)</i>(-?\d+)|(\d+) sorted)</li>", cells))
                    for cells in re.findall(r'<ol class="array">(.*?)</ol>', out)]
        self.assertIn("| 4 sorted", arrays["-A"])
        self.assertEqual(arrays["--html"], arrays["-A"])


class Handout(unittest.TestCase):
    def test_the_readmes_recipe_gives_numbered_pictures_in_order(self):
        need("dot", "graphviz")
        need("csplit", "coreutils")
        readme = open(os.path.join(SOURCE, "README.md")).read()
        recipe = re.search(r"```sh\n(mkdir -p /tmp/handout\n.*?)```", readme, re.S).group(1)
        with tempfile.TemporaryDirectory() as folder:
            recipe = recipe.replace("/tmp/handout", os.path.join(folder, "handout"))
            recipe = recipe.replace("build/release/bin/", os.path.abspath(BUILD) + "/bin/")
            subprocess.run(["/bin/sh", "-e", "-c", recipe], cwd=folder, check=True)
            made = sorted(f for f in os.listdir(os.path.join(folder, "handout"))
                          if f.endswith(".svg"))
            self.assertEqual(made[0], "step-000.dot.svg")
            _, steps, _ = run(HEAPTREE, ["-a", "-s", "--sort"], "9 4 7 1 8 2 6 3 10 5\n")
            lines = [line for line in steps.split("\n")
                     if re.match(r"^(Insert|Pop)", line)]
            self.assertEqual(len(made), len(lines))
            for name, line in zip(made, lines):
                svg = open(os.path.join(folder, "handout", name)).read()
                ElementTree.fromstring(svg)
                # The caption's first words, as dot writes them.
                self.assertIn(line.split(":")[0] + ":", svg, name)
            self.assertIn("The tree is empty.", svg)


def main(module):
    """Runs the cases of `module` named on the command line, or all: exit
    status 1 on a failure, and on a skip under CI; 77 when all skipped."""
    names = sys.argv[1:]
    loader = unittest.TestLoader()
    suite = unittest.TestSuite(
        [loader.loadTestsFromName(n, module) for n in names]
        if names else loader.loadTestsFromModule(module))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        if os.environ.get("CI") == "true":
            print("skipped under CI, where nothing may be missing", file=sys.stderr)
            sys.exit(1)
        if len(result.skipped) == result.testsRun:
            sys.exit(77)


if __name__ == "__main__":
    main(sys.modules[__name__])
