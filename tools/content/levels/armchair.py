"""An armchair whose seat cushion has split along a seam, and a sofa whose
back cushion must be unpicked and whose seat is then sewn up again, whose
wooden foot rail is nailed back on and whose show-wood is painted.

The armchair closes its seam from the first frame on; the sofa opens the
back cushion's old seam when the job wakes (it starts closed) and sews the
seat closed, opened only when that job wakes too.
"""

from nodes import (DRIVE_FORWARD, HAMMER, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job,
                   instance, nail_over, node)
from nodes import level as level_with_tools
from sewing import level_without_hammer as level
from sewing import (needle_job, needle_point, needle_seam_deformer, needle_tool, needle_tool_template, seam_deformer,
                     seam_path, sew_job, sew_tool, sew_tool_template, stitch_marks)
import soft_mesh
from surface_nodes import CLEANER, SPRAY_CAN, clean_job, dirt_layer, paint_job, paint_layer, tool

FABRIC = "Materials/PaintBlue.mat"
FABRIC_RED = "Materials/PaintRed.mat"
WOOD = "Materials/WoodWalnut.mat"

FRAME = "Prefabs/Furniture/Armchair/Frame"
SOFA_FRAME = "Prefabs/Furniture/Armchair/SofaFrame"
CUSHION_MESH = "Meshes/Cushion.obj"
CUSHION_HALF = (0.8, 0.17, 0.55)
CUSHION_N = 28
SEAT_AT = (0, 0.78, -0.05)
ARMCHAIR_WIDTH = 1.7
SOFA_WIDTH = 3.4
# The arms stand this far out from the frame's half width (see _frame).
ARM_OUT = 0.12


def _cushion_data():
    return soft_mesh.cushion(CUSHION_HALF, CUSHION_N)


def meshes():
    vertices, triangles, _ = _cushion_data()
    return {CUSHION_MESH: soft_mesh.obj_text("Seat cushion, dense enough to sew", vertices, triangles)}


def _frame(width):
    half = width / 2
    return node("Frame", children=[
        box("Base", (0, 0.42, 0), (width, 0.42, 1.3), FABRIC),
        box("Back", (0, 1.15, 0.55), (width, 1.1, 0.25), FABRIC),
        box("Arm (Left)", (-half - ARM_OUT, 0.8, 0), (0.26, 0.55, 1.3), FABRIC),
        box("Arm (Right)", (half + ARM_OUT, 0.8, 0), (0.26, 0.55, 1.3), FABRIC),
    ] + [box("Leg (%d)" % (i + 1), (x, 0.1, z), (0.1, 0.2, 0.1), WOOD)
         for i, (x, z) in enumerate([(-half, -0.55), (half, -0.55), (-half, 0.55), (half, 0.55)])])


def templates():
    return {FRAME: _frame(ARMCHAIR_WIDTH), SOFA_FRAME: _frame(SOFA_WIDTH),
            "Prefabs/Tool/PfToolSew": sew_tool_template(), "Prefabs/Tool/PfToolNeedleSew": needle_tool_template()}


def _seam_points(at, first=3, last=25, count=5):
    _, _, row = _cushion_data()
    picks = [round(first + (last - first) * k / (count - 1)) for k in range(count)]
    return [[at[0] + row[i][0], at[1] + row[i][1], at[2] + row[i][2]] for i in picks]


