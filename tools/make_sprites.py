#!/usr/bin/env python3
"""Draws the battle sprites, the map pictures, the follow cam pictures and the
arena backgrounds as pixel art.

Every picture is drawn at each of the three sizes from shapes in sprite
coordinates (0..1 across the sprite's shorter side), so small sprites are not
scaled-down big ones. All sprites share one colour key, which sits at pixel
(1, 1) of every cell sprite.

Usage: make_sprites.py --sprites DIR [--backgrounds DIR]
  DIR of --sprites receives NNN.png (resource numbers; the medium set adds
  100, the large set 200; 300 and 301 are the follow cam pictures) and
  sprites.qrc; DIR of --backgrounds receives sml_N.bmp, med_N.bmp, lrg_N.bmp.
"""
import argparse
import math
import os
import struct
import sys
import zlib

KEY = (255, 0, 255)

# (cell width, cell height, resource offset, background prefix)
SIZE_SETS = [(13, 12, 0, "sml"), (17, 15, 100, "med"), (22, 21, 200, "lrg")]
ARENA_COLUMNS, ARENA_ROWS = 45, 32
FOLLOW_CAM_SIZE = (327, 335)


# ----------------------------------------------------------------- file writers

def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) \
        + chunk(b"IEND", b"")
    replace_file(path, data)


def write_bmp(path, width, height, pixels):
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[y * width + x]
            row.extend((b, g, r))
        row.extend(b"\0" * (stride - width * 3))
        body.extend(row)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    replace_file(path, header + info + bytes(body))


def replace_file(path, data):
    # A half-written picture never replaces a good one.
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, path)


# ---------------------------------------------------------------------- shapes
# A shape is a tuple whose first item names it; coordinates are in sprite
# units where (0, 0) is the top-left and 1 is the shorter side.

def ellipse(cx, cy, rx, ry, colour):
    return ("ellipse", cx, cy, rx, ry, colour)


def ring(cx, cy, r, thickness, colour):
    return ("ring", cx, cy, r, thickness, colour)


def poly(points, colour):
    return ("poly", points, colour)


def rect(x0, y0, x1, y1, colour):
    return ("rect", x0, y0, x1, y1, colour)


def seg(x0, y0, x1, y1, width, colour):
    return ("seg", x0, y0, x1, y1, width, colour)


def inside_poly(points, u, v):
    hit = False
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if (y0 > v) != (y1 > v) and u < (x1 - x0) * (v - y0) / (y1 - y0) + x0:
            hit = not hit
    return hit


def hits(shape, u, v, scale):
    kind = shape[0]
    if kind == "ellipse":
        _, cx, cy, rx, ry, _c = shape
        return ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1.0
    if kind == "ring":
        _, cx, cy, r, t, _c = shape
        d = math.hypot(u - cx, v - cy)
        return abs(d - r) * scale <= max(t * scale, 1.0) / 2
    if kind == "poly":
        return inside_poly(shape[1], u, v)
    if kind == "rect":
        _, x0, y0, x1, y1, _c = shape
        return x0 <= u <= x1 and y0 <= v <= y1
    if kind == "seg":
        _, x0, y0, x1, y1, w, _c = shape
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / length2))
        d = math.hypot(u - (x0 + t * dx), v - (y0 + t * dy))
        return d * scale <= max(w * scale, 1.0) / 2
    raise ValueError(kind)


def render(shapes, width, height, angle=0.0):
    """Rasterises shapes (later ones on top), rotated clockwise by `angle`
    degrees about the centre, sampling each pixel's centre."""
    scale = float(min(width, height))
    cx, cy = width / 2.0, height / 2.0
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    pixels = []
    for y in range(height):
        for x in range(width):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            # Undo the rotation to find the point of the upright drawing.
            ux = px * ca + py * sa
            uy = -px * sa + py * ca
            u, v = ux / scale + 0.5, uy / scale + 0.5
            colour = KEY
            for shape in shapes:
                if hits(shape, u, v, scale):
                    colour = shape[-1]
            pixels.append(colour)
    return pixels


