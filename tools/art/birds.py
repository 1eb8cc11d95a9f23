"""The birds: eagle owl duck pigeon crow.

blender -b --python-exit-code 1 --python tools/art/birds.py -- [--only owl] [--preview DIR]

A bird is a skinned body graph (body, neck, head, legs) with made parts: wings as planforms of
feathers (a stepped trailing edge, primaries fingered, pointed or rounded at the tip), a tail fan,
a beak. Each species is a row of named parameters (metres; Blender's axes: front -Y, up +Z, left
+X). `size` (body length) and `span` are the game's own (its earlier models' sizes), so the birds
fill the same space and keep their spans at range.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Matrix, Quaternion, Vector  # noqa: E402

from lib import common, creature  # noqa: E402
from lib.creature import X, Y, Z, bump, ease, turn  # noqa: E402

CLIPS = ["Idle", "Walk", "Fly", "Glide", "Death"]
TRIANGLES = (500, 1500)
# The wing's section: its depth at the leading edge (× the root's chord), each chord row's share of
# it from the leading edge back, and its camber (× the chord).
WING_DEPTH = 0.11
WING_DEPTH_MIN = 0.03  # metres: a small bird's wing edge-on at range still covers a pixel's row
LEADING = (1.0, 0.7, 0.45, 0.25, 0.12)
CAMBER = 0.06
# The elbow's place along the half-span: the arm longer than the forearm, so that folded in a Z
# the wrist comes to rest behind the shoulder, not ahead of the breast.
ELBOW = 0.42
# The folded wing: the arm's slope (× the back's), how deep the chord turns down into the body
# (× the breast's depth below the shoulder) and each bone's turn toward the middle (× the body's taper: arm, forearm, hand).
FOLD_PITCH = 1.0
FOLD_DEPTH = 0.55
FOLD_IN = (1.0, 0.6, 2.2)
# Fingered primaries close up when the wing folds: a bone of their own at the wrist turns their tips
# toward the leading feather's line, so folded they lie together over the tail instead of fanning
# out at the sides (each point's angle from that line shrinks to FAN_OPEN of itself).
FAN_SPREAD = 45.0  # degrees: the fan's spread, from the leading feather's tip to the innermost's
FAN_OPEN = 0.25

BASE = dict(
    body=(0.28, 0.26),      # the body's radii across and up, × size
    chest=1.0,              # the breast's fullness (× body radii)
    tilt=15.0,              # degrees the body rises toward the front when standing
    leg=0.22,               # the visible leg's length, × size
    leg_r=0.025,            # its radius, × size
    neck=(0.16, 50.0),      # length × size, angle up from forward (degrees)
    head=0.15,              # head radius × size
    beak=(0.16, 0.05, 0.0, 0.0),  # length, base radius (× size), hook (0..1), flat (0..1: a duck's bill)
    eye=(0.75, -0.35, 0.25),      # the eyes on the head (× its radius: out, forward, up)
    eye_r=0.22,
    wing_chord=0.42,        # the wing's depth at its root, × size
    wing_tip="pointed",     # "fingered", "pointed" or "rounded"
    fingers=5,              # primaries at the tip
    tail=(0.35, 0.32, "fan"),  # length, width at the tip (× size), shape: fan, wedge, round, point
    flap=12, glide=48, walk=16, flap_angle=42.0,
    glide_set=(14.0, 2.0),  # the Glide's dihedral and the wings' pitch, nose down (degrees)
    palette={},
    marks=(),
)

SPECIES = {
    "eagle": dict(
        size=0.8, span=2.0, body=(0.21, 0.2), tilt=35.0, leg=0.24, leg_r=0.035, neck=(0.2, 65.0),
        head=0.11, beak=(0.13, 0.04, 0.8, 0.0), wing_chord=0.55, wing_tip="fingered", fingers=6,
        tail=(0.34, 0.3, "wedge"), flap=16, flap_angle=34.0,
        palette=dict(body="#4a3323", belly="#3e2a1d", head="#f1ede2", neck="#e6e0d2", wing="#4f3726",
                     coverts="#5e4330", primaries="#231a14", tail="#f1ede2", beak="#e8b92f",
                     legs="#e3b53a", eye="#2a1a08"),
        marks=("white_head",),
    ),
    "owl": dict(
        size=0.5, span=1.1, body=(0.3, 0.3), chest=1.05, tilt=60.0, leg=0.12, leg_r=0.05,
        neck=(0.04, 80.0), head=0.25, beak=(0.07, 0.035, 0.7, 0.0), eye=(0.42, -0.8, 0.12), eye_r=0.25,
        wing_chord=0.7, wing_tip="rounded", fingers=6, tail=(0.28, 0.3, "round"), flap=14,
        flap_angle=36.0,
        palette=dict(body="#8b6a45", belly="#d2b98f", head="#8f6d47", neck="#8f6d47", face="#e8dcc3",
                     wing="#7c5c3b", coverts="#9b7a52", primaries="#5a4129", bars="#4a3422",
                     tail="#7c5c3b", beak="#3a3027", legs="#d8c6a0", eye="#f0b42a"),
        marks=("face", "mottle"),
    ),
    "duck": dict(
        size=0.5, span=0.85, body=(0.25, 0.2), chest=1.1, tilt=5.0, leg=0.15, leg_r=0.03,
        neck=(0.2, 72.0), head=0.12, beak=(0.16, 0.045, 0.0, 1.0), eye=(0.8, -0.2, 0.3),
        wing_chord=0.45, wing_tip="pointed", fingers=5, tail=(0.18, 0.22, "point"), flap=8,
        flap_angle=48.0, glide_set=(3.0, 8.0),
        palette=dict(body="#9a9a98", belly="#c9c8c2", breast="#6e3a24", head="#1f5a3a", neck="#1f5a3a",
                     ring="#f2f2ee", wing="#8e8c86", coverts="#a3a19b", primaries="#5c5a55",
                     bars="#2f4aa0", tail="#2a2a2a", beak="#e4c23a", legs="#e88a2a", eye="#1a1208"),
        marks=("breast", "ring", "speculum"),
        clips=("Swim",),
    ),
    "pigeon": dict(
        size=0.32, span=0.8, body=(0.27, 0.26), chest=1.15, tilt=12.0, leg=0.16, leg_r=0.035,
        neck=(0.2, 60.0), head=0.14, beak=(0.12, 0.03, 0.0, 0.0), eye=(0.78, -0.3, 0.25),
        wing_chord=0.55, wing_tip="pointed", fingers=5, tail=(0.42, 0.3, "fan"), flap=8,
        flap_angle=50.0, glide_set=(3.0, 8.0),
        palette=dict(body="#7d8590", belly="#8b929c", breast="#7a7f93", head="#6b7382", neck="#3e7a6a",
                     wing="#6f7781", coverts="#828a94", primaries="#353a41", bars="#1e2126",
                     tail="#6f7782", beak="#2e2e2e", legs="#c2554a", eye="#d86a2a"),
        marks=("iridescent", "wingbars", "tailband"),
    ),
    "crow": dict(
        size=0.45, span=0.9, body=(0.22, 0.22), tilt=22.0, leg=0.2, leg_r=0.03, neck=(0.2, 55.0),
        head=0.14, beak=(0.2, 0.055, 0.15, 0.0), eye=(0.78, -0.3, 0.3), wing_chord=0.55,
        wing_tip="fingered", fingers=5, tail=(0.4, 0.36, "fan"), flap=11, flap_angle=40.0,
        palette=dict(body="#16161b", belly="#121216", head="#1b1b22", neck="#1b1b22", wing="#1a1b22",
                     coverts="#23242d", primaries="#0e0e12", tail="#15151a", beak="#0c0c0e",
                     legs="#111114", eye="#050505"),
        marks=(),
    ),
}


def params(name):
    p = dict(BASE)
    p.update(SPECIES[name])
    return p


# ---- the body ------------------------------------------------------------------------------------

def body_graph(name, p):
    s = p["size"]
    g = creature.Graph(name)
    rx, rz = p["body"][0] * s, p["body"][1] * s
    leg = p["leg"] * s
    zb = leg + rz * 0.85
    tilt = math.radians(p["tilt"])
    axis = Vector((0, -math.cos(tilt), math.sin(tilt)))  # toward the breast
    centre = Vector((0, 0, zb))
    half = s * 0.32
    g.add("pelvis", centre - axis * half * 0.3, (rx * 0.9, rz * 0.9), region="belly")
    g.add("chest", centre + axis * half * 0.6, (rx * p["chest"], rz * p["chest"]), "pelvis", "body",
          bone="body")
    g.add("rump", centre - axis * half * 1.1, (rx * 0.45, rz * 0.35), "pelvis", "body", bone="tail")
    # Neck and head.
    na = math.radians(p["neck"][1])
    top = g.pos("chest") + axis * rz * 0.4 + Vector((0, 0, rz * 0.35))
    neck = top + Vector((0, -math.cos(na), math.sin(na))) * p["neck"][0] * s
    g.add("neckbase", top, (rx * 0.6, rz * 0.6), "chest", "neck")
    head_r = p["head"] * s
    g.add("neck", neck, head_r * 0.7, "neckbase", "neck", bone="neck")
    head = neck + Vector((0, -head_r * 0.35, head_r * 0.55))
    g.add("head", head, head_r, "neck", "head", bone="head")
    # A node ahead of the head's centre: an end node's cap shrinks under subdivision.
    g.add("face", head + Vector((0, -head_r * 0.45, -head_r * 0.05)), head_r * 0.8, "head", "head")
    # Legs: from inside the body, out under it to the foot, toes forward.
    lr = p["leg_r"] * s
    g.add("hip_L", centre + Vector((rx * 0.3, 0, -rz * 0.3)), lr * 1.6, "pelvis", "belly")
    g.add("knee_L", Vector((rx * 0.35, -s * 0.02, zb - rz * 0.8)), lr * 1.6, "hip_L", "legs", bone="thigh_L")
    g.add("ankle_L", Vector((rx * 0.35, s * 0.02, lr * 1.2)), lr, "knee_L", "legs", bone="shank_L")
    g.add("toe_L", Vector((rx * 0.35, -s * 0.1, lr * 0.8)), (lr * 1.4, lr * 0.8), "ankle_L", "legs",
          bone="foot_L")
    # Wings: bones only; the wing meshes are made parts.
    sh = g.pos("chest") + Vector((rx * 0.75, half * 0.1, rz * 0.35))
    span = p["span"] * 0.5
    g.add("shoulder_L", sh, 0.01, "chest", "wing", skin=False)
    g.add("elbow_L", Vector((span * ELBOW, sh.y, sh.z)), 0.01, "shoulder_L", "wing", bone="upperwing_L", skin=False)
    g.add("wrist_L", Vector((span * 0.58, sh.y, sh.z)), 0.01, "elbow_L", "wing", bone="forewing_L", skin=False)
    g.add("tip_L", Vector((span, sh.y + s * 0.1, sh.z)), 0.01, "wrist_L", "wing", bone="hand_L", skin=False)
    if p["wing_tip"] == "fingered":
        g.add("fan_L", Vector((span, sh.y + s * 0.1, sh.z + 0.01 * s)), 0.01, "wrist_L", "wing",
              bone="primaries_L", skin=False)
    g.mirror()
    return g


def _solid_mesh(name, verts, faces, thickness, depth=None):
    """A sheet given thickness; depth: each vertex's share of it (1 full, 0 none), else even."""
    me = bpy.data.meshes.new(name)
    me.from_pydata(verts, [], faces)
    me.validate()
    obj = common.link(bpy.data.objects.new(name, me))
    sol = obj.modifiers.new("solidify", 'SOLIDIFY')
    sol.thickness = thickness
    sol.offset = 0.0
    sol.use_even_offset = True
    if depth is not None:
        group = obj.vertex_groups.new(name="depth")
        for i, d in enumerate(depth):
            group.add([i], d, 'REPLACE')
        sol.vertex_group = group.name
        sol.thickness_vertex_group = 0.0
    common.apply_modifiers(obj)
    common.triangulate(obj)
    return obj


