#!/usr/bin/env python3
"""Prints the speed and terminal-traffic figures of CHEMREP as one Markdown table.

    python3 scripts/bench_table.py [BUILD_DIR]      (default: build-release, a Release build)

The figures:
- batch bench: BM_BatchRun per sample over BM_ReadInputsWriteOutputs per sample (bench/batch_bench.cpp), and
  BM_BatchRun with every report kept in the SQLite results database over BM_BatchRun without it;
- real binary: a 500-record BATCH.CRP run by the program in a terminal, from the final Enter to its
  exit, over the time `cat` takes to read the same inputs and write the same number of printed bytes;
- bytes the program sends to the terminal for a highlight move, a typed character, a review-list scroll
  and a screen change;
- the writes sent to the terminal before the title screen is drawn (counted with strace when installed).
"""
import fcntl
import json
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Terminal:
    """The program on the far side of a pseudo terminal of 80 x 25."""

    def __init__(self, argv, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
            env.pop("CHEMREP_PRINTER", None)
            os.execvpe(argv[0], argv, env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.kill(self.pid, signal.SIGWINCH)
        self.seen = b""
        self.status = None

    def read(self, timeout):
        """Bytes that arrive within timeout seconds (b"" when none)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return None
        self.seen += data
        return data

    def quiet(self, settle=0.25, limit=10.0):
        """Reads until nothing has come for `settle` seconds; the number of bytes read."""
        total = 0
        end = time.monotonic() + limit
        while time.monotonic() < end:
            data = self.read(settle)
            if not data:
                break
            total += len(data)
        return total

    def wait_for(self, text, limit=15.0):
        end = time.monotonic() + limit
        start = len(self.seen)
        while time.monotonic() < end:
            if text.encode() in self.seen[start:]:
                return
            if self.read(0.1) is None:
                break
        raise RuntimeError("the program did not show %r" % text)

    def send(self, keys):
        os.write(self.fd, keys.encode() if isinstance(keys, str) else keys)

    def wait_exit(self, limit=120.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                return time.monotonic()
            ready, _, _ = select.select([self.fd], [], [], 0.0005)
            if ready:
                try:
                    self.seen += os.read(self.fd, 65536)
                except OSError:
                    pass
        raise RuntimeError("the program did not end")

    def close(self):
        """Ends the program (and a tracer in front of it): its whole process group, killed if need be."""
        if self.status is None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(self.pid, sig)
                except OSError:
                    break
                end = time.monotonic() + 5
                while time.monotonic() < end:
                    pid, status = os.waitpid(self.pid, os.WNOHANG)
                    if pid:
                        self.status = status
                        break
                    self.read(0.05)
                if self.status is not None:
                    break
        os.close(self.fd)


def demo_lab():
    lab = tempfile.mkdtemp(prefix="chemrep-table-")
    shutil.copytree(os.path.join(ROOT, "demo"), lab, dirs_exist_ok=True)
    for leftover in ("LPT1.PRN",):
        if os.path.exists(os.path.join(lab, leftover)):
            os.remove(os.path.join(lab, leftover))
    return lab


def bench_ratio(build, repetitions=5):
    """The fastest of a few runs of each, so that other work on the machine counts as little as it can."""
    out = subprocess.run([os.path.join(build, "chemrep_bench"), "--benchmark_filter=BM_BatchRun|BM_ReadInputsWriteOutputs",
                          "--benchmark_repetitions=%d" % repetitions, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    per = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        parts = b["name"].split("/")
        name = parts[0] + "".join("/" + p for p in parts[1:2] if p.startswith("results_database"))
        per[name] = min(per.get(name, float("inf")), b["per_sample"])
    run, floor = per["BM_BatchRun/results_database:0"], per["BM_ReadInputsWriteOutputs"]
    kept = per["BM_BatchRun/results_database:1"]
    return (run / floor, "%.2f ms vs %.3f ms a sample" % (run * 1e3, floor * 1e3),
            kept / run, "%.2f ms vs %.2f ms a sample" % (kept * 1e3, run * 1e3))


BATCH_RECORDS = 500


def real_batch(binary):
    lab = demo_lab()
    try:
        with open(os.path.join(lab, "BATCH.CRP"), "rb") as f:
            demo = f.read()
        records = [demo[i:i + 153] for i in range(0, len(demo) - len(demo) % 153, 153)]
        batch = b"".join(records[i % len(records)] for i in range(BATCH_RECORDS))
        times = []
        for _ in range(3):
            with open(os.path.join(lab, "BATCH.CRP"), "wb") as f:
                f.write(batch)
            for name in ("LPT1.PRN", "SURRHOLD.VO", "SURRHOLD.BN"):
                if os.path.exists(os.path.join(lab, name)):
                    os.remove(os.path.join(lab, name))
            shutil.copy(os.path.join(ROOT, "demo", "SURRHOLD.VO"), lab)
            shutil.copy(os.path.join(ROOT, "demo", "SURRHOLD.BN"), lab)
            term = Terminal([binary], lab)
            try:
                term.wait_for("MAIN  MENU")
                term.quiet(0.2)
                term.send("\r")
                term.wait_for("QUAN FILE NAME")
                term.quiet(0.2)
                term.send("BATCH")
                term.quiet(0.2)
                start = time.monotonic()
                term.send("\r")
                end = term.wait_exit()
                times.append(end - start)
            finally:
                term.close()
        printed = os.path.getsize(os.path.join(lab, "LPT1.PRN"))

        # The floor: the inputs each record reads (its quan file, name list twice, surrogate file, the
        # batch list) read by cat, and the printed bytes written, in one process each.
        inputs = []
        for i in range(BATCH_RECORDS):
            r = records[i % len(records)]
            quan = r[0:14].decode().strip()
            code = quan.split(".")[1][:2].upper()
            matrix = r[14 + 14 + 30 + 14 + 24 + 40:14 + 14 + 30 + 14 + 24 + 41].decode().upper()
            names = "NAMES.%s%s" % (code, "W" if matrix in ("A", " ") else matrix)
            inputs += ["quan/" + quan, names, names, "SURROGAT." + code]
        inputs = [i if os.path.exists(os.path.join(lab, i)) else "SURROGAT.VO" for i in inputs]
        with open(os.path.join(lab, "BATCH.CRP"), "wb") as f:
            f.write(batch)
        list_file = os.path.join(lab, "inputs.txt")
        with open(list_file, "w") as f:
            f.write("\n".join(["BATCH.CRP"] + inputs) + "\n")
        floors = []
        for _ in range(3):
            start = time.monotonic()
            subprocess.run(["bash", "-c", "xargs cat < inputs.txt > /dev/null && head -c %d /dev/zero > OUT.PRN" % printed],
                           cwd=lab, check=True)
            floors.append(time.monotonic() - start)
        run, floor = min(times), min(floors)
        return run / floor, "%.0f ms vs %.0f ms for %d records" % (run * 1e3, floor * 1e3, BATCH_RECORDS)
    finally:
        shutil.rmtree(lab, ignore_errors=True)


def terminal_bytes(binary):
    """Bytes sent for one highlight move, one typed character, one review scroll and one screen change."""
    lab = demo_lab()
    figures = {}
    term = Terminal([binary, "--printer", os.path.join(lab, "printed.prn")], lab)
    try:
        term.wait_for("MAIN  MENU")
        term.quiet()
        term.send("\x1b[B")  # Down: the menu bar moves
        figures["highlight move (menu Down)"] = term.quiet()
        term.send("\x1b[A")
        term.quiet()
        term.send("\r")  # the main menu gives way to the sample entry screen
        figures["screen change (menu to sample entry)"] = term.quiet()
        term.send("S")
        figures["typed character"] = term.quiet()
        term.send("AMPLE1.BN\r")
        term.quiet()
        for text in ("BBLK1216", "RIVERSIDE", "L26-1", "MW-1", "12-14-2026", "12-13-2026", "12-15-2026", ""):
            term.send(text + "\r")
            term.quiet(0.15)
        for text in ("W", "EPA 625", "1", "1"):
            term.send(text + "\r")
            term.quiet(0.15)
        term.wait_for("Any changes", 5) if b"Any changes" not in term.seen else None
        term.send("n")
        term.wait_for("RESULT")
        term.quiet()
        for _ in range(18):  # to the last row of the list
            term.send("\x1b[B")
            term.quiet(0.1)
        term.send("\x1b[B")
        figures["review scroll (Down on the last row)"] = term.quiet()
    finally:
        term.close()
        shutil.rmtree(lab, ignore_errors=True)
    return figures


def startup_writes(binary):
    """The write calls to the terminal before the one that draws the title."""
    if not shutil.which("strace"):
        return None
    lab = demo_lab()
    log = os.path.join(lab, "strace.log")
    term = Terminal(["strace", "-f", "-qq", "-s", "100000", "-e", "trace=openat,write,writev", "-o", log, binary], lab)
    try:
        term.wait_for("MAIN  MENU")
        term.quiet()
    finally:
        term.close()
    tty = None
    count = 0
    with open(log, errors="replace") as f:
        for line in f:
            m = re.search(r'openat\(.*"/dev/tty".*= (\d+)', line)
            if m:
                tty = m.group(1)
                continue
            m = re.search(r"\b(write|writev)\((\d+),", line)
            if not m or m.group(2) != tty:
                continue
            if "CHEMREP" in line:
                break
            count += 1
    shutil.rmtree(lab, ignore_errors=True)
    return count


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-release"))
    binary = os.path.join(build, "chemrep")
    rows = []
    ratio, detail, kept, kept_detail = bench_ratio(build)
    rows.append(("`bench/batch_bench` BM_BatchRun / BM_ReadInputsWriteOutputs", "%.1f" % ratio, detail))
    rows.append(("`bench/batch_bench` BM_BatchRun with the SQLite results database / without it", "%.1f" % kept,
                 kept_detail))
    ratio, detail = real_batch(binary)
    rows.append(("real binary, 500-record BATCH.CRP, final Enter to exit / `cat` of the inputs + the printed bytes",
                 "%.1f" % ratio, detail))
    for name, n in terminal_bytes(binary).items():
        rows.append(("bytes to the terminal: " + name, str(n), ""))
    writes = startup_writes(binary)
    rows.append(("writes to the terminal before the title", "-" if writes is None else str(writes),
                 "" if writes is not None else "strace is not installed"))
    print("| figure | value | detail |")
    print("|---|---|---|")
    for r in rows:
        print("| %s | %s | %s |" % r)


if __name__ == "__main__":
    main()
