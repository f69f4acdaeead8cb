#!/usr/bin/python3
"""The web view of showcase, through its door and in headless Chromium.

    web_test.py SHOWCASE KSSNAP

Only ever talks to 127.0.0.1. Each test starts its own showcase with
KS_PC=web on a free port and ends it.
"""
import base64
import errno
import functools
import os
import re
import resource
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import zlib

# The machine's settings left in the shell that ran the tests reach none of
# the programs under test: each test sets those it needs.
for _name in [name for name in os.environ if name.startswith("KS_PC")]:
    del os.environ[_name]

SHOWCASE, KSSNAP = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SPLEEN_FONT = sys.argv[3] if __name__ == "__main__" else None  # a console font other than the package's
BIN = os.path.dirname(SHOWCASE)
POINTER = (12, 40)  # where the mouse driver puts the pointer after a reset
# Seconds a program may take to say or do what a test waits for, long enough
# for a loaded machine: one that takes longer is killed and fails the test.
PROGRAM_LIMIT = 60


def first_line(process):
    """The first line of a started program's standard error. One that has not
    written it within PROGRAM_LIMIT seconds is killed and fails the test."""
    deadline, line = time.monotonic() + PROGRAM_LIMIT, b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([process.stderr], [], [], left)[0]:
            process.kill()
            process.wait()
            raise AssertionError("%s wrote no line within %d s, and was killed" % (process.args[0], PROGRAM_LIMIT))
        byte = os.read(process.stderr.fileno(), 1)
        if not byte:
            break
        line += byte
    return line.decode()


def descriptor_limit(descriptors):
    """What sets a started program's limit of open files, when one is given."""
    if not descriptors:
        return None
    return lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, descriptors))


def web_environment(extra_env=None):
    env = dict(os.environ, KS_PC="web", **(extra_env or {}))
    env.pop("KS_PC_KEYS", None)
    return env


def start_showcase(extra_env=None, descriptors=None):
    """showcase under the web view, with at most descriptors open files when given."""
    env, limit = web_environment(extra_env), descriptor_limit(descriptors)
    process = subprocess.Popen([SHOWCASE], cwd=BIN, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, preexec_fn=limit)
    line = first_line(process)
    process.stderr.close()
    match = re.fullmatch(r"showcase: web view at (http://127\.0\.0\.1:(\d+)/\?key=([0-9a-f]{32}))\n", line)
    if not match:
        process.kill()
        raise AssertionError("unexpected first line: %r" % line)
    return process, match.group(1), int(match.group(2)), match.group(3)


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def http_status(url, headers=None):
    try:
        with urllib.request.urlopen(urllib.request.Request(url, headers=headers or {}), timeout=5) as answer:
            return answer.status
    except urllib.error.HTTPError as e:
        return e.code