def wing_shape(p, g, side):
    """The wing's planform: an arm strip with a stepped trailing edge and primaries at the hand."""
    s, sx = p["size"], (1 if side == "L" else -1)
    sh, wr, tip = g.pos("shoulder_" + side), g.pos("wrist_" + side), g.pos("tip_" + side)
    x0, xw, x1 = abs(sh.x), abs(wr.x), abs(tip.x)
    c0 = p["wing_chord"] * s
    z = sh.z
    le = sh.y - c0 * 0.2
    verts, faces, depth = [], [], []
    # The arm and the inner hand: stations along the span, rows across the chord; every other
    # station's trailing point reaches further back (the secondaries' tips).
    reach = x1 - xw
    xh = xw + reach * 0.45
    rows = (0.0, 0.32, 0.5, 0.75, 1.0)
    stations = 8
    for i in range(stations):
        u = i / (stations - 1)
        x = x0 + (xh - x0) * u
        hand = max(0.0, (x - xw) / (xh - xw))
        chord = c0 * (1.0 - 0.15 * min(u * 1.4, 1.0) - 0.25 * hand) * (1.06 if i % 2 else 0.96)
        lead = le - 0.02 * s * u
        for v in rows:
            # Cambered (the middle of the chord arched up) and thick at the leading edge, thin at
            # the trailing: edge-on from the ground the span still shows.
            verts.append((sx * x, lead + chord * v, z + CAMBER * chord * math.sin(math.pi * v ** 0.7)))
            depth.append(LEADING[rows.index(v)] * (1.0 - 0.3 * u))
    n = len(rows)
    for i in range(stations - 1):
        for j in range(n - 1):
            a = i * n + j
            faces.append((a, a + n, a + n + 1, a + 1) if sx > 0 else (a, a + 1, a + n + 1, a + n))
    # The primaries, from inside the hand to the tip: fingered (slotted, spread), pointed (the
    # leading ones longest, swept back) or rounded (broad, the middle ones longest).
    k = p["fingers"]
    tip_kind = p["wing_tip"]
    hand_chord = c0 * 0.7
    lead_h = le - 0.02 * s
    for f in range(k):
        t = f / (k - 1)  # 0: the leading feather, 1: the innermost
        start_x = xw + reach * (0.2 + 0.1 * (1 - t))
        base_y = lead_h + hand_chord * (0.1 + 0.8 * t)
        if tip_kind == "fingered":
            length = (x1 - start_x) * (1.0 - 0.3 * abs(t - 0.35))
            angle = math.radians(-4 + 40 * t)
            width, end = c0 * 0.26, 0.55
        elif tip_kind == "rounded":
            length = (x1 - start_x) * (0.95 - 0.35 * abs(t - 0.35))
            angle = math.radians(-2 + 42 * t)
            width, end = c0 * 0.34, 0.8
        else:
            length = (x1 - start_x) * (1.05 - 0.5 * t)
            angle = math.radians(10 + 28 * t)
            width, end = c0 * 0.32, 0.25
        dx, dy = math.cos(angle), math.sin(angle)
        zf = z + 0.005 * s * (f + 1)
        base = len(verts)
        for along, w in ((0.0, 1.0), (0.6, 0.95), (1.0, end)):
            cx = start_x + dx * length * along
            cy = base_y + dy * length * along
            hw = width * 0.5 * w
            verts.append((sx * (cx + dy * hw), cy - dx * hw, zf))
            verts.append((sx * (cx - dy * hw), cy + dx * hw, zf))
            depth += [0.5 * (1.0 - along * 0.4)] * 2
        for seg in range(2):
            a = base + seg * 2
            faces.append((a, a + 2, a + 3, a + 1) if sx > 0 else (a, a + 1, a + 3, a + 2))
    return verts, faces, depth


