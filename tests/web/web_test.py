#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium at a phone's viewport (390x844, ratio 3,
touch), WebGL 2 from SwiftShader, served by the project's own server. Run by ctest (label web)
after scripts/web build; needs Debian's python3 (Selenium), not another python on the PATH."""
import io
import math
import os
import pathlib
import tempfile
import time
import unittest

from PIL import Image

import browser
import traces
from browser import wait_for

RUNNING = "soulgate.status() === 'running' && soulgate.dump() && soulgate.dump().run.frames > 3"


def touch(driver, kind, points):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                           {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})


def hero(driver):
    return driver.execute_script("return soulgate.dump().game.position")


class Play(unittest.TestCase):
    """One page in the window: drawing, the drag, audio, hiding."""

    @classmethod
    def setUpClass(cls):
        cls.session = browser.Session()
        cls.driver = cls.session.driver
        cls.driver.get(cls.session.server.url())
        wait_for(cls.driver, RUNNING, 120, "the game runs")

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def test_draws_the_world_and_hud(self):
        time.sleep(1)
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        colours = len(set(shot.resize((195, 422)).getdata()))
        self.assertGreater(colours, 200, "a blank or flat canvas")
        size = self.driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height]")
        self.assertGreater(size[1], size[0], "portrait")
        self.assertGreater(size[0], 390, "drawn above CSS resolution on a ratio-3 phone")

    def test_drag_moves_the_hero_and_first_touch_starts_audio(self):
        # Held as a browser holds it until the first touch (headless Chromium lets it start).
        self.driver.execute_async_script("Module.SDL2.audioContext.suspend().then(arguments[0])")
        self.assertEqual(self.driver.execute_script("return soulgate.audioState()"), "suspended")
        def drag(dy):
            """The hero's move on the ground while a finger drags `dy` CSS pixels a step up or down."""
            before = hero(self.driver)
            x, y = 195, 600
            touch(self.driver, "touchStart", [(x, y)])
            for step in range(1, 31):
                touch(self.driver, "touchMove", [(x, y + dy * step)])
                time.sleep(0.05)
            time.sleep(1.0)
            touch(self.driver, "touchEnd", [])
            time.sleep(0.3)
            after = hero(self.driver)
            self.assertGreater(math.dist(before, after), 0.5, f"hero at {before} then {after}")
            return (after[0] - before[0], after[2] - before[2])

        up, down = drag(-3), drag(3)
        # Opposite drags move the hero opposite ways: it goes the way the finger points.
        dot = up[0] * down[0] + up[1] * down[1]
        self.assertLess(dot, -0.5 * math.hypot(*up) * math.hypot(*down), f"up {up}, down {down}")
        wait_for(self.driver, "soulgate.audioState() === 'running'", 10, "the audio context runs after a touch")

    def test_record_gives_the_run_so_far(self):
        text = self.driver.execute_script("return soulgate.record()")
        self.assertIn("\nframe ", text)
        self.assertTrue(text.rstrip().endswith("end quit"), text[-200:])

    def test_hidden_page_stops_game_time(self):
        def seconds():
            return self.driver.execute_script("return soulgate.dump().run.seconds")

        def visibility(hidden):
            self.driver.execute_script(
                "Object.defineProperty(document, 'hidden', {configurable: true, get: () => arguments[0]});"
                "Object.defineProperty(document, 'visibilityState', {configurable: true,"
                "  get: () => arguments[0] ? 'hidden' : 'visible'});"
                "document.dispatchEvent(new Event('visibilitychange'));", hidden)

        visibility(True)
        time.sleep(0.5)
        hidden_at = seconds()
        time.sleep(2.0)
        self.assertAlmostEqual(seconds(), hidden_at, delta=0.05, msg="game time ran while hidden")
        visibility(False)
        time.sleep(0.5)
        self.assertGreater(seconds(), hidden_at, "game time resumes")
        self.assertLess(seconds() - hidden_at, 1.5, "game time jumped on return")


