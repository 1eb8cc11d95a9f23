"""What every model script shares: a clean scene, colours, budgets, checks, export, previews.

Runs inside Blender (``blender -b --python SCRIPT -- ARGS``). Blender's axes: +Z up, a model's
front toward -Y; the glTF export with +Y up turns that into glTF +Y up and front toward +Z.
"""

import argparse
import math
import os
import random
import sys

import bpy
import bmesh
from mathutils import Matrix, Vector

FPS = 24


class ModelError(Exception):
    """A model that breaks its budget, lacks a clip or is built wrongly."""


def fail(model, reason):
    """Stops the script, naming the model and what is wrong with it."""
    sys.stderr.write("art: %s: %s\n" % (model, reason))
    sys.stderr.flush()
    sys.stdout.flush()
    sys.exit(1)


def arguments(description):
    """The script's own arguments (after Blender's ``--``)."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--out", default=os.path.join(repo_root(), "assets", "models"),
                   help="directory of the .glb files (default assets/models)")
    p.add_argument("--preview", default="",
                   help="directory for preview renders (none when empty)")
    p.add_argument("--only", default="", help="comma-separated model names to build (default all)")
    args = p.parse_args(argv)
    args.only = [n for n in args.only.split(",") if n]
    return args


def repo_root():
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))


def reset_scene(seed=1):
    """An empty scene with nothing of a user's set-up, 24 frames a second, a fixed seed."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.render.fps_base = 1.0
    scene.frame_start = 0
    scene.unit_settings.system = 'METRIC'
    scene.unit_settings.scale_length = 1.0
    random.seed(seed)
    return scene