def fan_line(p, g):
    """The angle (degrees, back from the span) of the leading primary's tip seen from the wrist."""
    s = p["size"]
    sh, wr, tip = g.pos("shoulder_L"), g.pos("wrist_L"), g.pos("tip_L")
    xw, x1 = abs(wr.x), abs(tip.x)
    c0 = p["wing_chord"] * s
    reach = x1 - xw
    start_x = xw + reach * 0.3
    base_y = sh.y - c0 * 0.2 - 0.02 * s + c0 * 0.7 * 0.1
    length = (x1 - start_x) * (1.0 - 0.3 * 0.35)
    a = math.radians(-4)
    return math.degrees(math.atan2(base_y + math.sin(a) * length - wr.y, start_x + math.cos(a) * length - xw))


def fan_closed(p, g, amount):
    """The fan's bone's turn about the hand's normal, closing the primaries by `amount` (0..1)."""
    return Quaternion(Z, math.radians(-FAN_SPREAD * amount))


def wing_part(name, p, g, side):
    s = p["size"]
    sh, el, wr = g.pos("shoulder_" + side), g.pos("elbow_" + side), g.pos("wrist_" + side)
    c0 = p["wing_chord"] * s
    le = sh.y - c0 * 0.2
    x_el, x_wr = abs(el.x), abs(wr.x)
    blend = p["span"] * 0.04

    def mesh():
        verts, faces, depth = wing_shape(p, g, side)
        return _solid_mesh("%s_wing_%s" % (name, side), verts, faces,
                           max(p["wing_chord"] * s * WING_DEPTH, WING_DEPTH_MIN), depth)

    fingered = p["wing_tip"] == "fingered"
    lead = fan_line(p, g) if fingered else 0.0
    reach = abs(g.pos("tip_" + side).x) - x_wr

    def weights(co):
        x = abs(co.x)
        a = creature.smooth((x - (x_el - blend)) / (2 * blend))
        b = creature.smooth((x - (x_wr - blend)) / (2 * blend))
        out = {"upperwing_" + side: 1 - a, "forewing_" + side: a - b, "hand_" + side: b}
        if fingered:
            # The primaries' outer parts go with the fan's bone, the more the further they sweep back
            # from the leading feather's line; their roots and the inner hand stay on the hand.
            dx, dy = x - x_wr, co.y - wr.y
            phi = math.degrees(math.atan2(dy, dx))
            far = creature.smooth((math.hypot(dx, dy) - reach * 0.25) / (reach * 0.3))
            w = b * (1 - FAN_OPEN) * min(1.0, max(0.0, (phi - lead) / FAN_SPREAD)) * far
            out["hand_" + side] = b - w
            out["primaries_" + side] = w
        return out

    def paint(co):
        x = abs(co.x)
        v = (co.y - le) / c0
        marks = p["marks"]
        if x > x_wr - c0 * 0.05 and v > -0.2:
            return "primaries" if v > 0.05 or x > x_wr + c0 * 0.3 else "coverts"
        if "speculum" in marks and 0.62 <= v <= 0.88 and x < x_wr:
            return "bars"
        if "wingbars" in marks and (0.45 <= v <= 0.55 or 0.7 <= v <= 0.8) and x < x_wr - c0 * 0.2:
            return "bars"
        if "mottle" in marks and (int(x / (c0 * 0.22)) + int(v * 5)) % 3 == 0 and v > 0.3:
            return "bars"
        return "coverts" if v < 0.32 else "wing"

    return creature.Part(mesh=mesh, bone=weights, paint=paint)


