"""A wall shelf whose two boards split: new boards of two lengths are cut on
the table saw and fly into place, then they are nailed to the sides.
"""

import table_saw
from nodes import DRIVE_FORWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, \
    level, nail_over, node

CHERRY = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"

FRAME = "Prefabs/Furniture/WallShelf/Frame"

SIDE_X = 0.9
SIDE_SIZE = (0.12, 2.2, 0.6)
BACK_AT = (0, 1.1, 0.33)
UPPER = {"name": "Upper Board", "at": (0, 1.6, 0), "size": (1.68, 0.08, 0.5)}
LOWER = {"name": "Lower Board", "at": (-0.42, 0.7, 0), "size": (0.84, 0.08, 0.5)}
DIVIDER_AT = (0.0, 0.7, 0)
SAW_AT = (6.0, 0, 0)


def templates():
    frame = node("Frame", children=[
        box("Side (Left)", (-SIDE_X, 1.1, 0), SIDE_SIZE, CHERRY),
        box("Side (Right)", (SIDE_X, 1.1, 0), SIDE_SIZE, CHERRY),
        box("Back", BACK_AT, (1.92, 2.2, 0.06), CHERRY),
        box("Top", (0, 2.24, 0.02), (1.96, 0.08, 0.66), CHERRY),
        box("Divider", (DIVIDER_AT[0], 0.35, 0), (0.08, 0.7, 0.5), CHERRY),
    ])
    return {FRAME: frame}


def _nails():
    # Through the back panel into the rear edge of each new board, from behind.
    def nail(name, x, y):
        return nail_over(name, (x, y, BACK_AT[2] + 0.03), [90, 0, 0])

    return node("Nails", children=[
        nail("Nail (1)", -0.5, UPPER["at"][1]),
        nail("Nail (2)", 0.5, UPPER["at"][1]),
        nail("Nail (3)", LOWER["at"][0], LOWER["at"][1]),
    ])


def finished():
    parts = [table_saw.part(b["name"], b["at"], b["size"]) for b in (UPPER, LOWER)]
    return furniture_root("WallShelf", [
        instance(FRAME, "Frame"),
        table_saw.parts_root("Parts", parts),
        node("Back Face", position=BACK_AT, tag=INPUT_TAG, components=[box_collider((1.92, 2.2, 0.06))]),
        _nails(),
    ])


def broken():
    return furniture_root("BrokenWallShelf", [
        instance(FRAME, "Frame"),
        box("Upper Half", (-0.45, 1.5, -0.05), (0.8, 0.08, 0.5), PINE, rotation=(0, 0, -18)),
    ])


def build():
    back_view = camera_view(look_at=(0, 1.2, 0.4), x_axis=180, y_axis=0.5, top=(4, 4), middle=(0.5, 5.6),
                            bottom=(-0.5, 5.6))
    overview = camera_view(look_at=(0, 1.1, 0), x_axis=-20, y_axis=0.5, top=(7, 3), middle=(2.2, 6.4),
                           bottom=(0.4, 6.8))
    jobs = [
        table_saw.station("Table Saw", SAW_AT),
        table_saw.job("Job (Boards)", "Table Saw", "WallShelf/Parts", "Cut two new boards", SAW_AT,
                      target="WallShelf"),
        hammer_job("Job (Nails)", "WallShelf", "WallShelf/Nails", "Nail the boards from behind", back_view),
    ]
    return level("WallShelf", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.6},
                 overview, jobs, [["Job (Boards)"], ["Job (Nails)"]])