def cpu_seconds(process):
    """The processor time, user and system, that a running process has used."""
    with open("/proc/%d/stat" % process.pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def descriptors_open(process):
    """What each descriptor a running process holds open refers to."""
    folder = "/proc/%d/fd" % process.pid
    targets = []
    for name in os.listdir(folder):
        try:
            targets.append(os.readlink(os.path.join(folder, name)))
        except FileNotFoundError:
            pass
    return targets


def sockets_held(process):
    """How many sockets a running process holds open."""
    return sum(1 for target in descriptors_open(process) if target.startswith("socket:"))


@functools.cache
def descriptors_needed():
    """How many descriptors showcase holds once its web view has started, with
    no client: measured, so that a limit set from it neither leaves room nor
    guesses."""
    process, _, _, _ = start_showcase()
    try:
        return len(descriptors_open(process))
    finally:
        stop(process)


def upgrade_status(port, path, origin, host=None):
    """The status line's code for a WebSocket upgrade request."""
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        request = ("GET %s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                   "Origin: %s\r\n\r\n" % (path, host or "127.0.0.1:%d" % port, origin))
        s.sendall(request.encode())
        return int(s.recv(1024).split(b" ")[1])


def headless_dump(keys):
    """showcase's screen after keys, from a headless run, as (cells, cursor line)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "screen.txt")
        env = dict(os.environ, KS_PC="headless", KS_PC_KEYS=keys, KS_PC_DUMP=path)
        subprocess.run([SHOWCASE], cwd=BIN, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False, timeout=PROGRAM_LIMIT)
        with open(path, encoding="utf-8") as f:
            return f.read()


def with_pointer(dump):
    """The dump with the mouse driver's pointer drawn in its cell, as the screen shows it."""
    lines = dump.split("\n")
    row, col = POINTER
    attributes = lines[26 + row]
    attribute = int(attributes[2 * col:2 * col + 2], 16)
    attribute = (attribute & 0x77) ^ 0x77
    lines[26 + row] = attributes[:2 * col] + "%02x" % attribute + attributes[2 * col + 2:]
    return "\n".join(lines)


def dump_cells(dump):
    """The 2000 cells of a dump as the page keeps them: attribute high, code page 437 low."""
    lines = dump.split("\n")
    cells = []
    for row in range(25):
        text = lines[row]
        codes = text.encode("cp437", errors="replace")
        for col in range(80):
            attribute = int(lines[26 + row][2 * col:2 * col + 2], 16)
            cells.append(attribute << 8 | codes[col])
    return cells


def read_png(path):
    """The RGB bytes of an 8-bit RGB PNG without interlacing, as kssnap writes it."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8:13] == bytes([8, 2, 0, 0, 0]), "not 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, out, prior = zlib.decompress(idat), width * 3, bytearray(), bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = prior[i], prior[i - 3] if i >= 3 else 0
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
        out += line
        prior = line
    return width, height, bytes(out)


def kssnap_picture(dump, extra_env=None):
    with tempfile.TemporaryDirectory() as folder:
        dump_path, png_path = os.path.join(folder, "screen.txt"), os.path.join(folder, "screen.png")
        with open(dump_path, "w", encoding="utf-8") as f:
            f.write(dump)
        subprocess.run([KSSNAP, dump_path, png_path], check=True, timeout=PROGRAM_LIMIT,
                       env=dict(os.environ, **(extra_env or {})))
        return read_png(png_path)


def wait_until(condition, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


class DoorTest(unittest.TestCase):
    """Each wrong request gets its answer, and the program runs on."""

    def setUp(self):
        self.process, self.url, self.port, self.key = start_showcase()
        self.base = "http://127.0.0.1:%d" % self.port

    def tearDown(self):
        stop(self.process)

    def test_requests_get_their_answers_and_the_program_runs_on(self):
        cases = [
            ("page with the key", self.url, 200),
            ("no key", self.base + "/", 403),
            ("wrong key", self.base + "/?key=" + "0" * 32, 403),
            ("key of the wrong length", self.base + "/?key=" + self.key[:16], 403),
            ("key one longer", self.base + "/?key=" + self.key + "0", 403),
            ("other path with the key", self.base + "/etc/passwd?key=" + self.key, 404),
            ("other path without the key", self.base + "/socket.js", 403),
        ]
        for name, url, status in cases:
            with self.subTest(name):
                self.assertEqual(http_status(url), status)
                self.assertIsNone(self.process.poll())

    def test_a_host_that_does_not_name_the_server_is_forbidden_key_or_not(self):
        cases = [
            ("the bound address on another port", "127.0.0.1:1", 200),
            ("localhost", "localhost:%d" % self.port, 200),
            ("a rebinding name", "rebind.example:%d" % self.port, 403),
            ("a rebinding name without a port", "rebind.example", 403),
            ("another loopback address", "127.0.0.2:%d" % self.port, 403),
        ]
        for name, host, status in cases:
            with self.subTest(name):
                self.assertEqual(http_status(self.url, {"Host": host}), status)
        origin = "http://rebind.example:%d" % self.port
        self.assertEqual(upgrade_status(self.port, "/socket?key=" + self.key, origin, origin[7:]), 403)
        self.assertIsNone(self.process.poll())

    def test_socket_from_a_foreign_origin_is_forbidden(self):
        path = "/socket?key=" + self.key
        self.assertEqual(upgrade_status(self.port, path, "http://evil.example"), 403)
        self.assertEqual(upgrade_status(self.port, "/socket?key=" + "1" * 32, "http://127.0.0.1:%d" % self.port), 403)
        self.assertEqual(upgrade_status(self.port, path, "http://127.0.0.1:%d" % self.port), 101)
        self.assertIsNone(self.process.poll())


class FloodTest(unittest.TestCase):
    """Connections without the key, held open by the hundred, cost no processor
    time and never keep out a viewer with the key."""

    FLOOD = 200
    KEYLESS_HELD = 32  # the most connections without the key that the server holds
    SPARE = 16  # descriptors beyond the program's own: the flood runs them out before the bound

    def test_flood_of_keyless_connections(self):
        cases = [
            ("at the usual descriptor limit", None),
            ("with %d descriptors spare, fewer than the flood and the bound" % self.SPARE,
             descriptors_needed() + self.SPARE),
        ]
        for name, descriptors in cases:
            with self.subTest(name):
                process, url, port, _ = start_showcase(descriptors=descriptors)
                flood = []
                try:
                    for _ in range(self.FLOOD):
                        connection = socket.create_connection(("127.0.0.1", port), timeout=5)
                        connection.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n")  # and no more
                        flood.append(connection)
                    self.assert_idle_for_3_seconds(process)
                    self.assertLessEqual(sockets_held(process), 1 + self.KEYLESS_HELD)
                    self.assertEqual(http_status(url), 200)
                    self.assertIsNone(process.poll())
                finally:
                    for connection in flood:
                        connection.close()
                    stop(process)

    def test_no_descriptor_left_and_no_client(self):
        process, _, _, _ = start_showcase(descriptors=descriptors_needed())
        try:
            self.assert_idle_for_3_seconds(process)
            self.assertIsNone(process.poll())
        finally:
            stop(process)

    # Each limit short of what the view needs runs out at another of its
    # descriptors (the eventfd, epoll, the timerfd, the listening socket);
    # below four, the dynamic loader cannot open the program's libraries. A
    # build with LeakSanitizer lists the ending process's threads through
    # /proc, which it cannot when the program ends with every descriptor in
    # use, as it does at four: these runs go without the leak check.
    def test_too_few_descriptors_to_start_end_with_status_2(self):
        no_leak_check = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        env = web_environment({"ASAN_OPTIONS": no_leak_check})
        for descriptors in range(4, descriptors_needed()):
            with self.subTest("at %d descriptors" % descriptors):
                result = subprocess.run([SHOWCASE], cwd=BIN, env=env, stdin=subprocess.DEVNULL,
                                        capture_output=True, text=True, timeout=PROGRAM_LIMIT,
                                        preexec_fn=descriptor_limit(descriptors))
                # One line that names the want of descriptors: at some limits
                # it is the font's file that cannot be opened, at others one of
                # the server's descriptors.
                self.assertRegex(result.stderr, r"\Ashowcase: KS_PC=web: [^\n]*%s[^\n]*\n\Z"
                                 % re.escape(os.strerror(errno.EMFILE)))
                self.assertEqual(result.returncode, 2)

    def assert_idle_for_3_seconds(self, process):
        """A bound on busy-looping, generous for a loaded machine: an idle
        program uses next to nothing."""
        before = cpu_seconds(process)
        time.sleep(3)
        self.assertLess(cpu_seconds(process) - before, 0.1)


class RefusedTest(unittest.TestCase):
    def test_port_in_use_and_bad_address_end_with_status_2(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            for value in ["127.0.0.1:%d" % port, "localhost:80", "127.0.0.1", "127.0.0.1:70000", "192.0.2.300:1"]:
                with self.subTest(value):
                    env = dict(os.environ, KS_PC="web", KS_PC_WEB=value)
                    result = subprocess.run([SHOWCASE], cwd=BIN, env=env, stdin=subprocess.DEVNULL,
                                            capture_output=True, text=True, timeout=10)
                    self.assertEqual(result.returncode, 2)
                    self.assertIn("KS_PC_WEB", result.stderr)


def chromium():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="ks-chromium-")
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1000,700"]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


CANVAS_RGB = """
const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 720, 400).data;
const rgb = new Uint8Array(720 * 400 * 3);
for (let i = 0, j = 0; i < data.length; i += 4, j += 3) { rgb[j] = data[i]; rgb[j+1] = data[i+1]; rgb[j+2] = data[i+2]; }
let text = '';
for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
return btoa(text);
"""


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.process, self.url, self.port, self.key = start_showcase()
        self.driver.get(self.url)
        self.status = lambda: self.driver.find_element("id", "status").text

    def tearDown(self):
        stop(self.process)

    def page_cells(self):
        """The page's cells as a dump shows them: code 0 is a blank, with the same glyph."""
        cells = self.driver.execute_script("return Array.from(cells);")
        return [c | 0x20 if c & 0xFF == 0 else c for c in cells]

    def canvas_differs_from_kssnap(self, font_env=None):
        """The pixels of the page's welcome screen that differ from kssnap's
        picture of it, both drawn with the font that font_env names."""
        expected_dump = with_pointer(headless_dump(""))
        width, height, expected = kssnap_picture(expected_dump, font_env)
        self.assertEqual((width, height), (720, 400))
        self.assertTrue(wait_until(lambda: self.page_cells() == dump_cells(expected_dump)))
        canvas = base64.b64decode(self.driver.execute_script(CANVAS_RGB))
        return sum(1 for i in range(0, len(expected), 3) if canvas[i:i + 3] != expected[i:i + 3]), expected

    def test_welcome_screen_is_drawn_as_kssnap_draws_it(self):
        differ, _ = self.canvas_differs_from_kssnap()
        self.assertEqual(differ, 0, "pixels that differ from kssnap's picture")

    def test_a_font_named_in_ks_pc_font_draws_the_screen(self):
        _, _, package_font_picture = kssnap_picture(with_pointer(headless_dump("")))
        stop(self.process)
        font = {"KS_PC_FONT": SPLEEN_FONT}
        self.process, self.url, self.port, self.key = start_showcase(font)
        self.driver.get(self.url)
        differ, expected = self.canvas_differs_from_kssnap(font)
        self.assertEqual(differ, 0, "pixels that differ from kssnap's picture in the same font")
        self.assertNotEqual(expected, package_font_picture, "the font is not the package's")

    def test_down_and_enter_open_the_first_information_page(self):
        from selenium.webdriver.common.keys import Keys
        self.assertTrue(wait_until(lambda: self.status() == "connected"))
        canvas = self.driver.find_element("id", "screen")
        canvas.send_keys(Keys.ARROW_DOWN, Keys.ENTER)
        expected = dump_cells(with_pointer(headless_dump("Down Enter")))
        self.assertTrue(wait_until(lambda: self.page_cells() == expected))
        self.assertIsNone(self.process.poll())

    def test_click_on_exit_to_dos_ends_showcase_and_the_page_says_so(self):
        from selenium.webdriver.common.action_chains import ActionChains
        dump = headless_dump("")
        row = next(r for r, line in enumerate(dump.split("\n")[:25]) if "Exit to DOS" in line)
        col = dump.split("\n")[row].index("Exit to DOS")
        self.assertTrue(wait_until(lambda: self.status() == "connected"))
        canvas = self.driver.find_element("id", "screen")
        size = canvas.size
        x = (col + 0.5) * size["width"] / 80 - size["width"] / 2
        y = (row + 0.5) * size["height"] / 25 - size["height"] / 2
        ActionChains(self.driver).move_to_element_with_offset(canvas, int(x), int(y)).click().perform()
        self.assertEqual(self.process.wait(timeout=10), 0)
        self.assertTrue(wait_until(lambda: self.status() == "The program has ended."))

    def test_bad_messages_and_a_second_viewer_close_only_their_connection(self):
        self.assertTrue(wait_until(lambda: self.status() == "connected"))
        second = """
const done = arguments[0];
const ws = new WebSocket('ws://' + location.host + '/socket' + location.search);
ws.onclose = (e) => done([e.code, e.reason]);
"""
        code, reason = self.driver.execute_async_script(second)
        self.assertEqual((code, reason), (1013, "the screen is in use by another viewer"))
        self.assertEqual(self.status(), "connected")
        for name, send in [("oversized", "socket.send('key ' + 'a'.repeat(200));"),
                           ("malformed", "socket.send('hello');"),
                           ("binary", "socket.send(new Uint8Array([1, 2, 3]));")]:
            with self.subTest(name):
                self.driver.execute_script(send)
                self.assertTrue(wait_until(lambda: self.status().startswith("disconnected")))
                self.assertIsNone(self.process.poll())
                self.driver.get(self.url)
                self.assertTrue(wait_until(lambda: self.status() == "connected"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
