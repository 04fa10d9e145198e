#!/usr/bin/python3
"""The page in a real browser: headless Chromium (SwiftShader's WebGL2) loads it from the page's own
server on 127.0.0.1, waits for the home screen the page reports, presses start and holds the stick with
touch events sent through the DevTools protocol, and checks the canvas's pixels; then the bot plays a
race to its end, and a reload finds the saved level and gold still there.

Usage: browser_test.py SITE_FOLDER [--shots FOLDER]
"""
import argparse
import base64
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import serve  # noqa: E402

WIDTH, HEIGHT = 360, 780


class Browser:
    """One headless Chromium and its first tab, driven over the DevTools protocol."""

    def __init__(self, profile):
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", f"--user-data-dir={profile}",
             f"--window-size={WIDTH},{HEIGHT}", "--no-first-run", "--no-default-browser-check",
             "--autoplay-policy=no-user-gesture-required", "--enable-logging=stderr", "--v=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
        self.console = []
        threading.Thread(target=self._read_log, daemon=True).start()
        port_file = pathlib.Path(profile) / "DevToolsActivePort"
        for _ in range(300):
            if port_file.exists() and port_file.read_text().strip():
                break
            if self.proc.poll() is not None:
                raise RuntimeError("chromium exited: " + "\n".join(self.console[-20:]))
            time.sleep(0.1)
        port = int(port_file.read_text().split()[0])
        tabs = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        page = next(t for t in tabs if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.next_id = 0

    def _read_log(self):
        for line in self.proc.stderr:
            if "CONSOLE" in line:
                self.console.append(line.strip())

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def state(self):
        return self.eval("window.snowbridge && window.snowbridge.state")

    def wait_for(self, what, test, seconds):
        end = time.time() + seconds
        while time.time() < end:
            s = self.state()
            if s and test(s):
                return s
            time.sleep(0.1)
        raise AssertionError(f"waited {seconds} s for {what}; the page reports {self.state()}; console:\n" +
                             "\n".join(self.console[-15:]))

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": 1} for x, y in points])

    def key(self, name, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code,
                      nativeVirtualKeyCode=code)

    def shot(self, path):
        if path:
            data = self.call("Page.captureScreenshot", format="png")["data"]
            pathlib.Path(path).write_bytes(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def load_skies():
    """The zenith and horizon colours of every sky the game draws, as 0-255 values."""
    path = pathlib.Path(__file__).resolve().parents[2] / "assets" / "course" / "skies.json"
    text = "\n".join(line for line in path.read_text().splitlines() if not line.lstrip().startswith("//"))
    return [([c * 255 for c in sky["zenith"]], [c * 255 for c in sky["horizon"]]) for sky in json.loads(text)["skies"]]


SKIES = load_skies()


def is_sky(rgb, tolerance=14.0):
    """Whether a pixel is on the way from a sky's horizon colour to its zenith colour (the sky's gradient)."""
    for zenith, horizon in SKIES:
        d = [z - h for z, h in zip(zenith, horizon)]
        t = sum((p - h) * e for p, h, e in zip(rgb, horizon, d)) / sum(e * e for e in d)
        t = min(1.0, max(0.0, t))
        if sum((p - (h + t * e)) ** 2 for p, h, e in zip(rgb, horizon, d)) ** 0.5 <= tolerance:
            return True
    return False


def wait_until(browser, expression, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if browser.eval(expression):
            return
        time.sleep(0.05)
    raise AssertionError(f"waited {seconds} s for {what}")


def check(ok, what):
    if not ok:
        raise AssertionError(what)
    print("ok:", what, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    shot = (lambda name: os.path.join(args.shots, name)) if args.shots else (lambda name: "")

    server = serve.make_server(args.site, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="snowbridge-chromium-")
    browser = Browser(profile)
    try:
        browser.call("Page.enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                     mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # Counts the vibrations the page asks the phone for.
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "window.vibrated = 0; navigator.vibrate = (ms) => { window.vibrated++; return true; };"))
        browser.call("Page.navigate", url=url)

        loading = browser.wait_for("the loading screen", lambda s: True, 60)
        check(loading["screen"] == "loading", f"the game opens on its loading screen ({loading['screen']})")
        browser.eval("new Promise(r => setTimeout(r, 300))")
        browser.shot(shot("loading.png"))
        home = browser.wait_for("the home screen", lambda s: s["screen"] == "home" and s["startButton"], 90)
        browser.shot(shot("home.png"))
        size = browser.eval("[window.snowbridge.cssWidth(), window.snowbridge.cssHeight(), "
                            "document.getElementById('canvas').width, document.getElementById('canvas').height]")
        check(size == [WIDTH, HEIGHT, WIDTH, HEIGHT], f"the canvas fills the {WIDTH}x{HEIGHT} window ({size})")
        level, gold = home["level"], home["gold"]
        check(browser.eval("!!(Module.SDL2 && Module.SDL2.audioContext)"), "the game's sound plays into the page")

        # The name field takes the keyboard: a tap, six backspaces, a name and Enter.
        nx, ny = home["nameField"]
        browser.touch("touchStart", [(nx * WIDTH, ny * HEIGHT)])
        browser.touch("touchEnd", [])
        wait_until(browser, "document.activeElement.id === 'text-field'", 5, "the page's text field to take focus")
        for _ in range(6):
            browser.key("Backspace", 8)
        browser.call("Input.insertText", text="Ann")
        browser.key("Enter", 13)
        named = browser.wait_for("the typed name", lambda s: s["name"] == "Ann", 10)
        check(named["name"] == "Ann", "a name typed on the keyboard is the player's name")
        wait_until(browser, "document.activeElement.id !== 'text-field'", 5, "the keyboard to go away")
        home = browser.wait_for("the start button", lambda s: s["screen"] == "home" and s["startButton"], 10)

        fx, fy = home["startButton"]
        start = (fx * WIDTH, fy * HEIGHT)
        browser.touch("touchStart", [start])
        browser.touch("touchEnd", [])
        race = browser.wait_for("the race", lambda s: s["screen"] == "race", 20)
        check(race["screen"] == "race", "a touch on start starts the race")

        # A finger goes down low on the screen and pushes up: the stick walks the racer forward.
        z_before = race["playerPosition"][2]
        x, y = WIDTH * 0.5, HEIGHT * 0.8
        browser.touch("touchStart", [(x, y)])
        for step in range(1, 11):
            browser.touch("touchMove", [(x, y - 6 * step)])
            browser.eval("new Promise(r => requestAnimationFrame(() => r()))")
        browser.eval("new Promise(r => setTimeout(r, 2500))")
        frames_before = browser.eval("window.snowbridge.frames")
        browser.eval("new Promise(r => setTimeout(r, 2000))")
        fps = browser.eval("window.snowbridge.fps")
        frames_after = browser.eval("window.snowbridge.frames")
        check(frames_after > frames_before, f"frames go on while the finger holds the stick ({fps} a second)")
        state = browser.state()
        walked = state["playerPosition"][2] - z_before
        check(walked > 1.0, f"the held stick walks the racer forward ({walked:.1f} m along the course)")
        # Running into a booster offers it for a rewarded ad; a player watches the countdown and closes it.
        holding = True
        if state["screen"] == "ad":
            browser.touch("touchEnd", [])
            holding = False
            card = browser.wait_for("the ad's close button", lambda s: s["screen"] != "ad" or s["closeButton"], 20)
            if card["screen"] == "ad":
                cx, cy = card["closeButton"]
                browser.touch("touchStart", [(cx * WIDTH, cy * HEIGHT)])
                browser.touch("touchEnd", [])
            browser.wait_for("the race after the ad", lambda s: s["screen"] == "race", 10)
            browser.eval("new Promise(r => setTimeout(r, 500))")
            state = browser.state()
            print("ok: an ad offered in the race closes and the race goes on", flush=True)
        vx, vy, vw, vh = state["view"]
        px, py = state["player"]
        # A grid over the top of the 3D picture below the header's shade (which darkens the picture's top
        # edge), and the course just under the racer's feet.
        top = [(vx + vw * (i + 0.5) / 9, vy + vh * (0.18 + 0.03 * j)) for i in range(9) for j in range(4)]
        feet = (px, py + 0.015)
        pixels = browser.eval(f"window.snowbridge.readPixels({json.dumps(top + [feet])})")
        browser.shot(shot("race.png"))
        if holding:
            browser.touch("touchEnd", [])
        # The far islands cover much of the top, fogged towards the sky's colour; the sky shows between them.
        sky_top = sum(is_sky(p) for p in pixels[:-1])
        check(sky_top >= 2, f"sky at the top of the picture ({sky_top} of {len(top)} points there)")
        under = pixels[-1]
        check(not is_sky(under) and sum(under) > 90,
              f"the course under the player (rgb {under} at {feet[0]:.2f}, {feet[1]:.2f})")
        print(f"frames a second in SwiftShader at {WIDTH}x{HEIGHT}: {fps}", flush=True)

        # The bot plays a race to its end; what it wins must still be there after a reload.
        browser.call("Page.navigate", url=url + "?autoplay")
        browser.wait_for("the bot's race to be saved", lambda s: s["level"] > level, 240)
        browser.wait_for("the home screen again", lambda s: s["screen"] == "home", 60)
        saved = browser.state()
        writes = browser.eval("window.snowbridge.writes")
        check(writes > 0, f"the store reached IndexedDB ({writes} copies)")
        vibrated = browser.eval("window.vibrated")
        check(vibrated > 0, f"the race shook the phone through the browser ({vibrated} times)")
        browser.call("Page.navigate", url=url)
        browser.wait_for("the home screen after the reload", lambda s: s["screen"] == "home", 90)
        again = browser.state()
        check(again["level"] == saved["level"] and again["gold"] == saved["gold"] and saved["gold"] > gold,
              f"after a reload the level and gold are still there (level {again['level']}, gold {again['gold']}; "
              f"before the race level {level}, gold {gold})")
        check(again["name"] == "Ann", "and so is the name")

        # Turned on its side on a sharper screen: the game keeps standing upright, a portrait column as
        # tall as the screen, drawn at the new pixel ratio.
        browser.call("Emulation.setDeviceMetricsOverride", width=HEIGHT, height=WIDTH, deviceScaleFactor=2,
                     mobile=True)
        wait_until(browser, f"document.getElementById('canvas').height === {2 * WIDTH}", 10, "the canvas to follow")
        frames = browser.eval("window.snowbridge.frames")
        wait_until(browser, f"window.snowbridge.frames > {frames + 5}", 10, "frames at the new size")
        css_w, css_h, px_w, px_h = browser.eval(
            "[window.snowbridge.cssWidth(), window.snowbridge.cssHeight(), "
            "document.getElementById('canvas').width, document.getElementById('canvas').height]")
        browser.shot(shot("landscape.png"))
        check(css_h == WIDTH and css_w < css_h and px_w == 2 * css_w and px_h == 2 * css_h,
              f"turned on its side, the canvas stays upright at twice the pixels ({css_w}x{css_h}, {px_w}x{px_h})")
    finally:
        browser.close()
        server.shutdown()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