def tail_part(name, p, g):
    s = p["size"]
    length, width, shape = p["tail"][0] * s, p["tail"][1] * s, p["tail"][2]
    rump = g.pos("rump")
    tilt = math.radians(p["tilt"])
    back = Vector((0, math.cos(tilt), -math.sin(tilt) * 0.6)).normalized()

    def profile(t):
        if shape == "wedge":
            return 1.0 - 0.18 * abs(t)
        if shape == "round":
            return 1.0 - 0.3 * t * t
        if shape == "point":
            return 1.0 - 0.6 * abs(t)
        return 0.9 + 0.1 * (1 - t * t)  # fan

    def mesh():
        verts, faces = [], []
        cols = 7
        root = rump - back * s * 0.06
        for i in range(cols):
            t = -1 + 2 * i / (cols - 1)
            verts.append(tuple(root + Vector((t * width * 0.18, 0, 0))))
            step = 0.04 * length if i % 2 else 0.0
            tip = root + back * (length * profile(t) + step) + Vector((t * width * 0.5, 0, 0))
            mid = root.lerp(tip, 0.5) + Vector((t * width * 0.08, 0, 0))
            verts.append(tuple(mid))
            verts.append(tuple(tip))
        for i in range(cols - 1):
            for j in range(2):
                a = i * 3 + j
                faces.append((a, a + 1, a + 4, a + 3))
        return _solid_mesh(name + "_tail", verts, faces, max(0.012 * s, 0.004))

    def paint(co):
        d = (co - rump).dot(back)
        if "tailband" in p["marks"] and d > length * 0.78:
            return "primaries"
        return "tail"

    return creature.Part(mesh=mesh, bone="tail", paint=paint)


