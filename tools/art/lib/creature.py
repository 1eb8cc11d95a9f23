"""The creature recipe: a graph of points with radii → a skinned, painted, animated mesh.

A creature is made of parts. Each part is a graph (nodes with a position, a radius and a region)
that the Skin modifier turns into a tube-and-hull mesh, smoothed by subdivision. The body's graph
also gives the armature: a node with a bone name is the tail of a bone whose head is its parent
node. The body is weighted to the bones automatically; small rigid parts (antlers, horns, beaks)
follow one bone each. Clips are functions of time that return rotations in the armature's own
frame, keyed on every frame, so a loop's last frame equals its first.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Quaternion, Vector

from . import common

# Axes of the armature's frame (Blender's): the model faces -Y, +Z is up, so its left is +X.
X, Y, Z = Vector((1, 0, 0)), Vector((0, 1, 0)), Vector((0, 0, 1))


class Graph:
    """Points with radii joined into a tree. radius: one number, or (across, up) for flat or deep
    sections (for a vertical edge: (x, y))."""

    def __init__(self, name):
        self.name = name
        self.nodes = []
        self.index = {}

    def add(self, name, pos, radius, parent=None, region=None, bone=None, skin=True):
        """skin=False: a node that only places a bone (its mesh is another part's)."""
        if name in self.index:
            raise common.ModelError("%s: node %s twice" % (self.name, name))
        if parent is not None and parent not in self.index:
            raise common.ModelError("%s: node %s has no parent %s" % (self.name, name, parent))
        if not isinstance(radius, (tuple, list)):
            radius = (radius, radius)
        if region is None:
            region = self.nodes[self.index[parent]]["region"] if parent else "body"
        self.index[name] = len(self.nodes)
        self.nodes.append(dict(name=name, pos=Vector(pos), radius=tuple(radius), parent=parent,
                               region=region, bone=bone, skin=skin))
        return name

    def mirror(self, suffix_from="L", suffix_to="R"):
        """Adds the right side (-X) of every node whose name ends in _L."""
        for n in list(self.nodes):
            if n["name"].endswith("_" + suffix_from):
                p = n["pos"].copy()
                p.x = -p.x
                parent = n["parent"]
                if parent and parent.endswith("_" + suffix_from):
                    parent = parent[:-len(suffix_from)] + suffix_to
                bone = n["bone"]
                if bone and bone.endswith("_" + suffix_from):
                    bone = bone[:-len(suffix_from)] + suffix_to
                self.add(n["name"][:-len(suffix_from)] + suffix_to, p, n["radius"], parent, n["region"], bone,
                         n["skin"])

    def node(self, name):
        return self.nodes[self.index[name]]

    def pos(self, name):
        return self.node(name)["pos"]

    def skinned(self):
        return [n for n in self.nodes if n["skin"]]

    def edges(self):
        """Edges between the skinned nodes, as indices into skinned()."""
        at = {n["name"]: i for i, n in enumerate(self.skinned())}
        return [(at[n["parent"]], i) for i, n in enumerate(self.skinned()) if n["parent"] in at]

    def segments(self):
        """(a, b, radius at a, radius at b, region) for every skinned edge, for painting."""
        out = []
        nodes = self.skinned()
        for a, b in self.edges():
            na, nb = nodes[a], nodes[b]
            out.append((na["pos"], nb["pos"], max(na["radius"]), max(nb["radius"]), nb["region"]))
        if not out:
            n = self.nodes[0]
            out.append((n["pos"], n["pos"], max(n["radius"]), max(n["radius"]), n["region"]))
        return out


def skin_mesh(graph, subdivisions=1, smooth=True):
    """The Skin modifier's mesh of a graph, applied (with its subdivision)."""
    me = bpy.data.meshes.new(graph.name)
    nodes = graph.skinned()
    me.from_pydata([tuple(n["pos"]) for n in nodes], graph.edges(), [])
    obj = common.link(bpy.data.objects.new(graph.name, me))
    skin = obj.modifiers.new("skin", 'SKIN')
    skin.use_x_symmetry = True
    skin.branch_smoothing = 0.3
    skin.use_smooth_shade = smooth
    for i, v in enumerate(me.skin_vertices[0].data):
        v.radius = nodes[i]["radius"]
        v.use_root = i == 0
    if subdivisions:
        sub = obj.modifiers.new("subdivision", 'SUBSURF')
        sub.levels = subdivisions
        sub.render_levels = subdivisions
    common.apply_modifiers(obj)
    # The Skin modifier's hulls can come out with faces turned inward at a branch (a dark patch
    # in the previews, a hole where the game culls back faces): all face out.
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(obj.data)
    bm.free()
    obj.data.update()
    return obj


def region_of(graph_segments, p):
    """The region of the segment whose surface is nearest the point."""
    best, region = 1e9, None
    for a, b, ra, rb, reg in graph_segments:
        ab = b - a
        t = 0.0 if ab.length_squared < 1e-12 else max(0.0, min(1.0, (p - a).dot(ab) / ab.length_squared))
        d = (p - (a + ab * t)).length - (ra + (rb - ra) * t)
        if d < best:
            best, region = d, reg
    return region


class Part:
    """A graph made into a mesh by the Skin modifier, or a mesh made by a function (wings, fans).

    bone=None weights it to the armature automatically; a bone name binds it rigidly to that bone;
    a function of a vertex's position → {bone: weight} weights it by hand. paint(position) → region
    colours a made mesh (a graph's mesh takes its nodes' regions)."""

    def __init__(self, graph=None, subdivisions=1, bone=None, triangles=None, mesh=None, paint=None):
        self.graph, self.subdivisions, self.bone, self.triangles = graph, subdivisions, bone, triangles
        self.mesh, self.paint = mesh, paint


def build_armature(name, graph):
    """Bones from the graph: each node with a bone name is a bone from its parent node to it."""
    arm_data = bpy.data.armatures.new(name + "Armature")
    arm = common.link(bpy.data.objects.new(name + "Armature", arm_data))
    common.select_only(arm)
    bpy.ops.object.mode_set(mode='EDIT')
    made = {}
    for n in graph.nodes:
        if not n["bone"] or not n["parent"]:
            continue
        eb = arm_data.edit_bones.new(n["bone"])
        eb.head = graph.pos(n["parent"])
        eb.tail = n["pos"]
        if (eb.tail - eb.head).length < 1e-4:
            raise common.ModelError("%s: bone %s has no length" % (name, n["bone"]))
        # Roll so that the bone's X axis lies along the model's X where it can (left-right).
        y = (eb.tail - eb.head).normalized()
        side = X if abs(y.dot(X)) < 0.9 else -Y
        zaxis = side.cross(y).normalized()
        eb.align_roll(zaxis)
        up = n["parent"]
        while up and not graph.node(up)["bone"]:
            up = graph.node(up)["parent"]
        if up:
            eb.parent = made[graph.node(up)["bone"]]
        elif made:
            # Below the graph's root without a bone of its own: it hangs on the first (root) bone.
            eb.parent = made[next(iter(made))]
        made[n["bone"]] = eb
    bpy.ops.object.mode_set(mode='OBJECT')
    for pb in arm.pose.bones:
        pb.rotation_mode = 'QUATERNION'
    return arm


def bind(model, body, rigid, arm):
    """Automatic weights for the body, rigid parts to their bone; joins all into one mesh."""
    common.select_only(arm)
    body.select_set(True)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.parent_set(type='ARMATURE_AUTO')
    bone_names = [b.name for b in arm.data.bones]
    # Heat weighting can leave a vertex with nothing; give it to the nearest bone.
    groups = {g.name: g for g in body.vertex_groups}
    for name in bone_names:
        if name not in groups:
            groups[name] = body.vertex_groups.new(name=name)
    for v in body.data.vertices:
        if not any(g.weight > 1e-4 for g in v.groups):
            best = min(arm.data.bones, key=lambda b: _segment_distance(v.co, b.head_local, b.tail_local))
            groups[best.name].add([v.index], 1.0, 'REPLACE')
    if rigid:
        common.select_only(body, *[p for p, _ in rigid])
        bpy.context.view_layer.objects.active = body
        bpy.ops.object.join()
    common.select_only(body)
    bpy.ops.object.vertex_group_clean(group_select_mode='ALL', limit=0.01)
    bpy.ops.object.vertex_group_limit_total(group_select_mode='ALL', limit=4)
    bpy.ops.object.vertex_group_normalize_all(group_select_mode='ALL', lock_active=False)
    return body


def _weight_by_hand(obj, bone):
    """Vertex groups of a part bound rigidly (a bone's name) or by a function of position."""
    groups = {}
    for v in obj.data.vertices:
        weights = bone(v.co) if callable(bone) else {bone: 1.0}
        for name, w in weights.items():
            if w <= 0.0:
                continue
            if name not in groups:
                groups[name] = obj.vertex_groups.new(name=name)
            groups[name].add([v.index], w, 'REPLACE')


def _segment_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-12)))
    return (p - (a + ab * t)).length