class Runs(unittest.TestCase):
    """Headless runs in the page: the bot, saving across reloads, damage, offline."""

    @classmethod
    def setUpClass(cls):
        cls.session = browser.Session()
        cls.driver = cls.session.driver

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def run_page(self, args, timeout=300):
        self.driver.get(self.session.server.url(args))
        wait_for(self.driver, "soulgate.status() === 'finished'", timeout, args)
        wait_for(self.driver, "soulgate.synced()", 20, "the store is copied to IndexedDB")
        return self.driver.execute_script("return soulgate.dump()")

    def test_1_bot_kills_the_first_boss(self):
        dump = self.run_page("--headless --autoplay --seed 1 --until bosses>=1 --seconds 900", timeout=900)
        self.assertEqual(dump["run"]["exitReason"], "until")

    def test_2_reload_keeps_progress(self):
        played = self.run_page("--headless --autoplay --seed 2 --until kills>=5 --seconds 300")["player"]
        again = self.run_page("--headless --frames 5")["player"]
        # Fields the kill's own save writes (the missions' counters follow it and wait for the next).
        for field in ("kills", "money"):
            self.assertEqual(again[field], played[field], field)

    def test_3_damaged_record_is_kept_aside(self):
        self.run_page("--headless --autoplay --seed 3 --until kills>=2 --seconds 300")
        # One Base64 letter of the stored record changed: the file stays a sound database.
        damaged = self.driver.execute_async_script("""
            const done = arguments[0];
            const path = soulgate.storeDir + '/prefs.sqlite';
            const bytes = Module.FS.readFile(path);
            const key = new TextEncoder().encode('saveKey');
            // Every copy of the record in the file (an old one may linger in free space).
            let found = 0;
            for (let i = 0; i + key.length + 12 < bytes.length; ++i) {
              if (!key.every((b, j) => bytes[i + j] === b) || bytes[i + key.length] === 46) continue;
              const spot = i + key.length + 12;
              bytes[spot] = bytes[spot] === 65 ? 66 : 65;
              ++found;
            }
            if (!found) return done(false);
            Module.FS.writeFile(path, bytes);
            Module.FS.syncfs(false, (err) => done(!err));""")
        self.assertTrue(damaged, "the stored record was found and damaged")
        dump = self.run_page("--headless --frames 5")
        self.assertEqual(dump["player"]["kills"], 0, "a fresh record")
        log = "\n".join(self.driver.execute_script("return soulgate.log()"))
        self.assertIn("saveKey.corrupt", log)

    def test_4_offline_second_load_starts(self):
        self.driver.get(self.session.server.url())
        wait_for(self.driver, RUNNING, 120, "the first load")
        wait_for(self.driver, "soulgate.offlineReady()", 60, "the offline copy is kept")
        self.session.server.stop()
        try:
            self.driver.get(self.session.server.url())
            wait_for(self.driver, RUNNING, 120, "the game starts with the server gone")
        finally:
            self.session.server.start()


def native_binary():
    """ctest names the build's own binary; by hand, a release build, else a debug one."""
    named = os.environ.get("SOULGATE_NATIVE")
    if named:
        return named
    for kind in ("release", "debug"):
        found = browser.ROOT / "build" / kind / "src" / "app" / "soulgate"
        if found.exists():
            return str(found)
    raise unittest.SkipTest("no native build to compare with (cmake --build --preset release)")


class SameAsNative(unittest.TestCase):
    """The page and the native binary, same options: the same state every frame, the same dump
    (tools/web-compare does the ten-minute session)."""

    def test_bot_session_follows_the_native_one_frame_for_frame(self):
        args = "--headless --autoplay --seed 1 --seconds 120"
        with tempfile.TemporaryDirectory() as work:
            native = traces.native_run(native_binary(), args, work)
            session = browser.Session()  # a fresh profile: no save from the other runs
            try:
                page = traces.page_run(session, args, work, timeout=600)
            finally:
                session.close()
            frame, text = traces.first_parting(str(pathlib.Path(work, "native.trace")),
                                               str(pathlib.Path(work, "web.trace")))
            self.assertIsNone(frame, "native against the page: " + text)
            self.assertEqual(page, native)


if __name__ == "__main__":
    unittest.main(verbosity=2)
