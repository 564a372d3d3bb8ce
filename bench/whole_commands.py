#!/usr/bin/env python3
"""Whole commands as a user runs them: `kav` beside its peer tools, in one run.

Usage: bench/whole_commands.py [BUILD] [--runs N] [--only WORD] [--kav PROGRAM]
                               [--before PROGRAM] [--pin CPU]
  --before: another build's kav run in the same rounds, for before-and-after figures
  --pin: every process (ours, the peer's, the earlier build's) held to that one processor
         (taskset -c CPU), for the one-core CPU goals; kav then runs its single-thread path

Each work is timed as a pair of processes, ours and the peer's, started alternately N times
(7 by default, or $KAV_BENCH_RUNS), so that both meet the same load on a shared machine. The
table gives the median elapsed time of each side, their ratio against the goal, the median CPU
time, and the peak memory of each side against its bound (1.5 times the peer's, plus the
picture's grid of 4 bytes a pixel). Pictures: the JKAV benchmark's own photograph-like picture
(2000x1500) and a real photograph (2560x1600, from Debian's plasma-workspace-wallpapers);
LZW: the 20 MB mixed file of the LZW benchmark. Peers (`scripts/bootstrap bench`): cjpeg and
djpeg (libjpeg-turbo), compress and uncompress (ncompress), gzip, GNU time. Every lossless
result is checked against its source. PKAV and RKAV are held, both ways, against gzip's
compression of the same bitmap (-6 and -1): the yardsticks their speed goals were set on. RKAV
runs on the RLE benchmark's own picture (4000x3000, large flat areas), on the photograph, and
both ways in both directions on a 3072x2304 screenshot-like picture against `gzip -1` and
`gzip -d`, each followed by a sync of its output. `kav bench --jobs 2` is held against its own
`--jobs 1` on the photograph and ten small pictures of the same package, at one quality (3 runs
at most: one takes minutes).
"""
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PHOTO_JPEG = "/usr/share/wallpapers/Path/contents/images/2560x1600.jpg"
PIN = []  # the taskset prefix of --pin


def run_once(argv, stdout_path=None):
    """Elapsed seconds, CPU seconds and peak resident kilobytes of one process. GNU time
    reports the peak: a process started from this interpreter would count its memory too."""
    out = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL
    with tempfile.NamedTemporaryFile("r") as report:
        try:
            start = time.perf_counter()
            process = subprocess.Popen(["/usr/bin/time", "-o", report.name, "-f", "%M"] + PIN + argv,
                                       stdout=out, stderr=subprocess.DEVNULL)
            _, status, usage = os.wait4(process.pid, 0)
            elapsed = time.perf_counter() - start
        finally:
            if stdout_path:
                out.close()
        if status != 0:
            sys.exit(f"whole_commands: {' '.join(argv)} failed")
        peak_kb = int(report.read().split()[-1])
    return elapsed, usage.ru_utime + usage.ru_stime, peak_kb


class Work:
    def __init__(self, name, ours, peer, goal, grid_pixels=0, ours_out=None, peer_out=None,
                 by_cpu=False, most_runs=None):
        self.name, self.ours, self.peer, self.goal = name, ours, peer, goal
        self.most_runs = most_runs
        self.by_cpu = by_cpu  # the ratio of CPU times, not of elapsed ones (marked "cpu")
        self.grid_bytes = 4 * grid_pixels
        self.ours_out, self.peer_out = ours_out, peer_out  # files standing for stdout


def measure(work, runs, before=None):
    ours, peer, old = [], [], []
    for _ in range(runs):
        ours.append(run_once(work.ours, work.ours_out))
        peer.append(run_once(work.peer, work.peer_out))
        if before:
            old.append(run_once([before] + work.ours[1:], work.ours_out))
    med = lambda samples, i: statistics.median(s[i] for s in samples)
    result = {
        "ours_ms": 1000 * med(ours, 0), "peer_ms": 1000 * med(peer, 0),
        "ours_cpu": 1000 * med(ours, 1), "peer_cpu": 1000 * med(peer, 1),
        "ours_kb": max(s[2] for s in ours), "peer_kb": max(s[2] for s in peer),
    }
    if before:
        result.update(old_ms=1000 * med(old, 0), old_cpu=1000 * med(old, 1),
                      old_kb=max(s[2] for s in old))
    return result


def versions():
    def first_line(argv):
        result = subprocess.run(argv, capture_output=True, text=True)
        return (result.stdout + result.stderr).strip().splitlines()[0]
    return [
        "cjpeg/djpeg: " + first_line(["cjpeg", "-version"]),
        "compress/uncompress: " + first_line(["compress", "-V"]),
        "gzip: " + first_line(["gzip", "--version"]),
    ]