# ----------------------------------------------------------------- the Zibbit

SHELL_DARK = (18, 52, 24)
SHELL = (64, 178, 72)
SHELL_LIGHT = (150, 230, 120)
HEAD = (236, 196, 48)
JAW = (60, 30, 10)
LEG = (40, 40, 40)
EYE = (200, 20, 20)
SHIELD_RED = (255, 40, 40)


def zibbit(frame_a, shielded):
    """A Zibbit facing north: head and jaws up, three legs a side that swap
    their stride between the two walk frames."""
    shapes = []
    stride = 0.08 if frame_a else -0.08
    for i, y in enumerate((0.40, 0.55, 0.70)):
        swing = stride if i % 2 == 0 else -stride
        shapes.append(seg(0.38, y, 0.16, y - 0.05 + swing, 0.07, LEG))
        shapes.append(seg(0.62, y, 0.84, y - 0.05 - swing, 0.07, LEG))
    shapes += [
        ellipse(0.5, 0.60, 0.20, 0.27, SHELL_DARK),
        ellipse(0.5, 0.60, 0.15, 0.22, SHELL),
        seg(0.5, 0.44, 0.5, 0.78, 0.05, SHELL_DARK),
        ellipse(0.44, 0.52, 0.04, 0.06, SHELL_LIGHT),
        seg(0.43, 0.26, 0.34, 0.1, 0.08, JAW),
        seg(0.57, 0.26, 0.66, 0.1, 0.08, JAW),
        ellipse(0.5, 0.29, 0.15, 0.12, JAW),
        ellipse(0.5, 0.29, 0.11, 0.09, HEAD),
        ellipse(0.44, 0.25, 0.035, 0.035, EYE),
        ellipse(0.56, 0.25, 0.035, 0.035, EYE),
    ]
    shapes = [enlarged(shape, 1.18) for shape in shapes]
    if shielded:
        shapes.append(ring(0.5, 0.5, 0.45, 0.08, SHIELD_RED))
    return shapes


def enlarged(shape, factor):
    """The shape grown about the sprite's centre."""
    def at(c):
        return (c - 0.5) * factor + 0.5
    kind = shape[0]
    if kind == "ellipse":
        _, cx, cy, rx, ry, colour = shape
        return ellipse(at(cx), at(cy), rx * factor, ry * factor, colour)
    if kind == "seg":
        _, x0, y0, x1, y1, w, colour = shape
        return seg(at(x0), at(y0), at(x1), at(y1), w * factor, colour)
    raise ValueError(kind)


HEADING_ANGLE = {"N": 0, "E": 90, "S": 180, "W": 270}

# ------------------------------------------------------------------- effects

CYAN = (60, 240, 255)
WHITE = (255, 255, 255)
YELLOW = (255, 230, 40)
ORANGE = (255, 140, 20)
RED = (220, 30, 20)
GREY = (150, 150, 160)
DARK = (40, 40, 48)


def beam():
    # Travels north: a bright core line and two widening wave fronts.
    return [seg(0.5, 0.95, 0.5, 0.15, 0.12, CYAN),
            seg(0.5, 0.9, 0.5, 0.2, 0.04, WHITE),
            seg(0.3, 0.35, 0.5, 0.12, 0.07, CYAN), seg(0.7, 0.35, 0.5, 0.12, 0.07, CYAN),
            seg(0.25, 0.65, 0.5, 0.45, 0.06, CYAN), seg(0.75, 0.65, 0.5, 0.45, 0.06, CYAN)]


def scan_circle():
    return [ring(0.5, 0.5, 0.34, 0.09, CYAN), ring(0.5, 0.5, 0.16, 0.06, WHITE)]


