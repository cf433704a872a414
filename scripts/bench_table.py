#!/usr/bin/env python3
"""Prints the speed and terminal-traffic figures of CHEMREP as one Markdown table.

    python3 scripts/bench_table.py [BUILD_DIR]      (default: build-release, a Release build)

Every ratio is measured in pairs run one after the other (the two sides of a pair see the same load on
the machine), PAIRS pairs of each; the table gives the median ratio and the smallest and largest. The
figures:
- batch bench: BM_BatchRun per sample over BM_ReadInputsWriteOutputs per sample (bench/batch_bench.cpp), and
  BM_BatchRun with every report kept in the SQLite results database over BM_BatchRun without it;
- real batch: `chemrep batch` of a 10,000-record BATCH.CRP (no results database) over chemrep_io_floor, a
  compiled program that reads the files the run opened (as strace shows them) and writes as many bytes as
  the run printed and added to the hold files;
- page files: `chemrep batch --printer pdf:DIR` of 1,000 one-page reports, milliseconds a report and over
  the same floor writing the bytes of the PDF files;
- CSVs: `chemrep batch --csv DIR` of 1,000 records over the plain batch of the same records;
- qc: `chemrep qc VO` of 100,000 hold lines over `cat` of the hold files, and its peak resident memory;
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


PAIRS = 5


def demo_lab():
    lab = tempfile.mkdtemp(prefix="chemrep-table-")
    shutil.copytree(os.path.join(ROOT, "demo"), lab, dirs_exist_ok=True)
    for leftover in ("LPT1.PRN",):
        if os.path.exists(os.path.join(lab, leftover)):
            os.remove(os.path.join(lab, leftover))
    return lab


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def spread(ratios):
    """The median ratio, and its smallest and largest pair."""
    return median(ratios), min(ratios), max(ratios)


def timed(argv, cwd, stdout=subprocess.DEVNULL):
    """Wall seconds of one run, and the child's peak resident memory in KB."""
    start = time.monotonic()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=stdout, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError("%s ended with status %d" % (" ".join(argv), proc.returncode))
    return elapsed, usage.ru_maxrss


def bench_once(build, name):
    out = subprocess.run([os.path.join(build, "chemrep_bench"), "--benchmark_filter=^%s$" % name.replace("/", "/"),
                          "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            return b["per_sample"]
    raise RuntimeError("no figure of " + name)


def bench_ratios(build):
    """BM_BatchRun over its floor, and with the results database over without, in interleaved runs."""
    run_name = "BM_BatchRun/results_database:0/iterations:3"
    kept_name = "BM_BatchRun/results_database:1/iterations:3"
    floor_name = "BM_ReadInputsWriteOutputs/9000/iterations:3"
    runs, floors, kept = [], [], []
    for _ in range(PAIRS):
        runs.append(bench_once(build, run_name))
        floors.append(bench_once(build, floor_name))
        kept.append(bench_once(build, kept_name))
    ratio = spread([r / f for r, f in zip(runs, floors)])
    kept_ratio = spread([k / r for k, r in zip(kept, runs)])
    return (ratio, "%.3f ms vs %.3f ms a sample (medians)" % (median(runs) * 1e3, median(floors) * 1e3),
            kept_ratio, "%.2f ms vs %.3f ms a sample (medians)" % (median(kept) * 1e3, median(runs) * 1e3))


class BatchLab:
    """A copy of the demo laboratory with a batch list of n records (the demo's records in turn)."""

    def __init__(self, binary, records):
        self.binary = binary
        self.dir = demo_lab()
        with open(os.path.join(self.dir, "BATCH.CRP"), "rb") as f:
            demo = f.read()
        demo_records = [demo[i:i + 153] for i in range(0, len(demo) - len(demo) % 153, 153)]
        self.records = records
        self.batch = b"".join(demo_records[i % len(demo_records)] for i in range(records))

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def reset(self):
        """The lab as before a run: the batch list, the demo's hold files, nothing printed, no audit trail."""
        with open(self.path("BATCH.CRP"), "wb") as f:
            f.write(self.batch)
        for name in ("LPT1.PRN", "SURRHOLD.VO", "SURRHOLD.BN", "AUDIT.LOG"):
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))
        shutil.copy(os.path.join(ROOT, "demo", "SURRHOLD.VO"), self.dir)
        shutil.copy(os.path.join(ROOT, "demo", "SURRHOLD.BN"), self.dir)
        for sub in ("pages", "csv"):
            shutil.rmtree(self.path(sub), ignore_errors=True)
            os.mkdir(self.path(sub))

    def argv(self, *extra):
        printer = [] if "--printer" in extra else ["--printer", self.path("LPT1.PRN")]
        return [self.binary, "batch", "--database", "none"] + printer + list(extra)

    def run(self, *extra):
        self.reset()
        elapsed, _ = timed(self.argv(*extra), self.dir)
        return elapsed

    def written_bytes(self):
        """What the last run printed and added to the hold files."""
        total = os.path.getsize(self.path("LPT1.PRN")) if os.path.exists(self.path("LPT1.PRN")) else 0
        for name in ("SURRHOLD.VO", "SURRHOLD.BN"):
            total += os.path.getsize(self.path(name)) - os.path.getsize(os.path.join(ROOT, "demo", name))
        return total

    def files_read(self, *extra):
        """The files a run opens for reading, one entry each time it opens one (strace), else those its
        records name."""
        if not shutil.which("strace"):
            return None
        self.reset()
        log = self.path("open.log")
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", log] + self.argv(*extra), cwd=self.dir,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        read = []
        with open(log, errors="replace") as f:
            for line in f:
                m = re.search(r'openat\(AT_FDCWD, "([^"]+)", ([A-Z_|]+)[^)]*\) = \d+', line)
                if not m or "O_DIRECTORY" in m.group(2) or "O_WRONLY" in m.group(2) or "O_RDWR" in m.group(2):
                    continue
                path = m.group(1)
                if path.startswith(("/usr/", "/lib", "/etc/", "/proc/", "/sys/", "/dev/")):
                    continue
                read.append(path)
        os.remove(log)
        return read

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def floor_run(build, lab, list_file, out_bytes):
    # The batch list is there again for the floor to read, as the run found it.
    with open(lab.path("BATCH.CRP"), "wb") as f:
        f.write(lab.batch)
    elapsed, _ = timed([os.path.join(build, "chemrep_io_floor"), list_file, lab.path("FLOOR.OUT"), str(out_bytes)],
                       lab.dir)
    return elapsed


