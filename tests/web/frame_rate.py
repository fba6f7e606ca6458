#!/usr/bin/python3
"""Level 0's frame rate in headless Chromium, a timed run of the real page (not a test): the page
at 1280x720 on the given cores, for a few seconds with the task box open and a few after it, each
run in a fresh browser.

usage: frame_rate.py WEB_DIR [--cores 0,1] [--runs 3] [--seconds 8] [--gl FLAGS]
"""
import argparse
import statistics
import sys
import time

import browser_check as check


def measured(page, seconds):
    """Animation frames a second over that span: the game draws one in each. One counter counts
    them all along (a second one would count every frame twice)."""
    page.evaluate("window.frameCount = 0; if (!window.frameCounter) { window.frameCounter = "
                  "function count() { window.frameCount++; requestAnimationFrame(count); }; "
                  "window.frameCounter(); }")
    start = time.monotonic()
    page.pump(seconds)
    return page.evaluate("window.frameCount") / (time.monotonic() - start)


def run_once(site, gl_flags, cores, seconds):
    with check.chromium(gl_flags, cores) as devtools:
        page = check.Page(devtools)
        page.call("Emulation.setDeviceMetricsOverride", width=check.WIDTH, height=check.HEIGHT,
                  deviceScaleFactor=1, mobile=False)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Page.navigate", url=site + "?args=--scene+MainScene")
        page.until("web: first frame", 60)
        page.pump(2)
        boxed = measured(page, seconds)
        page.tap(check.WIDTH / 2, check.HEIGHT - 320 * check.WIDTH / 1920)  # the box's OK
        page.pump(1)
        return boxed, measured(page, seconds)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_dir")
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=8)
    parser.add_argument("--gl", default=" ".join(check.GL_FLAGS),
                        help="Chromium's GL flags, space-separated")
    args = parser.parse_args()
    gl_flags = tuple(args.gl.split())
    results = []
    with check.serve(args.web_dir) as site:
        for run in range(args.runs):
            boxed, driving = run_once(site, gl_flags, args.cores, args.seconds)
            print(f"run {run + 1}: {boxed:.1f} fps with the task box, {driving:.1f} after it",
                  flush=True)
            results.append((boxed, driving))
    print(f"level 0 at {check.WIDTH}x{check.HEIGHT}, cores {args.cores}, {' '.join(gl_flags)}: "
          f"median {statistics.median(r[0] for r in results):.1f} fps with the task box, "
          f"{statistics.median(r[1] for r in results):.1f} after it ({args.runs} runs)")


if __name__ == "__main__":
    sys.exit(main())
