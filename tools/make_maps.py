#!/usr/bin/env python3
"""Generates the supplied arenas (45 x 32 cells) without their checksum line.

The build then adds the checksum with `mandibax-cli map-checksum --write`.
Usage: make_maps.py OUTPUT_FOLDER
"""
import os
import sys

ROWS, COLS = 32, 45

# Cells where the built-in start table puts units (column, row); kept clear.
BUILT_IN_STARTS = [(4, 3), (40, 27), (4, 27), (40, 3), (22, 1), (22, 30), (1, 15), (43, 16),
                   (18, 16), (26, 15)]


def blank():
    grid = [["0"] * COLS for _ in range(ROWS)]
    for k in range(COLS):
        grid[0][k] = "H"
        grid[ROWS - 1][k] = "H"
    for r in range(ROWS):
        grid[r][0] = "V"
        grid[r][COLS - 1] = "V"
    grid[0][0], grid[0][COLS - 1] = "1", "2"
    grid[ROWS - 1][0], grid[ROWS - 1][COLS - 1] = "3", "4"
    return grid


def wall(grid, r0, c0, r1, c1, code="H"):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            grid[r][c] = code


def starts(grid, cells, codes="Z" * 10):
    for (c, r), code in zip(cells, codes):
        grid[r][c] = code


def open_arena():
    g = blank()
    # A few pillars to hide behind; the start cells of the built-in table stay free.
    for r, c in [(8, 11), (8, 33), (23, 11), (23, 33), (15, 22)]:
        wall(g, r, c, r + 1, c + 1, "5")
    return g


def maze():
    g = blank()
    for i, r in enumerate(range(5, 28, 5)):
        if i % 2 == 0:
            wall(g, r, 1, r, 36, "H")
        else:
            wall(g, r, 8, r, 43, "H")
    for c in (11, 22, 33):
        wall(g, 1, c, 3, c, "V")
        wall(g, 28, c, 30, c, "V")
    starts(g, [(3, 2), (41, 2), (3, 8), (41, 8), (3, 13), (41, 13), (3, 18), (41, 18),
               (3, 29), (41, 29)])
    return g


def fortress():
    g = blank()
    # Keep walls with gates in the middle of each side.
    wall(g, 9, 14, 9, 30, "H")
    wall(g, 22, 14, 22, 30, "H")
    wall(g, 9, 14, 22, 14, "V")
    wall(g, 9, 30, 22, 30, "V")
    for r, c in [(9, 22), (22, 22), (15, 14), (16, 30)]:
        g[r][c] = "0"
    g[9][14], g[9][30], g[22][14], g[22][30] = "6", "7", "8", "6"
    # Defenders inside, attackers around.
    starts(g, [(18, 12), (26, 12), (18, 19), (26, 19), (3, 3), (41, 3), (3, 28), (41, 28),
               (22, 2), (22, 29)])
    g[15][22] = "F"
    g[16][22] = "F"
    return g


def minefield():
    g = blank()
    for r in range(4, 28):
        for c in range(6, 39):
            if (r * 7 + c * 3) % 11 == 0:
                g[r][c] = "9"
    starts(g, [(2, 2), (42, 2), (2, 29), (42, 29), (22, 2), (22, 29), (2, 15), (42, 15),
               (12, 15), (32, 15)])
    for r, c in [(2, 2), (2, 42), (29, 2), (29, 42)]:
        g[r][c] = "Z"
    return g


def flags():
    g = blank()
    for r in range(4, 28, 4):
        for c in range(5, 41, 5):
            g[r][c] = "F"
    for r, c in [(10, 20), (10, 24), (21, 20), (21, 24)]:
        wall(g, r, c, r, c + 1, "8")
    starts(g, [(2, 2), (42, 2), (2, 29), (42, 29), (22, 2), (22, 29), (2, 15), (42, 15),
               (17, 15), (27, 15)])
    return g


def teams():
    g = blank()
    # Two camps facing each other across a wall with three gaps.
    wall(g, 1, 22, 30, 22, "V")
    for r in (5, 15, 16, 26):
        g[r][22] = "0"
    # Units 1, 3, 5, 7, 9 on the west side, 2, 4, 6, 8, 10 on the east side.
    west = [(4, 4), (4, 12), (4, 19), (4, 27), (8, 15)]
    east = [(40, 4), (40, 12), (40, 19), (40, 27), (36, 16)]
    codes = "IJKLMNOPQR"
    for i in range(5):
        c, r = west[i]
        g[r][c] = codes[2 * i]
        c, r = east[i]
        g[r][c] = codes[2 * i + 1]
    return g


def crossroads():
    g = blank()
    # Two walls crossing in the middle, open where they meet and at the ends.
    wall(g, 15, 5, 16, 39, "H")
    wall(g, 5, 21, 26, 23, "V")
    for r, c in [(15, 22), (16, 22)]:
        g[r][c] = "0"
    for r in (15, 16):
        for c in (21, 23):
            g[r][c] = "0"
    starts(g, [(10, 8), (34, 8), (10, 23), (34, 23), (3, 2), (41, 2), (3, 29), (41, 29),
               (15, 3), (29, 28)])
    return g


MAPS = {
    "default.dat": open_arena,
    "open.map": open_arena,
    "maze.map": maze,
    "fortress.map": fortress,
    "minefield.map": minefield,
    "flags.map": flags,
    "teams.map": teams,
    "crossroads.map": crossroads,
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in MAPS.items():
        grid = make()
        assert all(len(row) == COLS for row in grid) and len(grid) == ROWS
        text = "".join("".join(row) + "\r\n" for row in grid)
        with open(os.path.join(out, name), "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
