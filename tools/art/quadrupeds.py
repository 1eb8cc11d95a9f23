"""The ground animals: stag bear wolf boar hippo rhino crocodile lion zebra wildebeest.

blender -b --python-exit-code 1 --python tools/art/quadrupeds.py -- [--only stag] [--preview DIR]

Each species is a row of named parameters (metres; Blender's axes: front -Y, up +Z, left +X).
`game` is the game's own size of its hit zones (length, height, head radius): the head's zone is
centred at height 0.95 h and l/2 + r/2 ahead of the origin, so the modelled head is put there.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Quaternion, Vector  # noqa: E402

from lib import common, creature  # noqa: E402
from lib.creature import X, Y, Z, bump, ease, turn  # noqa: E402

CLIPS = ["Idle", "Walk", "Run", "Hit", "Death"]
TRIANGLES = (1500, 4000)

# Defaults every row starts from; a row overrides what makes its species.
BASE = dict(
    head_lift=1.0,        # × the zone's height for the head (a touch higher reads better)
    head_fwd=1.0,         # × the zone's distance ahead
    withers=1.0,          # height of the back at the shoulders
    rump=0.95,            # height of the back at the hips
    body=0.55,            # half the distance between the shoulder and hip joints
    chest=(0.24, 0.3),    # radii across and up
    belly=(0.22, 0.25),
    haunch=(0.2, 0.24),
    leg_x=0.12,           # legs' distance from the middle
    leg=(0.09, 0.05, 0.035, 0.04),  # radii: upper leg, knee, cannon, hoof
    hind=(0.11, 0.055, 0.035, 0.04),
    paw=0.0,              # a foot's length forward (paws), 0 for hooves
    knee=0.45,            # knee and hock height, × the elbow's
    stifle_fwd=0.1,       # how far the hind knee sits ahead of the hip, and the hock behind it (m)
    hock_back=0.1,
    splay=0.0,            # legs out to the side (the crocodile)
    neck=(0.12, 0.09),
    skull=(0.1, 0.11),
    snout=(0.22, 0.06, 0.05),   # length, radius across, radius up at the tip
    snout_drop=0.06,
    muzzle=0.55,          # where the muzzle's colour starts, × the snout's length ahead of the skull
    muzzle_k=0.5,         # the muzzle's middle: 0 as wide as the skull, 1 as narrow as the nose
    brow=0.0,             # a broad domed brow and cheeks on the skull (× its radii), 0 for none
    nose_tip=False,       # the nose's end in the nose's colour (a dark nose at the muzzle's tip)
    ear_up=0.7,           # the ears' roots' height on the skull (× its radius)
    mask_z=0.4,           # the pale face mask reaches up to this far below the skull's centre (× its radius)
    poll_up=0.35,         # how far the top of the neck rises above the skull (× its radius)
    brisket=0.0,          # a deep breast under the chest's front (× the chest's height), 0 for none
    ears=(0.12, 0.04, 35.0, 20.0),  # length, width, tilt out, tilt back (degrees)
    ear_shape=(0.8, 0.35),          # width at the base and at the tip (× width): pointed or round
    tail=(0.2, 0.04, 140.0),        # length, radius, angle from straight back to down (degrees)
    tuft=0.0,
    tail_r=None,          # the tail's three radii (a bushy tail swells), default tapering
    tail_curl=0.0,        # degrees each tail segment bends further down
    tail_skin=False,      # the tail skinned with the body (a thick tail that grows out of it)
    tail_up=0.3,          # the tail's root above the rump's end (× the haunch's height)
    eye=(0.85, -0.45, 0.3),  # where the eyes sit on the skull (× its radii: out, forward, up)
    mane_r=0.3,           # the lion's mane's radius
    extras=(),
    triangles=3000,       # the whole model's triangles (herd animals drawn by the thousand: fewer)
    part_tris=dict(tail=260, ear=60, eye=40),  # the small parts' triangles
    clips=(),             # clips beyond the five every ground animal has
    walk=24, run=14, stride=22.0, run_stride=34.0, bob=0.03, graze=1.0,
    idle="graze",         # "graze" (the grazers), or a predator's "look" round or "sniff" with the head up
    look_up=14.0,         # degrees the neck rises in a look round (below 0 lowers it, the muzzle kept level)
    sway=0.0,             # degrees the spine bends from side to side in a walk (a lizard's)
    palette={},
    marks=(),
)

SPECIES = {
    "stag": dict(
        game=(2.0, 1.4, 0.32), head_lift=1.06, head_fwd=0.97,
        withers=1.2, rump=1.12, body=0.5, chest=(0.21, 0.33), belly=(0.18, 0.26), haunch=(0.2, 0.27),
        brisket=0.95,
        leg_x=0.11, leg=(0.1, 0.048, 0.032, 0.034), hind=(0.12, 0.052, 0.034, 0.034), knee=0.5,
        neck=(0.2, 0.095), skull=(0.08, 0.09), snout=(0.2, 0.045, 0.04), snout_drop=0.07,
        ears=(0.17, 0.06, 60.0, 15.0), tail=(0.13, 0.045, 172.0), tail_up=0.0, extras=("antlers",),
        walk=26, run=14, stride=22.0, run_stride=36.0,
        palette=dict(coat="#8a4a26", belly="#c9a27a", legs="#6b3d22", hoof="#2a211c", head="#8f5530",
                     muzzle="#3b2a22", nose="#1d1816", ear="#7a4526", tail="#8a5a36", rump="#d6c19c",
                     mane="#4e2e1c", antler="#c8b48e", eye="#14110f"),
        marks=("rump", "belly", "mane"),
    ),
    "bear": dict(
        game=(2.1, 1.3, 0.42), head_lift=0.94, head_fwd=0.95, poll_up=0.05,
        withers=1.2, rump=1.04, body=0.5, chest=(0.36, 0.42), belly=(0.34, 0.38), haunch=(0.31, 0.36),
        leg_x=0.19, leg=(0.15, 0.11, 0.1, 0.1), hind=(0.17, 0.11, 0.1, 0.1), paw=0.14, knee=0.55,
        stifle_fwd=0.03, hock_back=0.02,
        neck=(0.28, 0.17), skull=(0.24, 0.2), snout=(0.22, 0.09, 0.075), snout_drop=0.06, muzzle_k=0.75,
        brow=0.85, nose_tip=True, ear_up=0.6,
        ears=(0.09, 0.09, 35.0, 0.0), ear_shape=(0.9, 0.85), muzzle=0.85, tail=(0.12, 0.04, 130.0),
        extras=("hump",),
        eye=(0.6, -0.55, 0.35),
        walk=30, run=16, stride=20.0, run_stride=30.0, bob=0.035, idle="sniff",
        palette=dict(coat="#4b3020", belly="#3f281b", legs="#36231a", hoof="#1c1512", head="#553724",
                     muzzle="#7d5c3e", nose="#151110", ear="#3e281b", tail="#4b3020", eye="#0e0b09"),
        marks=(),
    ),
    "wolf": dict(
        game=(1.4, 0.85, 0.28), head_lift=1.1, poll_up=0.15, brisket=0.55,
        withers=0.86, rump=0.8, body=0.36, chest=(0.13, 0.2), belly=(0.1, 0.13), haunch=(0.11, 0.15),
        leg_x=0.075, leg=(0.06, 0.032, 0.026, 0.03), hind=(0.075, 0.035, 0.026, 0.03), paw=0.06, knee=0.5,
        neck=(0.13, 0.085), skull=(0.1, 0.1), snout=(0.22, 0.034, 0.03), snout_drop=0.035, muzzle_k=0.75,
        muzzle=0.3, mask_z=0.05, nose_tip=True,
        ears=(0.14, 0.06, 12.0, 0.0), ear_shape=(1.0, 0.05),
        tail=(0.45, 0.045, 150.0), tail_r=(0.06, 0.085, 0.06), tail_curl=5.0,
        eye=(0.95, -0.5, 0.4),
        walk=22, run=12, stride=24.0, run_stride=38.0, bob=0.02, idle="look", look_up=-10.0,
        palette=dict(coat="#706d68", back="#464340", belly="#dcd6ca", legs="#8b877f", hoof="#2b2926",
                     head="#77746e", muzzle="#5f5c57", mask="#ddd8cc", nose="#111111", ear="#4f4c48",
                     tail="#6e6b66",
                     eye="#1a1408"),
        marks=("back", "belly", "mask"),
    ),
    "boar": dict(
        game=(1.3, 0.8, 0.3), head_lift=0.95, brisket=0.6,
        withers=0.96, rump=0.78, body=0.32, chest=(0.22, 0.35), belly=(0.19, 0.27), haunch=(0.16, 0.23),
        leg_x=0.09, leg=(0.07, 0.035, 0.028, 0.03), hind=(0.08, 0.035, 0.028, 0.03), knee=0.5,
        stifle_fwd=0.06, hock_back=0.06,
        neck=(0.22, 0.19), skull=(0.14, 0.15), snout=(0.27, 0.065, 0.065), snout_drop=0.1,
        ears=(0.12, 0.05, 28.0, 12.0), tail=(0.16, 0.02, 170.0), extras=("tusks", "crest"),
        eye=(0.75, -0.6, 0.45),
        walk=18, run=11, stride=22.0, run_stride=32.0, bob=0.02, graze=0.8,
        palette=dict(coat="#3d312a", belly="#2c231e", legs="#2a211c", hoof="#171310", head="#47392f",
                     muzzle="#5a4a40", nose="#6e5c52", ear="#2f2620", tail="#2c231e", eye="#0a0807",
                     ridge="#1b1512", tusk="#efe8d6", back="#5a4b3f"),
        marks=("back",),
    ),
    "hippo": dict(
        game=(3.2, 1.5, 0.55), head_lift=0.95, head_fwd=0.97,
        withers=1.42, rump=1.38, body=0.8, chest=(0.58, 0.52), belly=(0.64, 0.57), haunch=(0.55, 0.52),
        leg_x=0.38, leg=(0.23, 0.2, 0.19, 0.2), hind=(0.25, 0.2, 0.19, 0.2), knee=0.5,
        stifle_fwd=0.04, hock_back=0.03,
        neck=(0.46, 0.42), skull=(0.3, 0.28), snout=(0.46, 0.38, 0.27), snout_drop=0.08,
        ears=(0.07, 0.05, 30.0, 20.0), tail=(0.22, 0.06, 160.0), eye=(0.55, -0.1, 0.85),
        walk=32, run=18, stride=16.0, run_stride=24.0, bob=0.03, graze=0.45,
        palette=dict(coat="#6c5c68", belly="#b98a8a", legs="#625360", hoof="#3d333b", head="#6f5f6b",
                     muzzle="#7b6672", mouth="#d39b98", nose="#4d3f49", ear="#c08d8d", tail="#5e505b",
                     eye="#141012", fold="#8a6f7c"),
        marks=("belly", "folds"),
    ),
    "rhino": dict(
        game=(3.1, 1.7, 0.5), head_lift=0.96, head_fwd=0.98,
        withers=1.62, rump=1.5, body=0.78, chest=(0.5, 0.55), belly=(0.5, 0.5), haunch=(0.46, 0.5),
        leg_x=0.3, leg=(0.18, 0.15, 0.14, 0.15), hind=(0.2, 0.15, 0.14, 0.15), knee=0.5,
        stifle_fwd=0.05, hock_back=0.04,
        neck=(0.4, 0.32), skull=(0.24, 0.26), snout=(0.46, 0.2, 0.17), snout_drop=0.14,
        ears=(0.16, 0.06, 25.0, 25.0), tail=(0.3, 0.04, 165.0), extras=("horns",), eye=(0.85, -0.2, 0.1),
        walk=30, run=16, stride=18.0, run_stride=28.0, bob=0.035, graze=0.6,
        palette=dict(coat="#6d7072", belly="#5f6264", legs="#63666a", hoof="#3c3e40", head="#6f7274",
                     muzzle="#5c5f61", nose="#4b4d4f", ear="#5f6264", tail="#55585a", eye="#121314",
                     fold="#4f5254", horn="#a59c8c"),
        marks=("folds",),
    ),
    "crocodile": dict(
        game=(3.4, 0.55, 0.35), head_lift=0.95, head_fwd=1.0,
        withers=0.54, rump=0.53, body=0.62, chest=(0.32, 0.14), belly=(0.36, 0.14), haunch=(0.3, 0.14),
        leg_x=0.22, splay=0.36, leg=(0.09, 0.07, 0.055, 0.055), hind=(0.11, 0.075, 0.06, 0.06),
        paw=0.14, knee=0.55,
        neck=(0.24, 0.15), skull=(0.19, 0.1), snout=(0.62, 0.1, 0.04), snout_drop=0.03,
        ears=(0.0, 0.0, 0.0, 0.0), tail=(1.75, 0.19, 95.0), tail_r=((0.2, 0.13), (0.12, 0.1), (0.03, 0.05)),
        tail_skin=True, extras=("scutes",),
        eye=(0.55, -0.1, 0.9),
        walk=32, run=16, stride=26.0, run_stride=34.0, bob=0.015, graze=0.15, sway=7.0,
        palette=dict(coat="#56663a", back="#34442a", belly="#c2bb8a", legs="#4d5c33", hoof="#2c3420",
                     head="#55653a", muzzle="#4f5f37", nose="#3c4a2c", tail="#4d5c33", eye="#c9b040"),
        marks=("belly", "bands"),
    ),
    "lion": dict(
        game=(2.1, 1.1, 0.38), head_lift=1.0, brisket=0.5,
        withers=1.02, rump=0.98, body=0.56, chest=(0.22, 0.3), belly=(0.19, 0.24), haunch=(0.2, 0.25),
        leg_x=0.12, leg=(0.11, 0.065, 0.055, 0.06), hind=(0.13, 0.065, 0.055, 0.06), paw=0.1, knee=0.5,
        neck=(0.2, 0.16), skull=(0.15, 0.15), snout=(0.17, 0.09, 0.08), snout_drop=0.06,
        ears=(0.07, 0.05, 35.0, 15.0), tail=(0.85, 0.035, 125.0), tail_curl=18.0, tuft=0.075,
        eye=(0.7, -0.6, 0.3), mane_r=0.3, extras=("lion_mane",), clips=("Attack",),
        walk=26, run=13, stride=22.0, run_stride=38.0, bob=0.02, idle="look",
        palette=dict(coat="#b58648", belly="#d8b884", legs="#ad7f45", hoof="#3b2d22", head="#b98b4f",
                     muzzle="#d2b482", nose="#3a2620", ear="#8a6234", tail="#ad7f45", tuft="#17110d",
                     mane="#4b2c17", eye="#1a1209"),
        marks=("belly",),
    ),
    # Herd grazers, drawn by the thousand: near the low end of the budget, the marks in broad bands.
    "zebra": dict(
        game=(2.2, 1.6, 0.3), head_lift=1.0, head_fwd=0.97, poll_up=0.3, brisket=0.5,
        withers=1.3, rump=1.28, body=0.52, chest=(0.22, 0.32), belly=(0.22, 0.3), haunch=(0.22, 0.3),
        leg_x=0.12, leg=(0.1, 0.05, 0.036, 0.045), hind=(0.12, 0.055, 0.036, 0.045), knee=0.5,
        neck=(0.22, 0.11), skull=(0.09, 0.11), snout=(0.32, 0.065, 0.06), snout_drop=0.13, muzzle=0.75,
        ears=(0.15, 0.06, 25.0, 10.0), ear_shape=(0.8, 0.3), eye=(0.9, -0.3, 0.3),
        tail=(0.55, 0.035, 150.0), tail_r=(0.04, 0.025, 0.02), tail_curl=12.0, tuft=0.065,
        extras=("crest_mane",),
        mane=(0.025, 0.07), triangles=850, part_tris=dict(tail=110, ear=36, eye=20, mane=90),
        walk=26, run=14, stride=22.0, run_stride=36.0, bob=0.025, graze=1.0,
        palette=dict(coat="#ebe7dc", stripe="#1b1917", belly="#ebe7dc", legs="#ebe7dc", hoof="#1b1917",
                     head="#ebe7dc", muzzle="#232120", nose="#141312", ear="#ebe7dc", tail="#ebe7dc",
                     tuft="#141312", mane="#ebe7dc", eye="#0e0d0c"),
        marks=("stripes",),
    ),
    "wildebeest": dict(
        game=(2.2, 1.45, 0.34), head_lift=1.0, head_fwd=0.97, poll_up=0.45, brisket=0.6,
        withers=1.32, rump=1.12, body=0.5, chest=(0.28, 0.42), belly=(0.21, 0.28), haunch=(0.17, 0.24),
        leg_x=0.12, leg=(0.1, 0.048, 0.034, 0.042), hind=(0.11, 0.05, 0.034, 0.042), knee=0.5,
        neck=(0.29, 0.17), skull=(0.11, 0.12), snout=(0.32, 0.085, 0.08), snout_drop=0.2, muzzle=0.3,
        ears=(0.11, 0.045, 70.0, 15.0), ear_shape=(0.8, 0.4), eye=(0.9, -0.2, 0.35),
        tail=(0.6, 0.03, 150.0), tail_r=(0.035, 0.025, 0.02), tail_curl=12.0, tuft=0.08,
        extras=("crest_mane", "beard", "cow_horns"),
        mane=(0.04, 0.13), triangles=1350, part_tris=dict(tail=110, ear=36, eye=20, mane=90),
        walk=26, run=14, stride=20.0, run_stride=34.0, bob=0.025, graze=0.9,
        palette=dict(coat="#7b7468", band="#5a544c", belly="#6a635a", legs="#5b554d", hoof="#1b1917",
                     head="#4a443e", muzzle="#2c2926", nose="#1a1816", ear="#4a443e", tail="#3a3531",
                     tuft="#141312", mane="#24211f", beard="#24211f", horn="#2e2b28", eye="#0e0d0c"),
        marks=("shoulder_bands",),
    ),
}


def params(name):
    p = dict(BASE)
    p.update(SPECIES[name])
    return p


# ---- the body plan -------------------------------------------------------------------------------

def body_graph(name, p):
    """The torso, neck, head, legs and tail as one graph; the nodes with bones drive the mesh."""
    length, height, head_r = p["game"]
    g = creature.Graph(name)
    cr, br, hr = p["chest"], p["belly"], p["haunch"]
    chest_z = p["withers"] - cr[1]
    hip_z = p["rump"] - hr[1]
    mid_z = (chest_z + hip_z) * 0.5 - 0.02
    b = p["body"]
    g.add("hips", (0, b, hip_z), hr, region="coat")
    g.add("rump", (0, b + hr[1] * 0.55, hip_z + hr[1] * 0.1), (hr[0] * 0.8, hr[1] * 0.75), "hips", "coat")
    g.add("mid", (0, 0, mid_z), br, "hips", "coat", bone="body")
    g.add("chest", (0, -b, chest_z), cr, "mid", "coat", bone="chest")
    if p["brisket"]:
        # A deep chest: the breast hangs low and forward between the forelegs.
        g.add("brisket", (0, -b - cr[1] * 0.3, chest_z - cr[1] * 0.35), (cr[0] * 0.8, cr[1] * p["brisket"]),
              "chest", "coat")
    # Head and neck: the head is put where the game's head zone is.
    target = Vector((0, -(length * 0.5 + head_r * 0.5) * p["head_fwd"], 0.95 * height * p["head_lift"]))
    sk = p["skull"]
    sn_len, sn_rx, sn_rz = p["snout"]
    skull = target + Vector((0, sn_len * 0.35, sk[1] * 0.25))
    base = Vector((0, -b - cr[1] * 0.45, chest_z + cr[1] * 0.25))
    poll = skull + Vector((0, sk[1] * 0.9, sk[1] * p["poll_up"]))
    midneck = base.lerp(poll, 0.5) + Vector((0, -0.03, 0.02))
    g.add("neckbase", base, p["neck"][0], "chest", "neck")
    g.add("neckmid", midneck, (p["neck"][0] + p["neck"][1]) * 0.5, "neckbase", "neck", bone="neck1")
    g.add("poll", poll, p["neck"][1], "neckmid", "neck", bone="neck2")
    g.add("skull", skull, sk, "poll", "head", bone="head")
    muzzle = skull + Vector((0, -sn_len * 0.6, -p["snout_drop"] * 0.6))
    nose = skull + Vector((0, -sn_len, -p["snout_drop"]))
    k = p["muzzle_k"]
    g.add("muzzle", muzzle, (sk[0] + (sn_rx - sk[0]) * k, sk[1] + (sn_rz - sk[1]) * k), "skull", "head")
    g.add("nose", nose, (sn_rx, sn_rz), "muzzle", "muzzle")
    # Legs (left; the right mirrors them). Front: shoulder, elbow, knee, fetlock, hoof.
    lx = p["leg_x"]
    sp = p["splay"]
    up, kn, cn, hf = p["leg"]
    # Splayed legs (the crocodile's) reach out sideways before they go down.
    elbow_z = chest_z - cr[1] * (0.75 - sp * 2.0)
    knee_z = elbow_z * p["knee"]
    fy = -b - 0.02
    paw = p["paw"]
    g.add("shoulder_L", (lx * 0.8, fy + 0.04, chest_z - cr[1] * 0.1), up * 1.15, "chest", "coat")
    g.add("elbow_L", (lx + sp * 0.55, fy + 0.07, elbow_z), up * 0.8, "shoulder_L", "legs", bone="upperarm_L")
    g.add("knee_L", (lx + sp, fy + 0.01, knee_z), kn, "elbow_L", "legs", bone="forearm_L")
    g.add("fetlock_L", (lx + sp, fy - 0.01, min(hf * 1.6 + paw * 0.2, knee_z * 0.55)), cn, "knee_L", "legs",
          bone="cannon_L")
    g.add("hoof_L", (lx + sp, fy - 0.025 - paw * 0.5, hf), hf, "fetlock_L", "hoof")
    up, kn, cn, hf = p["hind"]
    hy = b + 0.02
    stifle_z = hip_z - hr[1] * (0.9 - sp * 2.0)
    hock_z = stifle_z * p["knee"] * 0.95
    g.add("hip_L", (lx * 0.8, hy, hip_z - hr[1] * 0.1), up * 1.2, "hips", "coat")
    g.add("stifle_L", (lx + sp * 0.55, hy - p["stifle_fwd"], stifle_z), up * 0.8, "hip_L", "legs", bone="thigh_L")
    g.add("hock_L", (lx + sp, hy + p["hock_back"] - paw * 0.3, hock_z), kn, "stifle_L", "legs", bone="shin_L")
    g.add("fetlockh_L", (lx + sp, hy + 0.06 - paw * 0.3, min(hf * 1.6 + paw * 0.2, hock_z * 0.55)), cn,
          "hock_L", "legs", bone="hcannon_L")
    g.add("hoofh_L", (lx + sp, hy + 0.045 - paw * 0.8, hf), hf, "fetlockh_L", "hoof")
    g.mirror()
    # Tail: three bones from the rump, each segment bending further by `curl`. Its mesh is a part of
    # its own (tail_part): skinned onto the rump, the big node's radius would taper into a fin.
    t_len, t_r, t_ang = p["tail"]
    radii = p["tail_r"] or (t_r, t_r * 0.75, max(t_r * 0.5, 0.012))
    if p["tuft"]:
        radii = radii[:2] + (p["tuft"],)
    point = g.pos("rump") + Vector((0, hr[1] * 0.45, hr[1] * p["tail_up"]))
    first = radii[0] if isinstance(radii[0], tuple) else (radii[0], radii[0])
    skin = p["tail_skin"]
    if skin:
        point = g.pos("rump") + Vector((0, hr[1] * 0.3, 0))
    g.add("tail0", point, first, "rump", "tail", skin=skin)
    prev = "tail0"
    for i in range(1, 4):
        a = math.radians(t_ang + p["tail_curl"] * (i - 1))
        point = point + Vector((0, math.sin(a), math.cos(a))) * (t_len / 3.0)
        region = "tuft" if p["tuft"] and i == 3 else "tail"
        g.add("tail%d" % i, point, radii[i - 1], prev, region, bone="tail%d" % i, skin=skin)
        prev = "tail%d" % i
    return g


def ear_parts(name, g, p):
    length, width, out, back = p["ears"]
    parts = []
    if length <= 0:
        return parts
    for side, sx in (("L", 1), ("R", -1)):
        e = creature.Graph("%s_ear_%s" % (name, side))
        sk = g.pos("skull")
        r = p["skull"]
        root = sk + Vector((sx * r[0] * 0.55, r[1] * 0.5, r[1] * p["ear_up"]))
        o, bk = math.radians(out), math.radians(back)
        d = Vector((sx * math.sin(o), math.sin(bk), math.cos(o) * math.cos(bk))).normalized()
        base_w, tip_w = p["ear_shape"]
        e.add("base", root, (width * base_w, width * 0.4), region="ear")
        e.add("mid", root + d * length * 0.5, (width * (base_w + 1.0) * 0.45, width * 0.3), "base", "ear")
        e.add("tip", root + d * length, (width * tip_w, width * 0.12), "mid", "ear")
        parts.append(creature.Part(e, subdivisions=1, bone="head", triangles=p["part_tris"]["ear"]))
    return parts


def eye_parts(name, g, p):
    parts = []
    sk, r = g.pos("skull"), p["skull"]
    for side, sx in (("L", 1), ("R", -1)):
        e = creature.Graph("%s_eye_%s" % (name, side))
        ex, ey, ez = p["eye"]
        # Set into the skull: subdivision shrinks it inside its nodes' radii.
        at = sk + Vector((sx * r[0] * ex * 0.8, r[1] * ey * 0.9, r[1] * ez * 0.8))
        e.add("eye", at, max(r[0] * 0.15, 0.016), region="eye")
        parts.append(creature.Part(e, subdivisions=1, bone="head", triangles=p["part_tris"]["eye"]))
    return parts


def hump_part(name, g, p):
    """The bear's shoulder hump: a mound of muscle over the withers, higher than the hips. A part of
    its own, weighted with the body: as a branch of the body's graph it tore the shoulders' hulls."""
    h = creature.Graph(name + "_hump")
    cr, chest, mid = p["chest"], g.pos("chest"), g.pos("mid")
    h.add("front", chest + Vector((0, -0.16, cr[1] * 0.55)), (cr[0] * 0.66, cr[1] * 0.62), region="coat")
    h.add("back", chest.lerp(mid, 0.5) + Vector((0, 0, cr[1] * 0.3)), (cr[0] * 0.62, cr[1] * 0.62), "front", "coat")
    # Two levels: one leaves a box's corners on a mound this broad.
    return creature.Part(h, subdivisions=2, bone=None, triangles=200)


def brow_part(name, g, p):
    """A broad domed forehead and full cheeks, wider than the neck, stepping down to the muzzle
    (a bear's face). A part of its own on the head: as a branch of the body's graph it would bend
    the Skin modifier's hulls elsewhere."""
    b = creature.Graph(name + "_brow")
    sk, r, k = g.pos("skull"), p["skull"], p["brow"]
    b.add("cheek_L", sk + Vector((r[0] * 0.55, -r[1] * 0.1, -r[1] * 0.05)), r[1] * k * 0.6, region="head")
    b.add("brow", sk + Vector((0, -r[1] * 0.15, r[1] * 0.45)), (r[0] * k * 0.85, r[1] * k * 0.65), "cheek_L", "head")
    b.add("cheek_R", sk + Vector((-r[0] * 0.55, -r[1] * 0.1, -r[1] * 0.05)), r[1] * k * 0.6, "brow", "head")
    return creature.Part(b, subdivisions=1, bone="head", triangles=160)


def antler_parts(name, g, p):
    """Branched antlers: a beam up and back, spread wider than the head, with forward tines."""
    parts = []
    sk, r = g.pos("skull"), p["skull"]
    for side, sx in (("L", 1), ("R", -1)):
        a = creature.Graph("%s_antler_%s" % (name, side))
        base = sk + Vector((sx * r[0] * 0.5, r[1] * 0.35, r[1] * 0.85))
        pts = [base,
               base + Vector((sx * 0.12, 0.08, 0.16)),
               base + Vector((sx * 0.24, 0.14, 0.34)),
               base + Vector((sx * 0.3, 0.12, 0.52)),
               base + Vector((sx * 0.26, 0.06, 0.68))]
        radii = [0.028, 0.024, 0.02, 0.017, 0.01]
        a.add("b0", pts[0], radii[0], region="antler")
        for i in range(1, len(pts)):
            a.add("b%d" % i, pts[i], radii[i], "b%d" % (i - 1), "antler")
        # Tines: brow tine forward low, two along the beam, a crown fork at the top.
        tines = [(1, Vector((sx * 0.02, -0.2, 0.05))), (2, Vector((sx * 0.02, -0.18, 0.1))),
                 (3, Vector((sx * 0.1, -0.1, 0.12))), (3, Vector((sx * -0.06, 0.02, 0.15)))]
        for j, (i, d) in enumerate(tines):
            a.add("t%d" % j, pts[i] + d, 0.008, "b%d" % i, "antler")
        parts.append(creature.Part(a, subdivisions=1, bone="head", triangles=260))
    return parts


def horn_parts(name, g, p):
    """The rhino's two horns on the nose, the front one long and swept back."""
    nose, skull = g.pos("nose"), g.pos("skull")
    sn = p["snout"]
    parts = []
    for k, (at, length, radius, lean) in enumerate(((0.15, 0.5, 0.11, 20.0), (0.55, 0.24, 0.085, 8.0))):
        h = creature.Graph("%s_horn_%d" % (name, k))
        base = nose.lerp(skull, at) + Vector((0, 0, sn[2] * 0.8 + (0.06 if k else 0.0)))
        a = math.radians(lean)
        tip = base + Vector((0, math.sin(a), math.cos(a))) * length
        h.add("base", base, radius, region="horn")
        h.add("mid", base.lerp(tip, 0.5) + Vector((0, 0.02, 0)), radius * 0.55, "base", "horn")
        h.add("tip", tip, 0.008, "mid", "horn")
        parts.append(creature.Part(h, subdivisions=1, bone="head", triangles=90))
    return parts


def tusk_parts(name, g, p):
    nose, muzzle = g.pos("nose"), g.pos("muzzle")
    parts = []
    for side, sx in (("L", 1), ("R", -1)):
        t = creature.Graph("%s_tusk_%s" % (name, side))
        base = nose.lerp(muzzle, 0.6) + Vector((sx * p["snout"][1] * 0.9, 0, -p["snout"][2] * 0.4))
        t.add("base", base, 0.022, region="tusk")
        t.add("mid", base + Vector((sx * 0.035, -0.03, 0.03)), 0.016, "base", "tusk")
        t.add("tip", base + Vector((sx * 0.05, 0.0, 0.085)), 0.005, "mid", "tusk")
        parts.append(creature.Part(t, subdivisions=1, bone="head", triangles=50))
    return parts


def mane_part(name, g, p):
    """The lion's mane: a ruff round the face and a collar down the neck to the shoulders."""
    m = creature.Graph(name + "_mane")
    sk, poll, mid, base = g.pos("skull"), g.pos("poll"), g.pos("neckmid"), g.pos("neckbase")
    r, sr = p["mane_r"], p["skull"]
    behind = sk + Vector((0, sr[1] * 0.7, 0))
    m.add("centre", behind, r * 0.75, region="mane")
    m.add("crown", behind + Vector((0, 0.02, sr[1] * 0.95)), (r * 0.7, r * 0.5), "centre", "mane")
    m.add("cheek_L", behind + Vector((sr[0] * 1.05, -0.03, -sr[1] * 0.1)), (r * 0.45, r * 0.6), "centre", "mane")
    m.add("cheek_R", behind + Vector((-sr[0] * 1.05, -0.03, -sr[1] * 0.1)), (r * 0.45, r * 0.6), "centre", "mane")
    m.add("throat", behind + Vector((0, -0.02, -sr[1] * 1.1)), (r * 0.6, r * 0.5), "centre", "mane")
    m.add("neck", mid + Vector((0, 0.04, 0.0)), (r * 0.95, r * 0.95), "centre", "mane")
    m.add("chest", base + Vector((0, -0.02, -0.16)), (r * 0.7, r * 0.7), "neck", "mane")
    m.add("shoulder", base + Vector((0, 0.22, 0.08)), (r * 0.7, r * 0.6), "neck", "mane")
    return creature.Part(m, subdivisions=1, bone=None, triangles=600)


def crest_part(name, g, p):
    """The boar's bristled ridge from the nape along the back: a narrow blade of bristle tufts, its
    top toothed, tallest at the shoulders, its root sunk in the back (a rounded skin would read as
    a cushion)."""
    poll, chest, mid = g.pos("poll"), g.pos("chest"), g.pos("mid")
    top = lambda v, r: v + Vector((0, 0, r))  # noqa: E731
    # The back's top line and the bristles' height along it (metres above it).
    line = [(top(poll, p["neck"][1] * 0.8), 0.05), (top(chest, p["chest"][1] * 0.95), 0.15),
            (top(mid, p["belly"][1] * 0.92), 0.04)]
    stations = 15
    sink = 0.05

    def along(u):
        k = u * (len(line) - 1)
        i = min(int(k), len(line) - 2)
        f = k - i
        (a, ha), (b, hb) = line[i], line[i + 1]
        return a.lerp(b, f), ha + (hb - ha) * creature.smooth(f)

    def mesh():
        verts, faces, depth = [], [], []
        for i in range(stations):
            pos, h = along(i / (stations - 1))
            # Every other station a tuft's tip, leaning back; between them a notch.
            tip = h if i % 2 == 0 else h * 0.45
            lean = 0.035 if i % 2 == 0 else 0.0
            verts.append(tuple(pos - Vector((0, 0, sink))))
            verts.append(tuple(pos + Vector((0, lean, tip))))
            depth += [1.0, 0.35]
        for i in range(stations - 1):
            a = 2 * i
            faces.append((a, a + 2, a + 3, a + 1))
        me = bpy.data.meshes.new(name + "_crest")
        me.from_pydata(verts, [], faces)
        me.validate()
        obj = common.link(bpy.data.objects.new(name + "_crest", me))
        group = obj.vertex_groups.new(name="depth")
        for i, d in enumerate(depth):
            group.add([i], d, 'REPLACE')
        sol = obj.modifiers.new("solidify", 'SOLIDIFY')
        sol.thickness, sol.offset, sol.use_even_offset = 0.045, 0.0, True
        sol.vertex_group, sol.thickness_vertex_group = group.name, 0.0
        common.apply_modifiers(obj)
        common.triangulate(obj)
        return obj

    return creature.Part(mesh=mesh, bone=None, paint=lambda co: "ridge")


def scutes_part(name, g, p):
    """A crocodile's ridge of scutes along the back and down the tail, dark on the olive."""
    c = creature.Graph(name + "_scutes")
    top = lambda node, k: g.pos(node) + Vector((0, 0, g.node(node)["radius"][1] * k))  # noqa: E731
    c.add("neck", top("neckmid", 0.8), (0.04, 0.04), region="back")
    c.add("chest", top("chest", 0.9), (0.07, 0.08), "neck", "back")
    c.add("mid", top("mid", 0.9), (0.075, 0.09), "chest", "back")
    c.add("hips", top("hips", 0.9), (0.07, 0.085), "mid", "back")
    c.add("tail1", top("tail1", 0.85), (0.05, 0.08), "hips", "back")
    c.add("tail2", top("tail2", 0.8), (0.03, 0.06), "tail1", "back")
    c.add("tail3", top("tail3", 0.6), (0.01, 0.02), "tail2", "back")
    return creature.Part(c, subdivisions=1, bone=None, triangles=220)


def crest_mane_part(name, g, p):
    """An upright mane along the top of the neck, from between the ears to the withers."""
    m = creature.Graph(name + "_mane")
    across, up = p["mane"]
    poll, mid, base, chest = g.pos("poll"), g.pos("neckmid"), g.pos("neckbase"), g.pos("chest")
    n0, n1 = p["neck"]
    back = (poll - base).normalized()
    # Up from the neck's top line, square to the neck.
    lift = Vector((0, back.z, -back.y)) if back.z > 0 else Vector((0, 0, 1))
    if lift.z < 0:
        lift = -lift
    # The neck's surface sits inside its nodes' radii once subdivided: the mane's root goes below it.
    m.add("poll", poll + lift * (n1 * 0.4 + up * 0.2) + Vector((0, 0.03, 0)), (across, up * 0.8), region="mane")
    m.add("mid", mid + lift * ((n0 + n1) * 0.5 * 0.4 + up * 0.25), (across, up), "poll", "mane")
    m.add("base", base + lift * (n0 * 0.4 + up * 0.2), (across, up), "mid", "mane")
    m.add("withers", chest + Vector((0, -0.02, p["chest"][1] * 0.9)), (across * 0.8, up * 0.4), "base", "mane")
    return creature.Part(m, subdivisions=1, bone=None, triangles=p["part_tris"]["mane"])


def beard_part(name, g, p):
    """A beard hanging under the throat, from the jaw down the neck."""
    b = creature.Graph(name + "_beard")
    skull, poll, mid, base = g.pos("skull"), g.pos("poll"), g.pos("neckmid"), g.pos("neckbase")
    n0, n1 = p["neck"]
    b.add("jaw", skull.lerp(poll, 0.6) + Vector((0, 0, -p["skull"][1] * 0.6)), (0.03, 0.05), region="beard")
    b.add("throat", mid + Vector((0, -n0 * 0.3, -(n0 + n1) * 0.5 * 0.45 - 0.04)), (0.035, 0.09), "jaw", "beard")
    b.add("brisket", base + Vector((0, -n0 * 0.45, -n0 * 0.55)), (0.025, 0.04), "throat", "beard")
    return creature.Part(b, subdivisions=1, bone=None, triangles=70)


def cow_horn_parts(name, g, p):
    """Horns that leave the top of the skull sideways, curve down, then hook up and in at the tips."""
    parts = []
    sk, r = g.pos("skull"), p["skull"]
    for side, sx in (("L", 1), ("R", -1)):
        h = creature.Graph("%s_horn_%s" % (name, side))
        base = sk + Vector((sx * r[0] * 0.55, r[1] * 0.25, r[1] * 0.85))
        pts = [base,
               base + Vector((sx * 0.09, 0.01, -0.005)),
               base + Vector((sx * 0.17, 0.0, -0.06)),
               base + Vector((sx * 0.2, -0.04, 0.02)),
               base + Vector((sx * 0.16, -0.06, 0.1))]
        radii = [0.04, 0.03, 0.022, 0.015, 0.006]
        h.add("h0", pts[0], radii[0], region="horn")
        for i in range(1, len(pts)):
            h.add("h%d" % i, pts[i], radii[i], "h%d" % (i - 1), "horn")
        parts.append(creature.Part(h, subdivisions=1, bone="head", triangles=70))
    return parts


def tail_part(name, g, p):
    """The tail's mesh: from inside the rump out along the tail's bones."""
    t = creature.Graph(name + "_tail")
    first = g.node("tail0")["radius"]
    # Rooted deep in the rump: a short end segment would shrink off the body when subdivided.
    t.add("root", g.pos("hips").lerp(g.pos("rump"), 0.6), first, region="tail")
    prev = "root"
    for i in range(0, 4):
        n = g.node("tail%d" % i)
        t.add(n["name"], n["pos"], n["radius"], prev, n["region"])
        prev = n["name"]
    return creature.Part(t, subdivisions=1, bone=None, triangles=p["part_tris"]["tail"])


def parts_of(name, p):
    g = body_graph(name, p)
    parts = [creature.Part(g, subdivisions=1)]
    if not p["tail_skin"]:
        parts.append(tail_part(name, g, p))
    parts += ear_parts(name, g, p)
    parts += eye_parts(name, g, p)
    if p["brow"]:
        parts.append(brow_part(name, g, p))
    if "hump" in p["extras"]:
        parts.append(hump_part(name, g, p))
    if "antlers" in p["extras"]:
        parts += antler_parts(name, g, p)
    if "horns" in p["extras"]:
        parts += horn_parts(name, g, p)
    if "tusks" in p["extras"]:
        parts += tusk_parts(name, g, p)
    if "lion_mane" in p["extras"]:
        parts.append(mane_part(name, g, p))
    if "crest" in p["extras"]:
        parts.append(crest_part(name, g, p))
    if "scutes" in p["extras"]:
        parts.append(scutes_part(name, g, p))
    if "crest_mane" in p["extras"]:
        parts.append(crest_mane_part(name, g, p))
    if "beard" in p["extras"]:
        parts.append(beard_part(name, g, p))
    if "cow_horns" in p["extras"]:
        parts += cow_horn_parts(name, g, p)
    return g, parts


def band_systems(g, p):
    """The stripes a species wears, as creature.Bands (their edges are cut into the mesh)."""
    chest, hips, skull, mid = g.pos("chest"), g.pos("hips"), g.pos("skull"), g.pos("mid")
    base, poll, nose = g.pos("neckbase"), g.pos("poll"), g.pos("nose")
    elbow = g.pos("elbow_L").z
    front = chest.y - p["chest"][1] * 0.3
    if "stripes" in p["marks"]:
        along = (poll - base).normalized()
        face = (nose - skull).normalized()
        # The belly stays pale (and uncut: seen from the ground it hardly shows).
        low = lambda co: co.z < mid.z - p["belly"][1] * 0.7  # noqa: E731
        torso = lambda r, co: r == "coat" and front <= co.y <= hips.y - 0.1 and not low(co)  # noqa: E731
        haunch = lambda r, co: r == "coat" and co.y > hips.y - 0.1  # noqa: E731
        neck = lambda r, co: r in ("neck", "mane") or (r == "coat" and co.y < front)  # noqa: E731
        return [
            # Upright on the barrel, leaning back a little toward the belly; a pale band at the
            # forelegs' roots (a dark one there, the coarser levels gather the leg onto its black).
            creature.Bands((0, 1, 0.3), chest.y + 0.06, 0.24, 0.45, torso),
            # Slanting down and back over the haunch.
            creature.Bands((0, 0.75, -0.66), hips.y * 0.75 - hips.z * 0.66, 0.22, 0.45, haunch),
            # Across the neck and the mane, the legs and the face.
            creature.Bands(along, base.dot(along), 0.16, 0.45, neck),
            # The face's bands, narrower; the thin legs stay pale (their stripes would cost more
            # triangles than they show at range, and painted by vertex alone they smear grey).
            creature.Bands(face, skull.dot(face) + 0.02, 0.1, 0.4, lambda r, co: r == "head"),
        ]
    if "shoulder_bands" in p["marks"]:
        # Darker bands down the shoulders and the front of the barrel.
        where = lambda r, co: r in ("coat", "neck") and co.y < mid.y - 0.05 and co.z > elbow + 0.05  # noqa: E731
        return [creature.Bands((0, 1, 0.15), chest.y, 0.15, 0.35, where)]
    return []


def recolourer(g, p):
    """The species' marks, by where a vertex is: belly, rump patch, mane, dark back, muzzle…"""
    marks = p["marks"]
    chest, hips, mid, skull = g.pos("chest"), g.pos("hips"), g.pos("mid"), g.pos("skull")

    def axis(y):
        """The torso's centre line's height at y."""
        if y < mid.y:
            t = max(0.0, min(1.0, (mid.y - y) / max(mid.y - chest.y, 1e-3)))
            return mid.z + (chest.z - mid.z) * t
        t = max(0.0, min(1.0, (y - mid.y) / max(hips.y - mid.y, 1e-3)))
        return mid.z + (hips.z - mid.z) * t

    base, poll, nose = g.pos("neckbase"), g.pos("poll"), g.pos("nose")

    bands = band_systems(g, p)

    def banded(region, co, dark):
        for band in bands:
            if band.where(region, co):
                return dark if band.dark_at(co) else None
        return None

    def stripe(region, co):
        """The zebra's bands; the belly stays pale."""
        if banded(region, co, True):
            return "stripe"
        if region in ("coat", "neck"):
            if co.z < axis(co.y) - p["belly"][1] * 0.7 and hips.y - 0.1 > co.y > chest.y:
                return "belly"
            return "coat"
        return region

    def recolour(region, co):
        if "stripes" in marks:
            return stripe(region, co)
        if "shoulder_bands" in marks and region in ("coat", "neck"):
            if banded(region, co, True):
                return "band"
            if "belly" in p["palette"] and co.z < axis(co.y) - p["belly"][1] * 0.6:
                return "belly"
            return region if region == "coat" else "coat"
        if region in ("coat", "neck"):
            between = hips.y - 0.08 > co.y > chest.y + 0.1 and abs(co.x) < p["belly"][0] * 0.8
            if "rump" in marks and co.y > hips.y + 0.02 and co.z > hips.z - p["haunch"][1] * 0.6:
                return "rump"
            if "belly" in marks and between and co.z < axis(co.y) - p["belly"][1] * 0.55:
                return "belly"
            if "back" in marks and region == "coat" and co.z > axis(co.y) + p["belly"][1] * 0.6:
                return "back"
            if "folds" in marks:
                for y in (chest.y + 0.12, hips.y - 0.12):
                    if abs(co.y - y) < 0.035:
                        return "fold"
            if "bands" in marks and region == "coat" and co.z > axis(co.y) + p["belly"][1] * 0.3:
                if int((co.y - chest.y) / 0.16) % 2 == 0:
                    return "back"
            if "mane" in marks and (region == "neck" or (co.y < chest.y + 0.05 and co.z < chest.z)):
                return "mane"
            return "coat"
        if region == "tail":
            if "bands" in marks and co.z > g.pos("tail0").z - 0.1 and int(co.y / 0.16) % 2 == 0:
                return "back"
            if "rump" in marks or "back" in marks or "bands" in marks or "tail" in p["palette"]:
                return "tail" if "tail" in p["palette"] else "coat"
            return "coat"
        if region in ("head", "muzzle"):
            if p["nose_tip"] and region == "muzzle" and co.y < nose.y + p["snout"][1] * 0.3 and \
                    co.z > nose.z - p["snout"][2] * 0.3:
                return "nose"
            # A pale face mask: the cheeks, the throat and under the jaw.
            if "mask" in marks and co.z < skull.z - p["skull"][1] * p["mask_z"] - (skull.y - co.y) * 0.15:
                return "mask"
            if region == "muzzle":
                low = co.z < g.pos("nose").z - p["snout"][2] * 0.3
                return "mouth" if low and "mouth" in p["palette"] else "muzzle"
            if co.y < skull.y - p["snout"][0] * p["muzzle"]:
                return "muzzle"
            return "head"
        return region

    return recolour


# ---- clips ---------------------------------------------------------------------------------------

LEGS = [("L", "F"), ("R", "F"), ("L", "H"), ("R", "H")]


def leg_pose(out, side, end, swing, lift, g=None):
    """A leg swung forward by `swing` degrees (negative back) and folded by `lift` (0..1)."""
    if end == "F":
        out["upperarm_" + side] = turn(X, -swing + lift * 10)
        out["forearm_" + side] = turn(X, -lift * 25)
        out["cannon_" + side] = turn(X, lift * 70)
    else:
        out["thigh_" + side] = turn(X, -swing - lift * 10)
        out["shin_" + side] = turn(X, lift * 45)
        out["hcannon_" + side] = turn(X, -lift * 50)


def walk_pose(p, t):
    out = {}
    stride = p["stride"]
    phases = {("L", "F"): 0.0, ("R", "H"): 0.0, ("R", "F"): 0.5, ("L", "H"): 0.5}
    for side, end in LEGS:
        a = 2 * math.pi * (t + phases[(side, end)])
        lift = max(0.0, math.cos(a)) ** 1.5
        leg_pose(out, side, end, stride * math.sin(a), lift)
    w = 2 * math.pi * t
    sway = p["sway"]
    out["root"] = Vector((0, 0, p["bob"] * math.cos(2 * w)))
    # A lizard's walk bends the spine from side to side, the wave running down the tail.
    out["body"] = turn(Z, sway * math.sin(w)) @ turn(Y, 1.5 * math.sin(w))
    out["chest"] = turn(Z, -sway * 1.6 * math.sin(w))
    out["neck1"] = turn(Z, sway * 0.8 * math.sin(w)) @ turn(X, 4 * math.cos(2 * w + 0.6))
    out["head"] = turn(X, -3 * math.cos(2 * w + 0.6))
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(Z, (6 + sway * 1.5) * math.sin(w - i * 0.7))
    return out


def run_pose(p, t):
    """A gallop: the hind legs land one after the other, then the fore; the back flexes."""
    out = {}
    stride = p["run_stride"]
    phases = {("L", "H"): 0.0, ("R", "H"): 0.08, ("L", "F"): 0.42, ("R", "F"): 0.5}
    for side, end in LEGS:
        a = 2 * math.pi * (t + phases[(side, end)])
        lift = max(0.0, math.cos(a)) ** 1.2
        leg_pose(out, side, end, stride * math.sin(a), lift * 1.2)
    w = 2 * math.pi * t
    out["root"] = Vector((0, 0, p["bob"] * 2.2 * math.sin(w + 0.8)))
    out["body"] = turn(X, 6 * math.sin(w + 0.3))
    out["chest"] = turn(X, -8 * math.sin(w + 0.3))
    out["neck1"] = turn(X, 10 * math.sin(w - 0.6) + 12)
    out["neck2"] = turn(X, -5)
    out["head"] = turn(X, -6 * math.sin(w - 0.6))
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(X, -10 - 8 * math.sin(w - i * 0.6))
    return out


# Standing at ease: one foreleg a little ahead of the other and the hind legs split the other way,
# so that side on all four legs show, not two pairs drawn over each other (degrees: fore L, fore R,
# hind L, hind R; forward positive).
STANCE = (7.0, -5.0, -6.0, 5.0)


def stance(out):
    for (side, end), swing in zip(LEGS, STANCE):
        leg_pose(out, side, end, swing, 0.0)


def watch_pose(p, t):
    """A predator's idle: the head held up, a look round to one side and the other, a sniff of the
    air (the bear's nose lower, toward the ground's scent but never down to it); the tail sways."""
    out = {}
    sniff = p["idle"] == "sniff"
    up = ease(t, 0.03, 0.15) * (1 - ease(t, 0.88, 0.98))
    low = (16 if sniff else 0) * bump(t, 0.45, 0.75)
    look = math.sin(2 * math.pi * (t - 0.1) / 0.7) * bump(t, 0.1, 0.8)
    nose = math.sin(2 * math.pi * t * 12) * bump(t, 0.8, 0.95)
    # A wolf looks round with its head near its back's line: the neck lowered, the muzzle kept level.
    rise = p["look_up"]
    pitch = 0.5 * low - 4 * nose
    if rise < 0:
        pitch += 0.8 * rise * up
    out["neck1"] = turn(X, -rise * up + low)
    out["neck2"] = turn(Z, 30 * look) @ turn(X, 4 * up)
    out["head"] = turn(Z, 20 * look) @ turn(X, pitch)
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(Z, 8 * math.sin(2 * math.pi * 2 * t - i * 0.7))
    out["root"] = Vector((0, 0, 0.004 * math.sin(2 * math.pi * 3 * t)))  # breathing
    stance(out)
    return out


def idle_pose(p, t):
    """A graze: the head goes down and crops, comes up, looks round; ears and tail flick."""
    if p["idle"] != "graze":
        return watch_pose(p, t)
    out = {}
    down = ease(t, 0.08, 0.22) * (1 - ease(t, 0.55, 0.68))
    g = p["graze"]
    crop = math.sin(2 * math.pi * t * 10) * bump(t, 0.24, 0.54)
    out["neck1"] = turn(X, (55 * down + 3 * crop) * g)
    out["neck2"] = turn(X, (20 * down) * g)
    out["head"] = turn(X, (20 * down - 4 * crop) * g)
    look = math.sin(2 * math.pi * (t - 0.7) / 0.3) * bump(t, 0.7, 1.0)
    out["neck2"] = turn(Z, 35 * look) @ out["neck2"]
    out["head"] = turn(Z, 15 * look) @ out["head"]
    stance(out)
    out["upperarm_L"] = turn(X, -STANCE[0] - 8 * down * g)
    out["upperarm_R"] = turn(X, -STANCE[1] + 4 * down * g)
    out["root"] = Vector((0, 0, -0.015 * down))
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(Z, 12 * math.sin(2 * math.pi * 3 * t - i * 0.6) * bump(t, 0.3, 0.5))
    return out


def hit_pose(p, t):
    """A flinch: the body jolts aside and the head jerks up and away, then settles."""
    k = bump(t, 0.0, 1.0) * (1.0 - 0.4 * t)
    sharp = math.sin(math.pi * min(t / 0.35, 1.0)) if t < 0.35 else 0.0
    out = {"root": Vector((0.06 * k, 0.04 * k, -0.03 * sharp))}
    out["body"] = turn(Y, 8 * k)
    out["chest"] = turn(Z, 6 * k)
    out["neck1"] = turn(X, -18 * k) @ turn(Z, -10 * k)
    out["head"] = turn(X, -10 * k)
    for side, end in LEGS:
        leg_pose(out, side, end, (6 if end == "F" else -6) * k, 0.25 * sharp)
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(X, -20 * k)
    return out


def death_pose(p, t, drop):
    """A fall to the left side: a stagger, the roll, the head to the ground, then still."""
    stagger = bump(t, 0.0, 0.25)
    fall = ease(t, 0.12, 0.62)
    settle = ease(t, 0.55, 0.8)
    out = {"root": Vector((0.12 * fall, 0, -drop * fall + 0.03 * bump(t, 0.58, 0.72)))}
    out["body"] = turn(Y, 90 * fall) @ turn(X, -6 * stagger)
    out["chest"] = turn(Y, 4 * fall)
    out["neck1"] = turn(Z, 18 * settle) @ turn(X, 25 * stagger + 10 * fall)
    out["neck2"] = turn(Z, 12 * settle) @ turn(X, 5 * fall)
    out["head"] = turn(Z, 10 * settle) @ turn(X, -25 * settle)
    leg_pose(out, "L", "F", 15 * fall - 10 * stagger, 0.7 * fall)
    leg_pose(out, "R", "F", 30 * fall, 0.3 * fall)
    leg_pose(out, "L", "H", -15 * fall, 0.3 * fall)
    leg_pose(out, "R", "H", -30 * fall, 0.1 * fall)
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(X, 8 * settle)
    return out


def attack_pose(p, t):
    """A lunge: a crouch, a spring forward with the forepaws up, a swipe, back to standing."""
    crouch = bump(t, 0.0, 0.4)
    spring = bump(t, 0.3, 0.85)
    out = {"root": Vector((0, -0.6 * spring, -0.12 * crouch + 0.25 * spring))}
    out["body"] = turn(X, -18 * spring + 6 * crouch)
    out["chest"] = turn(X, -6 * spring)
    out["neck1"] = turn(X, -10 * spring + 15 * crouch)
    out["head"] = turn(X, 10 * spring)
    for side in ("L", "R"):
        leg_pose(out, side, "F", 55 * spring - 10 * crouch, 0.8 * spring + 0.3 * crouch)
        leg_pose(out, side, "H", -20 * spring, 0.5 * crouch)
    for i in (1, 2, 3):
        out["tail%d" % i] = turn(X, -15 * spring)
    return out


def key_clips(model, arm, mesh, p):
    creature.key_clip(arm, "Idle", 96, lambda t: idle_pose(p, t), loop=True)
    creature.key_clip(arm, "Walk", p["walk"], lambda t: walk_pose(p, t), loop=True)
    creature.key_clip(arm, "Run", p["run"], lambda t: run_pose(p, t), loop=True)
    creature.key_clip(arm, "Hit", 12, lambda t: hit_pose(p, t), loop=False)
    # Death: key once, see how high the lying torso is, key again with the drop that puts its
    # side on the ground (antlers and horns may dig in a little, as they would).
    drop = 0.0
    side = max(p["belly"][0], p["chest"][0]) * 0.9
    for _ in range(2):
        if arm.animation_data and "Death" in arm.animation_data.nla_tracks:
            arm.animation_data.nla_tracks.remove(arm.animation_data.nla_tracks["Death"])
            common.bpy.data.actions.remove(common.bpy.data.actions["Death"])
        creature.key_clip(arm, "Death", 48, lambda t: death_pose(p, t, drop), loop=False)
        creature.play(arm, "Death", 48)
        mid = arm.matrix_world @ arm.pose.bones["chest"].head
        lo, _hi = common.bounds([mesh])
        drop += min(mid.z - side, max(lo.z, 0.0) + 0.15)
        creature.rest(arm)
    if "Attack" in p.get("clips", ()):
        creature.key_clip(arm, "Attack", 20, lambda t: attack_pose(p, t), loop=False)


# ---- the models ----------------------------------------------------------------------------------

def build(name, args):
    p = params(name)
    common.reset_scene()
    g, parts = parts_of(name, p)
    mesh, arm = creature.build(name, parts, p["palette"], recolourer(g, p), triangles=p["triangles"],
                               bands=band_systems(g, p))
    key_clips(name, arm, mesh, p)
    tris = common.check_budget(name, mesh, *TRIANGLES)
    bones = common.check_skin(name, mesh, arm)
    common.check_clips(name, arm, CLIPS + list(p.get("clips", ())))
    path = os.path.join(args.out, name + ".glb")
    size = common.export_glb(path, [arm, mesh])
    print("art: %s: %d triangles, %d bones, %d bytes" % (name, tris, bones, size))
    if args.preview:
        preview(name, arm, mesh, args.preview)


def preview(name, arm, mesh, out):
    creature.rest(arm, still=True)
    # Flat facets, as the game draws them.
    common.select_only(mesh)
    common.bpy.ops.object.shade_flat()
    shots = common.render_previews(name, [mesh], out, [
        ("side", 90, 8, (480, 320), None),
        ("three_quarter", 35, 18, (480, 320), None),
        ("far", 60, 5, (64, 48), None),
        ("far_side", 90, 3, (32, 24), None),
        ("large", 30, 12, (960, 640), None),
    ])
    for clip, frame in (("Walk", 6), ("Walk", 12), ("Run", 3), ("Run", 9), ("Idle", 40), ("Idle", 80),
                        ("Hit", 3), ("Death", 48)):
        creature.play(arm, clip, frame)
        shots += common.render_previews("%s_%s%d" % (name, clip.lower(), frame), [mesh], out,
                                        [("side", 90, 15, (240, 180), None)])
    common.contact_sheet(shots[:2], os.path.join(out, name + "_sheet_views.png"), columns=2)
    common.contact_sheet(shots[5:], os.path.join(out, name + "_sheet_clips.png"), columns=4)


def main():
    args = common.arguments(__doc__.splitlines()[0])
    # --only names models of every family; this script builds those that are its own.
    for n in [n for n in SPECIES if not args.only or n in args.only]:
        build(n, args)


if __name__ == "__main__":
    main()
