#!/usr/bin/python3
"""How long a browser takes to open the pages of --html, and how large they
are: 31 values with --steps, 2,000 with --steps, and 10^5 without, for both
programs. Opens each in Debian's chromium, headless, through chromedriver
and selenium, and times the load from the request to the first step drawn
with its counter; the median of three. With REF_DIR set to the build of
another version, its pages are measured beside these.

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
REF = os.environ.get("REF_DIR")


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


def main():
    rng = random.Random(20261223)
    cases = [(31, True), (2000, True), (10**5, False)]
    browser = driver()
    builds = [("this", BUILD)] + ([("ref", REF)] if REF else [])
    print(f"{'program':<11} {'values':>7} {'steps':>5}" +
          "".join(f" {name + ' bytes':>14} {name + ' load, s':>12}" for name, _ in builds))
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
                    os.remove(page)
                print(row)
                sys.stdout.flush()
    browser.quit()


if __name__ == "__main__":
    main()
