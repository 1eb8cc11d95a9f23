"""Building blocks for the static models (the pickup, rifles, plants and props).

Shapes are written in the game's own axes: x to the model's right, y up, z forward (the front).
The mesh is turned into Blender's axes only when it becomes an object, so the exporter's +Y-up
conversion hands the game back exactly the numbers written here (glTF x, y, z = game x, y, z).

Colours are given as sRGB triples (0..1, as an artist picks them); the exporter writes them
linear, as glTF's COLOR_0 is. A colour may also be a function of the vertex position (game axes), so one shape
can shade from a dark base to a light top without extra geometry.
"""

import math
import os
import random
import sys
from contextlib import contextmanager

import bmesh
import bpy
import common
from mathutils import Matrix, Vector

# Game axes (x right, y up, z forward) to Blender's (x right, -y forward, z up).
GAME_TO_BLENDER = Matrix.Rotation(math.pi / 2, 4, "X")


def _rgba(c):
    return (max(0.0, min(1.0, c[0])), max(0.0, min(1.0, c[1])), max(0.0, min(1.0, c[2])), 1.0)


def hexc(s):
    """'#rrggbb' to an sRGB triple."""
    s = s.lstrip("#")
    return tuple(int(s[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def scale(c, k):
    return tuple(min(1.0, x * k) for x in c)


def vertical(bottom, top, y0, y1):
    """A colour shading from `bottom` at height y0 to `top` at y1."""

    def f(p):
        t = 0.0 if y1 == y0 else (p.y - y0) / (y1 - y0)
        return mix(bottom, top, max(0.0, min(1.0, t)))

    return f


def translate(x, y, z):
    return Matrix.Translation((x, y, z))


def rot_x(deg):
    return Matrix.Rotation(math.radians(deg), 4, "X")


def rot_y(deg):
    return Matrix.Rotation(math.radians(deg), 4, "Y")


def rot_z(deg):
    return Matrix.Rotation(math.radians(deg), 4, "Z")


def frame_along(a, b):
    """A matrix whose local +z runs from point a to point b (local x kept near the world's x)."""
    a, b = Vector(a), Vector(b)
    d = (b - a).normalized()
    up = Vector((0, 1, 0)) if abs(d.y) < 0.95 else Vector((1, 0, 0))
    x = up.cross(d).normalized()
    y = d.cross(x)
    m = Matrix((x, y, d)).transposed().to_4x4()
    m.translation = a
    return m


def _inset(outline, d):
    """The closed 2-D outline moved inward by d (mitred corners, clamped at sharp ones)."""
    if d <= 0:
        return list(outline)
    n = len(outline)
    area = sum(outline[i][0] * outline[(i + 1) % n][1] - outline[(i + 1) % n][0] * outline[i][1] for i in range(n))
    sgn = 1.0 if area > 0 else -1.0  # counter-clockwise: the inside is to the left of each edge
    out = []
    for i in range(n):
        p0, p1, p2 = Vector(outline[i - 1]), Vector(outline[i]), Vector(outline[(i + 1) % n])
        e1, e2 = (p1 - p0).normalized(), (p2 - p1).normalized()
        n1 = Vector((-e1.y, e1.x)) * sgn
        n2 = Vector((-e2.y, e2.x)) * sgn
        m = n1 + n2
        k = 1.0 + n1.dot(n2)
        off = m * (d / k) if k > 0.3 else m.normalized() * d * 1.5
        q = p1 + off
        out.append((q.x, q.y))
    return out


class Model:
    """One static mesh under construction: shapes are added, coloured per region, then exported."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        # Colours per vertex: this exporter reads corner colours by vertex index, so a point
        # attribute is the one it writes correctly.
        # Byte colours hold sRGB; the exporter writes them linear, as COLOR_0 is.
        self.col = self.bm.verts.layers.color.new("Col")
        self.stack = [Matrix.Identity(4)]

    # ---- placement --------------------------------------------------------------------------

    @contextmanager
    def at(self, *mats):
        """Shapes inside are placed by the product of mats (applied after the enclosing ones)."""
        m = self.stack[-1].copy()
        for x in mats:
            m = m @ x
        self.stack.append(m)
        try:
            yield
        finally:
            self.stack.pop()

    def _p(self, p):
        return self.stack[-1] @ Vector(p)

    def _paint(self, faces, color):
        fn = color if callable(color) else None
        fixed = None if fn else _rgba(color)
        for f in faces:
            for v in f.verts:
                v[self.col] = _rgba(fn(v.co)) if fn else fixed

    def _faces(self, verts, rings, color):
        faces = []
        for idx in rings:
            try:
                faces.append(self.bm.faces.new([verts[i] for i in idx]))
            except ValueError:
                pass  # a degenerate or repeated face (a closed apex): nothing to add
        self._paint(faces, color)
        return faces

    # ---- shapes -----------------------------------------------------------------------------

    def hull(self, points, color):
        """The convex hull of points (a rock, a chamfered block, a wedge)."""
        verts = [self.bm.verts.new(self._p(p)) for p in points]
        res = bmesh.ops.convex_hull(self.bm, input=verts, use_existing_faces=False)
        unused = list({v for v in res["geom_interior"] + res["geom_unused"] if isinstance(v, bmesh.types.BMVert)})
        bmesh.ops.delete(self.bm, geom=unused, context="VERTS")
        faces = [g for g in res["geom"] if isinstance(g, bmesh.types.BMFace)]
        self._paint(faces, color)
        return faces

    def box(self, center, size, color, bevel=0.0):
        """A box by centre and full size; bevel > 0 chamfers every edge by that much."""
        cx, cy, cz = center
        hx, hy, hz = (s / 2 for s in size)
        pts = []
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    if bevel <= 0:
                        pts.append((cx + sx * hx, cy + sy * hy, cz + sz * hz))
                        continue
                    b = min(bevel, hx * 0.9, hy * 0.9, hz * 0.9)
                    pts += [
                        (cx + sx * (hx - b), cy + sy * hy, cz + sz * (hz - b)),
                        (cx + sx * hx, cy + sy * (hy - b), cz + sz * (hz - b)),
                        (cx + sx * (hx - b), cy + sy * (hy - b), cz + sz * hz),
                    ]
        return self.hull(pts, color)

    def wedge(self, base, top, color):
        """Hull of two rectangles: base and top are (centre, (size x, size z)) pairs, each level."""
        pts = []
        for (cx, cy, cz), (sx, sz) in (base, top):
            for a in (-0.5, 0.5):
                for b in (-0.5, 0.5):
                    pts.append((cx + a * sx, cy, cz + b * sz))
        return self.hull(pts, color)

    def lathe(self, profile, color, seg=8, cap=True, phase=0.0, squash=(1.0, 1.0), star=0.0, star_rows=None):
        """A solid of revolution round local +z: profile is [(radius, z), ...] from back to front.

        squash scales local x and y (an oval section); star > 0 alternates the radius of every
        other rim vertex (a pine's jagged skirt), on the rows star_rows names (all if None)."""
        verts = []
        for k, (r, z) in enumerate(profile):
            row = []
            jag = star if star_rows is None or k in star_rows else 0.0
            for i in range(seg):
                a = phase + 2 * math.pi * i / seg
                rr = r * (1.0 - jag if i % 2 else 1.0)
                if r <= 0.0 and i > 0:
                    row.append(row[0])
                    continue
                row.append(self.bm.verts.new(self._p((rr * math.cos(a) * squash[0], rr * math.sin(a) * squash[1], z))))
            verts.append(row)
        faces = []
        for k in range(len(profile) - 1):
            a, b = verts[k], verts[k + 1]
            for i in range(seg):
                j = (i + 1) % seg
                quad = [a[i], a[j], b[j], b[i]]
                uniq = []
                for v in quad:
                    if v not in uniq:
                        uniq.append(v)
                if len(uniq) >= 3:
                    try:
                        faces.append(self.bm.faces.new(uniq))
                    except ValueError:
                        pass
        if cap:
            for row, rev in ((verts[0], True), (verts[-1], False)):
                if len(set(row)) >= 3:
                    ring = list(reversed(row)) if rev else list(row)
                    try:
                        faces.append(self.bm.faces.new(ring))
                    except ValueError:
                        pass
        self._paint(faces, color)
        return faces

    def cylinder(self, a, b, r0, r1, color, seg=8, phase=0.0, squash=(1.0, 1.0)):
        """A (tapered) cylinder from point a (radius r0) to point b (radius r1)."""
        length = (Vector(b) - Vector(a)).length
        with self.at(frame_along(a, b)):
            return self.lathe([(r0, 0.0), (r1, length)], color, seg, phase=phase, squash=squash)

    def tube(self, path, radii, color, seg=6):
        """A limb or branch swept along a polyline, radius per point, ends capped."""
        path = [Vector(p) for p in path]
        faces = []
        rows = []
        for k, p in enumerate(path):
            d = (path[min(k + 1, len(path) - 1)] - path[max(k - 1, 0)]).normalized()
            m = frame_along(p, p + d)
            rows.append([self.bm.verts.new(self._p(m @ Vector((radii[k] * math.cos(2 * math.pi * i / seg),
                                                                 radii[k] * math.sin(2 * math.pi * i / seg), 0))))
                         for i in range(seg)])
        for k in range(len(rows) - 1):
            a, b = rows[k], rows[k + 1]
            for i in range(seg):
                j = (i + 1) % seg
                faces.append(self.bm.faces.new([a[i], a[j], b[j], b[i]]))
        faces.append(self.bm.faces.new(list(reversed(rows[0]))))
        faces.append(self.bm.faces.new(rows[-1]))
        self._paint(faces, color)
        return faces

    def blob(self, center, radii, color, subdiv=1, jitter=0.0, seed=1, flat_bottom=None):
        """A faceted ellipsoid (an icosphere of 20 * 4 ** subdiv faces); jitter > 0 makes it lumpy, seeded for repeatability.

        flat_bottom clips vertices below that local height (a crown's underside, a rock's base)."""
        rng = random.Random(seed)
        res = bmesh.ops.create_icosphere(self.bm, subdivisions=subdiv + 1, radius=1.0, matrix=Matrix.Identity(4))
        verts = res["verts"]
        for v in verts:
            d = v.co.copy()
            k = 1.0 + rng.uniform(-jitter, jitter)
            p = Vector((d.x * radii[0] * k, d.y * radii[1] * k, d.z * radii[2] * k))
            if flat_bottom is not None and p.y < flat_bottom:
                p.y = flat_bottom + (p.y - flat_bottom) * 0.15
            v.co = self._p(Vector(center) + p)
        faces = list({f for v in verts for f in v.link_faces})
        self._paint(faces, color)
        return faces

    def slab(self, outline, width, color, bevel=0.0):
        """A side profile (points (z, y) round the outline) extruded across x, centred on x = 0.

        bevel > 0 chamfers the outline's edges on both faces by that distance (a stock's soft
        edges): the faces carry the outline pulled in by bevel."""
        hw = width / 2
        rows_at = [(-hw, bevel), (-hw + bevel, 0.0), (hw - bevel, 0.0), (hw, bevel)] if bevel > 0 else [(-hw, 0.0), (hw, 0.0)]
        rows = []
        for x, d in rows_at:
            rows.append([self.bm.verts.new(self._p((x, y, z))) for z, y in _inset(outline, d)])
        n = len(outline)
        faces = []
        for a, b in zip(rows, rows[1:]):
            for i in range(n):
                j = (i + 1) % n
                faces.append(self.bm.faces.new([a[i], a[j], b[j], b[i]]))
        faces.append(self.bm.faces.new(rows[0]))
        faces.append(self.bm.faces.new(list(reversed(rows[-1]))))
        self._paint(faces, color)
        return faces

    def mound(self, radii, height, color, rings=6, sectors=20, base=0.0):
        """A hill on an elliptical footprint (radii x, z): height(x, z, r) gives each point's height
        (r = 0 at the middle, 1 at the rim, which sits at `base`), closed underneath."""
        rx, rz = radii
        rows = []
        for k in range(1, rings + 1):
            r = k / rings
            row = []
            for i in range(sectors):
                a = 2 * math.pi * (i + 0.5 * (k % 2)) / sectors
                x, z = math.cos(a) * rx * r, math.sin(a) * rz * r
                y = base if k == rings else max(base, height(x, z, r))
                row.append(self.bm.verts.new(self._p((x, y, z))))
            rows.append(row)
        top = self.bm.verts.new(self._p((0.0, height(0.0, 0.0, 0.0), 0.0)))
        faces = [self.bm.faces.new([top, rows[0][(i + 1) % sectors], rows[0][i]]) for i in range(sectors)]
        for k in range(rings - 1):
            a, b = rows[k], rows[k + 1]
            for i in range(sectors):
                j = (i + 1) % sectors
                # Alternate rings are offset half a sector: two triangles between each pair.
                if (k + 1) % 2:
                    faces.append(self.bm.faces.new([a[i], a[j], b[i]]))
                    faces.append(self.bm.faces.new([a[j], b[j], b[i]]))
                else:
                    faces.append(self.bm.faces.new([a[i], b[j], b[i]]))
                    faces.append(self.bm.faces.new([a[i], a[j], b[j]]))
        faces.append(self.bm.faces.new(rows[-1]))
        self._paint(faces, color)
        return faces

    def strip(self, left, right, color, two_sided=False, thickness=0.002):
        """A ribbon between two rows of points (a grass blade, a leaf); the last pair may meet.

        two_sided adds a back face a hair behind (its own vertices), so it shows whatever the
        renderer culls."""
        faces = self._strip(left, right, color, False)
        if two_sided:
            n = faces[0].normal.copy() if faces else Vector((0, 0, 1))
            off = -n * thickness
            back_l = [tuple(self._p(p) + off) for p in left]
            back_r = [tuple(self._p(p) + off) for p in right]
            self.stack.append(Matrix.Identity(4))  # the back rows are already placed
            try:
                faces += self._strip(back_l, back_r, color, True)
            finally:
                self.stack.pop()
        return faces

    def _strip(self, left, right, color, flip):
        lv = [self.bm.verts.new(self._p(p)) for p in left]
        rv = [lv[i] if tuple(p) == tuple(left[i]) else self.bm.verts.new(self._p(p)) for i, p in enumerate(right)]
        faces = []
        for i in range(len(lv) - 1):
            quad = [lv[i], rv[i], rv[i + 1], lv[i + 1]]
            uniq = [v for k, v in enumerate(quad) if v not in quad[:k]]
            faces.append(self.bm.faces.new(list(reversed(uniq)) if flip else uniq))
        for f in faces:
            f.normal_update()
        self._paint(faces, color)
        return faces

    # ---- finishing --------------------------------------------------------------------------

    def triangles(self):
        return sum(len(f.verts) - 2 for f in self.bm.faces)

    def bounds(self):
        xs = [v.co for v in self.bm.verts]
        lo = Vector((min(p.x for p in xs), min(p.y for p in xs), min(p.z for p in xs)))
        hi = Vector((max(p.x for p in xs), max(p.y for p in xs), max(p.z for p in xs)))
        return lo, hi

    def to_object(self, recalc=True):
        """Triangulate and make the Blender object (in Blender's axes)."""
        if recalc:
            bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        bmesh.ops.triangulate(self.bm, faces=self.bm.faces, quad_method="BEAUTY", ngon_method="EAR_CLIP")
        me = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(me)
        me.transform(GAME_TO_BLENDER)
        me.color_attributes.active_color_index = 0
        me.color_attributes.render_color_index = 0
        ob = bpy.data.objects.new(self.name, me)
        bpy.context.scene.collection.objects.link(ob)
        mat = bpy.data.materials.get("Plain") or bpy.data.materials.new("Plain")
        me.materials.append(mat)
        return ob


# ---- a run of a family script ---------------------------------------------------------------


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def script_args():
    """`--out DIR`, `--preview DIR` and `--only a,b` (names of other families are ignored), as every
    family script takes them (common.arguments)."""
    args = common.arguments("builds a family of static models")
    return args.out, args.preview or None, set(args.only) or None


def check_budget(model, tris, budget):
    if tris > budget:
        common.fail(model.name, f"{tris} triangles, over its budget of {budget}")
    if tris == 0:
        common.fail(model.name, "no triangles")


def export(ob, path):
    """One object as a GLB: +Y up, shared vertices (smooth normals), COLOR_0, one plain material."""
    for o in bpy.context.scene.objects:
        o.select_set(o == ob)
    bpy.context.view_layer.objects.active = ob
    ob.data.polygons.foreach_set("use_smooth", [True] * len(ob.data.polygons))
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        use_selection=True,
        export_yup=True,
        export_apply=True,
        export_normals=True,
        export_colors=True,
        export_texcoords=False,
        export_animations=False,
        export_skins=False,
        export_extras=False,
    )


def preview(ob, path, view=(35.0, 20.0), size=(640, 480), camera=None, background=(0.62, 0.72, 0.82)):
    """A flat-shaded picture of ob lit by a studio light, its vertex colours shown (not exported).

    camera is None to frame the whole model from `view` (yaw, pitch in degrees), else a
    (location, rotation_euler, vertical fov in degrees) triple in Blender's axes."""
    sc = bpy.context.scene
    ob.data.polygons.foreach_set("use_smooth", [False] * len(ob.data.polygons))
    ob.data.update()
    sc.render.engine = "BLENDER_WORKBENCH"
    sh = sc.display.shading
    sh.light = "STUDIO"
    sh.color_type = "VERTEX"
    sh.show_shadows = True
    sh.shadow_intensity = 0.35
    sh.show_cavity = False
    sh.show_specular_highlight = False
    sc.display.light_direction = (0.4, -0.5, 0.75)
    sc.view_settings.view_transform = "Standard"
    sc.view_settings.exposure = 0.8
    sc.render.resolution_x, sc.render.resolution_y = size
    sc.render.resolution_percentage = 100
    sc.render.film_transparent = False
    sc.world = sc.world or bpy.data.worlds.new("World")
    sc.world.color = tuple(c / 2 ** sc.view_settings.exposure for c in background)
    cam_data = bpy.data.cameras.get("Preview") or bpy.data.cameras.new("Preview")
    cam = bpy.data.objects.get("Preview") or bpy.data.objects.new("Preview", cam_data)
    if cam.name not in sc.collection.objects:
        sc.collection.objects.link(cam)
    sc.camera = cam
    cam_data.clip_start, cam_data.clip_end = 0.01, 5000.0
    if camera is None:
        corners = [ob.matrix_world @ Vector(c) for c in ob.bound_box]
        centre = sum(corners, Vector()) / 8
        radius = max((c - centre).length for c in corners)
        cam_data.sensor_fit = "VERTICAL"
        cam_data.angle = math.radians(30)
        yaw, pitch = (math.radians(a) for a in view)
        dist = radius / math.sin(math.radians(15)) * 1.02
        # Blender's -y is the model's front: a yaw of 0 looks at the front.
        d = Vector((math.sin(yaw) * math.cos(pitch), -math.cos(yaw) * math.cos(pitch), math.sin(pitch)))
        cam.location = centre + d * dist
        cam.rotation_euler = (-d).to_track_quat("-Z", "Y").to_euler()
    else:
        loc, rot, fov = camera
        cam_data.sensor_fit = "VERTICAL"
        cam_data.angle = math.radians(fov)
        cam.location, cam.rotation_euler = loc, rot
    sc.render.filepath = path
    bpy.ops.render.render(write_still=True)


def run_family(models, views=((35.0, 20.0), (215.0, 25.0))):
    """Build, check and export every model of a family: models maps a name to (build, params, budget).

    `--only a,b` limits the run; `--preview DIR` also writes DIR/<name>_<k>.png pictures."""
    out, preview_dir, only = script_args()
    reset()
    os.makedirs(out, exist_ok=True)
    for name, (build, params, budget) in models.items():
        if only and name not in only:
            continue
        m = build(name, params)
        tris = m.triangles()
        check_budget(m, tris, budget)
        ob = m.to_object(recalc=params.get("recalc", True))
        tris = len(ob.data.polygons)
        check_budget(m, tris, budget)
        if preview_dir:
            os.makedirs(preview_dir, exist_ok=True)
            for k, v in enumerate(params.get("views", views)):
                preview(ob, os.path.join(preview_dir, f"{name}_{k}.png"), view=v)
        path = os.path.join(out, name + ".glb")
        export(ob, path)
        print(f"art: {name}: {tris} triangles, {os.path.getsize(path)} bytes -> {path}")
        bpy.data.objects.remove(ob)


def speckle(color, amount=0.06, seed=0):
    """color (a triple or a function of position) varied a little per vertex, repeatably, so
    neighbouring facets of foliage and stone differ in value."""

    def f(p):
        base = color(p) if callable(color) else color
        h = math.sin(p.x * 127.1 + p.y * 311.7 + p.z * 74.7 + seed * 17.3) * 43758.5453
        k = 1.0 + amount * (2.0 * (h - math.floor(h)) - 1.0)
        return tuple(min(1.0, c * k) for c in base)

    return f
