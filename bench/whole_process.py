#!/usr/bin/env python3
"""Whole-process benchmark of heaptree and searchtree.

Generates the inputs, runs each program on each input with standard output
to /dev/null, and prints the median wall, user and system time and the peak
resident memory over several runs; where valgrind is installed, also the
instructions per value that callgrind counts, which unlike times are the
same from run to run. Beside each wall it prints the floor of that run's
output: the median wall of `replay` writing the same bytes in the same
write(2) calls, one a line, and the ratio of the two. Then it checks the
figures against their targets.

With --against FOLDER (the built programs of another version), or with
--against-revision REV (a git revision, which is built aside), each program
is also run in turn with its counterpart there on 10^6 random values, and
the median of the ratios of the pairs is printed: pairing keeps the ratio
honest when the machine's speed drifts.

Then it prints the rows of the pictures', the layout's and the plain runs'
targets, each read with `-a FILE`: every picture's wall over the sideways
run's and every drawing's peak memory over the -n run's at 10^6 random
values, the tidy layout's own time (the -t run less the -n run) of a search
tree against a heap's, the instructions per value at 10^5, and the walls
over the replays of their system calls at 10^6. With --reference FOLDER,
another build's figures stand beside this build's in the same run.

    cmake --workflow --preset bench && python3 bench/whole_process.py
    python3 bench/whole_process.py --targets-only --reference OTHER/bin
    python3 bench/whole_process.py --against-revision ae55882
"""

import argparse
import array
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile


def write_input(path, values):
    with open(path, "w") as f:
        f.write(f"{len(values)}\n")
        f.write(" ".join(map(str, values)))
        f.write("\n")


def inputs(directory):
    rng = random.Random(20261222)

    def rand(n):
        return [rng.randint(-(2**31), 2**31 - 1) for _ in range(n)]

    # (program, description, values); the first four are the workload the
    # benchmark exists for, the rest the sizes the instruction targets use.
    cases = [
        ("heaptree", "random", rand(10**6)),
        ("heaptree", "descending", list(range(10**6, 0, -1))),
        ("searchtree", "random", rand(10**6)),
        ("searchtree", "ascending", list(range(1, 20_001))),
        ("heaptree", "random", rand(10**5)),
        ("searchtree", "random", rand(10**5)),
        ("searchtree", "ascending", list(range(1, 5_001))),
        ("heaptree", "random", rand(1000)),
    ]
    result = []
    for index, (program, kind, values) in enumerate(cases):
        path = os.path.join(directory, f"{index}-{program}-{kind}-{len(values)}.txt")
        write_input(path, values)
        result.append((program, kind, len(values), path, []))
    # The operations, on inputs above: a heap sort of the first, and 10^4
    # deletes of values that the 10^5 random values of searchtree hold.
    result.append(("heaptree", "--sort", 10**6, result[0][3], ["--sort"]))
    present = rng.sample(cases[5][2], 10**4)
    result.append(("searchtree", "--delete", 10**5, result[5][3],
                   [f"--delete={value}" for value in present]))
    # The other drawings and the steps, whose outputs are far larger than
    # their inputs, so that their floors tell most.
    result.append(("heaptree", "--top-down", 10**6, result[0][3], ["--top-down"]))
    result.append(("searchtree", "--top-down", 20_000, result[3][3], ["--top-down"]))
    result.append(("heaptree", "--steps", 1000, result[7][3], ["--steps"]))
    # The orders, the pops and the top-down search tree of the rows.
    result.append(("searchtree", "--order=in", 10**6, result[2][3], ["--order=in"]))
    result.append(("searchtree", "--order=level", 10**6, result[2][3], ["--order=level"]))
    chain = os.path.join(directory, "chain.txt")
    write_input(chain, list(range(100_000)))
    result.append(("searchtree", "chain in", 100_000, chain, ["--order=in"]))
    result.append(("searchtree", "chain level", 100_000, chain, ["--order=level"]))
    result.append(("searchtree", "--top-down", 10**6, result[2][3], ["--top-down"]))
    result.append(("heaptree", "--pop", 10**6, result[0][3], ["--pop=1000000"]))
    return result


def run_once(measure, binary, path, arguments=()):
    completed = subprocess.run([measure, binary, path, *arguments], stdout=subprocess.PIPE,
                               text=True, check=True)
    wall, user, system, rss_kib = completed.stdout.split()
    return float(wall), float(user), float(system), int(rss_kib) / 1024.0


# The most output whose lines' sizes are taken for a floor: a deep chain's
# drawing runs to tens of gigabytes, which /dev/null takes in no time but
# which nothing should hold.
LARGEST_FLOOR = 4 << 30