class Bands:
    """Parallel stripes on the regions `where(region, position)` picks: dark where
    (position · normal - start) mod period < dark × period."""

    def __init__(self, normal, start, period, dark, where, cuts=True):
        """cuts: the edges cut into the mesh (crisp), or only painted by vertex (soft)."""
        self.normal, self.start, self.period, self.dark, self.where = Vector(normal), start, period, dark, where
        self.cuts = cuts

    def dark_at(self, co):
        return ((co.dot(self.normal) - self.start) / self.period) % 1.0 < self.dark

    def edges(self, lo, hi):
        """The stripes' edges (values of position · normal) between lo and hi."""
        k = math.floor((lo - self.start) / self.period)
        out = []
        while self.start + k * self.period <= hi:
            for e in (0.0, self.dark):
                v = self.start + (k + e) * self.period
                if lo <= v <= hi:
                    out.append(v)
            k += 1
        return out


def cut_bands(obj, segments, bands, nudge=0.0005):
    """Cuts each band's edges into the faces it covers and splits the mesh along the cuts, so that
    the colours change at the cut and the stripes stay crisp (one cut costs two triangles a face
    it crosses). Returns what restore_cuts needs: the cut's vertices are moved a hair into their
    own side until they are painted."""
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    seams = []
    for band in bands:
        n = band.normal.normalized()
        scale = band.normal.length

        def covered():
            return [f for f in bm.faces if band.where(region_of(segments, f.calc_center_median()),
                                                      f.calc_center_median())]

        faces = covered()
        if not faces or not band.cuts:
            continue
        vals = [v.co.dot(band.normal) for f in faces for v in f.verts]
        for e in band.edges(min(vals), max(vals)):
            faces = covered()
            # dict.fromkeys keeps the order (a set's would follow memory addresses).
            geom = list(dict.fromkeys(x for f in faces for x in list(f.verts) + list(f.edges))) + faces
            out = bmesh.ops.bisect_plane(bm, geom=geom, dist=1e-5, plane_co=n * (e / scale), plane_no=n)
            seams.append((n, [x for x in out["geom_cut"] if isinstance(x, bmesh.types.BMEdge)]))
    bmesh.ops.triangulate(bm, faces=[f for f in bm.faces if len(f.verts) > 3])
    restore = []
    for n, edges in seams:
        edges = [x for x in edges if x.is_valid]
        if not edges:
            continue
        out = bmesh.ops.split_edges(bm, edges=edges)
        verts = list(dict.fromkeys(v for x in out["edges"] for v in x.verts))
        for v in verts:
            if not v.link_faces:
                continue
            centre = sum((f.calc_center_median() for f in v.link_faces), Vector()) / len(v.link_faces)
            side = 1.0 if (centre - v.co).dot(n) > 0 else -1.0
            restore.append((v, v.co.copy()))
            v.co = v.co + n * side * nudge
    bm.verts.index_update()
    restore = [(v.index, co) for v, co in restore]
    bm.to_mesh(obj.data)
    bm.free()
    obj.data.update()
    return restore


