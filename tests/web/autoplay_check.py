#!/usr/bin/python3
"""The play-tester plays every level in headless Chromium (the page's ?autoplay), faster than
real time, and its report comes back through the console: a line for each level, each saying it
was completed, and the summary.

usage: autoplay_check.py WEB_DIR SCREENSHOT.png
"""
import re
import sys

import browser_check as check

LEVELS = 10
# The headless play-through takes about 500 s of game time; the page plays it several times over.
PLAY_SECONDS = 600


def main():
    web_dir, shot = sys.argv[1], sys.argv[2]
    with check.serve(web_dir) as site, check.chromium() as devtools:
        page = check.Page(devtools)
        page.call("Emulation.setDeviceMetricsOverride", width=check.WIDTH, height=check.HEIGHT,
                  deviceScaleFactor=1, mobile=False)
        page.call("Page.navigate", url=site + "?autoplay")
        page.until("web: autoplay ended", PLAY_SECONDS)
        page.screenshot(shot)
    report = [line for _, line in page.console if line.startswith("autoplay: ")]
    print("\n".join(report))
    lines = {int(m.group(1)): line for line in report
             if (m := re.match(r"autoplay: level (\d+): ", line))}
    failed = [line for line in lines.values() if ": completed in " not in line]
    assert not failed, "levels not completed in the browser:\n" + "\n".join(failed)
    assert sorted(lines) == list(range(LEVELS)), f"levels reported in the browser: {sorted(lines)}"
    summary = f"autoplay: {LEVELS} of {LEVELS} levels completed"
    assert any(line.startswith(summary) for line in report), f"no {summary!r} line"
    assert check.colours(shot) > 16, f"{shot} is blank"
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
