#!/usr/bin/env python3
"""The engine's speed figures, and the same measured on Debian's toga2 and stockfish when they
are installed: search nodes per second at a fixed movetime, perft 6 time, and the cost of a
"position" command; then the first searches of a fresh process against their movetime, and the
engine's resident memory at several Hash sizes. Every comparison runs the two programs in turn
on the same machine and prints the median of the paired ratios, since a shared machine's
absolute times wander."""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
SECOND_FEN = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
POSITIONS = [
    ("start position", START_FEN),
    ("second perft position", SECOND_FEN),
    ("queen's gambit middlegame", "r1bq1rk1/pp1nbppp/2p1pn2/3p2B1/2PP4/2NBPN2/PP3PPP/R2QK2R w KQ - 0 8"),
    ("pawn ending", "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"),
]
POSITION_COMMAND = "position startpos moves e2e4 e7e5"


class Uci:
    """A UCI program on pipes."""

    def __init__(self, path, options):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        for name, value in options.items():
            self.send(f"setoption name {name} value {value}")
        self.ready()

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def wait_for(self, prefix):
        """The lines up to and including the first that starts with the prefix."""
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"the program ended before '{prefix}'")
            lines.append(line.rstrip("\n"))
            if line.startswith(prefix):
                return lines

    def ready(self):
        self.send("isready")
        self.wait_for("readyok")

    def close(self):
        self.send("quit")
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def field(line, name):
    match = re.search(rf"\b{name} (\d+)", line)
    return int(match.group(1)) if match else None


def search_nps(uci, fen, movetime, from_nps_field):
    """Nodes per second of one fixed-movetime search: the program's own nps figure, or its
    last nodes and time."""
    uci.send("ucinewgame")
    uci.send(f"position fen {fen}")
    uci.ready()
    uci.send(f"go movetime {movetime}")
    lines = [l for l in uci.wait_for("bestmove") if l.startswith("info")]
    if from_nps_field:
        figures = [field(l, "nps") for l in lines if field(l, "nps") is not None]
        return figures[-1] if figures else None
    for line in reversed(lines):
        nodes, ms = field(line, "nodes"), field(line, "time")
        if nodes is not None and ms:
            return nodes * 1000 / ms
    return None


def position_cost_ms(uci, count):
    """The median time, in milliseconds, from sending the position command with an isready
    to the readyok."""
    times = []
    for _ in range(count):
        start = time.perf_counter()
        uci.send(POSITION_COMMAND)
        uci.send("isready")
        uci.wait_for("readyok")
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def isready_ms(uci, count):
    times = []
    for _ in range(count):
        start = time.perf_counter()
        uci.ready()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def own_perft(bench, depth, fen):
    """Seconds and leaves per second of the diagnostics program's perft."""
    out = subprocess.run([bench, "perft", str(depth), fen], capture_output=True, text=True, check=True).stdout
    match = re.search(r"# perft \d+: ([\d.]+) s, (\d+) leaves/s", out)
    return float(match.group(1)), int(match.group(2))


def peer_perft_seconds(path, depth):
    uci = Uci(path, {})
    uci.send("position startpos")
    uci.ready()
    start = time.perf_counter()
    uci.send(f"go perft {depth}")
    uci.wait_for("Nodes searched")
    seconds = time.perf_counter() - start
    uci.close()
    return seconds


def first_searches(engine, movetime, count):
    """The times of the first searches of a fresh process at Hash 256: the engine's own last time
    figure and the milliseconds from sending go to the bestmove."""
    uci = Uci(engine, {"Hash": 256})
    uci.send("position startpos")
    times = []
    for _ in range(count):
        start = time.perf_counter()
        uci.send(f"go movetime {movetime}")
        lines = uci.wait_for("bestmove")
        wall = (time.perf_counter() - start) * 1000
        own = [field(l, "time") for l in lines if field(l, "time") is not None]
        times.append((own[-1] if own else None, wall))
    uci.close()
    return times


def resident_kb(engine, hash_mb):
    """VmRSS of the engine after setoption Hash and isready."""
    uci = Uci(engine, {"Hash": hash_mb})
    with open(f"/proc/{uci.process.pid}/status") as status:
        kb = next(int(l.split()[1]) for l in status if l.startswith("VmRSS:"))
    uci.close()
    return kb


def installed(path):
    return path and os.access(path, os.X_OK)


