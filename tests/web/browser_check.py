#!/usr/bin/python3
"""Plays the web build in Debian's headless Chromium, driven in real time over the DevTools
protocol: the boot reaches the main menu, a tap on Play reaches the level selector, the canvas
is not blank, and after a reload the progress stored before it is still there.

usage: browser_check.py WEB_DIR SCREENSHOT.png
"""
import base64
import contextlib
import http.server
import json
import os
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


@contextlib.contextmanager
def chromium():
    port = free_port()
    profile = tempfile.mkdtemp(prefix="fieldtrip-chromium-")
    process = subprocess.Popen(
        ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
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

    def tap(self, x, y):
        point = [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.pump(0.15)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, file):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(file, "wb") as f:
            f.write(base64.b64decode(data))


def colours(file):
    """How many distinct colours the picture has (ImageMagick): a blank canvas has one."""
    out = subprocess.run(["identify", "-format", "%k", file], capture_output=True, text=True)
    return int(out.stdout or 0)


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
        # The Play button stands just above the middle of the menu.
        tapped = time.monotonic()
        page.tap(WIDTH / 2, HEIGHT / 2 - 40)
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
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