def beak_part(name, p, g):
    s = p["size"]
    length, radius, hook, flat = p["beak"]
    length, radius = length * s, radius * s
    head, hr = g.pos("head"), p["head"] * s
    b = creature.Graph(name + "_beak")
    # From inside the head: subdivision shrinks the head's skin inside its radius.
    base = head + Vector((0, -hr * (0.55 if flat else 0.7), -hr * (0.2 if flat else 0.1)))
    if flat:
        b.add("base", base, (radius * 1.2, radius * 0.6), region="beak")
        b.add("mid", base + Vector((0, -length * 0.6, -length * 0.12)), (radius * 1.1, radius * 0.35), "base", "beak")
        b.add("tip", base + Vector((0, -length, -length * 0.15)), (radius * 1.15, radius * 0.3), "mid", "beak")
    else:
        b.add("base", base, radius, region="beak")
        b.add("mid", base + Vector((0, -length * 0.6, -length * 0.1 * hook)), radius * 0.6, "base", "beak")
        b.add("tip", base + Vector((0, -length * (1.0 - 0.15 * hook), -length * 0.45 * hook)),
              radius * 0.18, "mid", "beak")
    return creature.Part(b, subdivisions=1, bone="head", triangles=60)


def eye_parts(name, p, g):
    s = p["size"]
    head, hr = g.pos("head"), p["head"] * s
    ex, ey, ez = p["eye"]
    parts = []
    for side, sx in (("L", 1), ("R", -1)):
        e = creature.Graph("%s_eye_%s" % (name, side))
        e.add("eye", head + Vector((sx * hr * ex * 0.85, hr * ey * 0.9, hr * ez * 0.9)), hr * p["eye_r"],
              region="eye")
        parts.append(creature.Part(e, subdivisions=1, bone="head", triangles=40))
    return parts


