"""A side table brought in grimy: the top is scrubbed clean, then painted.

The top's dirt layer covers the faces the job's camera sees (the top), and
the paint job paints into the same layer once it is clean.
"""

from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, instance, node, rod
from surface_nodes import CLEANER, SPRAY_CAN, clean_job, dirt_layer, paint_job, surface_level, tool

CHERRY = "Materials/Furniture/WoodCherry.mat"
WALNUT = "Materials/WoodWalnut.mat"

FRAME = "Prefabs/Furniture/Table/Frame"
TOP = "Prefabs/Furniture/Table/Top"

LEG_X = 0.95
TOP_AT = (0, 2.3, 0)
TOP_SIZE = (2.4, 0.14, 2.4)


def templates():
    legs = [rod("Leg (%d)" % (i + 1), (x, 1.12, z), 2.24, 0.18, WALNUT)
            for i, (x, z) in enumerate([(-LEG_X, -LEG_X), (LEG_X, -LEG_X), (-LEG_X, LEG_X), (LEG_X, LEG_X)])]
    frame = node("Frame", children=legs + [
        box("Apron (Front)", (0, 2.12, -LEG_X), (1.72, 0.22, 0.08), WALNUT),
        box("Apron (Back)", (0, 2.12, LEG_X), (1.72, 0.22, 0.08), WALNUT),
        box("Apron (Left)", (-LEG_X, 2.12, 0), (0.08, 0.22, 1.72), WALNUT),
        box("Apron (Right)", (LEG_X, 2.12, 0), (0.08, 0.22, 1.72), WALNUT),
        box("Shelf", (0, 0.5, 0), (1.8, 0.08, 1.8), WALNUT),
    ])
    board = box("Board", (0, 0, 0), TOP_SIZE, CHERRY)
    board["components"] += dirt_layer((0, 1, 0))
    top = node("Top", children=[board])
    return {FRAME: frame, TOP: top}


def finished():
    return furniture_root("Table", [
        instance(FRAME, "Frame"),
        instance(TOP, "Top", position=TOP_AT, tag=INPUT_TAG, components=[box_collider(TOP_SIZE)]),
    ])


def broken():
    return furniture_root("GrimyTable", [
        instance(FRAME, "Frame"),
        instance(TOP, "Top", position=TOP_AT),
    ])


def build():
    top_view = camera_view(look_at=(0, 2.3, 0), x_axis=0, y_axis=0.72, top=(8, 2.0), middle=(4.8, 4.8),
                           bottom=(1, 6.2))
    overview = camera_view(look_at=(0, 1.3, 0), x_axis=-25, y_axis=0.5, top=(9.5, 3), middle=(3, 8.5),
                           bottom=(0.5, 9))
    jobs = [
        clean_job("Job (Clean)", "Table", ["Table/Top/Board"], "Scrub the top clean", top_view),
        paint_job("Job (Paint)", "Table", "Paint the top", top_view),
    ]
    tools = [tool(CLEANER, "Cleaner"), tool(SPRAY_CAN, "Spray Can")]
    return surface_level("LevelTable", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0),
                                                              "resize": 0.36},
                         overview, jobs, [["Job (Clean)", "Job (Paint)"]], tools)