def rgb(value):
    """'#rrggbb' (sRGB) or a 3-tuple of 0..1 sRGB values → a 3-tuple of floats."""
    if isinstance(value, str):
        v = value.lstrip("#")
        return tuple(int(v[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return tuple(float(c) for c in value)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def select_only(*objs):
    bpy.ops.object.select_all(action='DESELECT')
    for o in objs:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]


def apply_modifiers(obj):
    select_only(obj)
    for m in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=m.name)


def triangle_count(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


def triangulate(obj):
    m = obj.modifiers.new("triangulate", 'TRIANGULATE')
    m.quad_method = 'SHORTEST_DIAGONAL'
    m.ngon_method = 'BEAUTY'
    apply_modifiers(obj)


def decimate_to(obj, triangles):
    """Collapses the mesh to at most the given number of triangles (and triangulates it)."""
    triangulate(obj)
    for _ in range(4):
        now = triangle_count(obj)
        if now <= triangles:
            break
        m = obj.modifiers.new("decimate", 'DECIMATE')
        m.decimate_type = 'COLLAPSE'
        m.ratio = triangles / now * 0.995
        m.use_symmetry = True
        m.symmetry_axis = 'X'
        apply_modifiers(obj)
        triangulate(obj)
    return triangle_count(obj)


def paint(obj, colour_of_vertex):
    """Vertex colours per region: colour_of_vertex(index, position) → sRGB 3-tuple.

    Stored per vertex (point domain): this Blender's glTF exporter reads a corner-domain colour by
    vertex index, which scrambles the regions.
    """
    me = obj.data
    if "Col" in me.color_attributes:
        me.color_attributes.remove(me.color_attributes["Col"])
    attr = me.color_attributes.new("Col", 'BYTE_COLOR', 'POINT')
    for v in me.vertices:
        c = colour_of_vertex(v.index, v.co)
        attr.data[v.index].color_srgb = (c[0], c[1], c[2], 1.0)
    me.color_attributes.active_color = attr
    return attr


def vertex_material(name="VertexColour"):
    """A plain material that shows the vertex colours (for previews; the game ignores it)."""
    mat = bpy.data.materials.get(name)
    if mat:
        return mat
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes.get("Principled BSDF")
    col = nodes.new("ShaderNodeVertexColor")
    col.layer_name = "Col"
    mat.node_tree.links.new(col.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = 0.9
    # Defaults of glTF's own (specular 0.5, IOR 1.5), so the export adds no material extensions;
    # closed meshes only, so back faces may be culled.
    bsdf.inputs["Specular"].default_value = 0.5
    bsdf.inputs["IOR"].default_value = 1.5
    mat.use_backface_culling = True
    return mat


def check_budget(model, obj, low, high):
    n = triangle_count(obj)
    if n < low or n > high:
        fail(model, "%d triangles, outside its budget of %d–%d" % (n, low, high))
    return n


def check_skin(model, mesh_obj, arm_obj, max_bones=32, max_weights=4):
    bones = [b for b in arm_obj.data.bones if b.use_deform]
    if len(bones) > max_bones:
        fail(model, "%d bones, more than %d" % (len(bones), max_bones))
    names = {b.name for b in bones}
    groups = {g.index: g.name for g in mesh_obj.vertex_groups}
    for v in mesh_obj.data.vertices:
        used = [g for g in v.groups if g.weight > 0.0 and groups.get(g.group) in names]
        if not used:
            fail(model, "vertex %d is bound to no bone" % v.index)
        if len(used) > max_weights:
            fail(model, "vertex %d has %d weights, more than %d" % (v.index, len(used), max_weights))
    return len(bones)


def check_clips(model, arm_obj, wanted):
    have = set()
    if arm_obj.animation_data:
        have = {t.name for t in arm_obj.animation_data.nla_tracks}
    for clip in wanted:
        if clip not in have:
            fail(model, "lacks the clip \"%s\"" % clip)


def export_glb(path, objects):
    """GLB, +Y up, the armature's NLA tracks as clips, colours, no UVs or textures."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    select_only(*objects)
    bpy.context.scene.frame_set(0)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format='GLB',
        use_selection=True,
        export_yup=True,
        export_apply=False,
        export_texcoords=False,
        export_normals=False,
        export_tangents=False,
        export_colors=True,
        export_materials='EXPORT',
        export_cameras=False,
        export_lights=False,
        export_extras=False,
        export_animations=True,
        export_frame_range=True,
        export_frame_step=1,
        export_force_sampling=True,
        export_nla_strips=True,
        export_def_bones=True,
        export_optimize_animation_size=True,
        export_anim_single_armature=True,
        export_reset_pose_bones=True,
        export_current_frame=False,
        export_skins=True,
        export_all_influences=False,
        export_morph=False,
    )
    return os.path.getsize(path)


# ---- previews ------------------------------------------------------------------------------------

def _look_at(cam, target):
    direction = Vector(target) - cam.location
    cam.rotation_euler = direction.to_track_quat('-Z', 'Y').to_euler()


def render_previews(model, objects, out_dir, views, size=(480, 320), samples=12):
    """Renders the model from a few views with Cycles on the CPU (no denoiser in this build).

    views: list of (suffix, azimuth degrees from the model's front, elevation degrees, pixel
    size (w, h), the frame of the current action or None).
    """
    os.makedirs(out_dir, exist_ok=True)
    scene = bpy.context.scene
    scene.render.engine = 'CYCLES'
    scene.cycles.device = 'CPU'
    scene.cycles.samples = samples
    scene.cycles.use_denoising = False
    scene.cycles.seed = 1
    scene.render.film_transparent = False
    scene.view_settings.view_transform = 'Filmic'
    lo, hi = bounds(objects)
    centre = (lo + hi) * 0.5
    radius = max((hi - lo).length * 0.5, 0.1)
    cam = bpy.data.objects.get("PreviewCamera") or _preview_stage(radius)
    scene.camera = cam
    paths = []
    for suffix, azimuth, elevation, px, frame in views:
        scene.render.resolution_x, scene.render.resolution_y = px
        scene.render.resolution_percentage = 100
        if frame is not None:
            scene.frame_set(frame)
        a, e = math.radians(azimuth), math.radians(elevation)
        dist = radius * 3.2 * max(1.0, px[1] / px[0] * 1.5)
        # Azimuth 0 looks at the model's front (it faces -Y); 90 sees its left side (+X).
        cam.location = centre + Vector((math.sin(a) * math.cos(e), -math.cos(a) * math.cos(e), math.sin(e))) * dist
        _look_at(cam, centre)
        path = os.path.join(out_dir, "%s_%s.png" % (model, suffix))
        scene.render.filepath = path
        bpy.ops.render.render(write_still=True)
        paths.append(path)
    return paths


def _preview_stage(radius):
    """A sky, the sun, a ground plane for the feet and the shadow, and the camera."""
    scene = bpy.context.scene
    world = bpy.data.worlds.new("PreviewWorld")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.55, 0.62, 0.5, 1.0)
    bg.inputs["Strength"].default_value = 0.9
    scene.world = world
    sun = link(bpy.data.objects.new("PreviewSun", bpy.data.lights.new("PreviewSun", 'SUN')))
    sun.data.energy = 3.5
    sun.data.angle = math.radians(8)
    sun.rotation_euler = (math.radians(50), 0, math.radians(-40))
    plane = bpy.data.meshes.new("PreviewGround")
    s = radius * 8
    plane.from_pydata([(-s, -s, 0), (s, -s, 0), (s, s, 0), (-s, s, 0)], [], [(0, 1, 2, 3)])
    link(bpy.data.objects.new("PreviewGround", plane))
    gmat = bpy.data.materials.new("PreviewGroundMat")
    gmat.use_nodes = True
    gmat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.42, 0.45, 0.3, 1)
    plane.materials.append(gmat)
    cam = link(bpy.data.objects.new("PreviewCamera", bpy.data.cameras.new("PreviewCamera")))
    cam.data.lens = 50
    return cam


def bounds(objects):
    """World-space bounds of the meshes as evaluated (posed) now."""
    dg = bpy.context.evaluated_depsgraph_get()
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for o in objects:
        if o.type != 'MESH':
            continue
        e = o.evaluated_get(dg)
        me = e.to_mesh()
        for v in me.vertices:
            p = e.matrix_world @ v.co
            lo = Vector(map(min, lo, p))
            hi = Vector(map(max, hi, p))
        e.to_mesh_clear()
    return lo, hi


def contact_sheet(paths, out_path, columns=4):
    """Lays the pictures out on one sheet, for looking at many previews at once."""
    import numpy as np
    imgs = []
    for p in paths:
        im = bpy.data.images.load(p)
        w, h = im.size
        imgs.append(np.array(im.pixels[:], dtype=np.float32).reshape(h, w, 4))
        bpy.data.images.remove(im)
    cw = max(i.shape[1] for i in imgs)
    ch = max(i.shape[0] for i in imgs)
    rows = (len(imgs) + columns - 1) // columns
    sheet = np.ones((rows * ch, columns * cw, 4), dtype=np.float32)
    for k, im in enumerate(imgs):
        r, c = k // columns, k % columns
        # Blender's pixels start at the bottom row.
        y0 = (rows - 1 - r) * ch
        sheet[y0:y0 + im.shape[0], c * cw:c * cw + im.shape[1]] = im
    out = bpy.data.images.new("sheet", columns * cw, rows * ch, alpha=True)
    out.pixels[:] = sheet.ravel()
    out.filepath_raw = out_path
    out.file_format = 'PNG'
    out.save()
    bpy.data.images.remove(out)
    return out_path