def recolourer(g, p):
    marks = p["marks"]
    s = p["size"]
    head, hr = g.pos("head"), p["head"] * s
    chest, pelvis = g.pos("chest"), g.pos("pelvis")
    neckbase = g.pos("neckbase")

    def recolour(region, co):
        if region in ("body", "belly", "neck"):
            ring_z = neckbase.z + (head.z - neckbase.z) * 0.45
            if "ring" in marks and region == "neck" and abs(co.z - ring_z) < s * 0.025:
                return "ring"
            if region == "neck" and ("iridescent" in marks or "white_head" in marks or "ring" in marks):
                return "neck"
            if "breast" in marks and co.y < chest.y + s * 0.05 and co.z < neckbase.z + s * 0.02:
                return "breast"
            if co.z < pelvis.z - p["body"][1] * s * 0.35 or (region == "belly" and co.z < pelvis.z):
                return "belly"
            if region == "neck":
                return "body"
            return "body"
        if region == "head":
            if "face" in marks and co.y < head.y - hr * 0.35:
                return "face"
            return "head"
        return region

    return recolour


def parts_of(name, p):
    g = body_graph(name, p)
    parts = [creature.Part(g, subdivisions=2)]
    parts += [wing_part(name, p, g, "L"), wing_part(name, p, g, "R"), tail_part(name, p, g), beak_part(name, p, g)]
    parts += eye_parts(name, p, g)
    return g, parts


# ---- clips ---------------------------------------------------------------------------------------

def mirror(q):
    """The right side's rotation for the left's (mirrored across X)."""
    return Quaternion((q.w, q.x, -q.y, -q.z))


def wings(out, upper, fore, hand, fan=None):
    """Sets both wings from the left wing's rotations. fan: the fingered primaries' closing turn
    (their bone follows the hand, closed by it; none: open)."""
    out["upperwing_L"], out["forewing_L"], out["hand_L"] = upper, fore, hand
    out["upperwing_R"], out["forewing_R"], out["hand_R"] = mirror(upper), mirror(fore), mirror(hand)
    primaries = hand @ fan if fan is not None else hand
    out["primaries_L"], out["primaries_R"] = primaries, mirror(primaries)


def _frame(along, chord):
    """The rotation of a frame whose X is `along` and whose Y is `chord` (made square to it)."""
    along = along.normalized()
    chord = (chord - along * chord.dot(along)).normalized()
    return Matrix((along, chord, along.cross(chord))).transposed().to_quaternion()


def folded(p, g):
    """Wings folded along the body in a Z: the arm laid back along the flank a little below the
    back's slope, the forearm forward over it, the hand back again to the tail. Each feather's chord
    is turned in and down into the body, so that only the wing's upper face shows along the top of
    the flank and no trailing edge reaches through to the other side or below the belly."""
    # Along the back's top line, from the breast's top to the rump's.
    ch, rp = g.node("chest"), g.node("rump")
    line = (rp["pos"] + Vector((0, 0, rp["radius"][1]))) - (ch["pos"] + Vector((0, 0, ch["radius"][1])))
    pitch = math.atan2(-line.z, line.y) * FOLD_PITCH
    back = Vector((0, math.cos(pitch), -math.sin(pitch)))
    up = Vector((0, math.sin(pitch), math.cos(pitch)))  # square to the back, away from the belly
    # Turned down only as far as the breast is deep, so that the trailing edge stays inside it.
    depth = ch["radius"][1] * 1.35 / (0.8 * p["wing_chord"] * p["size"])
    tuck = math.asin(min(0.9, FOLD_DEPTH * depth))
    chord = -X * math.cos(tuck) - up * math.sin(tuck)
    inward = lambda v, deg: Quaternion(up, math.radians(deg)) @ v  # noqa: E731 (+deg: toward -X)
    # Turned in as the body narrows from the breast to the rump, so that the wing hugs the flank.
    taper = math.degrees(math.atan2(ch["radius"][0] - rp["radius"][0], line.length))
    rest_hand = (g.pos("tip_L") - g.pos("wrist_L")).normalized()
    if p["wing_tip"] == "fingered":
        # The closed primaries' middle line lies back along the body (not the hand's rest line, from
        # which the leading feathers would stand out at the side).
        mid = math.radians(fan_line(p, g) + FAN_SPREAD * FAN_OPEN * 0.5)
        rest_hand = Vector((math.cos(mid), math.sin(mid), 0))
    rest = _frame(X, Y)
    upper = _frame(inward(back, taper * FOLD_IN[0]), chord) @ rest.inverted()
    fore = _frame(-inward(back, taper * FOLD_IN[1]), chord) @ rest.inverted()
    hand = _frame(inward(back, taper * FOLD_IN[2]), chord) @ _frame(rest_hand, Y).inverted()
    # Each bone's rotation is its parent's posed frame's: the forearm's relative to the arm's, the
    # hand's to the forearm's.
    return upper, upper.inverted() @ fore, fore.inverted() @ hand


def fold(out, p, g, amount=1.0):
    u, f, h = folded(p, g)
    ident = Quaternion()
    wings(out, ident.slerp(u, amount), ident.slerp(f, amount), ident.slerp(h, amount), fan_closed(p, g, amount))


