#!/usr/bin/python3
"""The web page for people, in headless Chromium: the screen as text for a
screen reader, announcements, selecting and copying, pasting, sound, crisp
pictures at any size, touch, and watchers.

    page_test.py SHOWCASE KSSNAP FORMKIT HAND_OVER

Only ever talks to 127.0.0.1. Each test starts its own program with
KS_PC=web on a free port and ends it.
"""
import base64
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

import websocket

# web_test reads SHOWCASE and KSSNAP from the same first two arguments.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_updates import Screen  # noqa: E402
from web_test import (chromium, dump_cells, headless_dump, kssnap_picture, start_showcase, stop,  # noqa: E402
                      wait_until, with_pointer)

# The machine's settings left in the shell that ran the tests reach none of
# the programs under test: each test sets those it needs.
for _name in [name for name in os.environ if name.startswith("KS_PC")]:
    del os.environ[_name]

FORMKIT, HAND_OVER = os.path.abspath(sys.argv[3]), os.path.abspath(sys.argv[4])


def start_program(path, arguments=(), extra_env=None):
    """A program under the web view: (process, url)."""
    env = dict(os.environ, KS_PC="web", KS_RECORD=os.path.join(tempfile.mkdtemp(prefix="ks-page-"), "record.txt"),
               **(extra_env or {}))
    for name in ["KS_PC_KEYS", "KS_PC_WEB", "KS_PC_MACHINE", "KS_PC_WEB_WATCH"]:
        if name not in (extra_env or {}):
            env.pop(name, None)
    process = subprocess.Popen([path] + list(arguments), cwd=os.path.dirname(path), env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    line = process.stderr.readline()
    process.stderr.close()
    match = re.search(r"web view at (http://127\.0\.0\.1:\d+/\?key=[0-9a-f]{32})\n", line)
    if not match:
        process.kill()
        raise AssertionError("unexpected first line: %r" % line)
    return process, match.group(1)


def program_dump(path, keys):
    """A program's screen after keys, from a headless run."""
    with tempfile.TemporaryDirectory() as folder:
        dump = os.path.join(folder, "screen.txt")
        env = dict(os.environ, KS_PC="headless", KS_PC_KEYS=keys, KS_PC_DUMP=dump)
        subprocess.run([path], cwd=os.path.dirname(path), env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(dump, encoding="utf-8") as f:
            return f.read()


def decode_png(data):
    """(width, height, RGB bytes) of an 8-bit RGB or RGBA PNG without interlacing."""
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8] == 8 and body[9] in (2, 6) and body[12] == 0, "not 8-bit RGB(A) without interlacing"
            channels = 3 if body[9] == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rgb, prior = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prior[i], prior[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        prior = line
        if channels == 3:
            rgb += line
        else:
            for x in range(width):
                rgb += line[4 * x:4 * x + 3]
    return width, height, bytes(rgb)


def box_weights(source, target):
    """For each of target pixels, the source pixels it covers and how much: the page's averaging down."""
    step, weights = source / target, []
    for d in range(target):
        a, b, parts = d * step, (d + 1) * step, []
        s = int(a)
        while s < b and s < source:
            covered = min(b, s + 1) - max(a, s)
            if covered > 1e-9:
                parts.append((s, covered / step))
            s += 1
        weights.append(parts)
    return weights


def shrink(picture, width, height):
    """A 720x400 RGB picture averaged down to width x height, as the page does it."""
    cols, rows = box_weights(720, width), box_weights(400, height)
    out = bytearray()
    for parts_y in rows:
        line = [0.0] * (3 * width)
        for sy, wy in parts_y:
            base = sy * 720 * 3
            for dx, parts_x in enumerate(cols):
                for sx, wx in parts_x:
                    p, w = base + 3 * sx, wy * wx
                    line[3 * dx] += picture[p] * w
                    line[3 * dx + 1] += picture[p + 1] * w
                    line[3 * dx + 2] += picture[p + 2] * w
        out += bytes(min(255, int(v + 0.5)) for v in line)
    return bytes(out)


def enlarge(picture, scale):
    """A 720x400 RGB picture with each pixel scale x scale."""
    out = bytearray()
    for y in range(400):
        line = bytearray()
        for x in range(720):
            line += picture[3 * (y * 720 + x):3 * (y * 720 + x) + 3] * scale
        out += bytes(line) * scale
    return bytes(out)


def crop(rgb, width, x, y, w, h):
    return b"".join(rgb[3 * ((y + j) * width + x):3 * ((y + j) * width + x + w)] for j in range(h))


def welcome_dump():
    return with_pointer(headless_dump(""))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.process = None
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def tearDown(self):
        if self.process:
            stop(self.process)

    def open(self, path=None, arguments=(), extra_env=None):
        if path is None:
            self.process, url, _, _ = start_showcase(extra_env)
        else:
            self.process, url = start_program(path, arguments, extra_env)
        self.driver.get(url)
        self.assertTrue(wait_until(lambda: self.status() == "connected"), self.status())
        return url

    def status(self):
        return self.driver.find_element("id", "status").text

    def page_cells(self):
        cells = self.driver.execute_script("return Array.from(cells);")
        return [c | 0x20 if c & 0xFF == 0 else c for c in cells]

    def shows(self, dump):
        expected = dump_cells(dump)
        return wait_until(lambda: self.page_cells() == expected)

    def press(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(*keys).perform()

    def cell_offset(self, row, col):
        """The offset of a cell's middle from the canvas's middle, in CSS pixels."""
        size = self.driver.find_element("id", "screen").size
        return (int((col + 0.5) * size["width"] / 80 - size["width"] / 2),
                int((row + 0.5) * size["height"] / 25 - size["height"] / 2))

    # ---- text for everyone ----

    def test_accessibility_tree_holds_the_rows_of_the_welcome_screen(self):
        self.open()
        dump = welcome_dump()
        self.assertTrue(self.shows(dump))
        rows = [" ".join(line.split()) for line in dump.split("\n")[:25]]

        def names():
            tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
            found = set()
            for node in tree["nodes"]:
                value = node.get("name", {}).get("value")
                if isinstance(value, str):
                    found.add(" ".join(value.split()))
            return found

        self.assertTrue(wait_until(lambda: all(row in names() for row in rows if row)),
                        [row for row in rows if row and row not in names()])
        self.assertEqual(self.driver.title, "showcase")
        outline = self.driver.execute_script(
            "const c = document.getElementById('screen'); c.focus(); return getComputedStyle(c).outlineStyle;")
        self.assertEqual(outline, "none", "no focus outline over the screen")

    def test_a_down_announces_the_new_highlight_once(self):
        from selenium.webdriver.common.keys import Keys
        self.open()
        self.assertTrue(self.shows(welcome_dump()))
        self.driver.execute_script("""
window.heard = [];
new MutationObserver(() => heard.push(document.getElementById('announce').textContent))
    .observe(document.getElementById('announce'), { childList: true, characterData: true, subtree: true });
""")
        self.press(Keys.ARROW_DOWN)
        self.assertTrue(self.shows(with_pointer(headless_dump("Down"))))
        time.sleep(1)  # long past the page's settling time: anything more would have been said
        self.assertEqual(self.driver.execute_script("return heard;"), [" Demo Programs    "])

    def grant_clipboard(self):
        origin = re.match(r"(http://[^/]+)", self.driver.current_url).group(1)
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done('error: ' + e));")

    def test_shift_drag_and_ctrl_shift_c_copy_the_selected_rows(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        self.open()
        dump = welcome_dump()
        self.assertTrue(self.shows(dump))
        self.grant_clipboard()
        canvas = self.driver.find_element("id", "screen")
        start, end = self.cell_offset(5, 0), self.cell_offset(7, 79)
        (ActionChains(self.driver).key_down(Keys.SHIFT).move_to_element_with_offset(canvas, *start)
         .click_and_hold().move_to_element_with_offset(canvas, *end).release().key_up(Keys.SHIFT).perform())
        (ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("c")
         .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform())
        rows = [line.rstrip() for line in headless_dump("").split("\n")[5:8]]
        self.assertTrue(wait_until(lambda: self.clipboard() == "\n".join(rows)), self.clipboard())
        self.assertIsNone(self.process.poll())

    def test_ctrl_shift_c_with_nothing_selected_copies_the_whole_screen(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        self.open()
        dump = welcome_dump()
        self.assertTrue(self.shows(dump))
        self.grant_clipboard()
        self.driver.find_element("id", "screen").click()
        (ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("c")
         .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform())
        text = "\n".join(line.rstrip() for line in headless_dump("").split("\n")[:25]).rstrip("\n") + "\n"
        self.assertTrue(wait_until(lambda: self.clipboard() == text), self.clipboard())

    # ---- paste ----

    def paste(self, text):
        """Text put on the clipboard and pasted with Ctrl+Shift+V."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        self.grant_clipboard()
        self.driver.execute_async_script(
            "const done = arguments[1]; navigator.clipboard.writeText(arguments[0]).then(done, done);", text)
        self.driver.find_element("id", "screen").click()
        (ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("v")
         .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform())

    def test_pasted_text_reaches_formkits_name_field(self):
        self.open(FORMKIT)
        self.assertTrue(self.shows(with_pointer(program_dump(FORMKIT, ""))))
        self.paste("Ada")
        self.assertTrue(self.shows(with_pointer(program_dump(FORMKIT, "text:Ada"))))
        self.assertEqual(self.driver.find_element("id", "notice").text, "Pasting 3 characters")

    def test_characters_the_pc_lacks_are_left_out_with_a_notice(self):
        self.open(FORMKIT)
        self.assertTrue(self.shows(with_pointer(program_dump(FORMKIT, ""))))
        self.paste("A\u20acd\u00e9")  # the euro sign is not in code page 437
        self.assertTrue(self.shows(with_pointer(program_dump(FORMKIT, "text:Ad\u00e9"))))
        self.assertEqual(self.driver.find_element("id", "notice").text,
                         "Pasted without 1 character the PC cannot type: \u20ac")

    def test_a_long_paste_is_typed_whole_at_the_pace_the_program_takes_it(self):
        # Longer than the machine's queue of 1024 events: none may be lost.
        self.open(HAND_OVER, ["key"] * 1500)
        text = "".join("abcdefghij"[i % 10] for i in range(1500))
        self.paste(text)
        self.assertEqual(self.process.wait(timeout=60), 0)

    # ---- sound ----

    def test_a_tone_starts_a_square_wave_at_its_frequency_and_stops(self):
        self.open(HAND_OVER, ["key", "tone:440,2000", "key"])
        self.driver.find_element("id", "screen").send_keys("a")  # the first gesture, and the key
        oscillator = "const o = kslibPage.sound.oscillator; return o && [o.type, o.frequency.value];"
        self.assertTrue(wait_until(lambda: self.driver.execute_script(oscillator) == ["square", 440]),
                        self.driver.execute_script(oscillator))
        self.assertTrue(wait_until(lambda: self.driver.execute_script(oscillator) is None, 5), "the tone ends")
        self.driver.execute_script("document.getElementById('mute').click();")
        self.assertEqual(self.driver.execute_script("return localStorage.getItem('kslib-muted');"), "1")
        self.driver.execute_script("document.getElementById('mute').click();")

    def test_a_tone_of_a_started_program_sounds_in_the_page_and_mute_silences_it(self):
        self.open(HAND_OVER, ["key", "spawn", "key", "--", "tone:523,3000"])
        self.driver.execute_script("document.getElementById('mute').click();")  # the gesture: sound off
        self.driver.find_element("id", "screen").send_keys("a")
        playing = "return kslibPage.sound.oscillator !== null;"
        self.assertFalse(wait_until(lambda: self.driver.execute_script(playing), 1), "muted")
        self.driver.execute_script("document.getElementById('mute').click();")  # sound on, mid-tone
        oscillator = "const o = kslibPage.sound.oscillator; return o && o.frequency.value;"
        self.assertTrue(wait_until(lambda: self.driver.execute_script(oscillator) == 523))
        self.driver.find_element("id", "screen").send_keys("b")
        self.assertEqual(self.process.wait(timeout=10), 0)

    # ---- crisp at any size ----

    GLYPHS = [("over 300 functions", 18), ("Version 5.1", 0), ("Version 1.0", 2), ("Kestova Software", 7),
              ("Main Menu", 5), ("*", 0)]

    def screen_pixels(self, width, height, dpr):
        """The canvas as the screen shows it, in device pixels, after the page has fitted it."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": dpr, "mobile": False})
        self.open()
        dump = welcome_dump()
        self.assertTrue(self.shows(dump))
        time.sleep(0.3)  # the cursor's blink: the welcome screen hides it
        box = self.driver.execute_script(
            "const b = document.getElementById('screen').getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height, devicePixelRatio];")
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        shot_width, _, rgb = decode_png(base64.b64decode(shot["data"]))
        x, y, w, h = (round(v * box[4]) for v in box[:4])
        return dump, crop(rgb, shot_width, x, y, w, h), w, h

    def glyph_checks(self, dump, actual, expected, w, h, tolerance):
        lines = dump.split("\n")
        for text, row in self.GLYPHS:
            col = lines[row].index(text)
            x0, x1 = col * 9 * w // 720, (col + len(text)) * 9 * w // 720
            y0, y1 = row * 16 * h // 400, (row + 1) * 16 * h // 400
            got, want = crop(actual, w, x0, y0, x1 - x0, y1 - y0), crop(expected, w, x0, y0, x1 - x0, y1 - y0)
            worst = max(abs(a - b) for a, b in zip(got, want))
            with self.subTest(text):
                self.assertLessEqual(worst, tolerance, "%r drawn unlike kssnap's picture scaled" % text)

    def test_display_scaling_of_1_25_draws_every_pixel_whole(self):
        dump, actual, w, h = self.screen_pixels(1000, 700, 1.25)
        self.assertEqual((w, h), (720, 400), "one device pixel a pixel: 1.25 has no room for two")
        _, _, expected = kssnap_picture(dump)
        self.glyph_checks(dump, actual, expected, w, h, 0)
        self.assertEqual(actual, expected, "the whole screen as kssnap draws it")

    def test_display_scaling_of_2_draws_each_pixel_two_wide(self):
        dump, actual, w, h = self.screen_pixels(1000, 700, 2)
        self.assertEqual((w, h), (1440, 800))
        _, _, expected = kssnap_picture(dump)
        self.glyph_checks(dump, actual, enlarge(expected, 2), w, h, 0)

    def test_a_small_window_averages_every_glyph_down(self):
        dump, actual, w, h = self.screen_pixels(600, 420, 1)
        self.assertEqual((w, h), (600, 333))
        _, _, picture = kssnap_picture(dump)
        self.glyph_checks(dump, actual, shrink(picture, w, h), w, h, 2)

    # ---- touch ----

    def test_a_tap_on_a_touch_screen_clicks_and_shows_the_pc_keys(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.open()
        dump = headless_dump("")
        self.assertTrue(self.shows(with_pointer(dump)))
        self.assertTrue(self.driver.execute_script("return !document.getElementById('keys').hidden;"))
        labels = self.driver.execute_script(
            "return [...document.querySelectorAll('#keys button')].map((b) => b.textContent);")
        for label in ["Esc", "Tab", "Enter", "F1", "F10", "Alt"]:
            self.assertIn(label, labels)
        row = next(r for r, line in enumerate(dump.split("\n")[:25]) if "Exit to DOS" in line)
        col = dump.split("\n")[row].index("Exit to DOS")
        box = self.driver.execute_script(
            "const b = document.getElementById('screen').getBoundingClientRect(); return [b.left, b.top, b.width, b.height];")
        x, y = box[0] + (col + 0.5) * box[2] / 80, box[1] + (row + 0.5) * box[3] / 25
        for kind, points in [("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])]:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        self.assertEqual(self.process.wait(timeout=10), 0)

    def test_a_key_of_the_touch_row_reaches_the_program(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.open()
        self.assertTrue(self.shows(welcome_dump()))
        self.driver.execute_script(
            "[...document.querySelectorAll('#keys button')].find((b) => b.getAttribute('aria-label') === 'Down').click();")
        self.assertTrue(self.shows(with_pointer(headless_dump("Down"))))

    # ---- watchers ----

    def test_a_watcher_gets_the_updates_and_its_keys_are_ignored(self):
        from selenium.webdriver.common.keys import Keys
        self.process, url, port, key = start_showcase({"KS_PC_WEB_WATCH": "1"})
        controller = websocket.create_connection("ws://127.0.0.1:%d/socket?key=%s" % (port, key),
                                                 origin="http://127.0.0.1:%d" % port, timeout=10)
        screen = Screen()
        screen.take(controller.recv())
        screen.take(controller.recv())
        self.driver.get(url)
        self.assertTrue(wait_until(lambda: self.status().startswith("watching")), self.status())
        self.assertTrue(self.shows(welcome_dump()), "the whole screen for the watcher")
        self.driver.find_element("id", "screen").send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.driver.execute_script("socket.send('key Enter');")  # past the page: the program ignores it too
        controller.send("key Down")
        self.assertTrue(self.shows(with_pointer(headless_dump("Down"))), "the controller's key, and only it")
        time.sleep(0.5)
        self.assertEqual(self.page_cells(), dump_cells(with_pointer(headless_dump("Down"))))
        self.assertIsNone(self.process.poll())
        controller.close()

    def test_without_the_setting_a_second_viewer_is_refused(self):
        self.process, url, port, key = start_showcase()
        controller = websocket.create_connection("ws://127.0.0.1:%d/socket?key=%s" % (port, key),
                                                 origin="http://127.0.0.1:%d" % port, timeout=10)
        controller.recv()
        self.driver.get(url)
        self.assertTrue(wait_until(lambda: "in use by another viewer" in self.status()), self.status())
        controller.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
