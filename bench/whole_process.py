#!/usr/bin/env python3
"""Whole-process benchmark of heaptree and searchtree.

Generates the inputs, runs each program on each input with standard output
to /dev/null, and prints the median wall, user and system time and the peak
resident memory over several runs; where valgrind is installed, also the
instructions per value that callgrind counts, which unlike times are the
same from run to run.

    cmake --workflow --preset bench && python3 bench/whole_process.py
"""

import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import tempfile
import time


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
    # benchmark exists for, the rest the sizes the instruction budgets use.
    cases = [
        ("heaptree", "random", rand(10**6)),
        ("heaptree", "descending", list(range(10**6, 0, -1))),
        ("searchtree", "random", rand(10**6)),
        ("searchtree", "ascending", list(range(1, 20_001))),
        ("heaptree", "random", rand(10**5)),
        ("searchtree", "random", rand(10**5)),
        ("searchtree", "ascending", list(range(1, 5_001))),
    ]
    result = []
    for index, (program, kind, values) in enumerate(cases):
        path = os.path.join(directory, f"{index}-{program}-{kind}-{len(values)}.txt")
        write_input(path, values)
        result.append((program, kind, len(values), path))
    return result


def run_once(measure, binary, path):
    completed = subprocess.run([measure, binary, path], stdout=subprocess.PIPE, text=True,
                               check=True)
    wall, user, system, rss_kib = completed.stdout.split()
    return float(wall), float(user), float(system), int(rss_kib) / 1024.0


def instructions(binary, path):
    with tempfile.NamedTemporaryFile() as out, open(path, "rb") as stdin:
        completed = subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out.name}", binary],
            stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            check=True)
    match = re.search(r"Collected : (\d+)", completed.stderr)
    return int(match.group(1)) if match else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default="build/bench/bin",
                        help="folder of the built programs and of measure (default: %(default)s)")
    parser.add_argument("--runs", type=int, default=5, help="runs per case (default: %(default)s)")
    parser.add_argument("--no-callgrind", action="store_true", help="skip instruction counts")
    args = parser.parse_args()

    measure = os.path.join(args.bin, "measure")
    use_callgrind = not args.no_callgrind and shutil.which("valgrind") is not None
    header = f"{'program':<11} {'input':<11} {'values':>9} {'wall s':>8} {'user s':>8} " \
             f"{'sys s':>8} {'peak MiB':>9}"
    if use_callgrind:
        header += f" {'instr/value':>12} {'instr total':>14}"
    print(header)
    with tempfile.TemporaryDirectory() as directory:
        for program, kind, count, path in inputs(directory):
            binary = os.path.join(args.bin, program)
            runs = [run_once(measure, binary, path) for _ in range(args.runs)]
            wall, user, system, rss = (statistics.median(column) for column in zip(*runs))
            row = f"{program:<11} {kind:<11} {count:>9} {wall:>8.3f} {user:>8.3f} " \
                  f"{system:>8.3f} {rss:>9.1f}"
            if use_callgrind:
                total = instructions(binary, path)
                row += f" {total / count:>12.0f} {total:>14,}"
            print(row, flush=True)


if __name__ == "__main__":
    main()
