"""Checks the exported static models: triangles, COLOR_0, bounds and origin.

python3 tools/art/lib/check_static.py [assets/models] — prints one line a model and fails on any
model that breaks the contract (no Blender needed: it reads the GLB's JSON chunk and buffers).
"""

import json
import os
import struct
import sys

# name: (budget, (min x, min y, min z), (max x, max y, max z)) in metres, glTF axes: today's sizes
# and origins, which the scenes place. A model's size on each axis keeps within SIZE of these, its
# middle within SHIFT of the largest size, and its foot (lowest y) within FOOT of today's.
# (A few centimetres more are allowed on any size: a post or a bullet may be a little thicker.)
SIZE, SHIFT, FOOT, SPARE = 0.15, 0.1, 0.05, 0.05
# A rifle keeps its length, butt to muzzle (the game puts the flash at z = 1.12); what hangs
# under it (a bipod) or beside it may differ from today's.
RIFLE = (4000, (None, None, -0.06), (None, None, 1.12))
EXPECTED = {
    "pickup": (6000, (-1.0, 0.0, -2.75), (1.0, 2.2, 2.76)),
    **{f"rifle_{i}": RIFLE for i in range(1, 7)},
    "pine_1": (1500, (-1.6, 0.0, -1.6), (1.6, 6.0, 1.6)),
    "pine_2": (1500, (-1.05, 0.0, -1.05), (1.05, 6.95, 1.05)),
    "pine_3": (1500, (-1.5, 0.0, -1.5), (1.5, 6.2, 1.5)),
    "tree_1": (1500, (-1.7, 0.0, -1.7), (1.7, 4.9, 1.7)),
    "tree_2": (1500, (-0.9, 0.0, -0.9), (0.9, 6.6, 0.9)),
    "tree_3": (1500, (-2.3, 0.0, -1.3), (2.5, 4.3, 1.5)),
    "acacia_1": (1500, (-2.4, 0.0, -2.3), (2.8, 3.85, 2.3)),
    "acacia_2": (1500, (-2.5, 0.0, -2.3), (2.8, 3.85, 2.3)),
    "acacia_3": (1500, (-2.5, 0.0, -2.3), (2.8, 3.85, 2.3)),
    "bush": (500, (-0.8, 0.0, -0.8), (0.9, 1.0, 0.8)),
    "grass": (60, (-0.2, 0.0, -0.2), (0.2, 0.6, 0.2)),
    "rock_1": (400, (-1.0, -0.35, -0.85), (1.0, 1.05, 0.85)),
    "rock_2": (400, (-1.5, -0.2, -1.1), (1.5, 0.6, 1.1)),
    "rock_3": (400, (-1.0, -0.2, -0.9), (0.95, 0.8, 0.75)),
    "snowman": (1500, (-0.5, 0.0, -0.5), (0.5, 2.2, 0.5)),
    # The winter stand: the hunter stands at z = 2.4 looking toward +z, so it must stay behind him.
    "hide": (2500, (-1.4, 0.0, -1.4), (1.4, 4.6, 1.4)),
    "fence": (600, (-1.05, 0.0, -0.05), (1.05, 1.0, 0.05)),
    "log": (600, (-1.4, 0.0, -0.25), (1.4, 0.5, 0.25)),
    "hut": (3000, (-2.3, 0.0, -1.9), (2.3, 3.9, 1.9)),
    "ridge": (1500, (-18.0, -5.0, -12.0), (18.0, 13.0, 12.0)),
    "bullet": (200, (-0.006, -0.006, -0.03), (0.006, 0.006, 0.03)),
    "crate": (800, (-0.52, 0.0, -0.52), (0.52, 1.0, 0.52)),
}
# Where nothing of a model may reach: (axis, limit) pairs, the limit a maximum.
CLEAR = {"hide": [(2, 1.6)]}

COMPONENTS = {5120: ("b", 1), 5121: ("B", 1), 5122: ("h", 2), 5123: ("H", 2), 5125: ("I", 4), 5126: ("f", 4)}
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}


def read_glb(path):
    data = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise ValueError(f"{path}: not a glTF 2.0 binary")
    jlen, jtype = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20 : 20 + jlen])
    off = 20 + jlen
    blen, btype = struct.unpack_from("<II", data, off)
    return doc, data[off + 8 : off + 8 + blen]


def accessor(doc, binary, index):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    fmt, size = COMPONENTS[a["componentType"]]
    n = WIDTH[a["type"]]
    stride = view.get("byteStride", size * n)
    base = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    return [struct.unpack_from("<" + fmt * n, binary, base + i * stride) for i in range(a["count"])], a


def summary(path):
    doc, binary = read_glb(path)
    tris, colours, lo, hi = 0, True, [1e9] * 3, [-1e9] * 3
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4:
                raise ValueError(f"{path}: a primitive that is not triangles")
            idx = doc["accessors"][prim["indices"]]["count"]
            tris += idx // 3
            colours &= "COLOR_0" in prim["attributes"]
            pos = doc["accessors"][prim["attributes"]["POSITION"]]
            lo = [min(a, b) for a, b in zip(lo, pos["min"])]
            hi = [max(a, b) for a, b in zip(hi, pos["max"])]
    return dict(triangles=tris, colours=colours, lo=lo, hi=hi, bytes=os.path.getsize(path),
                skins=len(doc.get("skins", [])), animations=len(doc.get("animations", [])),
                textures=len(doc.get("textures", [])) + len(doc.get("images", [])))


def problems(name, s):
    out = []
    if not s["colours"]:
        out.append("no COLOR_0")
    if s["textures"]:
        out.append("has textures")
    if s["skins"] or s["animations"]:
        out.append("a static model with a skin or clips")
    if name in EXPECTED:
        budget, lo, hi = EXPECTED[name]
        if s["triangles"] > budget:
            out.append(f"{s['triangles']} triangles, over {budget}")
        largest = max(h - l for l, h in zip(lo, hi) if l is not None)
        for axis, a, b, want_lo, want_hi in zip("xyz", s["lo"], s["hi"], lo, hi):
            if want_lo is None:
                continue
            size, want = b - a, want_hi - want_lo
            off = abs((a + b) / 2 - (want_lo + want_hi) / 2)
            if abs(size - want) > SIZE * want + min(SPARE, want) or off > SHIFT * largest:
                out.append(f"{axis} spans {a:.3f}..{b:.3f}, expected about {want_lo:.3f}..{want_hi:.3f}")
        if lo[1] is not None and abs(s["lo"][1] - lo[1]) > FOOT * largest:
            out.append(f"its foot is at y = {s['lo'][1]:.3f}, expected {lo[1]:.3f}")
    for axis, limit in CLEAR.get(name, []):
        if s["hi"][axis] > limit:
            out.append(f"reaches {'xyz'[axis]} = {s['hi'][axis]:.3f}, past {limit}")
    return out


def main(folder):
    bad = 0
    for f in sorted(os.listdir(folder)):
        name = f[:-4]
        if not f.endswith(".glb") or (EXPECTED and name not in EXPECTED):
            continue
        s = summary(os.path.join(folder, f))
        errs = problems(name, s)
        bad += bool(errs)
        box = " ".join(f"{a:.2f}..{b:.2f}" for a, b in zip(s["lo"], s["hi"]))
        print(f"{name}: {s['triangles']} triangles, {s['bytes']} bytes, bounds {box}" +
              ("" if not errs else "  PROBLEM: " + "; ".join(errs)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "assets/models"))
