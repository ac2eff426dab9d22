"""A stool whose seat came loose and lost its paint: the seat is nailed back
onto the legs, then painted in a colour the customer picks.
"""

from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, nail_over, node, rod
from surface_nodes import HAMMER, SPRAY_CAN, paint_job, paint_layer, surface_level, tool

PINE = "Materials/Furniture/WoodPine.mat"
WALNUT = "Materials/WoodWalnut.mat"

FRAME = "Prefabs/Furniture/Stool/Frame"
SEAT = "Prefabs/Furniture/Stool/Seat"

LEG_X = 0.62
SEAT_AT = (0, 2.0, 0)
SEAT_SIZE = (1.7, 0.16, 1.7)
SEAT_TOP = SEAT_AT[1] + SEAT_SIZE[1] / 2


def templates():
    legs = [rod("Leg (%d)" % (i + 1), (x, 0.96, z), 1.92, 0.16, WALNUT)
            for i, (x, z) in enumerate([(-LEG_X, -LEG_X), (LEG_X, -LEG_X), (-LEG_X, LEG_X), (LEG_X, LEG_X)])]
    frame = node("Frame", children=legs + [
        box("Apron (Front)", (0, 1.8, -LEG_X), (1.24, 0.16, 0.1), WALNUT),
        box("Apron (Back)", (0, 1.8, LEG_X), (1.24, 0.16, 0.1), WALNUT),
        box("Apron (Left)", (-LEG_X, 1.8, 0), (0.1, 0.16, 1.24), WALNUT),
        box("Apron (Right)", (LEG_X, 1.8, 0), (0.1, 0.16, 1.24), WALNUT),
        rod("Rung (Front)", (0, 0.55, -LEG_X), 1.24, 0.07, WALNUT, "x"),
        rod("Rung (Left)", (-LEG_X, 0.7, 0), 1.24, 0.07, WALNUT, "z"),
    ])
    board = box("Board", (0, 0, 0), SEAT_SIZE, PINE)
    board["components"] += paint_layer()
    seat = node("Seat", children=[board])
    return {FRAME: frame, SEAT: seat}


def _seat_nails():
    def seat_nail(name, x, z):
        return nail_over(name, (x, SEAT_TOP - SEAT_AT[1], z))

    return node("Nails", children=[
        seat_nail("Nail (1)", -LEG_X, -LEG_X),
        seat_nail("Nail (2)", LEG_X, -LEG_X),
        seat_nail("Nail (3)", LEG_X, LEG_X),
        seat_nail("Nail (4)", -LEG_X, LEG_X),
    ])


def finished():
    seat = instance(SEAT, "Seat", position=SEAT_AT, tag=INPUT_TAG, components=[box_collider(SEAT_SIZE)],
                    children=[_seat_nails()])
    return furniture_root("Stool", [instance(FRAME, "Frame"), seat])


def broken():
    return furniture_root("BrokenStool", [
        instance(FRAME, "Frame"),
        instance(SEAT, "Seat", position=(0.15, 1.9, -0.2), rotation=(12, 25, -8)),
    ])


def build():
    seat_view = camera_view(look_at=(0, 2.1, 0), x_axis=0, y_axis=0.7, top=(7.5, 2.0), middle=(4.6, 4.6),
                            bottom=(1, 6))
    overview = camera_view(look_at=(0, 1.3, 0), x_axis=-25, y_axis=0.5, top=(9, 3), middle=(2.8, 8),
                           bottom=(0.5, 8.5))
    jobs = [
        hammer_job("Job (Seat)", "Stool", "Stool/Seat/Nails", "Nail the seat on", seat_view),
        paint_job("Job (Paint)", "Stool", "Paint the seat", seat_view),
    ]
    tools = [instance(HAMMER, "Hammer"), tool(SPRAY_CAN, "Spray Can")]
    return surface_level("LevelStool", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.42},
                         overview, jobs, [["Job (Seat)"], ["Job (Paint)"]], tools)
