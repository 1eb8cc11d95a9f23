#!/usr/bin/env python3
"""Checks exported models against the models' contract, from the GLB's JSON and binary chunks.

python3 tools/art/lib/check_glb.py assets/models/*.glb   (or a directory of them)

For each file: COLOR_0 on every primitive; creatures: one skin of at most 32 joints, weights that
sum to 1 (4 a vertex), triangles within the family's budget, the family's clips by their exact
names, feet on y = 0 and the front toward +Z; static models: no skin or clips, within budget. Prints one line a model; exits non-zero naming the model and the reason on a failure.
"""

import json
import os
import struct
import sys

GROUND = {"stag", "bear", "wolf", "boar", "hippo", "rhino", "crocodile", "lion", "zebra", "wildebeest"}
BIRDS = {"eagle", "owl", "duck", "pigeon", "crow"}
GROUND_CLIPS = ["Idle", "Walk", "Run", "Hit", "Death"]
BIRD_CLIPS = ["Idle", "Walk", "Fly", "Glide", "Death"]
EXTRA_CLIPS = {"lion": ["Attack"], "duck": ["Swim"]}
LOOPS = {"Idle", "Walk", "Run", "Fly", "Glide", "Swim"}
BUDGETS = {"ground": (1500, 4000), "bird": (500, 1500)}
# Static models' ceilings (a name, or a prefix ending in "_"): drawn by the hundred, most of them.
STATIC_BUDGETS = [("pickup", 6000), ("rifle_", 4000), ("grass", 60), ("rock_", 400), ("bush", 500),
                  ("pine_", 1500), ("tree_", 1500), ("acacia_", 1500)]
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
FORMATS = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}


class Bad(Exception):
    pass


def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise Bad("not a glTF 2.0 binary")
    offset, doc, binary = 12, None, b""
    while offset < len(data):
        size, kind = struct.unpack_from("<II", data, offset)
        chunk = data[offset + 8:offset + 8 + size]
        if kind == 0x4E4F534A:
            doc = json.loads(chunk.decode("utf-8"))
        elif kind == 0x004E4942:
            binary = chunk
        offset += 8 + size
    if doc is None:
        raise Bad("no JSON chunk")
    return doc, binary


def accessor(doc, binary, index):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    n, comps = a["count"], COMPONENTS[a["type"]]
    fmt = FORMATS[a["componentType"]]
    size = struct.calcsize(fmt)
    stride = view.get("byteStride", size * comps)
    base = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    out = []
    for i in range(n):
        out.append(struct.unpack_from("<%d%s" % (comps, fmt), binary, base + i * stride))
    return out


def check_loop(doc, binary, anim):
    """A looping clip's last pose is its first, channel by channel (q and -q are one rotation)."""
    for channel in anim["channels"]:
        sampler = anim["samplers"][channel["sampler"]]
        values = accessor(doc, binary, sampler["output"])
        first, last = values[0], values[-1]
        if channel["target"]["path"] == "rotation" and sum(a * b for a, b in zip(first, last)) < 0:
            last = tuple(-v for v in last)
        if max(abs(a - b) for a, b in zip(first, last)) > 1e-3:
            node = doc["nodes"][channel["target"]["node"]].get("name", channel["target"]["node"])
            raise Bad("the clip \"%s\" does not loop: %s's %s ends away from its start"
                      % (anim["name"], node, channel["target"]["path"]))


def family(name):
    if name in GROUND:
        return "ground"
    if name in BIRDS:
        return "bird"
    return "static"


def check(path):
    name = os.path.splitext(os.path.basename(path))[0]
    doc, binary = read_glb(path)
    fam = family(name)
    triangles = 0
    lo, hi = [1e9] * 3, [-1e9] * 3
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4:
                raise Bad("a primitive that is not triangles")
            attrs = prim["attributes"]
            if "COLOR_0" not in attrs:
                raise Bad("a primitive without COLOR_0")
            count = doc["accessors"][prim["indices"]]["count"] if "indices" in prim else \
                doc["accessors"][attrs["POSITION"]]["count"]
            triangles += count // 3
            pa = doc["accessors"][attrs["POSITION"]]
            lo = [min(a, b) for a, b in zip(lo, pa["min"])]
            hi = [max(a, b) for a, b in zip(hi, pa["max"])]
            if fam != "static":
                weights = accessor(doc, binary, attrs["WEIGHTS_0"])
                if any(abs(sum(w) - 1.0) > 0.01 for w in weights):
                    raise Bad("weights that do not sum to 1")
                if "JOINTS_1" in attrs:
                    raise Bad("more than 4 weights a vertex")
    clips = [a.get("name", "") for a in doc.get("animations", [])]
    skins = doc.get("skins", [])
    joints = len(skins[0]["joints"]) if skins else 0
    if fam == "static":
        if skins or clips:
            raise Bad("a static model with a skin or clips")
        for prefix, high in STATIC_BUDGETS:
            if (name.startswith(prefix) if prefix.endswith("_") else name == prefix) and triangles > high:
                raise Bad("%d triangles, more than %d" % (triangles, high))
    else:
        low, high = BUDGETS[fam]
        if not low <= triangles <= high:
            raise Bad("%d triangles, outside %d–%d" % (triangles, low, high))
        if len(skins) != 1:
            raise Bad("%d skins, not one" % len(skins))
        if joints > 32:
            raise Bad("%d joints, more than 32" % joints)
        wanted = (GROUND_CLIPS if fam == "ground" else BIRD_CLIPS) + EXTRA_CLIPS.get(name, [])
        for clip in wanted:
            if clip not in clips:
                raise Bad("lacks the clip \"%s\"" % clip)
        for anim in doc.get("animations", []):
            if anim.get("name") in LOOPS:
                check_loop(doc, binary, anim)
        # Positions are in the mesh node's space; the creatures' meshes sit at the origin.
        if abs(lo[1]) > 0.03:
            raise Bad("its lowest point is at y = %.3f, not on the ground" % lo[1])
        if hi[2] < -lo[2] * 0.6 and name != "crocodile":
            raise Bad("it does not face +Z (z from %.2f to %.2f)" % (lo[2], hi[2]))
    return dict(name=name, triangles=triangles, bones=joints, clips=clips, bytes=os.path.getsize(path),
                size=[round(h - l, 2) for l, h in zip(lo, hi)], min=[round(v, 2) for v in lo],
                max=[round(v, 2) for v in hi])


def main(argv):
    failed = False
    paths = []
    for a in argv:
        if os.path.isdir(a):
            paths += sorted(os.path.join(a, f) for f in os.listdir(a) if f.endswith(".glb"))
        else:
            paths.append(a)
    if not paths:
        sys.stderr.write("check_glb: no .glb files given\n")
        return 1
    for path in paths:
        try:
            print(json.dumps(check(path)))
        except (Bad, KeyError, struct.error) as e:
            sys.stderr.write("check_glb: %s: %s\n" % (os.path.basename(path), e))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