def write_sizes(command, stdin_path, sizes_path):
    """Runs `command` and writes the sizes of its output's lines, as
    replay --sizes reads them, to `sizes_path`, reading the output as it
    comes. Returns the output's size in bytes, or None, with the command
    stopped, once it is larger than LARGEST_FLOOR."""
    lengths = array.array("I")
    total = 0
    line = 0  # the bytes of the line not yet ended
    with open(stdin_path, "rb") as stdin:
        process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE)
        try:
            while chunk := process.stdout.read(1 << 20):
                total += len(chunk)
                if total > LARGEST_FLOOR:
                    process.kill()
                    return None
                start = 0
                while (end := chunk.find(b"\n", start)) >= 0:
                    lengths.append(line + end + 1 - start)
                    line = 0
                    start = end + 1
                line += len(chunk) - start
        finally:
            process.stdout.close()
            status = process.wait()
    if status != 0:
        raise subprocess.CalledProcessError(status, command)
    if line > 0:
        lengths.append(line)
    with open(sizes_path, "wb") as words:
        lengths.tofile(words)
    return total


def floor(measure, replay, binary, path, arguments, runs, directory):
    """The median wall of the system calls alone of this run's output: its
    lines' sizes, read from a binary file, one write(2) each; None for an
    output too large to measure so."""
    sizes = os.path.join(directory, "sizes")
    try:
        if write_sizes([binary, *arguments], path, sizes) is None:
            return None
        walls = [run_once(measure, replay, os.devnull, ["--sizes", sizes])[0]
                 for _ in range(runs)]
        return statistics.median(walls)
    finally:
        if os.path.exists(sizes):
            os.remove(sizes)


def instructions(binary, path, arguments=()):
    """Callgrind's count for one run, or None when it gives none."""
    with tempfile.NamedTemporaryFile() as out, open(path, "rb") as stdin:
        completed = subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out.name}", binary,
             *arguments],
            stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    match = re.search(r"Collected : (\d+)", completed.stderr)
    return int(match.group(1)) if match else None


def paired_ratio(measure, binary, baseline, path, runs):
    """The median over `runs` pairs, run in turn, of this wall over the other's."""
    ratios = []
    for _ in range(runs):
        mine = run_once(measure, binary, path)[0]
        theirs = run_once(measure, baseline, path)[0]
        ratios.append(mine / theirs)
    return statistics.median(ratios)


def paired(measure, first, second, runs):
    """Runs two commands in turn `runs` times, each a (binary, input,
    arguments) triple, and returns the median of the ratios of the pairs'
    walls, of the first's walls, of the second's walls, and of the
    differences of the pairs' walls; and the median peaks of both in MiB."""
    pairs = [(run_once(measure, *first), run_once(measure, *second)) for _ in range(runs)]
    return {
        "ratio": statistics.median(a[0] / b[0] for a, b in pairs),
        "first": statistics.median(a[0] for a, _ in pairs),
        "second": statistics.median(b[0] for _, b in pairs),
        "difference": statistics.median(a[0] - b[0] for a, b in pairs),
        "first peak": statistics.median(a[3] for a, _ in pairs),
        "second peak": statistics.median(b[3] for _, b in pairs),
    }


def sizes_of(binary, arguments, directory):
    """Runs `binary` with `arguments` and writes the sizes of its output's
    lines, as replay --sizes reads them, to a file; returns its path."""
    sizes = os.path.join(directory, "sizes-" + os.path.basename(binary))
    write_sizes([binary, *arguments], os.devnull, sizes)
    return sizes


def write_values(path, values):
    with open(path, "w") as f:
        f.write(" ".join(map(str, values)))
        f.write("\n")


# The pictures, and the drawings whose memory is held against the plain run's.
PICTURES = ("--dot", "--svg", "--html")
DRAWINGS = ("--top-down", "--dot", "--svg", "--forest", "--html")