def weld_weights(obj):
    """The split cuts' vertices lie on one another: give each copy the same weights, so that
    the mesh does not open along them when it bends."""
    at = {}
    for v in obj.data.vertices:
        at.setdefault(tuple(v.co), []).append(v)
    for copies in at.values():
        if len(copies) < 2:
            continue
        first = {g.group: g.weight for g in copies[0].groups}
        for v in copies[1:]:
            for g in list(v.groups):
                obj.vertex_groups[g.group].remove([v.index])
            for group, w in first.items():
                obj.vertex_groups[group].add([v.index], w, 'REPLACE')


def build(model, parts, palette, recolour=None, triangles=3000, bands=()):
    """Builds the mesh and armature of a creature. parts[0] is the body (its graph gives the
    bones). palette: region → colour. recolour(region, position) → region paints the marks.
    bands: Band systems whose edges are cut into the body after decimation (crisp stripes).
    Returns (mesh object, armature object)."""
    body_part = parts[0]
    objs = []
    fixed = 0
    for part in parts:
        obj = part.mesh() if part.mesh else skin_mesh(part.graph, part.subdivisions)
        if part.triangles:
            common.decimate_to(obj, part.triangles)
        else:
            common.triangulate(obj)
        if part is not body_part:
            fixed += common.triangle_count(obj)
        objs.append(obj)
    body_budget = triangles - fixed
    if body_budget < 500:
        common.fail(model, "its parts leave %d triangles for the body" % body_budget)
    if common.triangle_count(objs[0]) < body_budget:
        # A plump body has few sections: one more level of subdivision, decimated back down.
        bpy.data.objects.remove(objs[0])
        objs[0] = skin_mesh(body_part.graph, body_part.subdivisions + 1)
        common.triangulate(objs[0])
    common.decimate_to(objs[0], body_budget)
    restore = cut_bands(objs[0], body_part.graph.segments(), bands) if bands else []
    for part, obj in zip(parts, objs):
        segs = part.graph.segments() if part.graph else None

        def colour(_i, co, segs=segs, part=part):
            region = part.paint(co) if part.paint else region_of(segs, co)
            if recolour:
                region = recolour(region, co)
            if region not in palette:
                common.fail(model, "no colour for the region %s" % region)
            return common.rgb(palette[region])

        common.paint(obj, colour)
        if part is not body_part and part.bone is not None:
            _weight_by_hand(obj, part.bone)
    for i, co in restore:
        objs[0].data.vertices[i].co = co
    # Feet on the ground: the subdivision pulls the ends in, so the lowest vertex sets the floor.
    floor = min(v.co.z for o in objs for v in o.data.vertices)
    for o in objs:
        o.data.transform(Matrix.Translation((0, 0, -floor)))
    for part in parts:
        for n in (part.graph.nodes if part.graph else ()):
            n["pos"] = n["pos"] - Vector((0, 0, floor))
    arm = build_armature(model, body_part.graph)
    # Auto-weighted parts join the body before weighting; rigid ones after.
    auto = [o for p, o in zip(parts[1:], objs[1:]) if p.bone is None]
    body = objs[0]
    if auto:
        common.select_only(body, *auto)
        bpy.context.view_layer.objects.active = body
        bpy.ops.object.join()
    rigid = [(o, p.bone) for p, o in zip(parts[1:], objs[1:]) if p.bone is not None]
    body = bind(model, body, rigid, arm)
    if restore:
        weld_weights(body)
    body.name = model
    body.data.name = model
    body.data.materials.clear()
    body.data.materials.append(common.vertex_material())
    common.select_only(body)
    bpy.ops.object.shade_smooth()
    return body, arm


