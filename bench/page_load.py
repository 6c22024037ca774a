#!/usr/bin/python3
"""How long a browser takes to open the pages of --html, and how large they
are: 31 values with --steps, 2,000 with --steps, and 10^5 without, for both
programs. Opens each in Debian's chromium, headless, through chromedriver
and selenium, and times the load from the request to the first step drawn
with its counter; the median of three. Then, on a page of steps, the time
of a step forward (the Next button pressed, to the step drawn), the median
over 20 steps spread over the run. With REF_DIR set to the builds of other
versions, separated by colons, their pages are measured beside these.

    cmake --workflow --preset bench && /usr/bin/python3 bench/page_load.py
    REF_DIR=/path/to/its/build/release /usr/bin/python3 bench/page_load.py
"""

import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.environ.get("BUILD_DIR", "build/bench")
REFS = [r for r in os.environ.get("REF_DIR", "").split(":") if r]


def driver():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
        options.add_argument(flag)
    made = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    made.set_page_load_timeout(900)
    return made


def step_time(browser, count):
    """The median time of a step forward, in milliseconds: the click, the
    step drawn and the browser's layout of it."""
    times = []
    for k in range(1, count, max(1, count // 20)):
        browser.execute_script("location.hash = '#' + arguments[0]", k)
        times.append(browser.execute_script("""
            var next = document.getElementById('next'), start = performance.now();
            next.click();
            document.getElementById('view').getBoundingClientRect();
            return performance.now() - start;"""))
    return f"{statistics.median(times):.0f}"


def main():
    rng = random.Random(20261223)
    cases = [(31, True), (2000, True), (10**5, False)]
    browser = driver()
    builds = [("this", BUILD)] + [(f"ref{i + 1}", ref) for i, ref in enumerate(REFS)]
    for name, build in builds[1:]:
        print(f"{name}: {build}")
    print(f"{'program':<11} {'values':>7} {'steps':>5}" +
          "".join(f" {name + ' bytes':>14} {name + ' load, s':>12} {name + ' step, ms':>13}"
                  for name, _ in builds))
    with tempfile.TemporaryDirectory() as folder:
        for program in ("heaptree", "searchtree"):
            for count, steps in cases:
                values = " ".join(str(rng.randint(-10**6, 10**6)) for _ in range(count))
                row = f"{program:<11} {count:>7} {'yes' if steps else 'no':>5}"
                for name, build in builds:
                    page = os.path.join(folder, f"{program}-{count}-{name}.html")
                    with open(page, "w") as out:
                        subprocess.run([os.path.join(build, "bin", program), "-a", "--html"] +
                                       (["-s"] if steps else []), input=values.encode(),
                                       stdout=out, check=True)
                    times = []
                    for _ in range(3):
                        browser.get("about:blank")
                        start = time.monotonic()
                        browser.get("file://" + page)
                        counter = browser.execute_script(
                            "return document.getElementById('counter').textContent")
                        times.append(time.monotonic() - start)
                        assert counter.startswith("step 1 of"), counter
                    row += f" {os.path.getsize(page):>14,} {statistics.median(times):>12.2f}"
                    row += f" {step_time(browser, count) if steps else '':>13}"
                    os.remove(page)
                print(row)
                sys.stdout.flush()
    browser.quit()


if __name__ == "__main__":
    main()