def legs_tucked(out, amount):
    for side in ("L", "R"):
        out["thigh_" + side] = turn(X, 70 * amount)
        out["shank_" + side] = turn(X, 40 * amount)
        out["foot_" + side] = turn(X, 60 * amount)


def idle_pose(p, g, t):
    out = {}
    fold(out, p, g)
    look = math.sin(2 * math.pi * t)
    peck = bump(t, 0.55, 0.7)
    out["neck"] = turn(Z, 25 * look * bump(t, 0.0, 0.5)) @ turn(X, 30 * peck)
    out["head"] = turn(Z, 30 * look * bump(t, 0.0, 0.5)) @ turn(X, 20 * peck)
    out["tail"] = turn(X, -6 * bump(t, 0.8, 0.9))
    out["root"] = Vector((0, 0, -0.01 * p["size"] * bump(t, 0.55, 0.7)))
    return out


def walk_pose(p, g, t):
    out = {}
    fold(out, p, g)
    w = 2 * math.pi * t
    for side, ph in (("L", 0.0), ("R", math.pi)):
        a = math.sin(w + ph)
        lift = max(0.0, math.cos(w + ph))
        out["thigh_" + side] = turn(X, -28 * a + 10 * lift)
        out["shank_" + side] = turn(X, 20 * lift)
        out["foot_" + side] = turn(X, 30 * lift)
    # The head bobs forward and back, two bobs a cycle; the body sways.
    out["neck"] = turn(X, 12 * math.sin(2 * w))
    out["head"] = turn(X, -10 * math.sin(2 * w))
    out["body"] = turn(Y, 4 * math.sin(w))
    out["root"] = Vector((0, 0, 0.012 * p["size"] * abs(math.cos(w))))
    return out


def flight_body(out, p):
    """Level in the air: the body pitched to horizontal, the legs tucked."""
    out["body"] = turn(X, p["tilt"])
    out["neck"] = turn(X, -p["tilt"] * 0.6)
    out["head"] = turn(X, -p["tilt"] * 0.3)
    legs_tucked(out, 1.0)


def fly_pose(p, t):
    out = {}
    flight_body(out, p)
    w = 2 * math.pi * t
    amp = p["flap_angle"]
    # Down-stroke with the wing spread, up-stroke with the hand folding in a little.
    up = -amp * math.cos(w)
    out_u = turn(Y, -up) @ turn(X, 8 * math.sin(w))
    fore = turn(Y, -0.35 * amp * math.cos(w - 0.6)) @ turn(Z, 10 * max(0.0, math.sin(w)))
    hand = turn(Y, -0.45 * amp * math.cos(w - 1.1)) @ turn(Z, 25 * max(0.0, math.sin(w)))
    wings(out, out_u, fore, hand)
    out["tail"] = turn(X, 5 * math.sin(w))
    out["root"] = Vector((0, 0, 0.03 * p["size"] * math.sin(w)))
    return out


def glide_pose(p, t):
    out = {}
    flight_body(out, p)
    w = 2 * math.pi * t
    sway = math.sin(w)
    # A dihedral: the arms raised into a shallow V, the hands a little flatter.
    dihedral, pitch = p["glide_set"]
    wings(out, turn(Y, -dihedral + 3 * math.sin(2 * w)) @ turn(X, pitch), turn(Y, 0),
          turn(Y, 4 + 2 * math.sin(2 * w)))
    out["body"] = turn(Y, 6 * sway) @ out["body"]
    out["tail"] = turn(Z, 6 * sway)
    out["root"] = Vector((0, 0, 0.01 * p["size"] * math.sin(2 * w)))
    return out


def death_pose(p, g, t, drop):
    """Hit: the wings fly up, the bird rolls over and drops onto its side, wings folded again."""
    out = {}
    flail = bump(t, 0.0, 0.45)
    fall = ease(t, 0.1, 0.6)
    u, f, h = folded(p, g)
    spread_u = turn(Y, 40 * flail)
    ident = Quaternion()
    # Ends folded along the body: one wing under it, one lying over it.
    wings(out, spread_u.slerp(u, fall), ident.slerp(f, fall), ident.slerp(h, fall), fan_closed(p, g, fall))
    out["body"] = turn(Y, 85 * fall) @ turn(X, p["tilt"] * fall)
    out["neck"] = turn(Z, 35 * fall) @ turn(X, 20 * flail)
    out["head"] = turn(Z, 25 * fall)
    legs_tucked(out, 0.5 * fall)
    out["tail"] = turn(Z, 10 * fall)
    out["root"] = Vector((0, 0, -drop * fall + 0.05 * p["size"] * flail))
    return out