def perimeter_ring():
    # Around the centre cell of a 3x3 block; the centre stays clear.
    return [ring(0.5, 0.5, 0.40, 0.04, CYAN), ring(0.5, 0.5, 0.30, 0.025, WHITE),
            ring(0.5, 0.5, 0.46, 0.015, CYAN)]


def shell_shot():
    return [seg(0.5, 0.95, 0.5, 0.5, 0.08, ORANGE),
            ellipse(0.5, 0.35, 0.11, 0.2, DARK),
            ellipse(0.5, 0.35, 0.07, 0.16, YELLOW)]


def missile():
    return [poly([(0.5, 0.95), (0.38, 0.75), (0.62, 0.75)], ORANGE),
            poly([(0.5, 0.88), (0.44, 0.76), (0.56, 0.76)], YELLOW),
            poly([(0.3, 0.78), (0.42, 0.55), (0.42, 0.75)], RED),
            poly([(0.7, 0.78), (0.58, 0.55), (0.58, 0.75)], RED),
            rect(0.41, 0.25, 0.59, 0.76, GREY),
            poly([(0.5, 0.05), (0.40, 0.27), (0.60, 0.27)], RED)]


def grenade():
    return [ellipse(0.5, 0.58, 0.3, 0.3, (20, 60, 20)),
            ellipse(0.5, 0.58, 0.24, 0.24, (70, 120, 50)),
            seg(0.5, 0.3, 0.5, 0.72, 0.06, (30, 70, 30)),
            rect(0.42, 0.18, 0.58, 0.3, GREY),
            seg(0.58, 0.2, 0.72, 0.1, 0.05, DARK),
            ellipse(0.76, 0.08, 0.07, 0.07, YELLOW)]


