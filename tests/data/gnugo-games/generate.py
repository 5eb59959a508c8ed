#!/usr/bin/env python3
"""Plays GNU Go against itself to two passes and writes the game as SGF.

    generate.py LEVEL SEED OUT.sgf [--chinese] [--seki] [--size N]

The games here were made once with Debian 12's GNU Go 3.8 by this script; they are data.
GNU Go runs with --never-resign so that every game ends by two passes, komi 6.5 under
Japanese rules (the default) and 7.5 with --chinese. Black moves first, on an empty board or,
with --seki, on a board whose top left corner holds a seki (setup stones AB/AW, told to GNU Go
by `play` before the game): Black's group and White's, one eye each (A19 and E19), share C19.
With --size N the board has N lines (GNU Go's --boardsize), 19 by default.
"""
import subprocess
import sys

COLS = "ABCDEFGHJKLMNOPQRST"


def sgf_point(vertex, size):
    col = COLS.index(vertex[0].upper())
    row = size - int(vertex[1:])
    return "abcdefghijklmnopqrs"[col] + "abcdefghijklmnopqrs"[row]


SEKI = [".O.X.XO", "OOOXXXO", "XXXXOOO", "OOOOO"]


def main():
    level, seed, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    chinese = "--chinese" in sys.argv[4:]
    seki = "--seki" in sys.argv[4:]
    size = int(sys.argv[sys.argv.index("--size") + 1]) if "--size" in sys.argv else 19
    komi = "7.5" if chinese else "6.5"
    args = ["/usr/games/gnugo", "--mode", "gtp", "--never-resign", "--level", str(level),
            "--seed", str(seed), "--komi", komi, "--boardsize", str(size)]
    if chinese:
        args.append("--chinese-rules")
    gtp = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(command):
        gtp.stdin.write(command + "\n")
        gtp.stdin.flush()
        lines = []
        while True:
            line = gtp.stdout.readline()
            if line == "\n" and lines:
                break
            if line.strip():
                lines.append(line.strip())
        reply = " ".join(lines)
        if not reply.startswith("="):
            raise SystemExit(f"{command}: {reply}")
        return reply[1:].strip()

    setup = {"X": [], "O": []}
    if seki:
        for r, line in enumerate(SEKI):
            for c, ch in enumerate(line):
                if ch in setup:
                    setup[ch].append(COLS[c] + str(size - r))
        for ch, colour in (("X", "b"), ("O", "w")):
            for vertex in setup[ch]:
                ask(f"play {colour} {vertex}")
    moves, passes, colour = [], 0, "b"
    while passes < 2 and len(moves) < 600:
        vertex = ask("genmove " + colour)
        moves.append((colour, vertex.lower()))
        passes = passes + 1 if vertex.lower() == "pass" else 0
        colour = "w" if colour == "b" else "b"
    ask("quit")
    rules = "Chinese" if chinese else "Japanese"
    stones = "".join(
        f"{name}" + "".join(f"[{sgf_point(v, size)}]" for v in setup[ch])
        for ch, name in (("X", "AB"), ("O", "AW")) if setup[ch])
    body = "".join(
        f";{c.upper()}[{'' if v == 'pass' else sgf_point(v, size)}]" for c, v in moves)
    with open(out, "w") as f:
        f.write(f"(;GM[1]FF[4]SZ[{size}]KM[{komi}]RU[{rules}]PB[GNU Go {level}]PW[GNU Go {level}]"
                f"GC[GNU Go 3.8 self-play: --level {level} --seed {seed} --never-resign"
                f"{' --chinese-rules' if chinese else ''}"
                f"{f' --boardsize {size}' if size != 19 else ''}"
                f"{', seki in the corner' if seki else ''}]"
                f"{stones}\n{body})\n")


if __name__ == "__main__":
    main()