def lossy_and_predictive_works(kav, label, bmp, pixels, d):
    """JKAV and PKAV on one bitmap; their inputs are made first."""
    p = lambda name: os.path.join(d, f"{label}-{name}")
    subprocess.run([kav, "convert", bmp, p("x.jkav"), "--quality", "80"], check=True)
    subprocess.run(["cjpeg", "-quality", "80", "-outfile", p("c.jpg"), bmp], check=True)
    subprocess.run([kav, "convert", bmp, p("x.pkav")], check=True)
    gzip6 = ["gzip", "-6", "-c", bmp]
    return [
        Work(f"JKAV q80 {label}: bmp -> jkav", [kav, "convert", bmp, p("o.jkav"), "--quality", "80"],
             ["cjpeg", "-quality", "80", "-outfile", p("o.jpg"), bmp], 2.0, pixels),
        Work(f"JKAV q80 {label}: jkav -> bmp", [kav, "convert", p("x.jkav"), p("o1.bmp")],
             ["djpeg", "-bmp", "-outfile", p("o2.bmp"), p("c.jpg")], 1.5, pixels),
        Work(f"PKAV {label}: bmp -> pkav", [kav, "convert", bmp, p("o.pkav")], gzip6, 0.6, pixels,
             peer_out=p("o6.gz")),
        Work(f"PKAV {label}: pkav -> bmp", [kav, "convert", p("x.pkav"), p("pkav.bmp")], gzip6, 0.6,
             pixels, peer_out=p("o6.gz")),
    ]


def run_length_works(kav, label, bmp, pixels, d):
    p = lambda name: os.path.join(d, f"{label}-{name}")
    subprocess.run([kav, "convert", bmp, p("x.rkav")], check=True)
    gzip1 = ["gzip", "-1", "-c", bmp]
    return [
        Work(f"RKAV {label}: bmp -> rkav", [kav, "convert", bmp, p("o.rkav")], gzip1, 0.2, pixels,
             peer_out=p("o1.gz")),
        Work(f"RKAV {label}: rkav -> bmp", [kav, "convert", p("x.rkav"), p("rkav.bmp")], gzip1, 0.2,
             pixels, peer_out=p("o1.gz")),
    ]


def screenshot_works(kav, bmp, d):
    """RKAV of a screenshot-like picture, both directions, against gzip -1 and gzip -d of the
    same bitmap; each peer syncs its output, as our saves are flushed. Judged on CPU time: the
    elapsed time of a flushed save is the disk's on a shared machine."""
    p = lambda name: os.path.join(d, f"shot-{name}")
    subprocess.run(["gzip", "-1", "-c", bmp], stdout=open(p("x.gz"), "wb"), check=True)
    gzip1 = ["sh", "-c", f"gzip -1 -c {bmp} > {p('o.gz')} && sync {p('o.gz')}"]
    gunzip = ["sh", "-c", f"gzip -d -c {p('x.gz')} > {p('o.bmp')} && sync {p('o.bmp')}"]
    works = []
    for direction in ("horizontal", "vertical"):
        x = p(f"{direction}.rkav")
        subprocess.run([kav, "convert", bmp, x, "--direction", direction], check=True)
        works += [
            Work(f"RKAV shot {direction[0]}: bmp -> rkav",
                 [kav, "convert", bmp, p("o.rkav"), "--direction", direction], gzip1, 0.25,
                 3072 * 2304, by_cpu=True),
            Work(f"RKAV shot {direction[0]}: rkav -> bmp", [kav, "convert", x, p("rkav.bmp")],
                 gunzip, 0.25, 3072 * 2304, by_cpu=True),
        ]
    return works


def lzw_works(kav, mixed, d):
    p = lambda name: os.path.join(d, name)
    subprocess.run([kav, "lzw", "compress", mixed, p("x.wkav")], check=True,
                   stdout=subprocess.DEVNULL)
    with open(p("x.Z"), "wb") as out:
        subprocess.run(["compress", "-c", mixed], stdout=out, check=True)
    return [
        Work("LZW 20 MB mixed: compress", [kav, "lzw", "compress", mixed, p("o.wkav")],
             ["compress", "-c", mixed], 1.0, peer_out=p("o.Z")),
        Work("LZW 20 MB mixed: decompress", [kav, "lzw", "decompress", p("x.wkav"), p("lzw.out")],
             ["uncompress", "-c", p("x.Z")], 1.0, peer_out=p("Z.out")),
    ]


def bench_jobs_works(kav):
    """The whole yardstick table of a photograph and ten small pictures on two threads against
    one: the photograph's techniques must be shared for the ratio to meet its goal (1.6x)."""
    wallpapers = PHOTO_JPEG.split("/Path/")[0]
    small = sorted(os.path.join(root, "screenshot.jpg") for root, _, files in os.walk(wallpapers)
                   if "screenshot.jpg" in files)[:10]
    bench = [kav, "bench", PHOTO_JPEG] + small + ["--quality", "50", "--format", "json"]
    return [Work("kav bench mixed: jobs 2 / 1", bench + ["--jobs", "2"], bench + ["--jobs", "1"],
                 1 / 1.6, most_runs=3)]


