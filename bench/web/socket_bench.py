#!/usr/bin/python3
"""showcase under the web view, measured over its WebSocket as a page meets it:
wake-ups and processor time while it waits and while a mouse button is held,
bytes for the start-up paint, one highlight move and opening and closing an
information page, and the time from a key to the first message of the redraw.
Bytes are counted twice: the messages' payload, and on the wire with the
WebSocket framing of messages from the server (2 bytes under 126 bytes of
payload, 4 under 65536, else 10). Prints a Markdown table.

    socket_bench.py SHOWCASE [IDLE_SECONDS]
"""
import os
import re
import signal
import statistics
import subprocess
import sys
import time

import websocket


def wire(payload):
    return payload + (2 if payload < 126 else 4 if payload < 65536 else 10)


def usage_of(pid):
    """Context switches (each a wake-up) and processor seconds so far."""
    switches = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                switches += int(line.split(":")[1])
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return switches, (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Socket:
    def __init__(self, url):
        host, key = re.fullmatch(r"http://([^/]+)/\?key=(\w+)", url).groups()
        self.ws = websocket.create_connection("ws://%s/socket?key=%s" % (host, key), origin="http://" + host)

    def drain(self, quiet):
        """The payload sizes of the messages that come within quiet seconds of the last (or the start)."""
        sizes = []
        self.ws.settimeout(quiet)
        try:
            while True:
                sizes.append(len(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            return sizes

    def during(self, seconds):
        sizes, end = [], time.monotonic() + seconds
        while time.monotonic() < end:
            self.ws.settimeout(max(end - time.monotonic(), 0.001))
            try:
                sizes.append(len(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        return sizes


def row(what, sizes):
    print("| %s: bytes (payload / on the wire) | %d / %d |" % (what, sum(sizes), sum(wire(s) for s in sizes)))


def report_waiting(what, pid, socket, seconds):
    before = usage_of(pid)
    sizes = socket.during(seconds)
    after = usage_of(pid)
    print("| %s: wake-ups a second | %.1f |" % (what, (after[0] - before[0]) / seconds))
    print("| %s: CPU, %% of a core | %.1f |" % (what, 100 * (after[1] - before[1]) / seconds))
    row(what + ", sent", sizes)


def main():
    showcase, idle = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10
    env = dict(os.environ, KS_PC="web")
    for name in ["KS_PC_KEYS", "KS_PC_WEB", "KS_PC_MACHINE"]:
        env.pop(name, None)
    process = subprocess.Popen([showcase], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    url = re.search(r"(http://\S+)", process.stderr.readline()).group(1)
    socket = Socket(url)
    try:
        print("| measure | figure |\n|---|---|")
        sizes = socket.drain(1.0)
        row("font and palette, once per viewer", sizes[:1])
        row("start-up paint", sizes[1:])
        report_waiting("waiting in the menu", process.pid, socket, idle)

        socket.ws.send("key Down")
        row("one highlight move", socket.drain(0.3))
        socket.ws.send("key Up")
        socket.drain(0.3)

        socket.ws.send("key Enter")
        row("opening an information page", socket.drain(0.3))
        for _ in range(3):
            socket.ws.send("key Space")
            socket.drain(0.3)
        socket.ws.send("key Space")
        row("closing an information page", socket.drain(0.3))

        # A press on the welcome window, away from the menu, held.
        socket.ws.send("mouse 20 60 1")
        socket.drain(0.3)
        report_waiting("left button held", process.pid, socket, idle / 2)
        socket.ws.send("mouse 20 60 0")
        socket.drain(0.3)

        latencies = []
        for i in range(20):
            start = time.perf_counter()
            socket.ws.send("key Up" if i % 2 else "key Down")
            socket.ws.settimeout(2)
            socket.ws.recv()
            latencies.append((time.perf_counter() - start) * 1000)
            socket.drain(0.1)
        print("| key to first message of the redraw, median of 20: ms | %.2f |" % statistics.median(latencies))
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()


if __name__ == "__main__":
    main()
