"""The hunter's first-person view over the pickup's bed, rendered to judge how much it covers.

blender -b --python tools/art/lib/eye_view.py -- MODELS_DIR OUT.png [RIFLE_INDEX] [PITCH_DOWN_DEGREES] [X,Y,Z] [BED_Z]

Places the pickup and a rifle as the game does (the hunter on the bed at z = -1.2, his eye 1.6 m
above y = 1.1; the rifle 0.19 right, 0.19 down and 0.2 ahead of the eye, its few hundredths of
a radian of turn left out, or where X,Y,Z puts it), looks forward with a
60 degree vertical view at 16:9 (BED_Z moves the hunter along the bed: he may walk from
-2.2 to -0.2), and prints the share of the screen each covers. The picture is
mirrored back to the game's view (the game's axes are left-handed: x is to the right).
"""

import math
import os
import sys

import bpy
import numpy as np
from mathutils import Matrix, Vector

# This Blender's glTF importer still names np.bool, which newer numpy dropped.
if "bool" not in np.__dict__:
    np.bool = np.bool_

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shapes import GAME_TO_BLENDER, reset  # noqa: E402

EYE = (0.0, 1.1 + 1.6, -1.2)
RIFLE_IN_EYE = (0.19, -0.19, 0.2)
SIZE = (1280, 720)


def load(path, parent):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    new = [o for o in bpy.data.objects if o not in before]
    for o in new:
        if o.parent is None:
            o.parent = parent
    return [o for o in new if o.type == "MESH"]


def coverage(sc, show, path):
    hidden = {}
    for o in sc.objects:
        if o.type == "MESH":
            hidden[o] = o.hide_render
            o.hide_render = o not in show
    sc.render.film_transparent = True
    sc.render.filepath = path
    bpy.ops.render.render(write_still=True)
    img = bpy.data.images.load(path)
    a = np.array(img.pixels[:]).reshape(-1, 4)[:, 3]
    for o, h in hidden.items():
        o.hide_render = h
    sc.render.film_transparent = False
    return float((a > 0.5).mean())


def main():
    argv = sys.argv[sys.argv.index("--") + 1 :]
    models, out = argv[0], argv[1]
    rifle = int(argv[2]) if len(argv) > 2 else 1
    pitch = float(argv[3]) if len(argv) > 3 else 0.0
    held = tuple(float(v) for v in argv[4].split(",")) if len(argv) > 4 else RIFLE_IN_EYE
    eye = (EYE[0], EYE[1], float(argv[5])) if len(argv) > 5 else EYE
    reset()
    sc = bpy.context.scene
    # The game's x is the viewer's right; Blender's camera sees it mirrored, so the world is.
    world = bpy.data.objects.new("GameSpace", None)
    sc.collection.objects.link(world)
    world.scale = (-1, 1, 1)
    pickup = load(os.path.join(models, "pickup.glb"), world)
    gun = []
    rpath = os.path.join(models, f"rifle_{rifle}.glb")
    if os.path.exists(rpath):
        holder = bpy.data.objects.new("Eye", None)
        sc.collection.objects.link(holder)
        holder.parent = world
        # Pitch turns the eye (and the rifle with it) about the game's x.
        holder.matrix_basis = (GAME_TO_BLENDER @ Matrix.Translation(eye)
                               @ Matrix.Rotation(math.radians(pitch), 4, "X")
                               @ GAME_TO_BLENDER.inverted())
        for o in load(rpath, holder):
            gun.append(o)
        for o in holder.children:
            o.location = GAME_TO_BLENDER @ Vector(held)
    # Ground and a few far markers so the frame reads.
    bpy.ops.mesh.primitive_plane_add(size=2000, location=(0, 0, 0))
    ground = bpy.context.object
    grass = ground.data.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
    for d in grass.data:
        d.color = (0.17, 0.3, 0.07, 1.0)
    cam = bpy.data.objects.new("Eye", bpy.data.cameras.new("Eye"))
    sc.collection.objects.link(cam)
    sc.camera = cam
    cam.data.sensor_fit = "VERTICAL"
    cam.data.angle = math.radians(60)
    cam.data.clip_start = 0.05
    cam.location = (GAME_TO_BLENDER @ Vector(eye)) * Vector((-1, 1, 1))
    cam.rotation_euler = (math.radians(90 - pitch), 0, math.radians(180))  # pitch > 0 looks down
    sc.render.engine = "BLENDER_WORKBENCH"
    sh = sc.display.shading
    sh.light, sh.color_type = "STUDIO", "VERTEX"
    sh.show_shadows = True
    sh.shadow_intensity = 0.35
    sc.view_settings.view_transform = "Standard"
    sc.view_settings.exposure = 0.8
    sc.world = bpy.data.worlds.new("Sky")
    sc.world.color = (0.3, 0.4, 0.5)
    sc.render.resolution_x, sc.render.resolution_y = SIZE
    for o in pickup + gun:
        o.data.polygons.foreach_set("use_smooth", [False] * len(o.data.polygons))
    ground.hide_render = True
    bed = coverage(sc, pickup, out.replace(".png", "_pickup.png"))
    rifle_share = coverage(sc, gun, out.replace(".png", "_rifle.png")) if gun else 0.0
    ground.hide_render = False
    sh.color_type = "VERTEX"
    sc.render.filepath = out
    bpy.ops.render.render(write_still=True)
    print(f"eye view: pickup covers {bed:.1%} of the screen, rifle_{rifle} {rifle_share:.1%} (pitch {pitch:g})")


main()
