"""A rocking chair whose seat pad is torn, whose left arm drooped and whose
crest rail came off the back posts.

Stage 1 stitches the tear in the seat pad with needle and thread. Stage 2
lifts the drooping arm straight, stage 3 nails the crest rail back on.
"""

import hand_tools
import shop_meshes
import soft_mesh
from nodes import DRIVE_FORWARD, HAMMER, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, \
    instance, nail_over, node
from sewing import needle_job, needle_point, needle_seam_deformer, needle_tool, seam_path
from surface_nodes import surface_level

OAK = "Materials/Furniture/WoodCherry.mat"
WALNUT = "Materials/WoodWalnut.mat"
PAD = "Materials/PaintGreen.mat"

FRAME = "Prefabs/Furniture/RockingChair/Frame"
CREST = "Prefabs/Furniture/RockingChair/Crest"
PAD_MESH = "Meshes/RockingChairPad.obj"
ARM_MESH = "Meshes/Sheets/RockingChairArm.obj"

LEG_X = 0.62
LEG_Z = 0.5
SEAT_TOP = 1.1
PAD_HALF = (0.62, 0.1, 0.5)
PAD_N = 24
PAD_AT = (0, SEAT_TOP + PAD_HALF[1] - 0.02, -0.02)
POST_Z = 0.55
POST_TOP = 2.45
CREST_AT = (0, 2.3, POST_Z - 0.08)
CREST_SIZE = (1.44, 0.24, 0.06)
CREST_FRONT = CREST_AT[2] - CREST_SIZE[2] / 2
ARM_LENGTH = 0.9
ARM_RADIUS = 0.06
ARM_Y = 1.62
ARM_X = LEG_X + 0.1
ARM_Z = POST_Z - 0.05 - ARM_LENGTH / 2
NEEDLE_POINTS = 5


def _pad_data():
    return soft_mesh.cushion(PAD_HALF, PAD_N)


def meshes():
    vertices, triangles, _ = _pad_data()
    return {
        PAD_MESH: soft_mesh.obj_text("Rocking chair seat pad, dense enough to sew", vertices, triangles),
        ARM_MESH: shop_meshes.bar(ARM_LENGTH, ARM_RADIUS, 30, axis="z"),
    }


def templates():
    parts = [
        box("Rocker (Left)", (-LEG_X, 0.07, 0), (0.1, 0.14, 2.0), WALNUT),
        box("Rocker (Right)", (LEG_X, 0.07, 0), (0.1, 0.14, 2.0), WALNUT),
        box("Rocker Tip (Left)", (-LEG_X, 0.14, -1.08), (0.1, 0.12, 0.3), WALNUT, rotation=(-24, 0, 0)),
        box("Rocker Tip (Right)", (LEG_X, 0.14, -1.08), (0.1, 0.12, 0.3), WALNUT, rotation=(-24, 0, 0)),
        box("Leg (Front Left)", (-LEG_X, 0.6, -LEG_Z), (0.1, 0.95, 0.1), OAK),
        box("Leg (Front Right)", (LEG_X, 0.6, -LEG_Z), (0.1, 0.95, 0.1), OAK),
        box("Post (Left)", (-LEG_X, (0.14 + POST_TOP) / 2, POST_Z), (0.1, POST_TOP - 0.14, 0.1), OAK),
        box("Post (Right)", (LEG_X, (0.14 + POST_TOP) / 2, POST_Z), (0.1, POST_TOP - 0.14, 0.1), OAK),
        box("Seat", (0, SEAT_TOP - 0.05, 0), (1.44, 0.1, 1.2), OAK),
        box("Back Rail", (0, 1.5, POST_Z), (1.24, 0.12, 0.06), OAK),
    ] + [box("Spindle (%d)" % (i + 1), (x, 1.86, POST_Z), (0.06, 0.72, 0.06), OAK) for i, x in
         enumerate((-0.3, 0, 0.3))]
    crest = node("Crest", children=[box("Rail", (0, 0, 0), CREST_SIZE, WALNUT)])
    return {FRAME: node("Frame", children=parts), CREST: crest}


def _arm(name, x, bent):
    # Fixed where it leaves the back post (its local +z end); drooped from there.
    angle = 25 if bent else 0
    runtime = hand_tools.bend_runtime("Z", angle, 0, direction=90, region=(-ARM_LENGTH, 0),
                                      gizmo=((0, 0, ARM_LENGTH / 2), (0, 0, ARM_LENGTH / 2)))
    return node(name, position=(x, ARM_Y, ARM_Z), children=[
        hand_tools.bendable("Bar", ARM_MESH, WALNUT, (0, 0, 0), runtime),
        box("Bracket", (0, 0, ARM_LENGTH / 2 - 0.02), (0.14, 0.14, 0.04), OAK),
    ])


def _crest_nails():
    def crest_nail(name, x):
        return nail_over(name, (x, 0, CREST_FRONT - CREST_AT[2]), DRIVE_FORWARD)

    return node("Nails", children=[crest_nail("Nail (1)", -LEG_X), crest_nail("Nail (2)", LEG_X)])


def _pad(at, seam=None, rotation=None):
    components = [
        {"type": "MeshFilter", "settings": {"mesh": PAD_MESH}},
        {"type": "MeshRenderer", "settings": {"materials": [PAD]}},
    ]
    if seam is not None:
        components.append(seam)
    return node("Pad", position=at, rotation=rotation, components=components)


