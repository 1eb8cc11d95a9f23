"""The pickup the hunter rides: cab, bonnet, a bed with a ribbed floor, wheel arches and rails.

blender -b -t 1 --python-exit-code 1 --python tools/art/vehicle.py -- [--out DIR] [--preview DIR]

Game axes (x right, y up, z forward). The frame is the game's: wheels on the ground at y = 0,
the bed's floor at y = 1.08 where the hunter stands (his eye 1.6 m above it, at z = -1.2), the
cab ahead of him. From that eye, looking level with a 60 degree vertical view, only the cab's
roof shows at the bottom of the screen (no more of it than a bare roof took: the crown's rounded
rim lowers its front edge as much as the rack and its lamp bar rise above it), with the towing
mirrors past its front corners; the rear window, the bed and its rails come into view when he
looks down. `lib/eye_view.py` prints the share of the screen it covers.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from shapes import Model, hexc, mix, rot_y, run_family, speckle, translate  # noqa: E402

PICKUP = dict(
    half_width=0.98,  # body sides
    sill=0.6,  # the body's underside
    floor=1.08,  # the bed's floor, where the hunter's feet are
    bed_top=1.5,  # the bed's sides: 0.42 m of wall, rails on top
    bed_back=-2.62,  # the tailgate's outer face
    bed_front=-0.08,
    cab_back=-0.04,
    beltline=1.47,  # level with the bed's rails
    roof=1.89,  # kept low: from the eye its front edge is about 20 degrees below the horizon
    roof_z=(0.12, 0.9),  # the roof's rear and front edges
    windscreen_base=1.6,
    bonnet=(1.38, 1.3),  # height at the windscreen and at the nose
    nose=2.66,
    wheel_z=(1.55, -1.75),
    wheel_x=0.85,
    wheel_radius=0.42,
    tyre_width=0.28,
    arch_radius=0.5,
    ribs=7,
    colours=dict(
        # A deep, weathered truck red, its roof darker still (it faces the sun); charcoal trim.
        paint=hexc("#74322b"),
        paint_top=hexc("#58302a"),
        paint_shade=hexc("#44201d"),
        trim=hexc("#2c2d30"),
        mirror=hexc("#8ea2b2"),
        lamp_back=hexc("#9ea3a8"),
        liner=hexc("#403c38"),
        rib=hexc("#5a544e"),
        glass=hexc("#2f4252"),
        chrome=hexc("#c3c7cc"),
        black=hexc("#1c1c1e"),
        tyre=hexc("#242424"),
        rim=hexc("#b9b9b6"),
        hub=hexc("#55575a"),
        lamp=hexc("#f3eed8"),
        tail=hexc("#b0271f"),
        amber=hexc("#e39a2c"),
    ),
)


def arch(zc, yc, r, sill, steps=9):
    """Points over a wheel arch from its rear foot to its front foot (z, y)."""
    a0 = math.asin(max(-1.0, min(1.0, (sill - yc) / r)))
    pts = []
    for i in range(steps + 1):
        a = math.pi - a0 - (math.pi - 2 * a0) * i / steps
        pts.append((zc + r * math.cos(a), yc + r * math.sin(a)))
    return pts


def wheel(m, x, z, p, c):
    side = 1 if x > 0 else -1
    r, w = p["wheel_radius"], p["tyre_width"] / 2
    with m.at(translate(x, r, z), rot_y(90 * side)):
        # Local +z points out of the truck's side.
        m.lathe(
            [(0.27, -w * 0.9), (0.36, -w), (r - 0.01, -w * 0.85), (r, -w * 0.35), (r, w * 0.35),
             (r - 0.01, w * 0.85), (0.36, w), (0.27, w * 0.9)],
            # A full-radius tread vertex at the bottom: the tyre stands on y = 0.
            c["tyre"], seg=16, cap=False, phase=math.radians(-90), star=0.035, star_rows={3, 4})
        m.lathe([(0.0, -w * 0.8), (0.27, -w * 0.8), (0.27, w * 0.6), (0.2, w * 0.75), (0.11, w * 0.7), (0.0, w * 0.55)],
                c["rim"], seg=12)
        m.lathe([(0.0, w * 0.6), (0.07, w * 0.6), (0.06, w * 0.85), (0.0, w * 0.85)], c["hub"], seg=8)


def roof_panel(m, p, rw, c):
    """The cab's roof: crowned across and along, its edges rounded down, drip rails down its sides,
    a rack on feet and a bar of four hunting lamps across its front."""
    rz0, rz1 = p["roof_z"]
    roof = p["roof"]
    w = rw + 0.05  # the panel overhangs the glass a little
    z0, z1 = rz0 - 0.05, rz1 + 0.01
    zm, hl = (z0 + z1) / 2, (z1 - z0) / 2
    pts = []
    # The top as a grid under a crown: lower toward the sides and the ends, and rolled down at the rim.
    for u in (-1.0, -0.93, -0.7, -0.35, 0.0, 0.35, 0.7, 0.93, 1.0):
        for v in (-1.0, -0.9, -0.5, 0.0, 0.5, 0.9, 1.0):
            rim = 0.03 if abs(u) == 1.0 or abs(v) == 1.0 else 0.0
            shrink = 0.985 if rim else 1.0
            shoulder = 0.06 * max(0.0, (abs(u) - 0.6) / 0.4) ** 2
            y = roof + 0.012 - 0.02 * u * u - shoulder - 0.012 * v * v - rim
            pts.append((u * w * shrink, y, zm + v * hl * (shrink if abs(u) < 1 else 1.0)))
    for u in (-1, 1):
        for v in (-1, 1):
            pts.append((u * (w - 0.03), roof - 0.06, zm + v * (hl - 0.02)))
    # The sun falls full on the top: it is painted darker than the sides so that it does not wash
    # out, and darker again down its rounded shoulders.
    top, edge = c["paint_top"], c["paint_shade"]
    m.hull(pts, speckle(lambda q: mix(edge, top, max(0.0, min(1.0, (q.y - roof + 0.07) / 0.07))), 0.08, seed=3))
    # Drip rails: the rain gutters along the roof's sides, turning down the windscreen pillars.
    for sx in (-1, 1):
        gy = roof - 0.022
        path = [(sx * (w + 0.008), gy - 0.03, z0 + 0.03), (sx * (w + 0.01), gy, z0 + 0.12),
                (sx * (w + 0.01), gy, z1 - 0.08), (sx * (w + 0.005), gy - 0.03, z1 + 0.03),
                (sx * (w - 0.01), gy - 0.1, z1 + 0.2)]
        m.tube(path, [0.011] * len(path), c["trim"], seg=4)
    # The rack: side rails on three feet each, two cross bars; the lamp bar rides the front one.
    ry = roof + 0.04
    rx = w - 0.1
    ra, rb = z0 + 0.1, z1 - 0.12
    for sx in (-1, 1):
        m.tube([(sx * rx, ry - 0.045, ra - 0.04), (sx * rx, ry, ra + 0.03), (sx * rx, ry, rb - 0.03),
                (sx * rx, ry - 0.045, rb + 0.04)], [0.016] * 4, c["trim"], seg=6)
        for z in (ra + 0.01, (ra + rb) / 2, rb - 0.01):
            m.box((sx * rx, roof - 0.005, z), (0.05, 0.06, 0.07), c["black"], bevel=0.01)
    for z in (ra + 0.06, rb - 0.04):
        m.cylinder((-rx, ry + 0.01, z), (rx, ry + 0.01, z), 0.016, 0.016, c["trim"], seg=6)
    # Four round lamps on a bar, their chrome backs toward the bed, lenses forward.
    lz = rb - 0.04
    m.box((0, ry + 0.035, lz), (2 * rx - 0.12, 0.03, 0.04), c["black"], bevel=0.008)
    for k in range(4):
        x = (k - 1.5) * 0.3
        m.box((x, ry + 0.05, lz - 0.005), (0.03, 0.03, 0.03), c["black"])  # bracket
        with m.at(translate(x, ry + 0.078, lz - 0.01)):
            m.lathe([(0.0, -0.036), (0.024, -0.034), (0.038, -0.02), (0.044, 0.008), (0.046, 0.023), (0.0, 0.023)],
                    c["lamp_back"], seg=10, phase=math.pi / 10)
            m.lathe([(0.049, 0.021), (0.05, 0.034), (0.04, 0.038), (0.0, 0.038)], c["lamp"], seg=10, phase=math.pi / 10)


def build_pickup(name, p):
    m = Model(name)
    c = p["colours"]
    hw, sill, floor, top = p["half_width"], p["sill"], p["floor"], p["bed_top"]
    zf, zr = p["wheel_z"]
    ar = p["arch_radius"]
    wr = p["wheel_radius"]

    # Running gear: the wheels, axles and a dark chassis under the body.
    for x in (-p["wheel_x"], p["wheel_x"]):
        for z in (zf, zr):
            wheel(m, x, z, p, c)
    for z in (zf, zr):
        m.cylinder((-0.72, wr, z), (0.72, wr, z), 0.06, 0.06, c["black"], seg=6)
    m.box((0, 0.52, 0), (1.1, 0.16, 5.0), c["black"], bevel=0.02)
    m.cylinder((0.45, 0.4, -1.0), (0.45, 0.4, -2.75), 0.035, 0.035, c["hub"], seg=6)  # exhaust

    # The front body (bonnet and cab below the windows), its side cut round the front wheel.
    nose = p["nose"]
    b0, b1 = p["bonnet"]
    front = ([(p["cab_back"], sill)] + arch(zf, wr, ar, sill) +
             [(nose - 0.06, sill), (nose, 0.95), (nose - 0.03, b1), (p["windscreen_base"], b0),
              (p["windscreen_base"] - 0.12, p["beltline"]), (p["cab_back"], p["beltline"])])
    m.slab(front, hw * 2, c["paint"], bevel=0.03)
    # A low bulge down the bonnet's middle.
    m.wedge(((0, b0 - 0.02, 2.1), (1.0, 0.95)), ((0, b0 + 0.025, 2.1), (0.8, 0.8)), c["paint"])

    # The bed's sides, each cut round the rear wheel, dark liner inside.
    side = [(p["bed_back"], sill)] + arch(zr, wr, ar, sill) + [(p["bed_front"], sill), (p["bed_front"], top),
                                                                (p["bed_back"], top)]
    inner = hw - 0.1
    for sx in (-1, 1):
        with m.at(translate(sx * (hw - 0.04), 0, 0)):
            m.slab(side, 0.08, c["paint"], bevel=0.015)
        m.box((sx * (inner - 0.01), (floor + top) / 2, (p["bed_back"] + p["bed_front"]) / 2 + 0.02),
              (0.02, top - floor - 0.03, p["bed_front"] - p["bed_back"] - 0.12), c["liner"])
        # The rail along the top of each side, and the tail lamp in its rear end.
        m.box((sx * (hw - 0.05), top + 0.025, (p["bed_back"] + p["bed_front"]) / 2 - 0.01),
              (0.16, 0.05, p["bed_front"] - p["bed_back"] + 0.04), c["black"], bevel=0.015)
        m.box((sx * (hw - 0.04), 1.28, p["bed_back"] - 0.005), (0.07, 0.3, 0.03), c["tail"], bevel=0.008)
        # Arch flares outside.
        for zc in (zf, zr):
            pts = arch(zc, wr, ar + 0.02, sill, steps=8)
            m.tube([(sx * (hw + 0.01), y, z) for z, y in pts], [0.045] * len(pts), c["black"], seg=5)
        # The wheel tubs inside the bed: humps over the rear wheels.
        hump = []
        for k, xx in ((1.0, inner), (0.9, inner - 0.26)):
            for z, y in arch(zr, floor - 0.26, ar * k, floor - 0.02, steps=8):
                hump.append((sx * xx, y, z))
        m.hull(hump, c["rib"])

    # The floor with raised ribs running fore and aft.
    zm = (p["bed_back"] + p["bed_front"]) / 2
    length = p["bed_front"] - p["bed_back"]
    m.box((0, (floor + 0.72) / 2, zm), (inner * 2, floor - 0.72, length - 0.04), c["liner"])
    n = p["ribs"]
    for i in range(n):
        x = (i - (n - 1) / 2) * (inner * 2 - 0.2) / (n - 1)
        m.box((x, floor + 0.01, zm), (0.06, 0.03, length - 0.14), c["rib"], bevel=0.008)
    # The wall at the front of the bed, and the liner's pressed ribs on the walls and tailgate.
    m.box((0, (floor + top) / 2, p["bed_front"] - 0.03), (inner * 2, top - floor, 0.06), c["liner"])
    for y in (floor + 0.14, floor + 0.28):
        m.box((0, y, p["bed_front"] - 0.062), (inner * 2 - 0.08, 0.035, 0.012), c["rib"], bevel=0.004)
        m.box((0, y, p["bed_back"] + 0.093), (inner * 2 - 0.16, 0.035, 0.012), c["rib"], bevel=0.004)
    for sx in (-1, 1):
        for z in (-0.55, -1.05, -2.45):
            m.box((sx * (inner - 0.022), (floor + top) / 2, z), (0.012, top - floor - 0.08, 0.04), c["rib"], bevel=0.004)

    # The tailgate: paint outside, liner inside, a handle and a cap along its top.
    zb = p["bed_back"] + 0.04
    m.box((0, (sill + 0.12 + top) / 2, zb), (inner * 2 + 0.02, top - sill - 0.12, 0.08), c["paint"], bevel=0.015)
    m.box((0, (floor + top) / 2 + 0.02, zb + 0.045), (inner * 2 - 0.1, top - floor - 0.12, 0.012), c["liner"])
    m.box((0, top + 0.02, zb), (inner * 2 + 0.02, 0.04, 0.12), c["black"], bevel=0.01)
    m.box((0, top - 0.12, zb - 0.045), (0.3, 0.07, 0.02), c["black"])

    # The cab above the beltline: a glasshouse narrowing to the roof, pillars in paint.
    bz0, bz1 = p["cab_back"] + 0.02, p["windscreen_base"] - 0.02
    rz0, rz1 = p["roof_z"]
    belt, roof = p["beltline"], p["roof"]
    rw = hw - 0.22
    # The glass stops under the roof's rounded shoulders.
    gy, gw = roof - 0.07, rw - 0.01
    m.hull([(sx * (hw - 0.05), belt, z) for sx in (-1, 1) for z in (bz0, bz1)] +
           [(sx * gw, gy, z) for sx in (-1, 1) for z in (rz0, rz1)], c["glass"])
    for sx in (-1, 1):
        for (z0, z1), r in (((bz0, rz0), 0.07), ((bz1, rz1), 0.04), ((0.78, 0.6), 0.05)):
            m.cylinder((sx * (hw - 0.06), belt, z0), (sx * gw, gy, z1), r, r * 0.8, c["paint"], seg=5)
    roof_panel(m, p, rw, c)
    # The rear window seen from the bed: a rubber frame, the sliding pane's divider and a third
    # brake lamp under the roof's edge.
    for x in (-0.18, 0.18):
        m.cylinder((x, belt + 0.02, bz0 - 0.006), (x, roof - 0.09, rz0 - 0.006), 0.015, 0.015, c["black"], seg=4)
    for sx in (-1, 1):
        m.cylinder((sx * (hw - 0.1), belt + 0.03, bz0 - 0.01), (sx * (rw - 0.05), roof - 0.08, rz0 - 0.01), 0.018, 0.018,
                   c["black"], seg=4)
    m.box((0, roof - 0.08, rz0 - 0.012), (2 * rw - 0.06, 0.03, 0.025), c["black"])
    m.box((0, roof - 0.095, rz0 - 0.03), (0.26, 0.04, 0.03), c["tail"], bevel=0.006)
    m.box((0, belt + 0.015, bz0 - 0.01), (2 * hw - 0.1, 0.04, 0.03), c["black"])
    # Towing mirrors on arms, wide enough to show past the roof's front corners; door handles.
    for sx in (-1, 1):
        zm = bz1 - 0.1
        for y in (belt + 0.04, belt + 0.2):
            m.cylinder((sx * (hw - 0.02), y, zm + 0.02), (sx * (hw + 0.05), y + 0.03, zm), 0.013, 0.011, c["black"], seg=5)
        m.box((sx * (hw + 0.105), belt + 0.2, zm), (0.14, 0.25, 0.06), c["black"], bevel=0.015)
        m.box((sx * (hw + 0.105), belt + 0.2, zm - 0.031), (0.11, 0.21, 0.004), c["mirror"])
        m.box((sx * (hw + 0.005), belt - 0.1, 0.25), (0.02, 0.03, 0.14), c["black"])
        for z in (bz0 + 0.02, 1.08):
            m.box((sx * (hw + 0.002), (sill + belt) / 2 + 0.05, z), (0.006, belt - sill - 0.14, 0.012), c["black"])
        m.box((sx * (hw - 0.04), sill - 0.03, 0.5), (0.14, 0.05, 1.0), c["black"])  # step

    # The nose: grille, lamps, bumpers.
    m.box((0, 1.1, nose - 0.01), (1.2, 0.32, 0.06), c["black"])
    for y in (1.02, 1.12, 1.2):
        m.box((0, y, nose + 0.02), (1.16, 0.025, 0.02), c["chrome"])
    for sx in (-1, 1):
        m.box((sx * 0.78, 1.14, nose - 0.02), (0.28, 0.15, 0.06), c["lamp"], bevel=0.01)
        m.box((sx * 0.82, 0.98, nose - 0.02), (0.18, 0.06, 0.05), c["amber"])
    m.box((0, 0.8, nose + 0.04), (2 * hw + 0.04, 0.2, 0.14), c["chrome"], bevel=0.03)
    m.box((0, 0.74, p["bed_back"] - 0.07), (2 * hw + 0.02, 0.18, 0.14), c["chrome"], bevel=0.03)
    return m


PICKUP["views"] = ((35.0, 20.0), (215.0, 25.0), (90.0, 5.0))
MODELS = {"pickup": (build_pickup, PICKUP, 6000)}

if __name__ == "__main__":
    run_family(MODELS)