def starburst(points, outer, inner, colour, cx=0.5, cy=0.5, turn=0.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points + turn
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return poly(pts, colour)


def explosion():
    return [starburst(8, 0.48, 0.22, RED), starburst(8, 0.36, 0.16, ORANGE, turn=0.2),
            ellipse(0.5, 0.5, 0.13, 0.13, YELLOW), ellipse(0.5, 0.5, 0.06, 0.06, WHITE)]


def big_explosion():
    return [starburst(12, 0.49, 0.28, RED), starburst(12, 0.40, 0.22, ORANGE, turn=0.13),
            starburst(10, 0.28, 0.15, YELLOW, turn=0.3), ellipse(0.5, 0.5, 0.09, 0.09, WHITE)]


def discharge():
    # Lightning forks toward all eight neighbours.
    shapes = []
    for k in range(8):
        a = math.pi * k / 4
        mid = (0.5 + 0.22 * math.sin(a + 0.25), 0.5 - 0.22 * math.cos(a + 0.25))
        end = (0.5 + 0.45 * math.sin(a), 0.5 - 0.45 * math.cos(a))
        shapes += [seg(0.5, 0.5, mid[0], mid[1], 0.05, (80, 120, 255)),
                   seg(mid[0], mid[1], end[0], end[1], 0.05, (80, 120, 255)),
                   seg(0.5, 0.5, mid[0], mid[1], 0.018, WHITE),
                   seg(mid[0], mid[1], end[0], end[1], 0.018, WHITE)]
    shapes.append(ellipse(0.5, 0.5, 0.1, 0.1, (180, 200, 255)))
    return shapes


def self_destruct():
    return [ellipse(0.5, 0.5, 0.49, 0.49, RED), ellipse(0.5, 0.5, 0.42, 0.42, ORANGE),
            starburst(16, 0.40, 0.25, YELLOW), ellipse(0.5, 0.5, 0.22, 0.22, WHITE),
            ring(0.5, 0.5, 0.47, 0.03, WHITE)]


def mine():
    shapes = [seg(0.5, 0.12, 0.5, 0.88, 0.07, DARK), seg(0.12, 0.5, 0.88, 0.5, 0.07, DARK),
              seg(0.24, 0.24, 0.76, 0.76, 0.07, DARK), seg(0.76, 0.24, 0.24, 0.76, 0.07, DARK)]
    return shapes + [ellipse(0.5, 0.5, 0.28, 0.28, DARK), ellipse(0.5, 0.5, 0.22, 0.22, (100, 100, 110)),
                     ellipse(0.5, 0.5, 0.09, 0.09, (255, 30, 30))]


def flag_banner():
    return [rect(0.2, 0.08, 0.3, 0.95, (120, 80, 40)), rect(0.12, 0.86, 0.45, 0.95, DARK),
            poly([(0.3, 0.1), (0.88, 0.2), (0.78, 0.34), (0.9, 0.48), (0.3, 0.52)], (250, 210, 30)),
            seg(0.32, 0.3, 0.7, 0.32, 0.05, (200, 60, 20))]


def small_flag(left, colour):
    return [seg(left, 0.06, left, 0.5, 0.06, (235, 235, 235)),
            poly([(left + 0.03, 0.06), (left + 0.3, 0.15), (left + 0.03, 0.26)], colour)]


def thermometer():
    return [rect(0.4, 0.08, 0.6, 0.72, WHITE), rect(0.45, 0.3, 0.55, 0.72, (230, 20, 20)),
            ellipse(0.5, 0.78, 0.15, 0.15, (230, 20, 20)),
            seg(0.62, 0.2, 0.7, 0.2, 0.04, WHITE), seg(0.62, 0.4, 0.7, 0.4, 0.04, WHITE)]


def node_target():
    return [ring(0.5, 0.5, 0.44, 0.06, (230, 30, 30)), ring(0.5, 0.5, 0.30, 0.06, WHITE),
            ring(0.5, 0.5, 0.16, 0.06, (230, 30, 30)),
            seg(0.5, 0.02, 0.5, 0.2, 0.03, YELLOW), seg(0.5, 0.8, 0.5, 0.98, 0.03, YELLOW),
            seg(0.02, 0.5, 0.2, 0.5, 0.03, YELLOW), seg(0.8, 0.5, 0.98, 0.5, 0.03, YELLOW),
            ellipse(0.5, 0.5, 0.05, 0.05, YELLOW)]


def spawn_pad():
    return [ellipse(0.5, 0.5, 0.42, 0.42, (30, 60, 140)), ring(0.5, 0.5, 0.36, 0.07, (90, 200, 255)),
            ellipse(0.5, 0.5, 0.14, 0.14, (200, 240, 255))]


# --------------------------------------------------------------- map pictures

STONE = (128, 124, 118)
STONE_LIGHT = (176, 172, 164)
STONE_DARK = (72, 68, 64)


def block(light, face, dark, inset=0.06):
    return [rect(0.0, 0.0, 1.0, 1.0, dark), rect(0.0, 0.0, 0.92, 0.92, light),
            rect(inset + 0.06, inset + 0.06, 0.92 - inset, 0.92 - inset, face)]


def wall_horizontal():
    return block(STONE_LIGHT, STONE, STONE_DARK) + [seg(0.0, 0.46, 1.0, 0.46, 0.05, STONE_DARK),
                                                    seg(0.5, 0.1, 0.5, 0.46, 0.05, STONE_DARK)]


def wall_vertical():
    return block(STONE_LIGHT, STONE, STONE_DARK) + [seg(0.46, 0.0, 0.46, 1.0, 0.05, STONE_DARK),
                                                    seg(0.1, 0.5, 0.46, 0.5, 0.05, STONE_DARK)]


def barrier_variant(n):
    if n == 1:  # boulder
        return [ellipse(0.5, 0.52, 0.46, 0.42, STONE_DARK), ellipse(0.46, 0.48, 0.38, 0.34, STONE),
                ellipse(0.36, 0.38, 0.12, 0.08, STONE_LIGHT)]
    if n == 2:  # crate
        wood, dark = (170, 120, 60), (90, 60, 30)
        return block((200, 150, 90), wood, dark) + [seg(0.1, 0.1, 0.82, 0.82, 0.08, dark),
                                                    seg(0.82, 0.1, 0.1, 0.82, 0.08, dark)]
    if n == 3:  # pillar
        return [ellipse(0.5, 0.5, 0.44, 0.44, STONE_DARK), ellipse(0.47, 0.47, 0.36, 0.36, STONE_LIGHT),
                ellipse(0.5, 0.5, 0.2, 0.2, STONE)]
    if n == 4:  # bush
        green, dark = (50, 130, 40), (20, 70, 20)
        return [ellipse(0.5, 0.55, 0.46, 0.4, dark), ellipse(0.35, 0.45, 0.22, 0.2, green),
                ellipse(0.62, 0.42, 0.22, 0.2, green), ellipse(0.5, 0.62, 0.24, 0.2, green)]
    if n == 5:  # steel drum
        steel, dark = (110, 130, 150), (50, 60, 75)
        return [rect(0.14, 0.05, 0.86, 0.95, dark), rect(0.18, 0.08, 0.78, 0.9, steel),
                seg(0.14, 0.35, 0.86, 0.35, 0.05, dark), seg(0.14, 0.65, 0.86, 0.65, 0.05, dark)]
    if n == 6:  # pipe
        pipe, dark = (160, 90, 50), (80, 40, 20)
        return [rect(0.0, 0.2, 1.0, 0.8, dark), rect(0.0, 0.26, 1.0, 0.66, pipe),
                rect(0.0, 0.3, 1.0, 0.38, (220, 150, 100))]
    if n == 7:  # rubble
        return [ellipse(0.3, 0.6, 0.26, 0.24, STONE_DARK), ellipse(0.68, 0.62, 0.26, 0.24, STONE_DARK),
                ellipse(0.5, 0.34, 0.26, 0.24, STONE_DARK), ellipse(0.28, 0.56, 0.18, 0.16, STONE),
                ellipse(0.66, 0.58, 0.18, 0.16, STONE), ellipse(0.48, 0.3, 0.18, 0.16, STONE_LIGHT)]
    # 8, also the border: riveted steel plate
    steel, dark = (96, 104, 120), (40, 44, 56)
    shapes = block((150, 160, 176), steel, dark)
    for cx, cy in ((0.22, 0.22), (0.7, 0.22), (0.22, 0.7), (0.7, 0.7)):
        shapes.append(ellipse(cx, cy, 0.06, 0.06, (190, 196, 210)))
    return shapes


def shadow():
    return [rect(0.0, 0.0, 1.0, 1.0, (24, 24, 28))]


def floor(grid_lines):
    if not grid_lines:
        return []
    line = (90, 90, 100)
    return [seg(0.0, 0.99, 1.0, 0.99, 0.01, line), seg(0.99, 0.0, 0.99, 1.0, 0.01, line)]


# ------------------------------------------------------------------ catalogue
# (resource number of the small set, picture, 3x3?, heading angle)

def catalogue():
    items = []
    for frame_a, shielded, numbers in ((True, False, (28, 29, 30, 2)), (False, False, (3, 31, 27, 32)),
                                       (True, True, (41, 42, 43, 44)), (False, True, (51, 52, 53, 54))):
        for number, heading in zip(numbers, "NESW"):
            items.append((number, zibbit(frame_a, shielded), False, HEADING_ANGLE[heading]))
    for number, angle in zip((94, 95, 96, 97), (45, 135, 225, 315)):
        items.append((number, zibbit(True, False), False, angle))
    for numbers, drawing in (((34, 33, 35, 10), beam()), ((11, 12, 13, 14), shell_shot()),
                             ((17, 18, 19, 20), missile())):
        for number, heading in zip(numbers, "NESW"):
            items.append((number, drawing, False, HEADING_ANGLE[heading]))
    items += [(36, scan_circle(), False, 0), (91, perimeter_ring(), True, 0), (86, grenade(), False, 0),
              (15, explosion(), False, 0), (89, big_explosion(), True, 0), (90, discharge(), True, 0),
              (1, self_destruct(), True, 0), (22, mine(), False, 0), (16, flag_banner(), False, 0),
              (98, small_flag(0.14, (240, 20, 20)), False, 0), (99, small_flag(0.56, (20, 220, 40)), False, 0),
              (92, thermometer(), False, 0), (93, node_target(), True, 0), (21, spawn_pad(), False, 0)]
    # Map pictures: H, V, the barriers 1..8 (8 is also the border), floors, shadow.
    items += [(5, wall_horizontal(), False, 0), (4, wall_vertical(), False, 0)]
    for number, variant in zip((8, 9, 7, 6, 24, 25, 23, 26), range(1, 9)):
        items.append((number, barrier_variant(variant), False, 0))
    items += [(87, floor(False), False, 0), (88, floor(True), False, 0), (40, shadow(), False, 0)]
    return items


def draw_set(out_dir, width, height, offset):
    written = []
    for number, shapes, big, angle in catalogue():
        w, h = (3 * width, 3 * height) if big else (width, height)
        if number in FULL_CELL:
            pixels = render_full_cell(shapes, w, h)
        else:
            pixels = render(shapes, w, h, angle)
        if number in KEY_HOLDERS and pixels[1 * w + 1] != KEY:
            raise SystemExit("picture %d lost the colour key at (1, 1)" % number)
        name = "%d.png" % (number + offset)
        write_png(os.path.join(out_dir, name), w, h, pixels)
        written.append(name)
    return written


# The renderer reads the colour key from pixel (1, 1) of these.
KEY_HOLDERS = {28, 87}

# Floors, walls and the shadow fill the whole cell, not its centred square,
# so neighbouring blocks meet.
FULL_CELL = {87, 88, 40, 5, 4, 8, 9, 7, 6, 24, 25, 23, 26}


def render_full_cell(shapes, width, height):
    pixels = []
    for y in range(height):
        for x in range(width):
            u, v = (x + 0.5) / width, (y + 0.5) / height
            colour = KEY
            for shape in shapes:
                if hits(shape, u, v, float(min(width, height))):
                    colour = shape[-1]
            pixels.append(colour)
    return pixels


# ---------------------------------------------------------- follow cam images

def hash01(x, y, seed):
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def smooth_noise(x, y, cell, seed):
    gx, gy = x / cell, y / cell
    x0, y0 = int(gx), int(gy)
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash01(x0, y0, seed), hash01(x0 + 1, y0, seed)
    c, d = hash01(x0, y0 + 1, seed), hash01(x0 + 1, y0 + 1, seed)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def clamp(v):
    return max(0, min(255, int(v)))


def stone_texture(width, height):
    pixels = []
    for y in range(height):
        for x in range(width):
            n = 0.6 * smooth_noise(x, y, 24, 3) + 0.4 * smooth_noise(x, y, 6, 4)
            crack = abs(smooth_noise(x, y, 40, 5) - 0.5) < 0.02
            g = 70 + 70 * n - (40 if crack else 0)
            pixels.append((clamp(g), clamp(g * 0.97), clamp(g * 0.9)))
    return pixels


def idle_emblem(width, height):
    base = stone_texture(width, height)
    scale = float(min(width, height))
    emblem = [ring(0.5, 0.5, 0.36, 0.03, (40, 200, 60)), ring(0.5, 0.5, 0.24, 0.015, (40, 160, 50)),
              seg(0.5, 0.1, 0.5, 0.9, 0.008, (40, 160, 50)), seg(0.1, 0.5, 0.9, 0.5, 0.008, (40, 160, 50))]
    bug = zibbit(True, False)
    pixels = []
    for y in range(height):
        for x in range(width):
            u = (x + 0.5 - width / 2.0) / scale + 0.5
            v = (y + 0.5 - height / 2.0) / scale + 0.5
            colour = tuple(c // 3 for c in base[y * width + x])
            for shape in emblem:
                if hits(shape, u, v, scale):
                    colour = shape[-1]
            bu, bv = (u - 0.5) * 2.2 + 0.5, (v - 0.5) * 2.2 + 0.5
            for shape in bug:
                if hits(shape, bu, bv, scale / 2.2):
                    colour = shape[-1]
            pixels.append(colour)
    return pixels


# -------------------------------------------------------------- backgrounds

def cobblestone(x, y, s):
    size = 1.7 * s
    row = int(y // size)
    xx = x + (size / 2 if row % 2 else 0)
    col = int(xx // size)
    fx, fy = (xx % size) / size, (y % size) / size
    edge = min(fx, fy, 1 - fx, 1 - fy)
    tone = hash01(col, row, 11)
    if edge < 0.08:
        return (18, 22, 40)
    n = smooth_noise(x, y, max(2, s / 3), 12)
    shade = 1.0 - 0.35 * max(0.0, 0.2 - edge) / 0.2
    b = (60 + 50 * tone + 25 * n) * shade
    return (clamp(b * 0.45), clamp(b * 0.55), clamp(b * 1.1))


def desert(x, y, s):
    ripple = math.sin((y + 6 * smooth_noise(x, y, 5 * s, 21) * s) / (0.9 * s)) * 0.5 + 0.5
    n = hash01(x, y, 22)
    v = 180 + 30 * ripple + 14 * n
    return (clamp(v + 20), clamp(v * 0.82), clamp(v * 0.5))


def deep_space(x, y, s):
    n = smooth_noise(x, y, 12 * s, 31)
    base = (clamp(6 + 30 * n * n), clamp(4 + 10 * n), clamp(14 + 46 * n * n))
    star = hash01(x, y, 32)
    if star > 0.9975:
        v = 150 + int(105 * hash01(x, y, 33))
        return (v, v, clamp(v + 30))
    return base


def moss(x, y, s):
    n = 0.6 * smooth_noise(x, y, 4 * s, 41) + 0.4 * smooth_noise(x, y, s, 42)
    speck = hash01(x, y, 43)
    g = 40 + 70 * n + 16 * speck
    return (clamp(g * 0.62), clamp(g * 0.8), clamp(g * 0.3))


BACKGROUNDS = [(1, cobblestone), (2, desert), (3, deep_space), (4, moss)]


def draw_backgrounds(out_dir):
    for width, height, _offset, prefix in SIZE_SETS:
        w, h = ARENA_COLUMNS * width, ARENA_ROWS * height
        for number, shade in BACKGROUNDS:
            pixels = [shade(x, y, width) for y in range(h) for x in range(w)]
            write_bmp(os.path.join(out_dir, "%s_%d.bmp" % (prefix, number)), w, h, pixels)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sprites")
    parser.add_argument("--backgrounds")
    args = parser.parse_args()
    if args.sprites:
        os.makedirs(args.sprites, exist_ok=True)
        names = []
        for width, height, offset, _prefix in SIZE_SETS:
            names += draw_set(args.sprites, width, height, offset)
        fw, fh = FOLLOW_CAM_SIZE
        write_png(os.path.join(args.sprites, "300.png"), fw, fh, stone_texture(fw, fh))
        write_png(os.path.join(args.sprites, "301.png"), fw, fh, idle_emblem(fw, fh))
        names += ["300.png", "301.png"]
        qrc = "<RCC>\n  <qresource prefix=\"/sprites\">\n" + "".join(
            "    <file>%s</file>\n" % n for n in names) + "  </qresource>\n</RCC>\n"
        replace_file(os.path.join(args.sprites, "sprites.qrc"), qrc.encode())
    if args.backgrounds:
        os.makedirs(args.backgrounds, exist_ok=True)
        draw_backgrounds(args.backgrounds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