def real_batch(build):
    """chemrep batch over the compiled floor, 10,000 records; pdf:DIR and --csv over their own figures."""
    binary = os.path.join(build, "chemrep")
    rows = []
    lab = BatchLab(binary, 10000)
    try:
        read = lab.files_read()
        lab.run()
        written = lab.written_bytes()
        list_file = lab.path("floor-inputs.txt")
        with open(list_file, "w") as f:
            f.write("\n".join(read or []) + "\n")
        runs, floors = [], []
        for _ in range(PAIRS):
            runs.append(lab.run())
            floors.append(floor_run(build, lab, list_file, written))
        rows.append(("`chemrep batch`, 10,000 records (no results database) / compiled floor reading the files it "
                     "opened (%d opens, from strace) and writing its %.1f MB" % (len(read or []), written / 1e6),
                     spread([r / f for r, f in zip(runs, floors)]),
                     "%.0f ms vs %.0f ms (medians)" % (median(runs) * 1e3, median(floors) * 1e3)))
    finally:
        lab.close()

    lab = BatchLab(binary, 1000)
    try:
        read = lab.files_read()
        list_file = lab.path("floor-inputs.txt")
        with open(list_file, "w") as f:
            f.write("\n".join(read or []) + "\n")
        pages, floors = [], []
        for _ in range(PAIRS):
            pages.append(lab.run("--printer", "pdf:" + lab.path("pages")))
            pdf_bytes = sum(os.path.getsize(lab.path("pages", n)) for n in os.listdir(lab.path("pages")))
            files = len(os.listdir(lab.path("pages")))
            if files != lab.records:
                raise RuntimeError("%d page files for %d records" % (files, lab.records))
            floors.append(floor_run(build, lab, list_file, pdf_bytes))
        per_report = [t / lab.records * 1e3 for t in pages]
        rows.append(("`chemrep batch --printer pdf:DIR`, 1,000 one-page reports: ms a report (and over the floor "
                     "writing the same PDF bytes)", spread(per_report),
                     "%.1f times the floor (median; %.0f KB a file)" % (
                         median([p / f for p, f in zip(pages, floors)]), pdf_bytes / files / 1e3)))

        csvs, plains = [], []
        for _ in range(PAIRS):
            csvs.append(lab.run("--csv", lab.path("csv")))
            plains.append(lab.run())
        rows.append(("`chemrep batch --csv DIR`, 1,000 records / the same batch without CSVs",
                     spread([c / p for c, p in zip(csvs, plains)]),
                     "%.0f ms vs %.0f ms (medians)" % (median(csvs) * 1e3, median(plains) * 1e3)))
    finally:
        lab.close()
    return rows


