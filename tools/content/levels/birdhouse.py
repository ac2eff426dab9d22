"""BonusLevels/Level1: a birdhouse whose roof has come off.

One stage, one job: both roof boards are nailed onto the gables. The nails
stand square to the pitched boards.
"""

import math

from nodes import (INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, level, mesh,
                   nail_over, node, rod)

PINE = "Materials/Furniture/WoodPine.mat"
TEAL = "Materials/Furniture/PaintTeal.mat"
WALNUT = "Materials/WoodWalnut.mat"
HOLE = "Materials/SteelDark.mat"

BODY = "Prefabs/Furniture/Birdhouse/Body"
ROOF_BOARD = "Prefabs/Furniture/Birdhouse/RoofBoard"
RIDGE = "Prefabs/Furniture/Birdhouse/Ridge"

WIDTH = 1.6  # walls, outside
WALL = 0.12
EAVE_Y = 1.54  # wall tops; the 45 degree gables rise WIDTH / 2 above them
GABLE_Z = WIDTH / 2 - WALL / 2
ROOF_SIZE = (1.36, 0.1, 1.9)  # along the slope, thickness, along the ridge
ROOF_DOWN = 0.08  # board centre below the gable edge's middle, along the slope
NAIL_UP = 0.22  # nails above the gable edge's middle, along the slope, clear of the eave


def templates():
    half = WIDTH / 2
    gable_side = WIDTH / math.sqrt(2)
    wall_height = EAVE_Y - 0.14
    body = node("Body", children=[
        box("Base", (0, 0.07, 0), (2.0, 0.14, 2.0), WALNUT),
        box("Wall (Front)", (0, 0.14 + wall_height / 2, -GABLE_Z), (WIDTH, wall_height, WALL), PINE),
        box("Wall (Back)", (0, 0.14 + wall_height / 2, GABLE_Z), (WIDTH, wall_height, WALL), PINE),
        box("Wall (Left)", (-GABLE_Z, 0.14 + wall_height / 2, 0), (WALL, wall_height, WIDTH - 2 * WALL), PINE),
        box("Wall (Right)", (GABLE_Z, 0.14 + wall_height / 2, 0), (WALL, wall_height, WIDTH - 2 * WALL), PINE),
        box("Gable (Front)", (0, EAVE_Y, -GABLE_Z), (gable_side, gable_side, WALL), PINE, rotation=(0, 0, 45)),
        box("Gable (Back)", (0, EAVE_Y, GABLE_Z), (gable_side, gable_side, WALL), PINE, rotation=(0, 0, 45)),
        mesh("Entrance", "Cylinder.obj", HOLE, (0, 1.05, -half - 0.005), (90, 0, 0), (0.42, 0.02, 0.42)),
        rod("Perch", (0, 0.7, -half - 0.15), 0.3, 0.07, WALNUT, "z"),
    ])
    roof_board = node("RoofBoard", children=[box("Board", (0, 0, 0), ROOF_SIZE, TEAL)])
    ridge = node("Ridge", children=[rod("Cap", (0, 0, 0), ROOF_SIZE[2] + 0.04, 0.16, TEAL, "z")])
    return {BODY: body, ROOF_BOARD: roof_board, RIDGE: ridge}


def _board_placement(side):
    """Centre and rotation of the roof board on the left (-1) or right (+1)."""
    half = WIDTH / 2
    s = math.sqrt(0.5)
    edge_mid = (side * half / 2, EAVE_Y + half / 2)
    normal = (side * s, s)
    down = (side * s, -s)
    t = ROOF_SIZE[1] / 2
    centre = (edge_mid[0] + t * normal[0] + ROOF_DOWN * down[0], edge_mid[1] + t * normal[1] + ROOF_DOWN * down[1],
              0)
    return centre, (0, 0, -45 * side)


def _board_nails(side, names):
    # In the board's own frame: up is out of the roof, the gable edges' middles
    # lie ROOF_DOWN up the slope from the centre.
    up_slope_x = -side * (ROOF_DOWN + NAIL_UP)
    surface = ROOF_SIZE[1] / 2
    first, second = (-GABLE_Z, GABLE_Z) if side < 0 else (GABLE_Z, -GABLE_Z)
    return node("Nails", children=[
        nail_over(names[0], (up_slope_x, surface, first)),
        nail_over(names[1], (up_slope_x, surface, second)),
    ])


def _roof_board(name, side, children=None):
    centre, rotation = _board_placement(side)
    return instance(ROOF_BOARD, name, position=centre, rotation=rotation, tag=INPUT_TAG,
                    components=[box_collider(ROOF_SIZE)], children=children)


def finished():
    return furniture_root("Birdhouse", [
        instance(BODY, "Body"),
        node("Roof", children=[
            _roof_board("Board (Left)", -1, [_board_nails(-1, ("Nail (1)", "Nail (2)"))]),
            _roof_board("Board (Right)", 1, [_board_nails(1, ("Nail (3)", "Nail (4)"))]),
            instance(RIDGE, "Ridge", position=(0, EAVE_Y + WIDTH / 2 + 0.06, 0)),
        ]),
    ])


def broken():
    # The left board has slipped down its gables, the right one leans against
    # the wall, and the ridge cap is gone.
    centre, _ = _board_placement(-1)
    return furniture_root("BrokenBirdhouse", [
        instance(BODY, "Body"),
        node("Roof", children=[
            instance(ROOF_BOARD, "Board (Left)", position=(centre[0] - 0.1, centre[1] - 0.12, 0.08),
                     rotation=(0, 4, 40)),
            instance(ROOF_BOARD, "Board (Right)", position=(1.0, 0.86, 0.05), rotation=(0, 6, 76)),
        ]),
    ])


def build():
    roof_view = camera_view(look_at=(0, 1.9, 0), x_axis=0, y_axis=0.68, top=(7.2, 1.2), middle=(4.1, 4.6),
                            bottom=(1, 6))
    overview = camera_view(look_at=(0, 1.2, 0), x_axis=-25, y_axis=0.5, top=(7, 2.5), middle=(2.2, 6.5),
                           bottom=(0.4, 7))
    jobs = [hammer_job("Job (Roof)", "Birdhouse", "Birdhouse/Roof", "Nail the roof on", roof_view)]
    return level("Level1", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.36},
                 overview, jobs, [["Job (Roof)"]])