def check_lossless(kav, d, sources):
    """Every picture restored by PKAV and RKAV has its source's pixels; the LZW round trip
    gives the file back."""
    for label, bmp in sources:
        for name in ("pkav.bmp", "rkav.bmp"):
            result = os.path.join(d, f"{label}-{name}")
            if not os.path.exists(result):
                continue
            said = subprocess.run([kav, "compare", bmp, result], capture_output=True, text=True)
            if said.stdout.strip() != "EQM = 0":
                sys.exit(f"whole_commands: {label} {name} differs from its source")
    if os.path.exists(os.path.join(d, "lzw.out")) and not filecmp.cmp(
            os.path.join(d, "mixed.bin"), os.path.join(d, "lzw.out"), shallow=False):
        sys.exit("whole_commands: the LZW round trip differs from its source")


def main():
    args = sys.argv[1:]
    runs = int(os.environ.get("KAV_BENCH_RUNS", "7"))
    only = kav = before = None
    build = "build"
    while args:
        a = args.pop(0)
        if a == "--runs":
            runs = int(args.pop(0))
        elif a == "--only":
            only = args.pop(0)
        elif a == "--kav":
            kav = args.pop(0)
        elif a == "--before":
            before = args.pop(0)
        elif a == "--pin":
            PIN[:] = ["taskset", "-c", args.pop(0)]
        else:
            build = a
    kav = kav or os.path.join(build, "src", "kav")
    for tool in ("cjpeg", "djpeg", "compress", "uncompress", "gzip", "/usr/bin/time"):
        if not shutil.which(tool):
            print(f"whole_commands: {tool} missing (scripts/bootstrap bench)")
            return 0
    d = tempfile.mkdtemp(prefix="kav-whole-")
    try:
        bench_bmp = os.path.join(d, "bench.bmp")
        subprocess.run([os.path.join(build, "bench", "jkav_bench"), "--write-picture", bench_bmp],
                       check=True)
        flat_bmp = os.path.join(d, "flat.bmp")
        subprocess.run([os.path.join(build, "bench", "rle_bench"), "--write-picture", flat_bmp],
                       check=True)
        photo = []
        if os.path.exists(PHOTO_JPEG):
            photo_bmp = os.path.join(d, "photo.bmp")
            subprocess.run(["djpeg", "-bmp", "-outfile", photo_bmp, PHOTO_JPEG], check=True)
            photo = [("photo", photo_bmp, 2560 * 1600)]
        else:
            print(f"whole_commands: no {PHOTO_JPEG} (scripts/bootstrap bench): no photograph")
        shot_bmp = os.path.join(d, "shot.bmp")
        subprocess.run([os.path.join(build, "bench", "rle_bench"), "--write-screenshot", shot_bmp],
                       check=True)
        mixed = os.path.join(d, "mixed.bin")
        subprocess.run([os.path.join(build, "bench", "lzw_bench"), "--write-mixed", mixed, "20"],
                       check=True)
        works = []
        for label, bmp, pixels in [("bench", bench_bmp, 2000 * 1500)] + photo:
            works += lossy_and_predictive_works(kav, label, bmp, pixels, d)
        for label, bmp, pixels in [("flat", flat_bmp, 4000 * 3000)] + photo:
            works += run_length_works(kav, label, bmp, pixels, d)
        works += screenshot_works(kav, shot_bmp, d)
        works += lzw_works(kav, mixed, d)
        if photo:
            works += bench_jobs_works(kav)
        if only:
            works = [w for w in works if only.lower() in w.name.lower()]

        print("Peers: " + "; ".join(versions()))
        print(f"Medians of {runs} runs, ours and the peer's alternately; ms elapsed (CPU in brackets);"
              " c: a ratio of CPU times" + (f"; every process on CPU {PIN[-1]} alone" if PIN else ""))
        header = (f"{'work':32} {'kav ms':>13} {'peer ms':>13} {'ratio':>6} {'goal':>6}  "
                  f"{'kav MB':>7} {'peer MB':>7} {'bound':>7}  met")
        if before:
            header += "   before: ms (CPU)   ratio     MB"
        print(header)
        print("-" * len(header))
        for work in works:
            m = measure(work, min(runs, work.most_runs or runs), before)
            ratio = (m["ours_cpu"] / m["peer_cpu"] if work.by_cpu else
                     m["ours_ms"] / m["peer_ms"])
            bound_kb = 1.5 * m["peer_kb"] + work.grid_bytes / 1024
            met = ratio <= work.goal and m["ours_kb"] <= bound_kb
            print(f"{work.name:32} {m['ours_ms']:6.0f} ({m['ours_cpu']:4.0f}) "
                  f"{m['peer_ms']:6.0f} ({m['peer_cpu']:4.0f}) {ratio:6.2f}{'c' if work.by_cpu else ' '}{work.goal:5.2f}  "
                  f"{m['ours_kb'] / 1024:7.1f} {m['peer_kb'] / 1024:7.1f} {bound_kb / 1024:7.1f}  "
                  f"{'yes' if met else 'NO '}" +
                  (f"   {m['old_ms']:6.0f} ({m['old_cpu']:4.0f})  {m['old_ms'] / m['peer_ms']:6.2f} "
                   f"{m['old_kb'] / 1024:6.1f}" if before else ""), flush=True)
        check_lossless(kav, d, [("bench", bench_bmp), ("flat", flat_bmp), ("shot", shot_bmp)] +
                       [p[:2] for p in photo])
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