QC_LINES = 100000


def qc_row(build):
    """chemrep qc VO over 100,000 hold lines, against cat of the same files; its peak memory."""
    binary = os.path.join(build, "chemrep")
    lab = demo_lab()
    try:
        # The demo's hold lines again and again in one archived hold file, the dates of a season.
        with open(os.path.join(lab, "SURRHOLD.VO"), "rb") as f:
            lines = [l for l in f.read().split(b"\n") if l.strip()]
        for name in os.listdir(lab):
            if re.match(r"SR\d+\.VO$", name):
                os.remove(os.path.join(lab, name))
        with open(os.path.join(lab, "SR000001.VO"), "wb") as f:
            f.write(b"\n".join(lines[i % len(lines)] for i in range(QC_LINES)) + b"\n")
        out = os.path.join(lab, "qc-out")
        holds = [n for n in os.listdir(lab) if re.match(r"(SR\d+|SURRHOLD)\.VO$", n)]
        pandas = pandas_python()
        yardstick = [pandas, os.path.join(ROOT, "scripts", "qc_limits_pandas.py")] + holds if pandas else None
        qcs, cats, frames, peaks = [], [], [], []
        for _ in range(PAIRS):
            shutil.rmtree(out, ignore_errors=True)
            os.mkdir(out)
            elapsed, peak = timed([binary, "qc", "VO", "-o", out, "--files", lab, "--database", "none"], lab)
            qcs.append(elapsed)
            peaks.append(peak)
            elapsed, _ = timed(["cat"] + holds, lab)
            cats.append(elapsed)
            if yardstick:
                elapsed, _ = timed(yardstick, lab)
                frames.append(elapsed)
        rows = [("`chemrep qc VO`, 100,000 hold lines / `cat` of the hold files", spread([q / c for q, c in zip(qcs, cats)]),
                 "%.0f ms vs %.1f ms (medians); peak resident memory %.0f MB" % (
                     median(qcs) * 1e3, median(cats) * 1e3, max(peaks) / 1024))]
        if yardstick:
            rows.append(("`chemrep qc VO`, 100,000 hold lines / `scripts/qc_limits_pandas.py` computing the same "
                         "limits", spread([q / p for q, p in zip(qcs, frames)]),
                         "%.0f ms vs %.0f ms (medians)" % (median(qcs) * 1e3, median(frames) * 1e3)))
        else:
            rows.append(("`chemrep qc VO` / `scripts/qc_limits_pandas.py`", "-",
                         "not measured: no Python with pandas (`apt-get install python3-pandas`)"))
        return rows
    finally:
        shutil.rmtree(lab, ignore_errors=True)


def pandas_python():
    """A Python interpreter that has pandas: this one, or Debian's (python3-pandas), or none."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        if candidate and os.path.exists(candidate) and subprocess.run(
                [candidate, "-c", "import pandas"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return candidate
    return None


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
    ratio, detail, kept, kept_detail = bench_ratios(build)
    rows.append(("`bench/batch_bench` BM_BatchRun / BM_ReadInputsWriteOutputs", ratio, detail))
    rows.append(("`bench/batch_bench` BM_BatchRun with the SQLite results database / without it", kept, kept_detail))
    rows += real_batch(build)
    rows.extend(qc_row(build))
    for name, n in terminal_bytes(binary).items():
        rows.append(("bytes to the terminal: " + name, str(n), ""))
    writes = startup_writes(binary)
    rows.append(("writes to the terminal before the title", "-" if writes is None else str(writes),
                 "" if writes is not None else "strace is not installed"))
    print("| figure | value (median of %d pairs) | min / max | detail |" % PAIRS)
    print("|---|---|---|---|")
    for name, value, detail in rows:
        if isinstance(value, tuple):
            value, low, high = value
            print("| %s | %.2f | %.2f / %.2f | %s |" % (name, value, low, high, detail))
        else:
            print("| %s | %s |  | %s |" % (name, value, detail))


if __name__ == "__main__":
    main()