def swim_pose(p, g, t, sink):
    """Floating: the body low in the water, the feet paddling under it, a gentle bob."""
    out = {}
    fold(out, p, g)
    w = 2 * math.pi * t
    for side, ph in (("L", 0.0), ("R", math.pi)):
        out["thigh_" + side] = turn(X, 55 + 25 * math.sin(w + ph))
        out["shank_" + side] = turn(X, 30 + 20 * math.sin(w + ph + 0.8))
        out["foot_" + side] = turn(X, 40 * max(0.0, math.sin(w + ph)))
    out["body"] = turn(X, -p["tilt"] * 0.8 + 2 * math.sin(w))
    out["neck"] = turn(X, 6 * math.sin(w + 1.0))
    out["head"] = turn(Z, 15 * math.sin(w * 0.5 + 0.3) * 0)
    out["tail"] = turn(Z, 8 * math.sin(w))
    out["root"] = Vector((0, 0, -sink + 0.008 * p["size"] * math.sin(w)))
    return out


def key_clips(model, arm, mesh, p, g):
    creature.key_clip(arm, "Idle", 72, lambda t: idle_pose(p, g, t), loop=True)
    creature.key_clip(arm, "Walk", p["walk"], lambda t: walk_pose(p, g, t), loop=True)
    creature.key_clip(arm, "Fly", p["flap"], lambda t: fly_pose(p, t), loop=True)
    creature.key_clip(arm, "Glide", p["glide"], lambda t: glide_pose(p, t), loop=True)
    # Death: measure the lying bird's lowest point and key again so it rests on the ground.
    drop = 0.0
    for _ in range(2):
        if "Death" in arm.animation_data.nla_tracks:
            arm.animation_data.nla_tracks.remove(arm.animation_data.nla_tracks["Death"])
            bpy.data.actions.remove(bpy.data.actions["Death"])
        creature.key_clip(arm, "Death", 36, lambda t: death_pose(p, g, t, drop), loop=False)
        creature.play(arm, "Death", 36)
        lo, _hi = common.bounds([mesh])
        drop += lo.z
        creature.rest(arm)
    if "Swim" in p.get("clips", ()):
        s = p["size"]
        # The game floats a swimmer's origin a little under the surface: the waterline is at about
        # 0.08 m above the origin, a third of the way up the body.
        rz = p["body"][1] * s
        zb = p["leg"] * s + rz * 0.85
        sink = zb - rz * 0.35 - 0.08
        creature.key_clip(arm, "Swim", 36, lambda t: swim_pose(p, g, t, sink), loop=True)


# ---- the models ----------------------------------------------------------------------------------

def build(name, args):
    p = params(name)
    common.reset_scene()
    g, parts = parts_of(name, p)
    mesh, arm = creature.build(name, parts, p["palette"], recolourer(g, p), triangles=1400)
    key_clips(name, arm, mesh, p, g)
    tris = common.check_budget(name, mesh, *TRIANGLES)
    bones = common.check_skin(name, mesh, arm)
    common.check_clips(name, arm, CLIPS + list(p.get("clips", ())))
    path = os.path.join(args.out, name + ".glb")
    size = common.export_glb(path, [arm, mesh])
    print("art: %s: %d triangles, %d bones, %d bytes" % (name, tris, bones, size))
    if args.preview:
        preview(name, arm, mesh, args.preview, p)


def preview(name, arm, mesh, out, p):
    creature.rest(arm, still=True)
    common.select_only(mesh)
    bpy.ops.object.shade_flat()
    shots = common.render_previews(name, [mesh], out, [
        ("side", 90, 8, (480, 320), None),
        ("three_quarter", 35, 25, (480, 320), None),
        ("far", 60, 5, (64, 48), None),
        ("far_side", 90, 3, (32, 24), None),
        ("large", 30, 20, (960, 640), None),
    ])
    frames = [("Idle", 20), ("Walk", 4), ("Fly", 0), ("Fly", p["flap"] // 2), ("Glide", 10), ("Death", 36)]
    if "Swim" in p.get("clips", ()):
        frames.append(("Swim", 9))
    for clip, frame in frames:
        creature.play(arm, clip, frame)
        shots += common.render_previews("%s_%s%d" % (name, clip.lower(), frame), [mesh], out,
                                        [("three_quarter", 40, 25, (240, 180), None)])
    common.contact_sheet(shots[:2], os.path.join(out, name + "_sheet_views.png"), columns=2)
    common.contact_sheet(shots[5:], os.path.join(out, name + "_sheet_clips.png"), columns=4)


def main():
    args = common.arguments(__doc__.splitlines()[0])
    for n in [n for n in SPECIES if not args.only or n in args.only]:
        build(n, args)


if __name__ == "__main__":
    main()
