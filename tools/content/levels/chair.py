"""Levels/Level2: a chair whose seat wobbles and whose back rest hangs loose.

Stage 1 nails the seat onto the legs and aprons from above; stage 2 nails
the two back rails onto the uprights from the front.
"""

from nodes import (DRIVE_FORWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job,
                   instance, level, mesh, nail_over, node, rod)

WALNUT = "Materials/WoodWalnut.mat"
HONEY = "Materials/WoodHoney.mat"

FRAME = "Prefabs/Furniture/Chair/Frame"
SEAT = "Prefabs/Furniture/Chair/Seat"
TOP_RAIL = "Prefabs/Furniture/Chair/TopRail"
LOWER_RAIL = "Prefabs/Furniture/Chair/LowerRail"
SLAT = "Prefabs/Furniture/Chair/Slat"

LEG_X = 0.88  # leg centres, both axes
SEAT_AT = (0, 2.2, -0.11)
SEAT_SIZE = (2.0, 0.2, 1.78)
SEAT_TOP = SEAT_AT[1] + SEAT_SIZE[1] / 2
RAIL_Z = 0.73  # rails sit on the uprights' front faces (z 0.78)
RAIL_FRONT = RAIL_Z - 0.05
TOP_RAIL_AT = (0, 4.225, RAIL_Z)
TOP_RAIL_SIZE = (2.0, 0.45, 0.1)
LOWER_RAIL_AT = (0, 3.25, RAIL_Z)
LOWER_RAIL_SIZE = (2.0, 0.3, 0.1)
SLAT_XS = (-0.45, 0, 0.45)


def templates():
    frame = node("Frame", children=[
        box("Leg (Front Left)", (-LEG_X, 1.05, -LEG_X), (0.2, 2.1, 0.2), WALNUT),
        box("Leg (Front Right)", (LEG_X, 1.05, -LEG_X), (0.2, 2.1, 0.2), WALNUT),
        box("Upright (Left)", (-LEG_X, 2.3, LEG_X), (0.2, 4.6, 0.2), WALNUT),
        box("Upright (Right)", (LEG_X, 2.3, LEG_X), (0.2, 4.6, 0.2), WALNUT),
        mesh("Finial (Left)", "Sphere.obj", WALNUT, (-LEG_X, 4.62, LEG_X), scale=0.26),
        mesh("Finial (Right)", "Sphere.obj", WALNUT, (LEG_X, 4.62, LEG_X), scale=0.26),
        box("Apron (Front)", (0, 1.9, -LEG_X), (1.56, 0.2, 0.12), WALNUT),
        box("Apron (Back)", (0, 1.9, LEG_X), (1.56, 0.2, 0.12), WALNUT),
        box("Apron (Left)", (-LEG_X, 1.9, 0), (0.12, 0.2, 1.56), WALNUT),
        box("Apron (Right)", (LEG_X, 1.9, 0), (0.12, 0.2, 1.56), WALNUT),
        rod("Stretcher (Front)", (0, 0.75, -LEG_X), 1.56, 0.09, WALNUT, "x"),
        rod("Stretcher (Left)", (-LEG_X, 0.6, 0), 1.56, 0.09, WALNUT, "z"),
        rod("Stretcher (Right)", (LEG_X, 0.6, 0), 1.56, 0.09, WALNUT, "z"),
    ])
    seat = node("Seat", children=[
        box("Board", (0, 0, 0), SEAT_SIZE, HONEY),
        rod("Nose", (0, 0, -SEAT_SIZE[2] / 2), SEAT_SIZE[0], SEAT_SIZE[1], HONEY, "x"),
    ])
    top_rail = node("TopRail", children=[
        box("Board", (0, 0, 0), TOP_RAIL_SIZE, HONEY),
        rod("Crest", (0, TOP_RAIL_SIZE[1] / 2, 0), TOP_RAIL_SIZE[0], 0.12, HONEY, "x"),
    ])
    lower_rail = node("LowerRail", children=[box("Board", (0, 0, 0), LOWER_RAIL_SIZE, HONEY)])
    slat = node("Slat", children=[box("Board", (0, 0, 0), (0.18, 0.6, 0.06), HONEY)])
    return {FRAME: frame, SEAT: seat, TOP_RAIL: top_rail, LOWER_RAIL: lower_rail, SLAT: slat}


