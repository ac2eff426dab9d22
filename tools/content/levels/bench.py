"""A garden bench with flaking varnish and a loose back rail: the old finish
is ground off the seat, glue is spread on the rail's joints, and the peg
hole gets three drops of glue.
"""

from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, instance, node, rod
from surface_nodes import (GRINDER, OLD_FINISH, clean_job, dirt_layer, glue_drop_job, glue_dropper, glue_job,
                           glue_target, glue_tool, surface_level, tool)

PINE = "Materials/Furniture/WoodPine.mat"
WALNUT = "Materials/WoodWalnut.mat"

FRAME = "Prefabs/Furniture/Bench/Frame"
SEAT = "Prefabs/Furniture/Bench/Seat"
RAIL = "Prefabs/Furniture/Bench/Rail"

SEAT_AT = (0, 1.6, 0)
SEAT_SIZE = (3.4, 0.14, 1.2)
POST_X = 1.55
RAIL_AT = (0, 2.7, 0.52)
RAIL_SIZE = (3.0, 0.3, 0.1)


def templates():
    frame = node("Frame", children=[
        box("Leg (Front Left)", (-POST_X, 0.78, -0.5), (0.14, 1.56, 0.14), WALNUT),
        box("Leg (Front Right)", (POST_X, 0.78, -0.5), (0.14, 1.56, 0.14), WALNUT),
        box("Post (Left)", (-POST_X, 1.5, 0.52), (0.14, 3.0, 0.14), WALNUT),
        box("Post (Right)", (POST_X, 1.5, 0.52), (0.14, 3.0, 0.14), WALNUT),
        box("Bearer (Left)", (-POST_X, 1.46, 0), (0.12, 0.14, 1.16), WALNUT),
        box("Bearer (Right)", (POST_X, 1.46, 0), (0.12, 0.14, 1.16), WALNUT),
        rod("Stretcher", (0, 0.4, 0), 3.0, 0.08, WALNUT, "x"),
        box("Lower Rail", (0, 2.1, 0.52), (3.0, 0.16, 0.08), WALNUT),
    ])
    board = box("Board", (0, 0, 0), SEAT_SIZE, PINE)
    board["components"] += dirt_layer((0, 1, 0), OLD_FINISH)
    seat = node("Seat", children=[board])
    rail = node("Rail", children=[box("Board", (0, 0, 0), RAIL_SIZE, PINE)])
    return {FRAME: frame, SEAT: seat, RAIL: rail}


def finished():
    return furniture_root("Bench", [
        instance(FRAME, "Frame"),
        instance(SEAT, "Seat", position=SEAT_AT, tag=INPUT_TAG, components=[box_collider(SEAT_SIZE)]),
        instance(RAIL, "Rail", position=RAIL_AT),
        node("Joints", children=[
            glue_target("Joint (Left)", (-POST_X, 2.7, 0.44), (0.14, 0.3, 0.02), "Bench/Joints"),
            glue_target("Joint (Right)", (POST_X, 2.7, 0.44), (0.14, 0.3, 0.02), "Bench/Joints"),
        ]),
        node("Peg Hole", position=(0, 2.19, 0.48)),
    ])


def broken():
    return furniture_root("WornBench", [
        instance(FRAME, "Frame"),
        instance(SEAT, "Seat", position=SEAT_AT),
        instance(RAIL, "Rail", position=(0.1, 2.55, 0.4), rotation=(0, 0, 8)),
    ])


def build():
    seat_view = camera_view(look_at=(0, 1.6, 0), x_axis=0, y_axis=0.72, top=(8, 2.0), middle=(5, 5),
                            bottom=(1, 6.5))
    back_view = camera_view(look_at=(0, 2.5, 0.4), x_axis=0, y_axis=0.5, top=(5, 5), middle=(0.8, 9.2),
                            bottom=(-0.4, 9.2))
    peg_view = camera_view(look_at=(0, 2.3, 0.45), x_axis=0, y_axis=0.6, top=(4.6, 1.8), middle=(2.0, 5.0),
                           bottom=(0.3, 5.4))
    overview = camera_view(look_at=(0, 1.5, 0), x_axis=-25, y_axis=0.5, top=(10, 3.5), middle=(3, 9.5),
                           bottom=(0.5, 10))
    jobs = [
        clean_job("Job (Grind)", "Bench", ["Bench/Seat/Board"], "Grind off the old finish", seat_view,
                  tool="Grinder"),
        glue_job("Job (Glue)", "Bench", "Glue the rail's joints", back_view, needed=60),
        glue_drop_job("Job (Peg)", "Bench", "Glue the peg hole", peg_view),
    ]
    tools = [
        tool(GRINDER, "Grinder"),
        glue_tool("Glue", ["Bench/Joints/Joint (Left)", "Bench/Joints/Joint (Right)"]),
        glue_dropper("Glue Dropper", "Bench/Peg Hole", (0.5, 2.9, -0.4)),
    ]
    return surface_level("LevelBench", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0),
                                                              "resize": 0.3},
                         overview, jobs, [["Job (Grind)"], ["Job (Glue)", "Job (Peg)"]], tools)