def _cushion(name, at, material, seam=None, rotation=None):
    components = [
        {"type": "MeshFilter", "settings": {"mesh": CUSHION_MESH}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
    ]
    if seam is not None:
        components.append(seam)
    return node(name, position=at, rotation=rotation, components=components)


def _seat_view(look_at):
    return camera_view(look_at=look_at, x_axis=0, y_axis=0.62, top=(4.2, 1.5), middle=(2.6, 3.0),
                       bottom=(0.6, 3.6))


def _overview():
    return camera_view(look_at=(0, 0.8, 0), x_axis=-25, y_axis=0.5, top=(8, 3.2), middle=(2.4, 7),
                       bottom=(0.5, 7.5))


def build():
    seam = seam_path("Seam", SEAT_AT, _seam_points(SEAT_AT))
    chair = furniture_root("Armchair", [
        {"template": FRAME, "name": "Frame"},
        _cushion("Cushion", SEAT_AT, FABRIC_RED, seam_deformer("Armchair/Seam", 0.06, 0.12)),
        seam,
        stitch_marks("Stitches", "Armchair/Seam", 7, SEAT_AT),
    ])
    broken = furniture_root("BrokenArmchair", [
        {"template": FRAME, "name": "Frame"},
        _cushion("Cushion", (0.1, 0.84, -0.12), FABRIC_RED, rotation=(6, 14, -4)),
    ])
    jobs = [
        sew_tool("Sewer", "Armchair/Seam"),
        sew_job("Job (Seam)", "Sewer", "Armchair", ["Armchair/Cushion"], "Armchair/Stitches",
                "Sew the split cushion", _seat_view((0, 0.9, -0.05))),
    ]
    return level("Level", chair, broken, {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.4},
                 _overview(), jobs, [["Job (Seam)"]])


BACK_AT = (0.85, 1.15, 0.3)
SOFA_SEAT_AT = (-0.85, 0.78, -0.05)
# The show-wood: a foot rail along the front of the base and a cap on each arm.
FOOT_RAIL_AT = (0, 0.3, -0.68)
FOOT_RAIL_SIZE = (3.3, 0.16, 0.06)
ARM_CAP_SIZE = (0.32, 0.05, 1.36)
ARM_CAP_Y = 1.1
SHOW_WOOD = "Materials/WoodHoney.mat"


def show_wood(name, center, size, material=SHOW_WOOD, children=None, rotation=None, layer=None):
    """A wooden part that takes paint (or the given surface layer): a tagged
    collider around its board."""
    board = box("Board", (0, 0, 0), size, material)
    board["components"] += layer if layer is not None else paint_layer()
    return node(name, position=center, rotation=rotation, tag=INPUT_TAG, components=[box_collider(size)],
                children=[board] + (children or []))


def _foot_rail_nails():
    front = -FOOT_RAIL_SIZE[2] / 2
    return node("Nails", children=[nail_over("Nail (%d)" % (i + 1), (x, 0, front), DRIVE_FORWARD)
                                   for i, x in enumerate((-1.35, 0, 1.35))])


def _arm_caps():
    return [show_wood("Arm Cap (%s)" % side, (x * (SOFA_WIDTH / 2 + ARM_OUT), ARM_CAP_Y, 0), ARM_CAP_SIZE)
            for side, x in (("Left", -1), ("Right", 1))]


def build_sofa():
    back_seam = seam_path("Back Seam", BACK_AT, _seam_points(BACK_AT, 4, 24, 4))
    seat_seam = seam_path("Seat Seam", SOFA_SEAT_AT, _seam_points(SOFA_SEAT_AT))
    sofa = furniture_root("Sofa", [
        {"template": SOFA_FRAME, "name": "Frame"},
        show_wood("Foot Rail", FOOT_RAIL_AT, FOOT_RAIL_SIZE, children=[_foot_rail_nails()]),
    ] + _arm_caps() + [
        _cushion("Seat (Right)", (0.85, 0.78, -0.05), FABRIC_RED),
        _cushion("Back Cushion", BACK_AT, FABRIC_RED, seam_deformer("Sofa/Back Seam", 0.06, 0.1)),
        _cushion("Seat (Left)", SOFA_SEAT_AT, FABRIC_RED, seam_deformer("Sofa/Seat Seam", 0.06, 0.12, 0.25)),
        back_seam,
        seat_seam,
        stitch_marks("Seat Stitches", "Sofa/Seat Seam", 6, SOFA_SEAT_AT),
    ])
    broken = furniture_root("BrokenSofa", [
        {"template": SOFA_FRAME, "name": "Frame"},
        show_wood("Foot Rail", (0.2, 0.22, -0.8), FOOT_RAIL_SIZE, rotation=(0, 6, -7)),
    ] + _arm_caps() + [
        _cushion("Seat (Right)", (0.9, 0.8, -0.1), FABRIC_RED, rotation=(4, -8, 3)),
        _cushion("Seat (Left)", (-0.8, 0.84, -0.12), FABRIC_RED, rotation=(6, 14, -4)),
    ])
    rail_view = camera_view(look_at=(0, 0.4, -0.7), x_axis=0, y_axis=0.5, top=(5, 5), middle=(1.4, 7.4),
                            bottom=(0.3, 7.4))
    paint_view = camera_view(look_at=(0, 0.7, -0.2), x_axis=0, y_axis=0.5, top=(7, 5), middle=(4, 7.6),
                             bottom=(0.8, 8.4))
    jobs = [
        sew_tool("Unpicker", "Sofa/Back Seam"),
        sew_tool("Sewer", "Sofa/Seat Seam"),
        sew_job("Job (Unpick)", "Unpicker", "Sofa", ["Sofa/Back Cushion"], None,
                "Unpick the old seam", _seat_view((0.85, 1.25, 0.3)), mode="OpenByKnife", at_start=False),
        sew_job("Job (Seat)", "Sewer", "Sofa", ["Sofa/Seat (Left)"], "Sofa/Seat Stitches",
                "Sew the seat cushion up", _seat_view((-0.85, 0.9, -0.05)), at_start=False),
        hammer_job("Job (Foot Rail)", "Sofa", "Sofa/Foot Rail/Nails", "Nail the foot rail back on", rail_view),
        paint_job("Job (Paint)", "Sofa", "Paint the wooden frame", paint_view),
    ]
    tools = [instance(HAMMER, "Hammer"), tool(SPRAY_CAN, "Spray Can")]
    return level_with_tools("Level", sofa, broken, {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.3},
                            _overview(), jobs, [["Job (Unpick)"], ["Job (Seat)"], ["Job (Foot Rail)"], ["Job (Paint)"]],
                            tools)


def _needle_level(name, seat_at, material, points, view_at, first=3, last=25, parts=(), broken_parts=(),
                  more_jobs=(), more_stages=(), tools=None):
    """An armchair whose seat cushion is torn and is sewn with needle and
    thread through `points` needle points zig-zagging over the tear; `parts`
    join the chair, `more_jobs` and `more_stages` follow the needle's, played
    with `tools` (none but the needle when not given)."""
    seam_points = _seam_points(seat_at, first, last)
    seam = seam_path("Seam", seat_at, seam_points)
    start, end = seam_points[0], seam_points[-1]
    marks = []
    for i in range(points):
        f = i / (points - 1)
        x = start[0] + (end[0] - start[0]) * f
        y = start[1] + (end[1] - start[1]) * f + 0.03 + 0.02 * (1 - abs(2 * f - 1))
        z = seat_at[2] + (0.07 if i % 2 == 0 else -0.07)
        marks.append(needle_point("Needle Point (%d)" % (i + 1), (x, y, z), "%s/Needle Points/Needle Point (%d)" %
                                  (name, i + 1)))
    chair = furniture_root(name, [
        {"template": FRAME, "name": "Frame"},
        _cushion("Cushion", seat_at, material, needle_seam_deformer(name + "/Seam", 0.06, 0.12)),
        seam,
        node("Needle Points", children=marks),
        node("Markers", children=[
            node("Swipe From", position=(start[0], start[1] + 0.1, seat_at[2] - 0.4)),
            node("Swipe To", position=(end[0], end[1] + 0.1, seat_at[2] - 0.4)),
            node("Needle End", position=(end[0] + 0.25, end[1] + 0.25, seat_at[2])),
        ]),
    ] + list(parts))
    broken = furniture_root("Broken" + name, [
        {"template": FRAME, "name": "Frame"},
        _cushion("Cushion", (0.1, 0.84, -0.12), material, rotation=(6, 14, -4)),
    ] + list(broken_parts))
    jobs = [
        needle_tool("Needle", (start[0] - 0.35, start[1] + 0.3, seat_at[2] - 0.1), name + "/Markers/Swipe From",
                    name + "/Markers/Swipe To", name + "/Markers/Needle End"),
        needle_job("Job (Tear)", "Needle", name, [name + "/Cushion"],
                   ["%s/Needle Points/Needle Point (%d)" % (name, i + 1) for i in range(points)],
                   "Stitch the tear", _seat_view(view_at)),
    ] + list(more_jobs)
    stages = [["Job (Tear)"]] + list(more_stages)
    cart = {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.4}
    if tools is None:
        return level("Level", chair, broken, cart, _overview(), jobs, stages)
    return level_with_tools("Level", chair, broken, cart, _overview(), jobs, stages, tools)


def build_needle():
    return _needle_level("Armchair", SEAT_AT, FABRIC_RED, 5, (0, 0.9, -0.05))


def build_needle_green():
    """A green armchair with wooden arm caps: the tear is stitched, the grime
    scrubbed off the caps, and the caps painted."""
    name = "GreenArmchair"

    def caps():
        return [show_wood("Arm Cap (%s)" % side, (x * (ARMCHAIR_WIDTH / 2 + ARM_OUT), ARM_CAP_Y, 0), ARM_CAP_SIZE,
                          layer=dirt_layer((0, 1, 0))) for side, x in (("Left", -1), ("Right", 1))]

    arms_view = camera_view(look_at=(0, 1.05, -0.1), x_axis=0, y_axis=0.72, top=(5.5, 1.8), middle=(3.4, 3.6),
                            bottom=(0.9, 4.6))
    boards = [name + "/Arm Cap (%s)/Board" % side for side in ("Left", "Right")]
    jobs = [
        clean_job("Job (Clean)", name, boards, "Scrub the arms clean", arms_view),
        paint_job("Job (Paint)", name, "Paint the arms", arms_view),
    ]
    return _needle_level(name, SEAT_AT, "Materials/PaintGreen.mat", 4, (0, 0.9, -0.05), 6, 22, parts=caps(),
                         broken_parts=caps(), more_jobs=jobs, more_stages=[["Job (Clean)"], ["Job (Paint)"]],
                         tools=[tool(CLEANER, "Cleaner"), tool(SPRAY_CAN, "Spray Can")])
