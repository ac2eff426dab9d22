"""A milking stool with a broken leg: the leg is turned anew on the lathe,
then the seat is nailed down onto the legs.
"""

import lathe
from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, level, nail_over, \
    node, rod

WALNUT = "Materials/WoodWalnut.mat"
HONEY = "Materials/WoodHoney.mat"

LEGS = "Prefabs/Furniture/TurnedStool/Legs"
SEAT = "Prefabs/Furniture/TurnedStool/Seat"

LEG_X = 0.5
LEG_HEIGHT = 1.45
SEAT_AT = (0, 1.52, 0)
SEAT_SIZE = (1.4, 0.14, 1.4)
SEAT_TOP = SEAT_AT[1] + SEAT_SIZE[1] / 2
LATHE_AT = (5.0, 1.3, 0)
BAR_SIZE = (0.9, 0.3)
# Pin, collar, body and foot of the new leg.
LEG_PROFILE = [(-0.9, 0), (-0.9, -0.2), (-0.6, -0.2), (-0.6, -0.3), (-0.4, -0.3), (-0.4, -0.24), (0.7, -0.24),
               (0.7, -0.18), (0.9, -0.18), (0.9, 0)]
LEG_CORNERS = ((-LEG_X, -LEG_X), (LEG_X, -LEG_X), (LEG_X, LEG_X), (-LEG_X, LEG_X))


def templates():
    legs = node("Legs", children=[rod("Leg (%d)" % (i + 1), (x, LEG_HEIGHT / 2, z), LEG_HEIGHT, 0.16, WALNUT)
                                  for i, (x, z) in enumerate(LEG_CORNERS[:3])] + [
        rod("Rung (Front)", (0, 0.45, -LEG_X), 2 * LEG_X, 0.07, WALNUT, "x"),
        rod("Rung (Left)", (-LEG_X, 0.35, 0), 2 * LEG_X, 0.07, WALNUT, "z"),
    ])
    seat = node("Seat", children=[
        box("Board", (0, 0, 0), SEAT_SIZE, HONEY),
        rod("Rim", (0, -0.02, -SEAT_SIZE[2] / 2), SEAT_SIZE[0], 0.12, HONEY, "x"),
    ])
    return {LEGS: legs, SEAT: seat}


def _nails():
    return node("Nails", children=[
        nail_over("Nail (%d)" % (i + 1), (x, SEAT_TOP - SEAT_AT[1], z)) for i, (x, z) in enumerate(LEG_CORNERS)])


def finished():
    return furniture_root("TurnedStool", [
        instance(LEGS, "Legs"),
        rod("Leg (New)", (-LEG_X, LEG_HEIGHT / 2, LEG_X), LEG_HEIGHT, 0.16, HONEY),
        instance(SEAT, "Seat", position=SEAT_AT, tag=INPUT_TAG, components=[box_collider(SEAT_SIZE)],
                 children=[_nails()]),
    ])


def broken():
    return furniture_root("BrokenTurnedStool", [
        instance(LEGS, "Legs"),
        rod("Leg (Broken)", (-LEG_X, 0.3, LEG_X), 0.6, 0.16, WALNUT),
        instance(SEAT, "Seat", position=(0.08, 1.46, 0.05), rotation=(6, 10, -8)),
    ])


def build():
    station, bar_path, guide_path, tool_path = lathe.station("Turning", LATHE_AT, BAR_SIZE, LEG_PROFILE)
    seat_view = camera_view(look_at=(0, 1.6, 0), x_axis=8, y_axis=0.6, top=(6.5, 2.4), middle=(4.2, 4.2),
                            bottom=(1, 5.4))
    overview = camera_view(look_at=(0, 1.0, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2.6, 6.5),
                           bottom=(0.5, 7))
    jobs = station + [
        lathe.job("Job (Leg)", bar_path, guide_path, tool_path, "Turn a new leg", LATHE_AT),
        hammer_job("Job (Seat)", "TurnedStool", "TurnedStool/Seat/Nails", "Nail the seat down", seat_view),
    ]
    return level("TurnedStool", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.6},
                 overview, jobs, [["Job (Leg)"], ["Job (Seat)"]])