def verdict(ratio, target, higher_is_better):
    met = ratio >= target if higher_is_better else ratio <= target
    return f"target {'>=' if higher_is_better else '<='} {target}: {'met' if met else 'NOT met'}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--movetime", type=int, default=2000, help="ms per search (default 2000)")
    parser.add_argument("--runs", type=int, default=3, help="paired search runs per position (default 3)")
    parser.add_argument("--perft-runs", type=int, default=5, help="paired perft 6 runs (default 5)")
    parser.add_argument("--toga2", default="/usr/games/toga2")
    parser.add_argument("--stockfish", default="/usr/games/stockfish")
    args = parser.parse_args()
    engine = os.path.join(args.build, "engine", "vorblit")
    bench = os.path.join(args.build, "bench", "vorblit-bench")
    toga2 = args.toga2 if installed(args.toga2) else None
    stockfish = args.stockfish if installed(args.stockfish) else None
    if not toga2 or not stockfish:
        print("# toga2 or stockfish missing: `scripts/install-packages.sh --peers` installs them")

    print(f"# Search: nodes per second, go movetime {args.movetime}, Hash 64, median of {args.runs} runs")
    ours = Uci(engine, {"Hash": 64})
    peer = Uci(toga2, {"Hash": 64, "OwnBook": "false", "Threads": 1}) if toga2 else None
    ratios = []
    for name, fen in POSITIONS:
        own_runs, peer_runs, pair_ratios = [], [], []
        for _ in range(args.runs):
            own_runs.append(search_nps(ours, fen, args.movetime, False))
            if peer:
                peer_runs.append(search_nps(peer, fen, args.movetime, True))
                pair_ratios.append(own_runs[-1] / peer_runs[-1])
        line = f"  {name:<26} vorblit {statistics.median(own_runs):>10.0f}"
        if peer:
            ratio = statistics.median(pair_ratios)
            ratios.append(ratio)
            line += f"   toga2 {statistics.median(peer_runs):>10.0f}   ratio {ratio:.2f}"
        print(line, flush=True)
    if ratios:
        ratio = statistics.median(ratios)
        print(f"  nps vs toga2, median over the positions: {ratio:.2f} ({verdict(ratio, 2.0, True)})")
    if peer:
        peer.close()

    print(f"\n# Perft: leaves per second of vorblit-bench perft")
    for depth, fen, name in ((5, START_FEN, "start position"), (6, START_FEN, "start position"),
                             (5, SECOND_FEN, "second perft position")):
        seconds, speed = own_perft(bench, depth, fen)
        print(f"  perft {depth} {name:<22} {seconds:7.3f} s  {speed:>11} leaves/s", flush=True)
    if stockfish:
        pairs = []
        for _ in range(args.perft_runs):
            own_seconds = own_perft(bench, 6, START_FEN)[0]
            peer_seconds = peer_perft_seconds(stockfish, 6)
            pairs.append((own_seconds, peer_seconds))
        ratio = statistics.median(o / p for o, p in pairs)
        print(f"  perft 6 from the start: vorblit {statistics.median(o for o, _ in pairs):.3f} s, "
              f"stockfish {statistics.median(p for _, p in pairs):.3f} s, ratio {ratio:.2f} "
              f"({verdict(ratio, 3.0, False)})")

    print(f"\n# Position command: '{POSITION_COMMAND}' + isready, Hash 256, median of 20")
    ours.send("setoption name Hash value 256")
    ours.ready()
    cost = position_cost_ms(ours, 20)
    print(f"  vorblit   {cost:.3f} ms ({verdict(round(cost, 3), 1.5, False)}); "
          f"isready alone {isready_ms(ours, 20):.3f} ms")
    ours.close()
    for name, path in (("toga2", toga2), ("stockfish", stockfish)):
        if not path:
            continue
        options = {"Hash": 256, "OwnBook": "false"} if name == "toga2" else {"Hash": 256}
        peer = Uci(path, options)
        print(f"  {name:<9} {position_cost_ms(peer, 20):.3f} ms; isready alone {isready_ms(peer, 20):.3f} ms")
        peer.close()

    movetime, processes = 10, 3
    print(f"\n# First searches of a fresh process: go movetime {movetime} from the start position, "
          f"Hash 256, {processes} processes; the engine's own time, then go to bestmove")
    for run in range(processes):
        times = first_searches(engine, movetime, 3)
        print(f"  process {run + 1}: " + ", ".join(f"{own} ms ({wall:.1f} ms)" for own, wall in times), flush=True)

    print("\n# Resident memory (VmRSS) after setoption Hash and isready")
    for hash_mb in (2, 16, 64, 128, 256):
        print(f"  Hash {hash_mb:>3}: {resident_kb(engine, hash_mb) / 1024:6.1f} MB", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
