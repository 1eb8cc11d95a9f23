"""The world's props: rocks, the snowman, the winter stand, a fence, a log, a hut, a far ridge,
the bullet and the crate an unknown name shows.

blender -b -t 1 --python-exit-code 1 --python tools/art/props.py -- [--out DIR] [--preview DIR] [--only hide]

Game axes (x right, y up, z forward = the model's front), standing on y = 0 at the origin,
today's sizes (the scenes scale and place them). The winter stand is open toward +z, where the
hunter stands 2.4 m out in front of it looking away: nothing of it reaches past z = 1.6, so it
never stands in his opening view.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from shapes import Model, hexc, mix, rot_x, rot_y, rot_z, run_family, scale, speckle, translate, vertical  # noqa: E402

UP = rot_x(-90)  # a lathe's axis (local +z) pointing up

STONE_DARK, STONE, STONE_LIGHT = hexc("#4f4c48"), hexc("#7b7772"), hexc("#a19c94")
WOOD, WOOD_DARK, WOOD_GREY = hexc("#7a5a3c"), hexc("#4a3626"), hexc("#8a7d6c")
SNOW = hexc("#eef2f7")

PROPS = {
    # A boulder, a flat slab, a cluster of stones: partly sunk into the ground as today.
    "rock_1": dict(kind="rock", stones=[((0.0, 0.35, 0.0), (1.0, 0.7, 0.85), 60)], seed=41, sink=-0.3),
    "rock_2": dict(kind="rock", stones=[((0.0, 0.2, 0.0), (1.5, 0.4, 1.1), 50)], seed=42, sink=-0.18),
    "rock_3": dict(kind="rock", stones=[((-0.4, 0.3, 0.0), (0.62, 0.5, 0.56), 36), ((0.5, 0.22, 0.3), (0.46, 0.36, 0.45), 28),
                                        ((0.1, 0.15, -0.6), (0.36, 0.26, 0.3), 20)], seed=43, sink=-0.15),
    "snowman": dict(kind="snowman"),
    "hide": dict(kind="hide", floor=2.4, half=1.1, roof=3.75),
    "fence": dict(kind="fence", posts=(-1.0, 0.0, 1.0), rails=(0.42, 0.8)),
    "log": dict(kind="log", length=2.8, radius=0.25),
    "hut": dict(kind="hut", size=(4.0, 2.4, 3.2), roof=3.9, overhang=0.3),
    "ridge": dict(kind="ridge"),
    "bullet": dict(kind="bullet"),
    "crate": dict(kind="crate"),
}
BUDGETS = {"rock": 400, "snowman": 1500, "hide": 2500, "fence": 600, "log": 600, "hut": 3000, "ridge": 1500,
           "bullet": 200, "crate": 800}


def build_rock(m, p):
    rng = random.Random(p["seed"])
    for k, (c, r, n) in enumerate(p["stones"]):
        pts = []
        for i in range(n):
            # Points spread over an ellipsoid (a golden spiral), pushed in and out.
            y = 1 - 2 * (i + 0.5) / n
            rr = math.sqrt(1 - y * y)
            a = 2.399963 * i + rng.uniform(-0.3, 0.3)
            j = rng.uniform(0.8, 1.1)
            pts.append((c[0] + math.cos(a) * rr * r[0] * j, max(p["sink"], c[1] + y * r[1] * j), c[2] + math.sin(a) * rr * r[2] * j))
        top = c[1] + r[1]
        col = vertical(STONE_DARK, STONE_LIGHT, p["sink"], top)
        m.hull(pts, speckle(col, 0.1, k))


def build_snowman(m, p):
    shade = vertical(hexc("#cdd6e2"), SNOW, 0.0, 2.0)
    m.blob((0, 0.45, 0), (0.5, 0.47, 0.5), shade, subdiv=1, jitter=0.03, seed=21, flat_bottom=-0.45)
    m.blob((0, 1.15, 0), (0.36, 0.34, 0.36), shade, subdiv=1, jitter=0.03, seed=22)
    m.blob((0, 1.68, 0), (0.25, 0.25, 0.25), shade, subdiv=1, jitter=0.03, seed=23)
    coal = hexc("#1d1d20")
    m.cylinder((0, 1.68, 0.22), (0, 1.66, 0.5), 0.045, 0.0, hexc("#e8801e"), seg=6)  # carrot
    for sx in (-1, 1):
        m.blob((sx * 0.09, 1.75, 0.215), (0.03, 0.03, 0.02), coal, subdiv=0)
        # Stick arms, forked at the hand.
        hand = (sx * 0.5, 1.4, 0.05)
        m.tube([(sx * 0.3, 1.2, 0.0), (sx * 0.41, 1.31, 0.03), hand], [0.022, 0.017, 0.012], WOOD_DARK, seg=4)
        m.tube([hand, (sx * 0.52, 1.5, 0.08)], [0.01, 0.006], WOOD_DARK, seg=4)
        m.tube([hand, (sx * 0.55, 1.38, 0.12)], [0.01, 0.006], WOOD_DARK, seg=4)
    for y, z in ((1.22, 0.35), (1.08, 0.355), (0.6, 0.48)):
        m.blob((0, y, z), (0.03, 0.03, 0.02), coal, subdiv=0)
    # A red scarf with a tail, and the hat.
    red = hexc("#b2322a")
    with m.at(translate(0, 1.47, 0), UP):
        m.lathe([(0.25, -0.05), (0.27, -0.02), (0.27, 0.03), (0.24, 0.06)], red, seg=10)
    m.box((0.12, 1.33, 0.24), (0.1, 0.26, 0.04), red, bevel=0.01)
    with m.at(translate(0, 1.86, 0), UP):
        m.lathe([(0.0, 0.0), (0.21, 0.0), (0.21, 0.04), (0.14, 0.05), (0.14, 0.32), (0.0, 0.32)], coal, seg=10)
        m.lathe([(0.145, 0.07), (0.145, 0.11)], red, seg=10, cap=False)


def build_hide(m, p):
    """A raised stand: four legs, a floor at p['floor'], walls to the sill with windows above on
    three sides and a low front (+z, the side it looks out of), a pitched roof under snow, and a
    ladder up its back (-z)."""
    f, h, roof = p["floor"], p["half"], p["roof"]
    wood = speckle(vertical(WOOD_DARK, WOOD_GREY, 0.0, roof), 0.06)
    # Legs splayed a little, with cross braces.
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.cylinder((sx * (h + 0.15), 0.0, sz * (h + 0.15)), (sx * (h - 0.05), f + 1.15, sz * (h - 0.05)), 0.08, 0.07,
                       wood, seg=6)
    for sz in (-1, 1):
        m.tube([(-(h + 0.1), 0.3, sz * (h + 0.1)), (h - 0.02, f - 0.15, sz * (h - 0.0))], [0.04, 0.04], wood, seg=4)
    for sx in (-1, 1):
        m.tube([(sx * (h + 0.1), 0.3, -(h + 0.1)), (sx * (h - 0.0), f - 0.15, h - 0.02)], [0.04, 0.04], wood, seg=4)
    # The floor and the box on it: walls up to the window sill, posts at the corners, the roof.
    m.box((0, f, 0), (2 * h + 0.2, 0.14, 2 * h + 0.2), wood, bevel=0.03)
    sill = f + 0.75
    for side in range(4):
        # Front (+z) and back (-z) walls run along x, the sides along z; the front is lower.
        along_x = side < 2
        s = -1 if side % 2 == 0 else 1
        top = sill if not (along_x and s > 0) else f + 0.5
        for k in range(4):
            y = f + 0.12 + k * (top - f - 0.1) / 4
            hgt = (top - f - 0.1) / 4 - 0.015
            size = (2 * h, hgt, 0.05) if along_x else (0.05, hgt, 2 * h)
            c = (0, y + hgt / 2, s * h) if along_x else (s * h, y + hgt / 2, 0)
            m.box(c, size, wood)
        rail = (0, sill + 0.03, s * h) if along_x else (s * h, sill + 0.03, 0)
        m.box(rail, (2 * h + 0.1, 0.06, 0.12) if along_x else (0.12, 0.06, 2 * h + 0.1), wood, bevel=0.01)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box((sx * h, (f + roof) / 2, sz * h), (0.1, roof - f, 0.1), wood)
    # A pitched roof, ridge along z, snow on both slopes.
    eave = roof - 0.05
    peak = roof + 0.55
    over = 0.25
    roof_col = hexc("#4a4e47")
    for sx in (-1, 1):
        ang = math.degrees(math.atan2(peak - eave, h + over))
        with m.at(translate(sx * (h + over) / 2, (eave + peak) / 2, 0), rot_z(-sx * ang)):
            w = math.hypot(h + over, peak - eave)
            m.box((0, 0, 0), (w + 0.04, 0.08, 2 * h + 2 * over), roof_col, bevel=0.01)
            m.box((0, 0.07, 0), (w - 0.02, 0.07, 2 * h + 2 * over - 0.06), SNOW, bevel=0.02)
    # The gables between roof and walls.
    for sz in (-1, 1):
        m.hull([(x, roof, sz * h) for x in (-h, h)] + [(0, peak - 0.05, sz * h)] +
               [(x, roof, sz * (h - 0.05)) for x in (-h, h)] + [(0, peak - 0.05, sz * (h - 0.05))], wood)
    # The ladder up the back.
    for sx in (-1, 1):
        m.cylinder((sx * 0.28, 0.0, -(h + 0.5)), (sx * 0.28, f + 0.05, -(h + 0.12)), 0.045, 0.04, wood, seg=5)
    for k in range(6):
        t = (k + 0.6) / 6.5
        z = -(h + 0.5 - 0.38 * t)
        m.cylinder((-0.28, f * t, z), (0.28, f * t, z), 0.025, 0.025, wood, seg=4)
    # Snow heaped on the floor's edge.
    m.blob((0, f + 0.1, -(h + 0.05)), (h, 0.06, 0.1), SNOW, subdiv=1, seed=61)


def build_fence(m, p):
    wood = speckle(vertical(WOOD_DARK, WOOD_GREY, 0.0, 1.0), 0.1, 3)
    rng = random.Random(51)
    for x in p["posts"]:
        top = 1.0 + rng.uniform(-0.04, 0.03)
        # A split post: five sides, its top cut to a point.
        m.cylinder((x, 0.0, 0.0), (x, top - 0.08, 0.0), 0.065, 0.055, wood, seg=5, phase=rng.uniform(0, 1))
        m.cylinder((x, top - 0.08, 0.0), (x, top, 0.0), 0.055, 0.012, wood, seg=5)
    for y in p["rails"]:
        pts = [(-1.06, y + rng.uniform(-0.02, 0.02), 0.04), (0.0, y + rng.uniform(-0.03, 0.0), 0.045),
               (1.06, y + rng.uniform(-0.02, 0.02), 0.04)]
        m.tube(pts, [0.04, 0.045, 0.038], wood, seg=5)


def build_log(m, p):
    L, r = p["length"], p["radius"]
    bark = speckle(vertical(hexc("#3c2b1f"), hexc("#6b5138"), 0.0, 2 * r), 0.1, 4)
    pts = [(-L / 2, r, 0.0), (-L / 6, r * 1.0, 0.05), (L / 6, r * 0.97, -0.04), (L / 2, r * 0.93, 0.0)]
    m.tube(pts, [r * 1.05, r, r * 0.96, r * 0.9], bark, seg=8)
    # The sawn ends show pale wood with a darker heart.
    for x, rr, d in ((-L / 2, r * 1.05, -1), (L / 2, r * 0.9, 1)):
        cy = pts[0][1] if d < 0 else pts[-1][1]
        with m.at(translate(x + d * 0.004, cy, 0.0), rot_y(90 * d)):
            m.lathe([(0.0, 0.0), (rr * 0.92, 0.0)], hexc("#c9a678"), seg=8, cap=False)
            m.lathe([(0.0, 0.001), (rr * 0.35, 0.001)], hexc("#8a6440"), seg=8, cap=False)
    # A broken branch and a patch of moss on top.
    m.tube([(0.3, r * 1.7, 0.05), (0.5, r * 2.3, 0.28)], [0.06, 0.03], bark, seg=5)
    m.blob((-0.5, r * 1.9, 0.0), (0.35, 0.06, 0.18), hexc("#4d6a2c"), subdiv=1, seed=71)


def build_hut(m, p):
    """A log cabin: stacked logs crossing at the corners, a shingle roof, a door and windows."""
    sx, sy, sz = p["size"]
    hx, hz = sx / 2, sz / 2
    logs = 8
    r = sy / logs / 2
    wood = speckle(vertical(hexc("#5a4030"), hexc("#8a6a48"), 0.0, sy), 0.08, 5)
    # A core so no light shows between the logs.
    m.box((0, sy / 2, 0), (sx - 2 * r, sy, sz - 2 * r), hexc("#4a3626"))
    for k in range(logs):
        y = r + k * 2 * r
        off = r * 0.5 if k % 2 else 0.0
        for s in (-1, 1):
            m.cylinder((-hx - 0.15, y, s * (hz - r)), (hx + 0.15, y, s * (hz - r)), r * 1.02, r, wood, seg=6)
            m.cylinder((s * (hx - r), y + off, -hz - 0.15), (s * (hx - r), y + off, hz + 0.15), r, r * 1.02, wood, seg=6)
    # The roof: two slopes with their overhang, the ridge along x, gables of boards.
    peak, o = p["roof"], p["overhang"]
    shingle = hexc("#5e3b2c")
    run = hz + o
    rise = peak - sy
    ang = math.degrees(math.atan2(rise, hz))
    w = math.hypot(run, rise * run / hz)
    for s in (-1, 1):
        with m.at(translate(0, sy + rise * (1 - (run / 2) / hz) + 0.05, s * run / 2), rot_x(s * ang)):
            m.box((0, 0, 0), (sx + 2 * o, 0.12, w), shingle, bevel=0.02)
            for k in range(4):
                m.box((0, 0.07, -w / 2 + (k + 0.5) * w / 4), (sx + 2 * o - 0.05, 0.03, 0.06), scale(shingle, 0.75))
    for s in (-1, 1):
        m.hull([(s * (hx - 0.05), sy, z) for z in (-hz, hz)] + [(s * (hx - 0.05), peak - 0.05, 0.0)] +
               [(s * (hx - 0.2), sy, z) for z in (-hz, hz)] + [(s * (hx - 0.2), peak - 0.05, 0.0)], wood)
    # A stone chimney through the roof.
    m.box((hx - 0.7, peak - 0.1, -0.6), (0.45, 1.2, 0.45), speckle(STONE, 0.1, 6), bevel=0.04)
    # The door at the front (+z) and a window either side of it.
    frame = hexc("#3a2a1e")
    m.box((0, 0.95, hz + 0.02), (0.95, 1.9, 0.08), frame, bevel=0.02)
    m.box((0, 0.92, hz + 0.05), (0.8, 1.8, 0.06), hexc("#6e4a2e"), bevel=0.01)
    m.box((0.28, 0.95, hz + 0.09), (0.06, 0.06, 0.04), hexc("#c9b27a"))
    for x in (-1.35, 1.35):
        m.box((x, 1.35, hz + 0.02), (0.8, 0.7, 0.08), frame, bevel=0.02)
        m.box((x, 1.35, hz + 0.05), (0.64, 0.54, 0.04), hexc("#f0c96a"))  # warm light within
        m.box((x, 1.35, hz + 0.08), (0.05, 0.56, 0.03), frame)
        m.box((x, 1.35, hz + 0.08), (0.66, 0.05, 0.03), frame)
    # A step before the door.
    m.box((0, 0.08, hz + 0.35), (1.3, 0.16, 0.5), speckle(STONE, 0.1, 7), bevel=0.03)


def build_ridge(m, p):
    """A far hill, long along x: a crest of three peaks over greener lower slopes, pale rock on top."""
    base = hexc("#5c6048")
    rock = hexc("#8d877b")
    top = hexc("#b7b0a4")
    rng = random.Random(71)
    peaks = [(-8.0, -2.0, 11.0, 7.0), (3.0, 1.0, 13.0, 6.0), (11.0, 3.0, 8.5, 5.0)]  # x, z, height, spread

    def height(x, z, r):
        h = max(hh * math.exp(-((x - px) ** 2 + (z - pz) ** 2 * 1.8) / (2 * s * s)) for px, pz, hh, s in peaks)
        h *= 1.0 - r ** 3
        return h - 4.5 * r * r + rng.uniform(-0.5, 0.5) * (1 - r)

    def col(v):
        t = max(0.0, min(1.0, v.y / 12.0))
        return mix(base, rock, min(1.0, t * 1.7)) if t < 0.55 else mix(rock, top, (t - 0.55) / 0.45)

    m.mound((18.0, 12.0), height, speckle(col, 0.08, 8), rings=7, sectors=24, base=-5.0)


def build_bullet(m, p):
    # Along +z: the brass case behind, the copper point ahead (today's 6 mm calibre).
    m.lathe([(0.0, -0.03), (0.0062, -0.03), (0.0062, -0.027), (0.0058, -0.026), (0.006, 0.0), (0.0056, 0.01)],
            hexc("#c8a048"), seg=8)
    m.lathe([(0.0056, 0.0098), (0.0058, 0.014), (0.005, 0.021), (0.003, 0.027), (0.0, 0.03)], hexc("#b0643a"), seg=8)


def build_crate(m, p):
    plank = speckle(hexc("#a07a4c"), 0.08, 9)
    frame = speckle(hexc("#6e5033"), 0.06, 10)
    # A box of planks, a frame round every face's edge and a brace across the sides.
    m.box((0, 0.5, 0), (0.96, 0.96, 0.96), plank)
    for k in range(4):
        y = 0.1 + k * 0.24
        for s in (-1, 1):
            m.box((0, y + 0.1, s * 0.49), (0.92, 0.005, 0.02), scale(hexc("#a07a4c"), 0.7))
            m.box((s * 0.49, y + 0.1, 0), (0.02, 0.005, 0.92), scale(hexc("#a07a4c"), 0.7))
    e = 0.08
    for a in (-1, 1):
        for b in (-1, 1):
            m.box((a * 0.48, 0.5, b * 0.48), (e, 1.0, e), frame)
            m.box((0, 0.5 + a * 0.46, b * 0.48), (1.0, e, e), frame)
            m.box((a * 0.48, 0.5 + b * 0.46, 0), (e, e, 1.0), frame)
    for s in (-1, 1):
        with m.at(translate(0, 0.5, s * 0.5), rot_z(45)):
            m.box((0, 0, 0), (1.1, 0.07, 0.03), frame)
        with m.at(translate(s * 0.5, 0.5, 0), rot_x(45)):
            m.box((0, 0, 0), (0.03, 0.07, 1.1), frame)


BUILDERS = {"rock": build_rock, "snowman": build_snowman, "hide": build_hide, "fence": build_fence, "log": build_log,
            "hut": build_hut, "ridge": build_ridge, "bullet": build_bullet, "crate": build_crate}


def build(name, p):
    m = Model(name)
    BUILDERS[p["kind"]](m, p)
    return m


MODELS = {name: (build, p, BUDGETS[p["kind"]]) for name, p in PROPS.items()}

if __name__ == "__main__":
    run_family(MODELS, views=((30.0, 15.0), (200.0, 20.0)))
