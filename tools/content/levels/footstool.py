"""A footstool with a bent leg, a loose seat board and a cushion knocked
askew with a dent in it.

Stage 1 bends the leg back (the swipe may go back and forth) and takes the
stool's measure (a clone step outside the job list); stage 2 nails the seat
board on and turns the cushion square, which plumps its dent out.
"""

from drag import clone_job, collapse_relay, dent, drag_tool, marker, repair_job, transform_job
from nodes import (INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, level, mesh,
                   nail_over, node)

WALNUT = "Materials/WoodWalnut.mat"
HONEY = "Materials/WoodHoney.mat"
RED = "Materials/PaintRed.mat"
BRASS = "Materials/Effects/Gold.mat"

FRAME = "Prefabs/Furniture/Footstool/Frame"
LEG = "Prefabs/Furniture/Footstool/Leg"
SEAT = "Prefabs/Furniture/Footstool/Seat"

LEG_X = 0.85
LEG_Z = 0.55
LEG_TOP = 1.3
SEAT_AT = (0, 1.38, 0)
SEAT_SIZE = (2.1, 0.14, 1.5)
SEAT_SURFACE = SEAT_AT[1] + SEAT_SIZE[1] / 2
CUSHION_AT = (0, SEAT_SURFACE + 0.2, 0)
CUSHION_SCALE = (1.8, 0.42, 1.3)
CUSHION_SKEW = (0, 28, 0)
BENT_LEG = (-16, 0, 14)


def templates():
    frame = node("Frame", children=[
        box("Rail (Front)", (0, 1.2, -LEG_Z), (2 * LEG_X - 0.12, 0.16, 0.08), WALNUT),
        box("Rail (Back)", (0, 1.2, LEG_Z), (2 * LEG_X - 0.12, 0.16, 0.08), WALNUT),
        box("Rail (Left)", (-LEG_X, 1.2, 0), (0.08, 0.16, 2 * LEG_Z - 0.12), WALNUT),
        box("Rail (Right)", (LEG_X, 1.2, 0), (0.08, 0.16, 2 * LEG_Z - 0.12), WALNUT),
    ] + [node("Leg (%s)" % name, position=(x, LEG_TOP, z), children=[
        box("Post", (0, -0.65, 0), (0.14, 1.3, 0.14), WALNUT),
        mesh("Foot", "Sphere.obj", BRASS, (0, -1.3, 0), scale=0.16),
    ]) for name, x, z in [("Front Right", LEG_X, -LEG_Z), ("Back Left", -LEG_X, LEG_Z),
                          ("Back Right", LEG_X, LEG_Z)]])
    # The leg's origin is its top, so it bends at the joint.
    leg = node("Leg", children=[
        box("Post", (0, -0.65, 0), (0.14, 1.3, 0.14), WALNUT),
        mesh("Foot", "Sphere.obj", BRASS, (0, -1.3, 0), scale=0.16),
    ])
    seat = node("Seat", children=[box("Board", (0, 0, 0), SEAT_SIZE, HONEY)])
    return {FRAME: frame, LEG: leg, SEAT: seat}


def _local(point, origin):
    return [p - o for p, o in zip(point, origin)]


def _seat_nails():
    def seat_nail(name, x, z):
        return nail_over(name, _local((x, SEAT_SURFACE, z), SEAT_AT))

    return node("Nails", children=[
        seat_nail("Nail (1)", -LEG_X, -LEG_Z),
        seat_nail("Nail (2)", LEG_X, -LEG_Z),
        seat_nail("Nail (3)", LEG_X, LEG_Z),
        seat_nail("Nail (4)", -LEG_X, LEG_Z),
    ])


def _cushion(rotation, with_dent):
    components = [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Sphere.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": [RED]}},
    ]
    if with_dent:
        # A dent in the top, centred just above it, that pops out as the
        # cushion is turned square.
        components.append(dent((0.12, 0.62, -0.05), 0.3))
    return node("Cushion", position=CUSHION_AT, rotation=rotation, scale=CUSHION_SCALE, components=components)


def finished():
    return furniture_root("Footstool", [
        instance(FRAME, "Frame"),
        instance(LEG, "Leg (Front Left)", position=(-LEG_X, LEG_TOP, -LEG_Z), rotation=BENT_LEG),
        instance(SEAT, "Seat", position=SEAT_AT, tag=INPUT_TAG, components=[box_collider(SEAT_SIZE)],
                 children=[_seat_nails()]),
        _cushion(CUSHION_SKEW, True),
        node("Swipes", children=[
            # The way the foot goes back: from beside the kicked-out foot to under the joint and on.
            marker("Leg From", (-LEG_X + 0.55, 0.4, -LEG_Z - 0.45)),
            marker("Leg To", (-LEG_X - 0.55, 0.4, -LEG_Z - 0.45)),
            marker("Cushion From", (-0.9, CUSHION_AT[1] + 0.5, -0.9)),
            marker("Cushion To", (0.9, CUSHION_AT[1] + 0.5, -0.9)),
        ]),
    ])


def broken():
    return furniture_root("BrokenFootstool", [
        instance(FRAME, "Frame"),
        instance(LEG, "Leg (Front Left)", position=(-LEG_X, LEG_TOP, -LEG_Z), rotation=BENT_LEG),
        instance(SEAT, "Seat", position=(0.08, 1.42, -0.1), rotation=(4, -10, 3)),
        _cushion((6, 40, -5), False),
    ])


def build():
    leg_view = camera_view(look_at=(-0.35, 0.85, -0.5), x_axis=-15, y_axis=0.5, top=(5, 2.5), middle=(1.3, 6.2),
                           bottom=(0.2, 6.4))
    seat_view = camera_view(look_at=(0, 1.4, 0), x_axis=8, y_axis=0.62, top=(7.4, 2.4), middle=(4.4, 4.6),
                            bottom=(1, 5.8))
    cushion_view = camera_view(look_at=(0, 1.7, -0.2), x_axis=0, y_axis=0.6, top=(6.5, 2.4), middle=(3.2, 5.2),
                               bottom=(0.8, 5.8))
    overview = camera_view(look_at=(0, 1.0, 0), x_axis=-25, y_axis=0.5, top=(8, 3.2), middle=(2.4, 7),
                           bottom=(0.5, 7.5))
    jobs = [
        drag_tool("Drag (Leg)", "Footstool/Swipes/Leg From", "Footstool/Swipes/Leg To", backward=True),
        drag_tool("Drag (Cushion)", "Footstool/Swipes/Cushion From", "Footstool/Swipes/Cushion To"),
        repair_job("Job (Leg)", "Drag (Leg)", "Footstool", "Footstool/Leg (Front Left)", (0, 0, 0),
                   "Bend the leg straight", leg_view),
        clone_job("Job (Measure)", "Footstool"),
        hammer_job("Job (Seat)", "Footstool", "Footstool/Seat/Nails", "Nail the seat on", seat_view),
        transform_job("Job (Cushion)", "Drag (Cushion)", "Footstool", "Footstool/Cushion", "Turn the cushion square",
                      cushion_view, rotate_to=(0, 0, 0), world=False,
                      relays=[collapse_relay("Footstool/Cushion")]),
    ]
    return level("Level5", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.4},
                 overview, jobs, [["Job (Leg)", "Job (Measure)"], ["Job (Seat)", "Job (Cushion)"]])
