"""An ottoman whose top cushion split along its seam, whose feet lost their
paint and one of whose feet came off.

Stage 1 sews the seam across the cushion closed. Stage 2 paints the feet,
stage 3 nails the loose front foot back on.
"""

from nodes import DRIVE_FORWARD, HAMMER, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, \
    instance, nail_over, node
from sewing import seam_deformer, seam_path, sew_job, sew_tool, stitch_marks
from surface_nodes import SPRAY_CAN, paint_job, paint_layer, surface_level, tool
import soft_mesh

FABRIC = "Materials/PaintRed.mat"
BASE_FABRIC = "Materials/PaintBlue.mat"
WALNUT = "Materials/WoodWalnut.mat"

BASE = "Prefabs/Furniture/Ottoman/Base"
FOOT = "Prefabs/Furniture/Ottoman/Foot"
TOP_MESH = "Meshes/OttomanTop.obj"

FOOT_SIZE = 0.3
FOOT_XZ = 0.66
BASE_SIZE = (1.8, 0.6, 1.8)
BASE_BOTTOM = FOOT_SIZE
BASE_TOP = BASE_BOTTOM + BASE_SIZE[1]
CUSHION_HALF = (0.85, 0.16, 0.85)
CUSHION_N = 24
CUSHION_AT = (0, BASE_TOP + CUSHION_HALF[1] - 0.03, 0)
CORNERS = (("Front Left", -1, -1), ("Front Right", 1, -1), ("Back Right", 1, 1), ("Back Left", -1, 1))
LOOSE_FOOT = "Front Left"


def _cushion_data():
    return soft_mesh.cushion(CUSHION_HALF, CUSHION_N)


def meshes():
    vertices, triangles, _ = _cushion_data()
    return {TOP_MESH: soft_mesh.obj_text("Ottoman top cushion, dense enough to sew", vertices, triangles)}


def templates():
    base = node("Base", children=[
        box("Body", (0, BASE_BOTTOM + BASE_SIZE[1] / 2, 0), BASE_SIZE, BASE_FABRIC),
        box("Piping", (0, BASE_TOP - 0.02, 0), (BASE_SIZE[0] + 0.04, 0.05, BASE_SIZE[2] + 0.04), WALNUT),
    ])
    block = box("Block", (0, 0, 0), (FOOT_SIZE, FOOT_SIZE, FOOT_SIZE), WALNUT)
    block["components"] += paint_layer(128)
    return {BASE: base, FOOT: node("Foot", children=[block])}


def _seam_points(first=2, last=22, count=5):
    _, _, row = _cushion_data()
    picks = [round(first + (last - first) * k / (count - 1)) for k in range(count)]
    return [[CUSHION_AT[i] + row[p][i] for i in range(3)] for p in picks]


def _foot_at(x, z):
    return (x * FOOT_XZ, FOOT_SIZE / 2, z * FOOT_XZ)


def _foot(name, x, z, with_nail):
    children = []
    if with_nail:
        # Into the foot's front face, from the camera's side.
        children.append(node("Nails", children=[
            nail_over("Nail (1)", (0, 0, -FOOT_SIZE / 2), DRIVE_FORWARD),
        ]))
    # Tagged with its collider so the spray and the hammer find the foot.
    return instance(FOOT, "Foot (%s)" % name, position=_foot_at(x, z), tag=INPUT_TAG,
                    components=[box_collider((FOOT_SIZE, FOOT_SIZE, FOOT_SIZE))], children=children or None)


def _top(at, seam=None, rotation=None):
    components = [
        {"type": "MeshFilter", "settings": {"mesh": TOP_MESH}},
        {"type": "MeshRenderer", "settings": {"materials": [FABRIC]}},
    ]
    if seam is not None:
        components.append(seam)
    return node("Top", position=at, rotation=rotation, components=components)


def finished():
    return furniture_root("Ottoman", [
        instance(BASE, "Base"),
        node("Feet", children=[_foot(name, x, z, name == LOOSE_FOOT) for name, x, z in CORNERS]),
        _top(CUSHION_AT, seam_deformer("Ottoman/Seam", 0.06, 0.12)),
        seam_path("Seam", CUSHION_AT, _seam_points()),
        stitch_marks("Stitches", "Ottoman/Seam", 7, CUSHION_AT),
    ])


def broken():
    feet = [instance(FOOT, "Foot (%s)" % name, position=_foot_at(x, z)) for name, x, z in CORNERS
            if name != LOOSE_FOOT]
    # The loose foot lies on the floor in front; the base sags onto its corner.
    feet.append(instance(FOOT, "Foot (%s)" % LOOSE_FOOT, position=(-0.9, FOOT_SIZE / 2, -1.3), rotation=(0, 35, 90)))
    return furniture_root("BrokenOttoman", [
        node("Sagging", rotation=(-4, 0, 4), children=[
            instance(BASE, "Base"),
            _top((0.06, CUSHION_AT[1] + 0.04, -0.05), rotation=(3, 12, -2)),
        ]),
        node("Feet", children=feet),
    ])


def build():
    seam_view = camera_view(look_at=(0, CUSHION_AT[1] + 0.12, -0.05), x_axis=0, y_axis=0.62, top=(4.2, 1.5),
                            middle=(2.6, 3.0), bottom=(0.6, 3.6))
    feet_view = camera_view(look_at=(0, 0.35, -0.2), x_axis=-20, y_axis=0.5, top=(3.5, 3.2), middle=(1.2, 4.4),
                            bottom=(0.2, 4.6))
    foot_at = _foot_at(-1, -1)
    foot_view = camera_view(look_at=(foot_at[0], foot_at[1] + 0.1, foot_at[2]), x_axis=-10, y_axis=0.5,
                            top=(3.6, 2.6), middle=(1.1, 4.0), bottom=(0.2, 4.2))
    overview = camera_view(look_at=(0, 0.7, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2.2, 6.5),
                           bottom=(0.5, 7))
    jobs = [
        sew_tool("Sewer", "Ottoman/Seam"),
        sew_job("Job (Seam)", "Sewer", "Ottoman", ["Ottoman/Top"], "Ottoman/Stitches", "Sew the split seam",
                seam_view),
        paint_job("Job (Feet)", "Ottoman", "Paint the feet", feet_view),
        hammer_job("Job (Foot)", "Ottoman", "Ottoman/Feet/Foot (%s)/Nails" % LOOSE_FOOT, "Nail the foot on",
                   foot_view),
    ]
    tools = [instance(HAMMER, "Hammer"), tool(SPRAY_CAN, "Spray Can")]
    return surface_level("Ottoman", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0),
                                                           "resize": 0.42},
                         overview, jobs, [["Job (Seam)"], ["Job (Feet)"], ["Job (Foot)"]], tools)
