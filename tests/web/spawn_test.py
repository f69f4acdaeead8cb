#!/usr/bin/python3
"""A program started with spawnl under the web view is shown in its parent's page.

    spawn_test.py HAND_OVER

HAND_OVER is the test program of tests/pc that carries out its arguments as
steps. Only ever talks to 127.0.0.1.
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_updates import Screen  # noqa: E402

# The machine's settings left in the shell that ran the tests reach none of
# the programs under test: each test sets those it needs.
for _name in [name for name in os.environ if name.startswith("KS_PC")]:
    del os.environ[_name]

HAND_OVER = os.path.abspath(sys.argv[1])


class Page:
    """The screen as the page keeps it, from the messages of the socket."""

    def __init__(self, url):
        host, key = re.fullmatch(r"http://([^/]+)/\?key=([0-9a-f]{32})", url).groups()
        self.ws = websocket.create_connection("ws://%s/socket?key=%s" % (host, key), origin="http://" + host,
                                              timeout=10)
        self.screen = Screen()
        self.cells = self.screen.cells
        self.ended = False

    def take(self, message):
        if isinstance(message, str):
            self.ended = message == "ended"
            return
        self.screen.take(message)

    def messages_within(self, seconds):
        """The messages that come within seconds, taken into the screen."""
        self.ws.settimeout(seconds)
        got = []
        try:
            while not self.ended:
                got.append(self.ws.recv())
                self.take(got[-1])
        except websocket.WebSocketTimeoutException:
            pass
        except websocket.WebSocketConnectionClosedException:
            self.ended = True
        return got

    def wait_for(self, condition, seconds=10):
        for _ in range(int(seconds / 0.1)):
            if condition():
                return True
            self.messages_within(0.1)
        return condition()

    def send(self, text):
        self.ws.send(text)


class SpawnUnderWebView(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.record = os.path.join(self.folder.name, "record.txt")
        self.stderr = open(os.path.join(self.folder.name, "stderr.txt"), "w+")

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.stderr.close()
        self.folder.cleanup()

    def start(self, steps):
        env = dict(os.environ, KS_PC="web", KS_RECORD=self.record)
        for name in ["KS_PC_KEYS", "KS_PC_WEB", "KS_PC_DUMP", "KS_PC_MACHINE"]:
            env.pop(name, None)
        self.process = subprocess.Popen([HAND_OVER] + steps, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        for _ in range(100):
            self.stderr.seek(0)
            line = self.stderr.readline()
            if line.endswith("\n"):
                break
            time.sleep(0.05)
        match = re.fullmatch(r"hand_over: web view at (http://127\.0\.0\.1:\d+/\?key=[0-9a-f]{32})\n", line)
        self.assertTrue(match, line)
        return Page(match.group(1))

    def recorded(self):
        with open(self.record, encoding="utf-8") as f:
            return f.read().splitlines()

    def test_child_is_shown_in_the_page_takes_its_input_and_the_parent_carries_on(self):
        page = self.start(["key", "spawn", "draw:2,0,1E50", "key", "--", "draw:1,1,4F43", "key", "mouse", "key"])
        self.assertTrue(page.wait_for(lambda: page.cells[0] != 0), "the first screen")
        page.send("key a")
        self.assertTrue(page.wait_for(lambda: page.cells[81] == 0x4F43), "the child's drawing in the page")
        self.assertEqual(page.messages_within(0.5), [], "nothing while the child waits")
        page.send("mouse 3 4 1")
        page.send("mouse 3 4 0")
        page.send("key b")
        page.send("key c")
        self.assertTrue(page.wait_for(lambda: page.cells[160] == 0x1E50), "the parent draws again after the child")
        page.send("key d")
        self.assertEqual(self.process.wait(timeout=10), 0)
        self.assertTrue(page.wait_for(lambda: page.ended), "the page is told the program ended")
        self.assertEqual(self.recorded(), ["hand_over key 1E61", "child key 3062", "child mouse 0 32 24",
                                           "child key 2E63", "hand_over spawn 0", "hand_over key 2064"])
        self.stderr.seek(0)
        self.assertEqual(len(self.stderr.read().splitlines()), 1, "the child opened no web view of its own")

    def test_child_holds_no_socket_of_the_web_view(self):
        page = self.start(["key", "spawn", "--", "descriptors"])
        page.send("key a")
        self.assertEqual(self.process.wait(timeout=10), 0)
        self.assertEqual(self.recorded(), ["hand_over key 1E61", "child descriptors machine", "hand_over spawn 0"])

    def test_page_that_joins_while_the_child_runs_gets_its_screen(self):
        page = self.start(["key", "spawn", "--", "draw:0,5,2E41", "key"])
        page.send("key a")
        self.assertTrue(page.wait_for(lambda: page.cells[5] == 0x2E41))
        page.ws.close()
        self.stderr.seek(0)
        url = re.search(r"(http://\S+)", self.stderr.readline()).group(1)
        # Until the program has seen the first viewer leave, a second is refused.
        for _ in range(50):
            again = Page(url)
            if again.wait_for(lambda: again.cells[5] == 0x2E41 or again.ended, 5) and not again.ended:
                break
            time.sleep(0.1)
        self.assertEqual(again.cells[5], 0x2E41, "the whole screen for the new viewer")
        again.send("key x")
        self.assertEqual(self.process.wait(timeout=10), 0)
        self.assertEqual(self.recorded(), ["hand_over key 1E61", "child key 2D78", "hand_over spawn 0"])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