# ---- clips ---------------------------------------------------------------------------------------

def turn(axis, degrees):
    return Quaternion(axis, math.radians(degrees))


def _rest_rotation(arm, bone):
    return arm.data.bones[bone].matrix_local.to_quaternion()


def key_clip(arm, name, frames, pose_at, loop):
    """Keys a clip on the armature as its own action in an NLA track of the same name.

    frames: the clip's length in frames at 24 fps. pose_at(t) → {bone: Quaternion in the armature's
    frame, "root": Vector offset of the root bone}, t from 0 to 1 (a loop's t = 1 is its t = 0).
    """
    if arm.animation_data is None:
        arm.animation_data_create()
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    arm.animation_data.action = action
    rest = {b.name: _rest_rotation(arm, b.name) for b in arm.data.bones}
    root = next(b.name for b in arm.data.bones if b.parent is None)
    previous = {}
    for f in range(frames + 1):
        t = f / frames
        pose = pose_at(0.0 if (loop and f == frames) else t)
        for pb in arm.pose.bones:
            q = pose.get(pb.name, Quaternion())
            r = rest[pb.name]
            local = r.inverted() @ q @ r
            if pb.name in previous and previous[pb.name].dot(local) < 0:
                local.negate()
            previous[pb.name] = local
            pb.rotation_quaternion = local
            pb.keyframe_insert("rotation_quaternion", frame=f, group=pb.name)
        offset = pose.get("root", Vector())
        rb = arm.pose.bones[root]
        rb.location = rest[root].inverted() @ Vector(offset)
        rb.keyframe_insert("location", frame=f, group=root)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = 'LINEAR'
    track = arm.animation_data.nla_tracks.new()
    track.name = name
    strip = track.strips.new(name, 0, action)
    strip.name = name
    arm.animation_data.action = None
    for pb in arm.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
    return action


def play(arm, name, frame):
    """Poses the armature at a frame of one clip alone (for previews and measures)."""
    for track in arm.animation_data.nla_tracks:
        track.mute = True
    arm.animation_data.action = bpy.data.actions[name]
    bpy.context.scene.frame_set(frame)


def rest(arm, still=False):
    """Back to the rest pose; every clip's track plays again for the export unless still."""
    arm.animation_data.action = None
    for track in arm.animation_data.nla_tracks:
        track.mute = still
    for pb in arm.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
    bpy.context.scene.frame_set(0)


def compose(*qs):
    out = Quaternion()
    for q in qs:
        out = q @ out
    return out


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def bump(t, start, end):
    """0 before start, rises to 1 and falls back to 0 at end (a smooth hump)."""
    if t <= start or t >= end:
        return 0.0
    return math.sin(math.pi * (t - start) / (end - start)) ** 2


def ease(t, start, end):
    """0 before start, 1 after end, smooth between."""
    return smooth((t - start) / (end - start))
