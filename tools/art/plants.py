"""Trees, a bush and a grass tuft: three conifers, three broadleaves, three flat-topped acacias.

blender -b -t 1 --python-exit-code 1 --python tools/art/plants.py -- [--out DIR] [--preview DIR] [--only pine_2]

Game axes (x right, y up, z forward), the foot of the trunk at the origin, today's sizes (the
scenes scale and place them). Trees are drawn by the hundred, so each stays under 1,500
triangles; the grass tuft, drawn by the thousand, under 60. The tuft's colours are pale: the
game tints it with the ground it grows on. The bush is green and the game shades it by place.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from shapes import Model, hexc, mix, rot_x, run_family, scale, speckle, translate, vertical  # noqa: E402

UP = rot_x(-90)  # a lathe's axis (local +z) pointing up

BARK = hexc("#5b4030")
BARK_DARK = hexc("#3b2a20")
PINE_DARK, PINE_LIGHT = hexc("#1f3d27"), hexc("#3f6b3a")

PLANTS = {
    # A full spruce: three broad tiers.
    "pine_1": dict(kind="pine", trunk=(0.18, 2.0), tiers=[(1.2, 1.6, 2.6), (2.6, 1.25, 2.3), (3.9, 0.9, 2.1)],
                   colours=(PINE_DARK, PINE_LIGHT), seed=1),
    # A slim tall fir: four narrow tiers.
    "pine_2": dict(kind="pine", trunk=(0.15, 2.0),
                   tiers=[(1.0, 1.05, 2.2), (2.25, 0.9, 2.1), (3.5, 0.72, 2.0), (4.75, 0.52, 2.2)],
                   colours=(hexc("#1b3826"), hexc("#36603a")), seed=2),
    # An old pine bare below its crown, the crown a little off the trunk's line.
    "pine_3": dict(kind="pine", trunk=(0.2, 4.6), lean=0.25, tiers=[(3.4, 1.5, 1.9), (4.5, 1.0, 1.7)],
                   stubs=True, colours=(hexc("#24402a"), hexc("#4a6d3b")), seed=3),
    # A round oak.
    "tree_1": dict(kind="broadleaf", trunk=((0.4, 0.25), 2.4),
                   clumps=[((0.0, 3.9, 0.0), (1.15, 1.0, 1.15)), ((0.8, 3.15, 0.4), (0.9, 0.8, 0.9)),
                           ((-0.8, 3.25, -0.3), (0.95, 0.85, 0.95)), ((0.1, 3.0, -0.85), (0.85, 0.75, 0.85)),
                           ((-0.35, 3.1, 0.85), (0.85, 0.75, 0.85))],
                   colours=(hexc("#2f5a26"), hexc("#6a9a3e")), seed=11),
    # A tall narrow poplar.
    "tree_2": dict(kind="broadleaf", trunk=((0.3, 0.18), 2.0),
                   clumps=[((0.0, 2.7, 0.0), (0.75, 0.9, 0.75)), ((0.05, 3.8, 0.05), (0.88, 1.15, 0.88)),
                           ((-0.05, 5.0, 0.0), (0.72, 1.05, 0.72)), ((0.0, 6.05, 0.0), (0.42, 0.6, 0.42))],
                   colours=(hexc("#37622b"), hexc("#7da446")), seed=12),
    # A broad tree turning yellow.
    "tree_3": dict(kind="broadleaf", trunk=((0.45, 0.3), 2.0),
                   clumps=[((1.0, 2.9, 0.0), (1.25, 0.95, 1.2)), ((-0.85, 3.1, 0.2), (1.2, 1.0, 1.15)),
                           ((0.1, 3.6, -0.3), (1.1, 0.8, 1.0)), ((0.2, 2.8, 0.9), (0.8, 0.6, 0.7))],
                   colours=(hexc("#8a7a2a"), hexc("#e0b444")), accent=hexc("#c9702a"), seed=13),
    # Flat-topped acacias: one broad umbrella; two tiers; three small layered pads.
    "acacia_1": dict(kind="acacia", pads=[((0.2, 3.4, 0.0), (2.4, 0.48, 2.1), 2)], seed=21),
    "acacia_2": dict(kind="acacia", pads=[((0.3, 3.4, -0.1), (2.2, 0.42, 1.9), 2),
                                         ((-1.1, 2.4, 0.7), (1.4, 0.36, 1.2), 1)], seed=22),
    "acacia_3": dict(kind="acacia", pads=[((0.9, 3.35, 0.2), (1.7, 0.4, 1.7), 1), ((-1.0, 3.0, -0.6), (1.4, 0.38, 1.5), 1),
                                         ((-0.5, 2.15, 1.0), (1.2, 0.32, 1.1), 1)], seed=23),
    "bush": dict(kind="bush", recalc=True),
    "grass": dict(kind="grass", recalc=False),
}
BUDGETS = {"pine": 1500, "broadleaf": 1500, "acacia": 1500, "bush": 500, "grass": 60}


def trunk(m, r0, r1, h, colour, lean=(0.0, 0.0), seg=7):
    """A tapered trunk with a flared foot."""
    top = (lean[0], h, lean[1])
    m.cylinder((0, 0, 0), (lean[0] * 0.08, 0.25, lean[1] * 0.08), r0 * 1.45, r0, colour, seg=seg)
    m.cylinder((lean[0] * 0.08, 0.25, lean[1] * 0.08), top, r0, r1, colour, seg=seg)
    return top


def build_pine(m, p):
    rng = random.Random(p["seed"])
    r, h = p["trunk"]
    lean = p.get("lean", 0.0)
    top_y = max(y + th for y, _, th in p["tiers"])
    lx = lean * 0.6
    trunk(m, r, r * 0.45, top_y - 1.0, vertical(BARK_DARK, BARK, 0.0, 2.0), lean=(lx, 0.0), seg=6)
    dark, light = p["colours"]
    for k, (y0, rad, th) in enumerate(p["tiers"]):
        # The tier's axis follows the leaning trunk.
        cx = lx * (y0 / (top_y - 1.0))
        t = k / max(1, len(p["tiers"]) - 1)
        base = mix(dark, light, 0.15 + 0.6 * t)

        def col(v, y0=y0, rad=rad, base=base, cx=cx):
            # Darker in under the skirt, lighter toward each tier's tip.
            rr = math.hypot(v.x - cx, v.z) / rad
            if v.y < y0 + 0.35 and rr < 0.5:
                return scale(base, 0.55)
            return scale(base, 0.85 + 0.3 * min(1.0, max(0.0, (v.y - y0) / th)))


        with m.at(translate(cx, 0, 0), UP):
            # A drooping skirt with jagged tips, the tier's flank, its point.
            m.lathe([(rad * 0.3, y0 + 0.45), (rad, y0), (rad * 0.8, y0 + th * 0.14), (rad * 0.5, y0 + th * 0.45),
                     (rad * 0.18, y0 + th * 0.82), (0.0, y0 + th)], speckle(col, 0.08, k), seg=10, star=0.3,
                    star_rows={1}, phase=rng.uniform(0, math.pi))
    if p.get("stubs"):
        for a, y in ((0.7, 2.1), (3.1, 2.7), (4.9, 1.6)):
            d = (math.cos(a), math.sin(a))
            m.tube([(lx * y / top_y + 0.05 * d[0], y, 0.05 * d[1]), (0.7 * d[0], y + 0.35, 0.7 * d[1])],
                   [0.06, 0.025], BARK_DARK, seg=4)


def build_broadleaf(m, p):
    (r0, r1), h = p["trunk"]
    trunk(m, r0, r1, h, vertical(BARK_DARK, BARK, 0.0, h), seg=7)
    dark, light = p["colours"]
    # Branches from the trunk's top out to each clump.
    for (cx, cy, cz), (rx, ry, rz) in p["clumps"]:
        mid = (cx * 0.45, h + (cy - h) * 0.35, cz * 0.45)
        m.tube([(0, h - 0.3, 0), mid, (cx * 0.8, cy - ry * 0.4, cz * 0.8)], [r1 * 0.7, r1 * 0.45, r1 * 0.25],
               BARK, seg=5)
    accent = p.get("accent")
    for k, ((cx, cy, cz), radii) in enumerate(p["clumps"]):
        base = vertical(dark, light, cy - radii[1], cy + radii[1])
        if accent and k % 2 == 1:
            base = vertical(mix(dark, accent, 0.6), mix(light, accent, 0.5), cy - radii[1], cy + radii[1])
        m.blob((cx, cy, cz), radii, speckle(base, 0.1, k), subdiv=1, jitter=0.14, seed=p["seed"] * 10 + k)


def build_acacia(m, p):
    # A trunk that forks low into branches spreading up under the flat crown.
    rng = random.Random(p["seed"])
    bark = vertical(BARK_DARK, hexc("#6b5040"), 0.0, 3.0)
    fork = (0.1, 1.4, 0.0)
    m.cylinder((0, 0, 0), (0.02, 0.3, 0), 0.36, 0.25, bark, seg=7)
    m.cylinder((0.02, 0.3, 0), fork, 0.25, 0.2, bark, seg=7)
    for (cx, cy, cz), (rx, ry, rz), _ in p["pads"]:
        # Three limbs fanning out from the fork to under each pad.
        a0 = rng.uniform(0, 2 * math.pi)
        for k in range(3):
            a = a0 + 2 * math.pi * k / 3
            end = (cx + math.cos(a) * rx * 0.5, cy - ry * 0.3, cz + math.sin(a) * rz * 0.5)
            mid = (fork[0] + (end[0] - fork[0]) * 0.35, fork[1] + (end[1] - fork[1]) * 0.6,
                   fork[2] + (end[2] - fork[2]) * 0.35)
            m.tube([fork, mid, end], [0.15, 0.1, 0.05], bark, seg=5)
    dark, light = hexc("#4a5a22"), hexc("#8a9a3c")
    for k, ((cx, cy, cz), (rx, ry, rz), sub) in enumerate(p["pads"]):
        col = vertical(scale(dark, 0.8), light, cy - ry * 0.5, cy + ry)
        m.blob((cx, cy, cz), (rx, ry, rz), speckle(col, 0.1, k), subdiv=sub, jitter=0.12,
               seed=p["seed"] * 10 + k, flat_bottom=-ry * 0.45)


def build_bush(m, p):
    # The gradient starts below the ground, so the foot is not black where the far, coarse level
    # of detail keeps only its lowest and highest rings.
    dark, light = hexc("#3c6428"), hexc("#6c9a3e")
    for k, (c, r) in enumerate([((0.0, 0.45, 0.0), (0.8, 0.55, 0.8)), ((0.42, 0.36, 0.22), (0.5, 0.42, 0.5)),
                                ((-0.45, 0.32, -0.2), (0.48, 0.36, 0.46))]):
        m.blob(c, r, speckle(vertical(dark, light, -0.35, 1.0), 0.1, k), subdiv=1, jitter=0.16, seed=31 + k,
               flat_bottom=-c[1] + 0.02)


def build_grass(m, p):
    # Ten blades round the root, bowed outward, one face each (the renderer draws both sides).
    # Dark at the root where the tuft shades itself, pale at the tips that catch the light; a few
    # blades have dry, yellower tips. The game tints the whole by the ground's grass, so these are
    # values more than hues.
    rng = random.Random(41)
    root_col, mid_col = (0.5, 0.52, 0.5), (0.86, 0.88, 0.84)
    fresh, dry = (1.0, 1.0, 0.92), (1.0, 0.93, 0.7)
    for i in range(10):
        a = 2.399963 * i + rng.uniform(-0.3, 0.3)
        inner = i < 3  # the tallest stand near upright in the middle
        hgt = (0.58 if inner else 0.36) + rng.uniform(0.0, 0.12)
        lean = (0.06 if inner else 0.15) + rng.uniform(0.0, 0.08)
        tip_col = dry if i % 4 == 3 else fresh
        d = (math.cos(a), math.sin(a))
        s = (-d[1], d[0])
        w = 0.03 + rng.uniform(0.0, 0.012)
        r0 = 0.015 + 0.035 * rng.random()
        # Root, bend and tip: out by the square of the height, so it bows over toward its tip.
        pts = []
        for t in (0.0, 0.6, 1.0):
            out = r0 + lean * t * t
            pts.append((d[0] * out, hgt * t * (1.0 - 0.2 * t * t), d[1] * out))
        widths = (w, w * 0.62)
        left = [(q[0] - s[0] * k, q[1], q[2] - s[1] * k) for q, k in zip(pts, widths)] + [pts[-1]]
        right = [(q[0] + s[0] * k, q[1], q[2] + s[1] * k) for q, k in zip(pts, widths)] + [pts[-1]]

        def col(v, hgt=hgt, tip_col=tip_col):
            t = max(0.0, min(1.0, v.y / hgt))
            return mix(root_col, mid_col, t / 0.55) if t < 0.55 else mix(mid_col, tip_col, (t - 0.55) / 0.45)

        m.strip(left, right, col)


BUILDERS = {"pine": build_pine, "broadleaf": build_broadleaf, "acacia": build_acacia, "bush": build_bush,
            "grass": build_grass}


def build(name, p):
    m = Model(name)
    BUILDERS[p["kind"]](m, p)
    return m


MODELS = {name: (build, p, BUDGETS[p["kind"]]) for name, p in PLANTS.items()}

if __name__ == "__main__":
    run_family(MODELS, views=((30.0, 12.0),))
