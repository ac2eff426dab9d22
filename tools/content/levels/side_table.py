"""A small side table whose top lost its veneer.

One stage: a new veneer of the player's choice is rolled over the top with
one swipe of the roller, the first sheet a player lays; the edge band takes
the same veneer.
"""

import hand_tools
import shop_meshes
from nodes import box, camera_view, furniture_root, level, node, rod
from step_ladder import short_swipe

WALNUT = "Materials/WoodWalnut.mat"
PINE = "Materials/Furniture/WoodPine.mat"

VENEER_MESH = "Meshes/Sheets/SideTableVeneer.obj"
LEG_X = 0.5
LEG_HEIGHT = 1.3
TOP_AT = (0, LEG_HEIGHT + 0.03, 0)
TOP_SIZE = (1.4, 0.06, 1.4)
TOP_SURFACE = TOP_AT[1] + TOP_SIZE[1] / 2
VENEER_THICKNESS = 0.02
VENEER_ROLL = 540  # degrees the veneer is rolled up by
ROLL_BEHIND = hand_tools.roll_radius(TOP_SIZE[0], VENEER_ROLL) + 0.08


def meshes():
    return {VENEER_MESH: shop_meshes.slab(TOP_SIZE[0], VENEER_THICKNESS, TOP_SIZE[2] - 0.02, 44)}


def _frame():
    corners = ((-LEG_X, -LEG_X), (LEG_X, -LEG_X), (LEG_X, LEG_X), (-LEG_X, LEG_X))
    return node("Frame", children=[
        rod("Leg (%d)" % (i + 1), (x, LEG_HEIGHT / 2, z), LEG_HEIGHT, 0.1, WALNUT) for i, (x, z) in enumerate(corners)
    ] + [
        box("Apron (Front)", (0, LEG_HEIGHT - 0.08, -LEG_X), (2 * LEG_X, 0.12, 0.05), WALNUT),
        box("Apron (Back)", (0, LEG_HEIGHT - 0.08, LEG_X), (2 * LEG_X, 0.12, 0.05), WALNUT),
        box("Apron (Left)", (-LEG_X, LEG_HEIGHT - 0.08, 0), (0.05, 0.12, 2 * LEG_X), WALNUT),
        box("Apron (Right)", (LEG_X, LEG_HEIGHT - 0.08, 0), (0.05, 0.12, 2 * LEG_X), WALNUT),
        box("Shelf", (0, 0.35, 0), (2 * LEG_X, 0.05, 2 * LEG_X), WALNUT),
    ])


def finished():
    veneer = hand_tools.bendable(
        "Veneer", VENEER_MESH, PINE, (0, TOP_SURFACE + VENEER_THICKNESS / 2 + 0.002, 0),
        hand_tools.bend_runtime("X", VENEER_ROLL, 0, region=(0, TOP_SIZE[0]),
                                gizmo=((-TOP_SIZE[0] / 2, 0, 0), (TOP_SIZE[0] / 2, 0, 0))))
    return furniture_root("SideTable", [
        _frame(),
        node("Top", children=[
            box("Board", TOP_AT, TOP_SIZE, PINE),
            veneer,
            box("Edge Band", (0, TOP_AT[1], -TOP_SIZE[2] / 2 - 0.006), (TOP_SIZE[0], TOP_SIZE[1], 0.012), PINE),
        ]),
    ])


def broken():
    return furniture_root("BrokenSideTable", [
        _frame(),
        node("Top", children=[box("Board", TOP_AT, TOP_SIZE, PINE)]),
    ])


def build():
    veneer_view = camera_view(look_at=(0, TOP_SURFACE, -0.1), x_axis=0, y_axis=0.75, top=(5.6, 1.8),
                              middle=(3.2, 4.2), bottom=(1.2, 4.8))
    overview = camera_view(look_at=(0, 0.8, 0), x_axis=-25, y_axis=0.5, top=(6, 3), middle=(1.8, 5.5),
                           bottom=(0.4, 6))
    guides = hand_tools.markers("Guides", {
        # The roller pushes the roll from behind.
        "Roll From": (-TOP_SIZE[0] / 2 - ROLL_BEHIND, TOP_SURFACE + VENEER_THICKNESS, 0),
        "Roll To": (TOP_SIZE[0] / 2 - ROLL_BEHIND, TOP_SURFACE + VENEER_THICKNESS, 0),
    })
    jobs = [
        hand_tools.sheet_job("Job (Veneer)", "SideTable", "Roller", "SideTable/Top/Veneer",
                             ["SideTable/Top/Edge Band"], "Sheet1", "Veneer the top", veneer_view),
    ]
    result = level("SideTable", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                       "resize": 0.5},
                   overview, jobs, [["Job (Veneer)"]], tools=[])
    return hand_tools.level_with_tools(result, [
        guides,
        short_swipe(hand_tools.roller_instance("Roller", "Guides/Roll From", "Guides/Roll To")),
    ])