def target_rows(args, folders):
    """The rows of the pictures', the layout's and the plain runs' targets,
    measured for each build in `folders` (a name and the folder of its
    heaptree and searchtree, the first this build) in the same run: every
    program reads its values with `-a FILE`, standard input empty and
    standard output to /dev/null. Walls are medians of paired runs, so a
    ratio holds while the machine's speed drifts. Returns the rows, each a
    name, a figure per build (None when not measured), a target (None for
    none) and the format of the figures."""
    measure = os.path.join(args.bin, "measure")
    replay = os.path.join(args.bin, "replay")
    use_callgrind = not args.no_callgrind and shutil.which("valgrind") is not None
    rng = random.Random(20261225)
    rows = []
    with tempfile.TemporaryDirectory() as directory:
        files = {}
        for program in ("heaptree", "searchtree"):
            for count in (10**5, 10**6):
                files[(program, count)] = os.path.join(directory, f"{program}-{count}.txt")
                write_values(files[(program, count)],
                             [rng.randint(-(2**31), 2**31 - 1) for _ in range(count)])

        def run(folder, program, count, *options):
            return (os.path.join(folder, program), os.devnull,
                    ["-a", files[(program, count)], *options])

        figures = {}  # (build, row key) -> value
        for build, folder in folders:
            for program in ("heaptree", "searchtree"):
                sideways = run(folder, program, 10**6)
                plain = run(folder, program, 10**6, "-n")
                for picture in PICTURES:
                    pair = paired(measure, run(folder, program, 10**6, picture), sideways,
                                  args.runs)
                    figures[(build, program, picture, "wall")] = pair["ratio"]
                for drawing in DRAWINGS:
                    pair = paired(measure, run(folder, program, 10**6, drawing), plain, args.runs)
                    figures[(build, program, drawing, "peak")] = \
                        pair["first peak"] / pair["second peak"]
                    if drawing == "--top-down":
                        figures[(build, program, "layout")] = pair["difference"]
                if use_callgrind:
                    total = instructions(os.path.join(folder, program), os.devnull,
                                         ["-a", files[(program, 10**5)]])
                    figures[(build, program, "instructions")] = \
                        None if total is None else total / 10**5
                if not args.no_floor:
                    sizes = sizes_of(os.path.join(folder, program),
                                     ["-a", files[(program, 10**6)]], directory)
                    pair = paired(measure, sideways, (replay, os.devnull, ["--sizes", sizes]),
                                  args.runs)
                    figures[(build, program, "replay")] = pair["ratio"]
                    os.remove(sizes)
            heap = figures[(build, "heaptree", "layout")]
            tree = figures[(build, "searchtree", "layout")]
            figures[(build, "layout ratio")] = tree / heap if heap > 0 else None

    builds = [build for build, _ in folders]

    def row(name, key, target, form):
        rows.append((name, [figures.get((build, *key)) for build in builds], target, form))

    for program in ("heaptree", "searchtree"):
        for picture in PICTURES:
            row(f"{program} {picture}, 10^6 random, wall over the sideways run's",
                (program, picture, "wall"), 1.3, "{:.2f}")
    for program in ("heaptree", "searchtree"):
        for drawing in DRAWINGS:
            row(f"{program} {drawing}, 10^6 random, peak memory over -n's",
                (program, drawing, "peak"), 1.5, "{:.2f}")
    for program in ("heaptree", "searchtree"):
        row(f"{program}, 10^6 random, the tidy layout's own time (-t less -n, s)",
            (program, "layout"), None, "{:.3f}")
    row("the search tree's layout time over the heap's", ("layout ratio",), 2, "{:.2f}")
    for program, target in (("heaptree", 330), ("searchtree", 420)):
        row(f"instructions per value, 10^5 random, {program}", (program, "instructions"),
            target, "{:.0f}")
    for program, target in (("heaptree", 1.15), ("searchtree", 1.6)):
        row(f"{program}, 10^6 random, wall over the replay of its system calls",
            (program, "replay"), target, "{:.2f}")
    return rows


def print_target_rows(rows, builds):
    """Prints the rows of `target_rows`; returns whether this build missed any."""
    print(f"{'figure':<72} " + " ".join(f"{build:>12}" for build in builds) +
          f" {'target':>8}")
    missed = False
    for name, values, target, form in rows:
        shown = " ".join(f"{'not measured' if v is None else form.format(v):>12}"
                         for v in values)
        if target is None or values[0] is None:
            print(f"{name:<72} {shown}")
            continue
        verdict = "ok" if values[0] <= target else "MISSED"
        missed = missed or values[0] > target
        print(f"{name:<72} {shown} {'<= ' + str(target):>8}  {verdict}")
    return missed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default="build/bench/bin",
                        help="folder of the built programs and of measure (default: %(default)s)")
    parser.add_argument("--runs", type=int, default=5, help="runs per case (default: %(default)s)")
    parser.add_argument("--no-callgrind", action="store_true", help="skip instruction counts")
    parser.add_argument("--no-floor", action="store_true",
                        help="skip the replayed floors of the outputs")
    parser.add_argument("--against", metavar="FOLDER",
                        help="folder of another build's heaptree and searchtree to pair with")
    parser.add_argument("--against-revision", metavar="REV",
                        help="build git revision REV aside (Release) and pair with it")
    parser.add_argument("--reference", metavar="FOLDER",
                        help="folder of another build's heaptree and searchtree whose figures "
                             "the rows of the pictures', the layout's and the plain runs' "
                             "targets print beside this build's")
    parser.add_argument("--targets-only", action="store_true",
                        help="print only those rows, not the table of runs before them")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as aside:
        if args.against_revision:
            args.against = build_revision(args.against_revision, aside)
        status = 0 if args.targets_only else report(args)
        folders = [("this build", args.bin)]
        if args.reference:
            folders.append(("reference", args.reference))
        print()
        missed = print_target_rows(target_rows(args, folders), [name for name, _ in folders])
        return 1 if missed else status


