#!/usr/bin/python3
"""showcase's web view in headless Chromium, measured as a user meets it:
the bytes on the wire, through a relay between the browser and the program
that counts them, for the page, the font, the start-up paint, one move of
the main menu's highlight down and back up, and opening and closing an
information page; and the time from a keydown in the page to the end of
the draw that the program's answer causes, as the page records it, median
of 40 keys. Prints a Markdown table.

    browser_bench.py SHOWCASE

Chromium runs with its default features (only what running headless as
root needs). The relay reads the WebSocket frames from the program to
count each message's bytes; bytes are what crosses the TCP connection
(framing included, after permessage-deflate), from the program to the
page, and from the page to the program in brackets.
"""
import os
import re
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

KEYS_TIMED = 40


class CountingRelay:
    """A TCP relay on 127.0.0.1 to the program's port that counts the bytes
    each way, and splits what the program sends on its WebSocket into frames."""

    def __init__(self, target_port):
        self.target = ("127.0.0.1", target_port)
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        self.to_page = 0
        self.to_program = 0
        self.frames = []  # (wire bytes, first byte) of each frame the program sent on the socket
        threading.Thread(target=self.accept, daemon=True).start()

    def take(self):
        """The counts since the last take: (to the page, to the program, frames)."""
        with self.lock:
            counts = (self.to_page, self.to_program, self.frames)
            self.to_page, self.to_program, self.frames = 0, 0, []
        return counts

    def frames_so_far(self):
        with self.lock:
            return len(self.frames)

    def accept(self):
        while True:
            page, _ = self.listener.accept()
            program = socket.create_connection(self.target)
            for sock in (page, program):
                sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=self.pipe, args=(page, program, False), daemon=True).start()
            threading.Thread(target=self.pipe, args=(program, page, True), daemon=True).start()

    def pipe(self, source, sink, from_program):
        frames = FrameSplitter() if from_program else None
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                with self.lock:
                    if from_program:
                        self.to_page += len(data)
                        self.frames += frames.feed(data)
                    else:
                        self.to_program += len(data)
                sink.sendall(data)
        except OSError:
            pass
        finally:
            for sock in (source, sink):
                try:
                    sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


class FrameSplitter:
    """Finds the WebSocket frames in the bytes a server sends after its 101
    answer; an HTTP answer that is no upgrade yields none."""

    def __init__(self):
        self.buffer = b""
        self.upgraded = None

    def feed(self, data):
        self.buffer += data
        if self.upgraded is None:
            end = self.buffer.find(b"\r\n\r\n")
            if end < 0:
                return []
            self.upgraded = self.buffer.startswith(b"HTTP/1.1 101")
            self.buffer = self.buffer[end + 4:]
        if not self.upgraded:
            self.buffer = b""
            return []
        frames = []
        while len(self.buffer) >= 2:
            length, header = self.buffer[1] & 0x7F, 2
            if length == 126:
                if len(self.buffer) < 4:
                    break
                length, header = int.from_bytes(self.buffer[2:4], "big"), 4
            elif length == 127:
                if len(self.buffer) < 10:
                    break
                length, header = int.from_bytes(self.buffer[2:10], "big"), 10
            if len(self.buffer) < header + length:
                break
            frames.append((header + length, self.buffer[0]))
            self.buffer = self.buffer[header + length:]
        return frames


def chromium():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--no-sandbox", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(prefix="ks-bench-"),
                 "--window-size=1000,700"]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


KEY_CODES = {"ArrowDown": 40, "ArrowUp": 38, "Enter": 13, " ": 32}


def press(driver, key):
    """One key through the browser's input, as the user's keyboard gives it."""
    code = "Space" if key == " " else key
    text = {"Enter": "\r", " ": " "}.get(key, "")
    down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
            "windowsVirtualKeyCode": KEY_CODES[key], "text": text}
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                       "windowsVirtualKeyCode": KEY_CODES[key]})


def settle(relay, quiet=0.4, longest=5):
    """Wait until the program has sent nothing for quiet seconds."""
    deadline, seen, since = time.monotonic() + longest, relay.frames_so_far(), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.02)
        now = relay.frames_so_far()
        if now != seen:
            seen, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return


def row(what, counts, ttyd=""):
    to_page, to_program, frames = counts
    print("| %s | %d (%d) | %d | %s |" % (what, to_page, to_program, len(frames), ttyd))


def main():
    showcase = sys.argv[1]
    env = dict(os.environ, KS_PC="web")
    for name in ["KS_PC_KEYS", "KS_PC_WEB", "KS_PC_MACHINE", "KS_PC_WEB_WATCH"]:
        env.pop(name, None)
    showcase = os.path.abspath(showcase)
    process = subprocess.Popen([showcase], cwd=os.path.dirname(os.path.abspath(showcase)), env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    url = re.search(r"(http://\S+)", process.stderr.readline()).group(1)
    port, key = re.fullmatch(r"http://127\.0\.0\.1:(\d+)/\?key=(\w+)", url).groups()
    relay = CountingRelay(int(port))
    driver = chromium()
    try:
        print("| what | bytes to the page (to the program) | messages | ttyd 1.7.7 |\n|---|---|---|---|")
        driver.get("http://127.0.0.1:%d/?key=%s" % (relay.port, key))
        settle(relay, 1.0)
        to_page, to_program, frames = relay.take()
        setup = frames[0][0] if frames else 0
        paint = sum(size for size, _ in frames[1:])
        print("| the page, its socket's opening, the font and palette | %d (%d) | 1 | |"
              % (to_page - paint, to_program))
        print("| start-up paint | %d | %d | |" % (paint, len(frames) - 1))
        del setup
        for what, keys, ttyd in [("one move of the highlight down", [["ArrowDown"]], "39"),
                                 ("one move of the highlight up", [["ArrowUp"]], "16"),
                                 ("opening an information page", [["Enter"]], "415"),
                                 (None, [[" "], [" "], [" "]], None),
                                 ("closing an information page", [[" "]], "188")]:
            for [k] in keys:
                press(driver, k)
                settle(relay)
                counts = relay.take()
            if what:
                row(what, counts, ttyd)

        driver.execute_script("kslibPage.keyToDraw.length = 0;")
        for i in range(KEYS_TIMED):
            press(driver, "ArrowDown" if i % 2 == 0 else "ArrowUp")
            time.sleep(0.15)
        times = driver.execute_script("return kslibPage.keyToDraw;")
        print("| keydown to the end of the draw, median of %d (ms) | %.2f | | 3.5 |"
              % (len(times), statistics.median(times)))
        print("| the same, slowest (ms) | %.2f | | |" % max(times))
    finally:
        driver.quit()
        process.send_signal(signal.SIGTERM)
        process.wait()


if __name__ == "__main__":
    main()