def _local(point, origin):
    return [p - o for p, o in zip(point, origin)]


def _seat_nails():
    def seat_nail(name, x, z):
        return nail_over(name, _local((x, SEAT_TOP, z), SEAT_AT))

    # A U from the left side round the front to the right side.
    return node("Nails", children=[
        seat_nail("Nail (1)", -LEG_X, 0.3),
        seat_nail("Nail (2)", -LEG_X, -LEG_X),
        node("Front", children=[seat_nail("Nail (3)", 0, -LEG_X)]),
        seat_nail("Nail (4)", LEG_X, -LEG_X),
        seat_nail("Nail (5)", LEG_X, 0.3),
    ])


def _back_nails():
    def rail_nail(name, x, y):
        return nail_over(name, (x, y, RAIL_FRONT), DRIVE_FORWARD)

    return node("Nails", children=[
        rail_nail("Nail (1)", -LEG_X, TOP_RAIL_AT[1]),
        rail_nail("Nail (2)", LEG_X, TOP_RAIL_AT[1]),
        node("Lower", children=[
            rail_nail("Nail (3)", LEG_X, LOWER_RAIL_AT[1]),
            rail_nail("Nail (4)", -LEG_X, LOWER_RAIL_AT[1]),
        ]),
    ])


def finished():
    return furniture_root("Chair", [
        instance(FRAME, "Frame"),
        instance(SEAT, "Seat", position=SEAT_AT, tag=INPUT_TAG, components=[box_collider(SEAT_SIZE)],
                 children=[_seat_nails()]),
        node("Back Rest", children=[
            instance(TOP_RAIL, "Top Rail", position=TOP_RAIL_AT, tag=INPUT_TAG,
                     components=[box_collider(TOP_RAIL_SIZE)]),
            instance(LOWER_RAIL, "Lower Rail", position=LOWER_RAIL_AT, tag=INPUT_TAG,
                     components=[box_collider(LOWER_RAIL_SIZE)]),
        ] + [instance(SLAT, "Slat (%d)" % (i + 1), position=(x, 3.7, RAIL_Z)) for i, x in enumerate(SLAT_XS)] + [
            _back_nails(),
        ]),
    ])


def broken():
    # The seat has slid forward and twisted, the top rail hangs off the right
    # upright, one slat lies on the seat and another is lost.
    return furniture_root("BrokenChair", [
        instance(FRAME, "Frame"),
        instance(SEAT, "Seat", position=(0.1, 2.17, -0.34), rotation=(-7, 8, 5)),
        node("Back Rest", children=[
            instance(TOP_RAIL, "Top Rail", position=(0.12, 3.96, RAIL_Z), rotation=(0, 0, 22)),
            instance(LOWER_RAIL, "Lower Rail", position=(0, 3.22, RAIL_Z), rotation=(0, 0, -4)),
            instance(SLAT, "Slat (1)", position=(-0.35, 2.56, -0.3), rotation=(90, 35, 0)),
            instance(SLAT, "Slat (2)", position=(0.05, 3.68, RAIL_Z), rotation=(0, 0, -9)),
        ]),
    ])


def build():
    seat_view = camera_view(look_at=(0, 2.5, -0.2), x_axis=6, y_axis=0.62, top=(8.4, 2.4), middle=(4.8, 5.2),
                            bottom=(1, 6.4))
    back_view = camera_view(look_at=(0, 3.7, 0.5), x_axis=-5, y_axis=0.5, top=(4, 4.4), middle=(0.7, 6.8),
                            bottom=(-0.6, 6.8))
    overview = camera_view(look_at=(0, 2.3, 0), x_axis=-25, y_axis=0.5, top=(10, 3.5), middle=(3.2, 9.5),
                           bottom=(0.6, 10))
    jobs = [
        hammer_job("Job (Seat)", "Chair", "Chair/Seat/Nails", "Fix the wobbly seat", seat_view),
        hammer_job("Job (Back Rest)", "Chair", "Chair/Back Rest/Nails", "Nail the back rest", back_view),
    ]
    return level("Level2", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.36},
                 overview, jobs, [["Job (Seat)"], ["Job (Back Rest)"]])
