"""The six rifles of the store (assets/rifles.json's order), in first-person scale.

blender -b -t 1 --python-exit-code 1 --python tools/art/rifles.py -- [--out DIR] [--preview DIR] [--only rifle_2]

Game axes, the rifle's own frame: the butt's end at z = 0, the barrel along +z on y = 0.01 with
its muzzle at z = 1.12 (where the game puts the flash), x to the shooter's right (the bolt
handle's side). The game holds the rifle 0.22 m right, 0.2 m down and 0.45 m ahead of the eye.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from shapes import Model, hexc, mix, run_family, translate  # noqa: E402

MUZZLE = 1.12
BORE_Y = 0.01

# Deep enough that the held rifle keeps its grain of colour in full sun.
WALNUT, WALNUT_DARK = hexc("#6e3c22"), hexc("#432415")
BLUED, BLACK, STAINLESS, GUNMETAL = hexc("#262a31"), hexc("#1b1c1e"), hexc("#a7abae"), hexc("#3b3e42")
RUBBER, GLASS, EYEPIECE = hexc("#141414"), hexc("#3a5a78"), hexc("#1a2430")

# Each rifle: its stock (shape and colours), its barrel and metal, its scope, and extras.
RIFLES = {
    # A light classic sporter: oiled walnut, blued steel, a short slim scope.
    "rifle_1": dict(stock="sporter", wood=WALNUT, wood2=WALNUT_DARK, comb=0.03, toe=-0.085, forend=0.86,
                    metal=BLUED, barrel=(0.012, 0.0085), seg=8,
                    scope=dict(z=(0.24, 0.53), tube=0.0125, bell=0.022, ocular=0.018, turret=0.011,
                               colour=BLUED, rings=BLUED),
                    magazine="floorplate"),
    # A dark-stained stock with a raised cheek comb and a black forend tip, open sights and a
    # leather sling; matte black metal.
    "rifle_2": dict(stock="sporter", wood=hexc("#4e2f1f"), wood2=hexc("#1f1611"), comb=0.04, toe=-0.09, forend=0.87,
                    monte_carlo=True, tip=True, metal=BLACK, barrel=(0.0125, 0.009), seg=8,
                    scope=dict(z=(0.22, 0.55), tube=0.0135, bell=0.027, ocular=0.019, turret=0.013,
                               colour=BLACK, rings=GUNMETAL),
                    magazine="floorplate", sling=hexc("#6a4226"), sights=True),
    # An olive synthetic stock with black grip panels; stainless fluted barrel, a long slim scope.
    "rifle_3": dict(stock="sporter", wood=hexc("#56603f"), wood2=hexc("#222520"), comb=0.032, toe=-0.088,
                    forend=0.88, panels=True, metal=STAINLESS, barrel=(0.013, 0.0095), seg=6, fluted=True,
                    scope=dict(z=(0.2, 0.56), tube=0.0135, bell=0.025, ocular=0.019, turret=0.014,
                               colour=BLACK, rings=BLACK),
                    magazine="box"),
    # A grey laminate thumbhole stock, stainless metal, a big bell and a side focus, a suppressor.
    "rifle_4": dict(stock="thumbhole", wood=hexc("#7a7064"), wood2=hexc("#3f3a35"), comb=0.038,
                    toe=-0.09, forend=0.87, metal=STAINLESS, barrel=(0.0135, 0.0105), seg=8,
                    suppressor=dict(length=0.17, radius=0.021),
                    scope=dict(z=(0.2, 0.57), tube=0.015, bell=0.031, ocular=0.02, turret=0.016,
                               colour=GUNMETAL, rings=BLACK, side_focus=True),
                    magazine="box"),
    # A tan tactical stock with a cheek riser and a bipod; long 30 mm scope with tall turrets.
    "rifle_5": dict(stock="tactical", wood=hexc("#8c7a5b"), wood2=hexc("#2a2a28"), comb=0.042, toe=-0.085,
                    forend=0.9, metal=BLACK, barrel=(0.0145, 0.0125), seg=8,
                    brake=dict(length=0.07, radius=0.016, ports=3),
                    scope=dict(z=(0.18, 0.6), tube=0.015, bell=0.032, ocular=0.021, turret=0.02,
                               colour=BLACK, rings=GUNMETAL, side_focus=True),
                    magazine="box", bipod=True),
    # The big bore: a heavy black stock and barrel, a boxy brake, a 34 mm scope, bipod and monopod.
    "rifle_6": dict(stock="tactical", wood=hexc("#2f3133"), wood2=hexc("#151617"), comb=0.045, toe=-0.095,
                    forend=0.9, heavy=True, metal=GUNMETAL, barrel=(0.018, 0.016), seg=8,
                    brake=dict(length=0.09, radius=0.024, ports=3, boxy=True),
                    scope=dict(z=(0.17, 0.61), tube=0.017, bell=0.037, ocular=0.022, turret=0.022,
                               colour=BLACK, rings=BLACK, side_focus=True),
                    magazine="big", bipod=True, monopod=True),
}


def stock_outline(p):
    """The stock's side view, (z, y) points counter-clockwise from the toe of the butt."""
    comb, toe, fe = p["comb"], p["toe"], p["forend"]
    tactical = p["stock"] == "tactical"
    heel = comb + 0.012
    pts = [(0.0, toe), (0.0, heel), (0.02, heel + 0.003)]
    if p.get("monte_carlo"):
        pts += [(0.13, comb + 0.012), (0.2, comb + 0.006)]
    elif tactical:
        pts += [(0.2, comb)]
    else:
        pts += [(0.2, comb - 0.004)]
    # The wrist behind the action, then the forend's top under the barrel.
    pts += [(0.27, 0.008), (0.33, 0.002), (fe - 0.02, 0.002)]
    if p.get("tip"):
        pts += [(fe, -0.004), (fe + 0.014, -0.016), (fe, -0.04)]
    else:
        pts += [(fe + 0.004, -0.006), (fe, -0.034)]
    depth = -0.056 if tactical else -0.046
    pts += [(fe - 0.06, depth), (0.56, depth - 0.002), (0.47, depth - 0.004)]
    # The pistol grip (a vertical one on a tactical stock) and the butt's belly.
    if tactical:
        pts += [(0.41, -0.05), (0.38, -0.13), (0.325, -0.13), (0.33, -0.055), (0.25, -0.058), (0.2, -0.06)]
    else:
        pts += [(0.4, -0.048), (0.36, -0.112), (0.31, -0.108), (0.3, -0.068), (0.22, -0.066)]
    pts += [(0.08, toe + 0.012)]
    return pts


