#!/usr/bin/env python3
"""The models' check (tools/art/lib/check_glb.py) against small made-up GLB files: a good creature
passes, and each way of breaking the contract is caught and named."""

import json
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art", "lib"))
import check_glb  # noqa: E402


def glb(triangles=2000, joints=20, clips=("Idle", "Walk", "Run", "Hit", "Death"), colour=True,
        min_y=0.0, z=(-1.0, 1.2), weights=(1.0, 0.0, 0.0, 0.0), walk_end=(0, 0, 0, 1)):
    """A creature's GLB: one triangle's vertices, indexed `triangles` times, with a skin and clips."""
    binary = bytearray()

    def view(data):
        offset = len(binary)
        binary.extend(data)
        while len(binary) % 4:
            binary.append(0)
        return {"buffer": 0, "byteOffset": offset, "byteLength": len(data)}

    views, accessors = [], []

    def accessor(data, ctype, kind, count, **extra):
        views.append(view(data))
        accessors.append(dict(bufferView=len(views) - 1, componentType=ctype, type=kind, count=count, **extra))
        return len(accessors) - 1

    positions = [(0.0, min_y, z[0]), (0.5, 1.0, 0.0), (0.0, 1.0, z[1])]
    attrs = {"POSITION": accessor(struct.pack("<9f", *sum(positions, ())), 5126, "VEC3", 3,
                                  min=[0.0, min_y, z[0]], max=[0.5, 1.0, z[1]])}
    if colour:
        attrs["COLOR_0"] = accessor(struct.pack("<12f", *([0.5, 0.4, 0.3, 1.0] * 3)), 5126, "VEC4", 3)
    attrs["JOINTS_0"] = accessor(bytes(12), 5121, "VEC4", 3)
    attrs["WEIGHTS_0"] = accessor(struct.pack("<12f", *(list(weights) * 3)), 5126, "VEC4", 3)
    indices = accessor(struct.pack("<%dH" % (triangles * 3), *([0, 1, 2] * triangles)), 5123, "SCALAR", triangles * 3)
    time = accessor(struct.pack("<2f", 0.0, 1.0), 5126, "SCALAR", 2, min=[0.0], max=[1.0])
    rot = accessor(struct.pack("<8f", 0, 0, 0, 1, 0, 0, 0, -1), 5126, "VEC4", 2)  # -q is q: still a loop
    walk = accessor(struct.pack("<8f", 0, 0, 0, 1, *walk_end), 5126, "VEC4", 2)
    doc = {
        "asset": {"version": "2.0"},
        "nodes": [{"name": "j%d" % i} for i in range(joints)] + [{"mesh": 0, "skin": 0}],
        "meshes": [{"primitives": [{"attributes": attrs, "indices": indices}]}],
        "skins": [{"joints": list(range(joints))}],
        "animations": [{"name": c, "samplers": [{"input": time, "output": walk if c == "Walk" else rot}],
                        "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}]} for c in clips],
        "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(binary)}],
    }
    text = json.dumps(doc).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(binary), 0x004E4942) + binary
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


class CheckGlbTest(unittest.TestCase):
    def check(self, name, data):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, name + ".glb")
            with open(path, "wb") as f:
                f.write(data)
            return check_glb.check(path)

    def test_a_creature_that_keeps_the_contract_passes(self):
        info = self.check("stag", glb())
        self.assertEqual((info["triangles"], info["bones"]), (2000, 20))
        self.assertEqual(self.check("lion", glb(clips=("Idle", "Walk", "Run", "Hit", "Death", "Attack")))["name"],
                         "lion")
        # The herd grazers are ground animals, not static models with a stray skin.
        self.assertEqual(self.check("wildebeest", glb())["bones"], 20)
        self.assertEqual(self.check("duck", glb(triangles=900, clips=("Idle", "Walk", "Fly", "Glide", "Death",
                                                                       "Swim")))["bones"], 20)

    def test_each_breach_is_named(self):
        cases = [
            ("stag", glb(triangles=1400), "1400 triangles"),
            ("stag", glb(triangles=4100), "4100 triangles"),
            ("eagle", glb(triangles=1600, clips=("Idle", "Walk", "Fly", "Glide", "Death")), "1600 triangles"),
            ("stag", glb(joints=33), "33 joints"),
            ("stag", glb(colour=False), "COLOR_0"),
            ("stag", glb(clips=("Idle", "Walk", "Hit", "Death")), '"Run"'),
            ("zebra", glb(clips=("Idle", "Walk", "Hit", "Death")), '"Run"'),
            ("lion", glb(), '"Attack"'),
            ("duck", glb(triangles=900, clips=("Idle", "Walk", "Fly", "Glide", "Death")), '"Swim"'),
            ("stag", glb(min_y=0.2), "not on the ground"),
            ("stag", glb(z=(-1.5, 0.3)), "does not face +Z"),
            ("stag", glb(weights=(0.5, 0.2, 0.0, 0.0)), "sum to 1"),
            ("pine_1", glb(triangles=900), "static model"),
            ("stag", glb(walk_end=(0.0, 0.2588, 0.0, 0.9659)), '"Walk" does not loop'),
        ]
        for name, data, reason in cases:
            with self.subTest(name=name, reason=reason):
                with self.assertRaises(check_glb.Bad) as caught:
                    self.check(name, data)
                self.assertIn(reason, str(caught.exception))

    def test_a_damaged_file_is_refused(self):
        with self.assertRaises(check_glb.Bad):
            self.check("stag", b"glTF" + bytes(20))


if __name__ == "__main__":
    unittest.main()
