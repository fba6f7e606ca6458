#!/usr/bin/python3
"""Plays the web build in Debian's headless Chromium, driven in real time over the DevTools
protocol: the boot reaches the main menu, a tap on Play reaches the level selector (a touch the
browser takes back presses nothing), the canvas is not blank, and after a reload the progress
stored before it is still there. In level 0 two fingers hold two controls at once and lift in
either order, and turning the screen to portrait and to 4:3 keeps the canvas filling the page at
the device's pixel ratio with the controls still under the fingers.

usage: browser_check.py WEB_DIR SCREENSHOT.png
"""
import base64
import contextlib
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

WIDTH, HEIGHT = 1280, 720
BOOT_SECONDS = 60  # the boot screen alone lasts about 25 s at 60 frames a second
LEVEL_SECONDS = 5  # of level 0 measured for its frame rate


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    port = free_port()
    handler = lambda *a, **k: Quiet(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.shutdown()


# Debian's Chromium draws WebGL in software on the CPU (SwiftShader through ANGLE). With no GPU,
# the page is put together in software too: composited through SwiftShader, each picture cost
# about a third more CPU time (level 0 with the task box open: 31-35 ms -> 22-24 ms a frame).
GL_FLAGS = ("--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu-compositing")


@contextlib.contextmanager
def chromium(gl_flags=GL_FLAGS, cores=None):
    """Headless Chromium with a fresh profile, on the given cores (taskset) if any."""
    port = free_port()
    profile = tempfile.mkdtemp(prefix="fieldtrip-chromium-")
    pinned = ["taskset", "-c", cores] if cores else []
    process = subprocess.Popen(
        pinned + ["chromium", "--headless=new", "--no-sandbox", *gl_flags,
                  "--autoplay-policy=no-user-gesture-required",
                  f"--remote-debugging-port={port}", f"--user-data-dir={profile}",
                  f"--window-size={WIDTH},{HEIGHT}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json") as r:
                    pages = [t for t in json.load(r) if t["type"] == "page"]
                if pages:
                    yield pages[0]["webSocketDebuggerUrl"]
                    return
            except OSError:
                pass
            time.sleep(0.1)  # waiting for the browser process to listen, not for the game
        raise RuntimeError("chromium did not open its DevTools port")
    finally:
        process.terminate()
        process.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


class Page:
    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=5)
        self.next_id = 0
        self.console = []
        for domain in ("Runtime", "Page"):
            self.call(domain + ".enable")

    def call(self, method, **params):
        self.next_id += 1
        self.ws.settimeout(10)  # pump() leaves a short one
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.note(message)

    def note(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", "")) for a in message["params"]["args"])
            self.console.append((time.monotonic(), text))

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.ws.settimeout(max(0.01, end - time.monotonic()))
            try:
                self.note(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass

    def until(self, text, seconds, since=0.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for at, line in self.console:
                if at >= since and text in line:
                    return at
            self.pump(0.2)
        raise AssertionError(f"no console line with {text!r} within {seconds} s; last lines:\n" +
                             "\n".join(line for _, line in self.console[-15:]))

    def until_true(self, expression, seconds):
        end = time.monotonic() + seconds
        while not self.evaluate(expression):
            if time.monotonic() > end:
                raise AssertionError(f"{expression} still false after {seconds} s")
            self.pump(0.25)

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression,
                         returnByValue=True)["result"].get("value")

    def touch(self, kind, *fingers):
        """Fingers as (id, x, y): those down for a start or a move, those lifting for an end
        (none: all of them)."""
        points = [{"id": i, "x": x, "y": y} for i, x, y in fingers]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", (0, x, y))
        self.pump(0.15)
        self.touch("touchEnd")

    def input_is(self, condition, seconds=5):
        """Waits until what the game read from the player (window.fieldTripInput) meets it."""
        try:
            self.until_true(f"(i => !!i && ({condition}))(window.fieldTripInput)", seconds)
        except AssertionError:
            raise AssertionError(f"the game read {self.evaluate('JSON.stringify(window.fieldTripInput)')}"
                                 f", not {condition}") from None

    def screenshot(self, file):
        """The page's picture once no fade is over the screen (the game says so each frame in
        window.fieldTripSettled), so a picture never catches a screen fading in or out."""
        self.until_true("window.fieldTripSettled === true", 10)
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(file, "wb") as f:
            f.write(base64.b64decode(data))


def colours(file):
    """How many distinct colours the picture has (ImageMagick): a blank canvas has one."""
    out = subprocess.run(["identify", "-format", "%k", file], capture_output=True, text=True)
    return int(out.stdout or 0)


def level0_touch(page):
    """Two fingers at once in level 0, lifting in either order; in the car, then on foot."""
    s = WIDTH / 1920  # the reference canvas fills the 16:9 page
    at = lambda x, y: (x * s, HEIGHT - y * s)  # reference pixels, origin bottom-left
    page.tap(*at(960, 320))  # the task box's OK
    page.pump(1)
    steer_left, throttle = at(140, 140), at(1780, 170)
    page.touch("touchStart", (1, *steer_left))
    page.touch("touchStart", (1, *steer_left), (2, *throttle))
    page.input_is("i.steer === -1 && i.throttle === 1")
    page.touch("touchEnd", (1, *steer_left))  # the steering finger lifts first
    page.input_is("i.steer === 0 && i.throttle === 1")
    page.touch("touchEnd")
    page.input_is("i.steer === 0 && i.throttle === 0")
    # Out of the car once it has rolled to a stop (Walk shows only then): the stick walks.
    stick, pad = at(230, 230), at(1350, 600)
    for _ in range(10):
        page.tap(*at(1770, 800))  # Walk
        page.pump(1)
        page.touch("touchStart", (1, *stick))
        page.touch("touchMove", (1, stick[0], stick[1] - 70))
        page.pump(0.3)
        if page.evaluate("window.fieldTripInput.vertical") > 0.5:
            break
        page.touch("touchEnd")
    page.touch("touchStart", (1, stick[0], stick[1] - 70), (2, *pad))
    looked = page.evaluate("window.fieldTripInput.looked")
    for step in range(1, 6):
        page.touch("touchMove", (1, stick[0], stick[1] - 70), (2, pad[0] + 20 * step, pad[1]))
        page.pump(0.1)
    page.input_is(f"i.vertical > 0.5 && i.looked > {looked}")
    page.touch("touchEnd", (2, pad[0] + 100, pad[1]))  # the looking finger lifts first
    page.pump(0.3)
    page.input_is("i.vertical > 0.5")
    page.touch("touchEnd")
    page.input_is("i.vertical === 0")
    print("level 0: two fingers steered and sped, then walked and looked, lifting in either order")


def turned_screens(page, shot):
    """Portrait and 4:3 at twice the pixels: the canvas fills the page, the stick still walks."""
    for width, height in ((720, 1280), (1024, 768)):
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=2, mobile=True)
        page.until_true(f"canvas.width === {2 * width} && canvas.height === {2 * height} && "
                        f"canvas.clientWidth === {width} && canvas.clientHeight === {height}", 5)
        # The resize clears the canvas; the next frames draw it again.
        picture = shot.replace(".png", f"-{width}x{height}.png")
        for _ in range(10):
            page.pump(1)
            page.screenshot(picture)
            if colours(picture) > 16:
                break
        assert colours(picture) > 16, f"{picture} is blank"
        # The reference canvas, fitted and centred, puts the stick here.
        s = min(width / 1920, height / 1080)
        stick = (width - 1920 * s) / 2 + 230 * s, height - ((height - 1080 * s) / 2 + 230 * s)
        page.touch("touchStart", (1, *stick))
        page.touch("touchMove", (1, stick[0], stick[1] - 100 * s))
        page.input_is("i.vertical > 0.5")
        page.touch("touchEnd")
        page.input_is("i.vertical === 0")
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
              deviceScaleFactor=1, mobile=False)
    print("portrait 720x1280 and 1024x768 at pixel ratio 2: the canvas fills the page, "
          "the stick walks")


def main():
    web_dir, shot = sys.argv[1], sys.argv[2]
    with serve(web_dir) as site, chromium() as devtools:
        page = Page(devtools)
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=False)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        opened = time.monotonic()
        page.call("Page.navigate", url=site)
        first = page.until("web: first frame", 90)  # a loaded machine starts the browser slowly
        print(f"first frame {first - opened:.2f} s after the page opened")
        page.until("web: scene MainMenu", 10)
        # The boot screen gives way to the menu when it stores that loading is done.
        page.until_true("localStorage.getItem('field-trip/loading') === '1'", BOOT_SECONDS)
        page.pump(1)
        page.screenshot(shot)
        assert colours(shot) > 16, f"{shot} is blank"
        # The Play button stands just above the middle of the menu. A touch the browser takes
        # back presses nothing.
        play = WIDTH / 2, HEIGHT / 2 - 40
        cancelled = time.monotonic()
        page.touch("touchStart", (0, *play))
        page.pump(0.15)
        page.touch("touchCancel")
        page.pump(1.5)
        assert not any(at >= cancelled and "scene LevelSelector" in line
                       for at, line in page.console), "a cancelled touch pressed Play"
        tapped = time.monotonic()
        page.tap(*play)
        page.until("web: scene LevelSelector", 15, since=tapped)
        stored = page.evaluate("JSON.stringify(Object.entries(localStorage))")
        assert "field-trip/loading" in stored, f"nothing stored: {stored}"
        reloaded = time.monotonic()
        page.call("Page.reload")
        page.until("web: first frame", 30, since=reloaded)
        kept = page.evaluate("JSON.stringify(Object.entries(localStorage))")
        assert kept == stored, f"progress changed across the reload: {stored} -> {kept}"
        print(f"menu reached, Play tapped, level selector shown, {len(json.loads(kept))} stored "
              f"values kept across the reload")
        # Level 0 straight from the address: its frame rate over a few seconds of play.
        page.call("Page.navigate", url=site + "?args=--scene+MainScene")
        page.until_true("(window.fieldTripFps || 0) > 0", 30)
        page.pump(LEVEL_SECONDS)
        fps = page.evaluate("window.fieldTripFps")
        page.screenshot(shot.replace(".png", "-level0.png"))
        print(f"level 0: {fps:.0f} frames a second at {WIDTH}x{HEIGHT}")
        level0_touch(page)
        turned_screens(page, shot)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