def build_revision(revision, directory):
    """Builds both programs of `revision` in a worktree under `directory`."""
    tree = os.path.join(directory, "source")
    subprocess.run(["git", "worktree", "add", "--detach", tree, revision], check=True,
                   stdout=subprocess.DEVNULL)
    try:
        build = os.path.join(tree, "build")
        subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                        "-DTREES_BUILD_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build, "--parallel"], check=True,
                       stdout=subprocess.DEVNULL)
        folder = os.path.join(directory, "bin")
        shutil.copytree(os.path.join(build, "bin"), folder)
        return folder
    finally:
        subprocess.run(["git", "worktree", "remove", "--force", tree], check=True)


def report(args):

    measure = os.path.join(args.bin, "measure")
    replay = os.path.join(args.bin, "replay")
    use_callgrind = not args.no_callgrind and shutil.which("valgrind") is not None
    header = f"{'program':<11} {'input':<11} {'values':>9} {'wall s':>8} {'floor s':>8} " \
             f"{'x floor':>8} {'user s':>8} {'sys s':>8} {'peak MiB':>9}"
    if use_callgrind:
        header += f" {'instr/value':>12} {'instr total':>14}"
    print(header)
    figures = {}  # (program, kind, count) -> (peak MiB, instructions or None)
    over_floor = {}  # (program, kind, count) -> wall over the floor's
    ratios = {}
    with tempfile.TemporaryDirectory() as directory:
        for program, kind, count, path, arguments in inputs(directory):
            binary = os.path.join(args.bin, program)
            runs = [run_once(measure, binary, path, arguments) for _ in range(args.runs)]
            wall, user, system, rss = (statistics.median(column) for column in zip(*runs))
            if args.no_floor:
                shown_floor, shown_ratio = "", ""
            else:
                floor_wall = floor(measure, replay, binary, path, arguments, args.runs,
                                   directory)
                if floor_wall is None:
                    shown_floor, shown_ratio = "too big", ""
                else:
                    over_floor[(program, kind, count)] = wall / floor_wall
                    shown_floor = f"{floor_wall:.3f}"
                    shown_ratio = f"{wall / floor_wall:.1f}"
            row = f"{program:<11} {kind:<11} {count:>9} {wall:>8.3f} {shown_floor:>8} " \
                  f"{shown_ratio:>8} {user:>8.3f} {system:>8.3f} {rss:>9.1f}"
            total = None
            # The drawings of millions of lines take minutes under callgrind.
            if use_callgrind and kind not in ("--top-down", "--steps") and \
                    not kind.startswith(("--order", "chain", "--pop")):
                total = instructions(binary, path, arguments)
                if total is None:
                    row += f" {'not measured':>12} {'':>14}"
                else:
                    row += f" {total / count:>12.0f} {total:>14,}"
            print(row, flush=True)
            figures[(program, kind, count)] = (rss, total, wall)
            if args.against and kind == "random" and count == 10**6 and not arguments:
                baseline = os.path.join(args.against, program)
                ratios[program] = paired_ratio(measure, binary, baseline, path, args.runs)

    def per_value(program, kind, count):
        total = figures[(program, kind, count)][1]
        return None if total is None else total / count

    def ratio(program, kind, plain, count):
        """Instructions of a run with operations over those of the plain run."""
        with_operations = figures[(program, kind, count)][1]
        without = figures[(program, plain, count)][1]
        return None if None in (with_operations, without) else with_operations / without

    def per_operation(program, kind, plain, count, operations):
        with_operations = figures[(program, kind, count)][1]
        without = figures[(program, plain, count)][1]
        return None if None in (with_operations, without) else \
            (with_operations - without) / operations

    targets = [
        ("instructions per value, 10^5 random, heaptree",
         per_value("heaptree", "random", 10**5), 330, "{:.0f}"),
        ("instructions per value, 10^5 random, searchtree",
         per_value("searchtree", "random", 10**5), 420, "{:.0f}"),
        ("searchtree, 5,000 ascending, instructions in all (M)",
         None if figures[("searchtree", "ascending", 5000)][1] is None
         else figures[("searchtree", "ascending", 5000)][1] / 1e6, 85, "{:.1f}"),
    ]
    targets += [
        ("heap sort of 10^6 random, instructions over the plain run",
         ratio("heaptree", "--sort", "random", 10**6), 2, "{:.2f}"),
        ("  (instructions per value taken out, beside the plain run's)",
         per_operation("heaptree", "--sort", "random", 10**6, 10**6), None, "{:.0f}"),
        ("10^4 deletes from 10^5 random, instructions over the plain run",
         ratio("searchtree", "--delete", "random", 10**5), 1.3, "{:.2f}"),
        ("  (instructions per delete, beside the plain run's)",
         per_operation("searchtree", "--delete", "random", 10**5, 10**4), None, "{:.0f}"),
    ]
    targets += [
        ("--top-down, 20,000-deep chain, wall over its floor",
         over_floor.get(("searchtree", "--top-down", 20_000)), 3, "{:.2f}"),
        ("--top-down, 10^6-value heap, wall over its floor",
         over_floor.get(("heaptree", "--top-down", 10**6)), 5, "{:.2f}"),
        ("--steps, 1,000-value heap, wall over its floor",
         over_floor.get(("heaptree", "--steps", 1000)), None, "{:.2f}"),
    ]
    for program in ("heaptree", "searchtree"):
        targets.append((f"peak memory at 10^6 values, {program} (MiB)",
                        max(rss for (p, k, c), (rss, _, _) in figures.items()
                            if p == program and c == 10**6 and not k.startswith("--")),
                        34, "{:.1f}"))
    def walls(first, second):
        a, b = figures.get(first), figures.get(second)
        return None if None in (a, b) else a[2] / b[2]

    targets += [
        ("searchtree --order=level, 10^6 random, wall over --order=in",
         walls(("searchtree", "--order=level", 10**6), ("searchtree", "--order=in", 10**6)),
         1.1, "{:.2f}"),
        ("searchtree --order=level, 100,000-deep chain, wall over --order=in",
         walls(("searchtree", "chain level", 100_000), ("searchtree", "chain in", 100_000)),
         1.1, "{:.2f}"),
        ("searchtree, 20,000 ascending, wall over its system calls",
         over_floor.get(("searchtree", "ascending", 20_000)), 2, "{:.2f}"),
        ("--top-down, 10^6 values, peak memory over the plain run's",
         None if ("heaptree", "--top-down", 10**6) not in figures else
         figures[("heaptree", "--top-down", 10**6)][0] / figures[("heaptree", "random", 10**6)][0],
         1.5, "{:.2f}"),
        ("--top-down, 10^6-value heap, wall over its system calls",
         over_floor.get(("heaptree", "--top-down", 10**6)), 4, "{:.2f}"),
        ("--top-down, 10^6 random search tree, wall over its system calls",
         over_floor.get(("searchtree", "--top-down", 10**6)), 16, "{:.2f}"),
        ("heaptree, 10^6 random, wall over its system calls",
         over_floor.get(("heaptree", "random", 10**6)), 1.15, "{:.2f}"),
        ("searchtree, 10^6 random, wall over its system calls",
         over_floor.get(("searchtree", "random", 10**6)), 1.6, "{:.2f}"),
        ("heaptree --pop=1000000 after 10^6 values, wall over its system calls",
         over_floor.get(("heaptree", "--pop", 10**6)), 1.5, "{:.2f}"),
    ]
    targets += [
        ("wall at 10^6 random, heaptree, paired against the other build",
         ratios.get("heaptree"), None, "{:.3f}"),
        ("wall at 10^6 random, searchtree, paired against the other build",
         ratios.get("searchtree"), 0.7, "{:.3f}"),
    ]

    print()
    print(f"{'figure':<66} {'measured':>12} {'target':>8}")
    missed = False
    for name, value, target, form in targets:
        if value is None:
            shown, verdict = "not measured", ""
            if target is None:
                print(f"{name:<66} {shown:>12}")
                continue
        elif target is None:
            print(f"{name:<66} {form.format(value):>12}")
            continue
        else:
            shown = form.format(value)
            verdict = "ok" if value <= target else "MISSED"
            missed = missed or value > target
        print(f"{name:<66} {shown:>12} {'<= ' + str(target):>8}  {verdict}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