def _seam_points(first=3, last=21, count=5):
    _, _, row = _pad_data()
    picks = [round(first + (last - first) * k / (count - 1)) for k in range(count)]
    return [[PAD_AT[i] + row[p][i] for i in range(3)] for p in picks]


def _needle_marks(seam_points):
    """Needle points zig-zagging over the tear, from its left end to its right."""
    start, end = seam_points[0], seam_points[-1]
    marks = []
    for i in range(NEEDLE_POINTS):
        f = i / (NEEDLE_POINTS - 1)
        x = start[0] + (end[0] - start[0]) * f
        y = start[1] + (end[1] - start[1]) * f + 0.03 + 0.02 * (1 - abs(2 * f - 1))
        z = PAD_AT[2] + (0.07 if i % 2 == 0 else -0.07)
        marks.append(needle_point("Needle Point (%d)" % (i + 1), (x, y, z),
                                  "RockingChair/Needle Points/Needle Point (%d)" % (i + 1)))
    return marks


def finished():
    seam_points = _seam_points()
    start, end = seam_points[0], seam_points[-1]
    return furniture_root("RockingChair", [
        instance(FRAME, "Frame"),
        _pad(PAD_AT, needle_seam_deformer("RockingChair/Seam", 0.06, 0.1)),
        seam_path("Seam", PAD_AT, seam_points),
        node("Needle Points", children=_needle_marks(seam_points)),
        node("Markers", children=[
            node("Swipe From", position=(start[0], start[1] + 0.1, PAD_AT[2] - 0.4)),
            node("Swipe To", position=(end[0], end[1] + 0.1, PAD_AT[2] - 0.4)),
            node("Needle End", position=(end[0] + 0.25, end[1] + 0.25, PAD_AT[2])),
        ]),
        node("Arms", children=[_arm("Arm (Left)", -ARM_X, True), _arm("Arm (Right)", ARM_X, False)]),
        instance(CREST, "Crest", position=CREST_AT, tag=INPUT_TAG, components=[box_collider(CREST_SIZE)],
                 children=[_crest_nails()]),
    ])


def broken():
    return furniture_root("BrokenRockingChair", [
        instance(FRAME, "Frame"),
        _pad((0.08, PAD_AT[1] + 0.03, -0.1), rotation=(4, 16, -3)),
        node("Arms", children=[_arm("Arm (Left)", -ARM_X, True), _arm("Arm (Right)", ARM_X, False)]),
        instance(CREST, "Crest", position=(0.3, 2.05, CREST_AT[2] - 0.1), rotation=(0, 10, -18)),
    ])


def build():
    seam_points = _seam_points()
    start, end = seam_points[0], seam_points[-1]
    pad_view = camera_view(look_at=(0, PAD_AT[1] + 0.1, PAD_AT[2]), x_axis=0, y_axis=0.62, top=(4.2, 1.5),
                           middle=(2.6, 3.0), bottom=(0.6, 3.6))
    tip = ARM_Z - ARM_LENGTH / 2
    arm_view = camera_view(look_at=(-ARM_X, ARM_Y - 0.1, ARM_Z - 0.1), x_axis=70, y_axis=0.4, top=(3.6, 1.8),
                           middle=(1.2, 3.0), bottom=(0.6, 3.2))
    crest_view = camera_view(look_at=(0, 2.15, CREST_AT[2]), x_axis=5, y_axis=0.5, top=(4.5, 3.6),
                             middle=(1.6, 4.8), bottom=(0.6, 5.2))
    overview = camera_view(look_at=(0, 1.2, 0), x_axis=-25, y_axis=0.5, top=(8, 3.2), middle=(2.4, 7),
                           bottom=(0.5, 7.5))
    guides = hand_tools.markers("Guides", {
        "Lift From": (-ARM_X, ARM_Y - 0.3, tip),
        "Lift To": (-ARM_X, ARM_Y + 0.15, tip),
    })
    points = ["RockingChair/Needle Points/Needle Point (%d)" % (i + 1) for i in range(NEEDLE_POINTS)]
    jobs = [
        needle_tool("Needle", (start[0] - 0.35, start[1] + 0.3, PAD_AT[2] - 0.1), "RockingChair/Markers/Swipe From",
                    "RockingChair/Markers/Swipe To", "RockingChair/Markers/Needle End"),
        needle_job("Job (Pad)", "Needle", "RockingChair", ["RockingChair/Pad"], points, "Stitch the seat pad",
                   pad_view),
        hand_tools.bend_job("Job (Arm)", "RockingChair", "Bend Handle", "RockingChair/Arms/Arm (Left)/Bar",
                            "Straighten the arm", arm_view, override=(35, 0)),
        hammer_job("Job (Crest)", "RockingChair", "RockingChair/Crest/Nails", "Nail the rail on", crest_view),
    ]
    tools = [
        instance(HAMMER, "Hammer"),
        guides,
        hand_tools.bend_handle_instance("Bend Handle", "Guides/Lift From", "Guides/Lift To",
                                        (-ARM_X, ARM_Y - 0.3, tip)),
    ]
    return surface_level("RockingChair", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0),
                                                                "resize": 0.36},
                         overview, jobs, [["Job (Pad)"], ["Job (Arm)"], ["Job (Crest)"]], tools)