def build_rifle(name, p):
    m = Model(name)
    metal = p["metal"]
    wood, wood2 = p["wood"], p["wood2"]
    tactical = p["stock"] == "tactical"
    width = 0.046 if tactical or p.get("heavy") else 0.042

    def wood_col(v):
        # Darker toward the grip and the belly, lighter along the comb.
        return mix(wood, wood2, 0.3 * max(0.0, min(1.0, (-v.y - 0.02) / 0.08)))

    if p["stock"] == "thumbhole":
        # Three pieces round the hole behind the grip: the butt, the bridge from the comb to
        # the forend, and the grip swept back to join the butt below.
        comb, toe, fe = p["comb"], p["toe"], p["forend"]
        heel = comb + 0.012
        m.slab([(0.0, toe), (0.0, heel), (0.02, heel + 0.003), (0.2, comb - 0.002), (0.25, comb - 0.012),
                (0.25, -0.075), (0.2, -0.085), (0.08, toe + 0.012)], width, wood_col, bevel=0.01)
        m.slab([(0.2, comb - 0.002), (0.27, 0.01), (0.33, 0.002), (fe - 0.02, 0.002), (fe + 0.004, -0.006),
                (fe, -0.034), (fe - 0.06, -0.046), (0.56, -0.048), (0.47, -0.05), (0.4, -0.048), (0.33, -0.036),
                (0.22, -0.03)], width, wood_col, bevel=0.01)
        m.slab([(0.335, -0.036), (0.405, -0.048), (0.365, -0.114), (0.31, -0.11), (0.21, -0.096), (0.21, -0.076),
                (0.285, -0.083), (0.305, -0.06), (0.312, -0.036)], width - 0.004, wood_col, bevel=0.01)
    else:
        outline = stock_outline(p)
        m.slab(outline, width, wood_col, bevel=0.01)
    if p.get("panels"):
        for sx in (-1, 1):
            with m.at(translate(sx * (width / 2 - 0.002), 0, 0)):
                m.slab([(0.32, -0.055), (0.37, -0.055), (0.355, -0.1), (0.315, -0.097)], 0.008, wood2)
                m.slab([(0.6, -0.014), (0.8, -0.014), (0.8, -0.03), (0.6, -0.032)], 0.006, wood2)
    if tactical:
        # A cheek riser on posts, an adjustable butt plate.
        m.box((0, p["comb"] + 0.022, 0.13), (width - 0.008, 0.016, 0.16), wood2, bevel=0.004)
        for z in (0.08, 0.18):
            m.cylinder((0, p["comb"], z), (0, p["comb"] + 0.016, z), 0.004, 0.004, metal, seg=4)
    # The recoil pad.
    m.slab([(-0.018, p["toe"] + 0.003), (-0.018, p["comb"] + 0.01), (0.002, p["comb"] + 0.014), (0.002, p["toe"])],
           width + 0.002, RUBBER, bevel=0.004)

    # Receiver and bolt along the bore; the bolt handle out to the right.
    m.cylinder((0, BORE_Y, 0.32), (0, BORE_Y, 0.57), 0.017, 0.017, metal, seg=8, phase=math.pi / 8)
    m.cylinder((0, BORE_Y + 0.004, 0.29), (0, BORE_Y + 0.004, 0.33), 0.012, 0.014, metal, seg=8)  # bolt shroud
    m.tube([(0.012, BORE_Y + 0.006, 0.36), (0.04, BORE_Y - 0.002, 0.355), (0.055, BORE_Y - 0.022, 0.345)],
           [0.005, 0.0045, 0.004], metal, seg=5)
    m.blob((0.057, BORE_Y - 0.026, 0.344), (0.01, 0.01, 0.01), metal, subdiv=0)
    # Trigger and its guard.
    m.tube([(0, -0.04, 0.37), (0, -0.066, 0.375), (0, -0.068, 0.41), (0, -0.058, 0.445), (0, -0.04, 0.46)],
           [0.004] * 5, metal, seg=4)
    m.box((0, -0.052, 0.41), (0.006, 0.024, 0.008), metal)
    mag = p.get("magazine")
    if mag == "floorplate":
        m.box((0, -0.043, 0.51), (0.026, 0.008, 0.08), metal, bevel=0.002)
    elif mag in ("box", "big"):
        deep = 0.06 if mag == "big" else 0.035
        m.wedge(((0, -0.06 - deep, 0.505), (0.032, 0.075)), ((0, -0.04, 0.51), (0.03, 0.075)), BLACK)

    # The barrel, tapering to the muzzle, and its brake.
    brake = p.get("brake")
    can = p.get("suppressor")
    end = MUZZLE - (brake["length"] if brake else can["length"] * 0.9 if can else 0.0)
    r0, r1 = p["barrel"]
    m.cylinder((0, BORE_Y, 0.56), (0, BORE_Y, end), r0, r1, metal, seg=p["seg"], phase=math.pi / p["seg"])
    if p.get("fluted"):
        for k in range(p["seg"]):
            a = 2 * math.pi * k / p["seg"]
            x, y = math.cos(a) * (r0 - 0.001), math.sin(a) * (r0 - 0.001)
            x1, y1 = math.cos(a) * (r1 - 0.001), math.sin(a) * (r1 - 0.001)
            m.cylinder((x, BORE_Y + y, 0.64), (x1 * 1.0, BORE_Y + y1, end - 0.06), 0.0022, 0.0022, BLACK, seg=3)
    if brake:
        rb, lb = brake["radius"], brake["length"]
        if brake.get("boxy"):
            m.box((0, BORE_Y, end + lb / 2), (rb * 2.1, rb * 1.6, lb), metal, bevel=0.004)
        else:
            m.cylinder((0, BORE_Y, end), (0, BORE_Y, MUZZLE), rb, rb, metal, seg=8, phase=math.pi / 8)
        for k in range(brake["ports"]):
            z = end + lb * (k + 0.6) / (brake["ports"] + 0.4)
            m.box((0, BORE_Y, z), (rb * 2.3, rb * 0.9, lb * 0.12), BLACK)
        m.cylinder((0, BORE_Y, MUZZLE - 0.002), (0, BORE_Y, MUZZLE + 0.001), 0.006, 0.006, BLACK, seg=6)
    elif can:
        rc, lc = can["radius"], can["length"]
        with m.at(translate(0, BORE_Y, 0)):
            m.lathe([(r1, MUZZLE - lc), (rc * 0.8, MUZZLE - lc + 0.004), (rc, MUZZLE - lc + 0.014), (rc, MUZZLE - 0.01),
                     (rc * 0.85, MUZZLE), (0.005, MUZZLE)], BLACK, seg=10)
            for z in (MUZZLE - lc + 0.03, MUZZLE - 0.03):
                m.cylinder((0, 0, z - 0.004), (0, 0, z + 0.004), rc + 0.0015, rc + 0.0015, GUNMETAL, seg=10)
    else:
        m.cylinder((0, BORE_Y, MUZZLE - 0.002), (0, BORE_Y, MUZZLE + 0.001), r1 * 0.45, r1 * 0.45, BLACK, seg=6)
    if p.get("sights"):
        # A ramp and bead near the muzzle, a folding leaf ahead of the action.
        m.wedge(((0, BORE_Y + r1 - 0.002, MUZZLE - 0.04), (0.008, 0.04)), ((0, BORE_Y + r1 + 0.008, MUZZLE - 0.03),
                                                                           (0.004, 0.012)), metal)
        m.box((0, BORE_Y + r0 + 0.004, 0.64), (0.02, 0.008, 0.02), metal)

    # The scope: ocular bell, tube, turret saddle, objective bell, lenses; two rings on bases.
    s = p["scope"]
    z0, z1 = s["z"]
    L = z1 - z0
    t, bell, oc = s["tube"], s["bell"], s["ocular"]
    # As low as the rail under the tube and the barrel under the bell allow.
    rail = BORE_Y + 0.025
    y = max(rail + t + 0.006, BORE_Y + r0 + bell + 0.004, s.get("y", 0.0))
    m.box((0, rail - 0.004, 0.445), (0.018, 0.008, 0.25), metal, bevel=0.002)
    prof = [(oc * 0.8, z0), (oc, z0 + 0.004), (oc, z0 + 0.05 * L / 0.3), (t, z0 + 0.1 * L / 0.3),
            (t, z1 - 0.13 * L / 0.3), (bell * 0.92, z1 - 0.06 * L / 0.3), (bell, z1 - 0.01), (bell * 0.96, z1)]
    with m.at(translate(0, y, 0)):
        m.lathe(prof, s["colour"], seg=10)
        m.cylinder((0, 0, z1 - 0.004), (0, 0, z1 + 0.001), bell * 0.85, bell * 0.85, GLASS, seg=10)
        # The eyepiece faces the shooter: dark, so it does not glare in the first-person view.
        m.cylinder((0, 0, z0 - 0.002), (0, 0, z0 + 0.002), oc * 0.7, oc * 0.7, EYEPIECE, seg=10)
        zt = z0 + L * 0.47
        m.cylinder((0, 0, zt - 0.028), (0, 0, zt + 0.028), t * 1.25, t * 1.25, s["colour"], seg=8)
        th, tr = s["turret"], t * 0.75
        m.cylinder((0, 0, zt), (0, t + th, zt), tr, tr, s["colour"], seg=8)  # elevation, on top
        m.cylinder((0, t + th - 0.002, zt), (0, t + th + 0.003, zt), tr * 0.9, tr * 0.9, GUNMETAL, seg=8)
        m.cylinder((0, 0, zt), (t + th * 0.9, 0, zt), tr, tr, s["colour"], seg=8)  # windage, on the right
        if s.get("side_focus"):
            m.cylinder((0, 0, zt), (-(t + th * 0.7), 0, zt), tr * 1.35, tr * 1.35, s["colour"], seg=8)
        m.cylinder((0, 0, z0 + 0.05 * L / 0.3), (0, 0, z0 + 0.07 * L / 0.3), oc * 1.03, oc * 1.03, GUNMETAL,
                   seg=10)  # magnification ring
        for zr in (z0 + L * 0.3, z0 + L * 0.68):
            m.cylinder((0, 0, zr - 0.008), (0, 0, zr + 0.008), t + 0.003, t + 0.003, s["rings"], seg=8)
            m.box((0, (rail - y) / 2, zr), (0.016, y - rail, 0.018), s["rings"], bevel=0.002)
            m.box((0, t + 0.004, zr), (0.008, 0.004, 0.012), s["rings"])

    # Sling studs, bipod, monopod.
    m.cylinder((0, -0.075 + 0.006, 0.1), (0, -0.082 + 0.006, 0.1), 0.004, 0.004, metal, seg=4)
    m.cylinder((0, -0.03, p["forend"] - 0.06), (0, -0.05 - (0.01 if tactical else 0), p["forend"] - 0.06), 0.004,
               0.004, metal, seg=4)
    if p.get("sling"):
        # Hanging slack between the two studs.
        front, rear = (0, -0.055, p["forend"] - 0.06), (0, p["toe"] + 0.0, 0.1)
        pts = [front]
        for k in range(1, 6):
            t = k / 6
            z = front[2] + (rear[2] - front[2]) * t
            y = front[1] + (rear[1] - front[1]) * t - 0.07 * math.sin(math.pi * t)
            pts.append((0.0, y, z))
        pts.append(rear)
        m.tube(pts, [0.008] * len(pts), p["sling"], seg=4)
    if p.get("bipod"):
        zb = p["forend"] - 0.03
        m.box((0, -0.055, zb), (0.04, 0.014, 0.03), BLACK, bevel=0.003)
        for sx in (-1, 1):
            m.tube([(sx * 0.014, -0.058, zb), (sx * 0.045, -0.14, zb + 0.05), (sx * 0.062, -0.19, zb + 0.08)],
                   [0.0065, 0.006, 0.005], BLACK, seg=5)
            m.blob((sx * 0.063, -0.193, zb + 0.082), (0.008, 0.006, 0.008), RUBBER, subdiv=0)
    if p.get("monopod"):
        m.cylinder((0, p["toe"] + 0.02, 0.1), (0, p["toe"] - 0.05, 0.095), 0.007, 0.006, BLACK, seg=6)
        m.blob((0, p["toe"] - 0.052, 0.095), (0.012, 0.006, 0.012), RUBBER, subdiv=0)
    return m


MODELS = {name: (build_rifle, p, 4000) for name, p in RIFLES.items()}
for p in RIFLES.values():
    p["views"] = ((90.0, 8.0), (240.0, 20.0))

if __name__ == "__main__":
    run_family(MODELS)
