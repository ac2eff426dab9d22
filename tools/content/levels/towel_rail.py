"""A towel rail on its wall board whose bar got bent down in the middle.

One stage: the bar is pulled straight with one short swipe up from below
it, the first bend a player makes.
"""

import hand_tools
import shop_meshes
from nodes import box, camera_view, furniture_root, level, mesh, node

PINE = "Materials/Furniture/WoodPine.mat"
TEAL = "Materials/Furniture/PaintTeal.mat"
STEEL = "Materials/Steel.mat"

BAR_MESH = "Meshes/Sheets/TowelRailBar.obj"
BOARD_AT = (0, 1.6, 0.1)
BOARD_SIZE = (1.8, 0.5, 0.08)
BAR_LENGTH = 1.4
BAR_RADIUS = 0.04
BAR_AT = (0, 1.45, -0.25)
BRACKET_X = BAR_LENGTH / 2 - 0.06
BENT = 40  # degrees the bar sags by


def meshes():
    return {BAR_MESH: shop_meshes.bar(BAR_LENGTH, BAR_RADIUS, 28, axis="x")}


def _board():
    return node("Wall Board", children=[
        box("Board", BOARD_AT, BOARD_SIZE, TEAL),
        box("Trim", (0, BOARD_AT[1] + BOARD_SIZE[1] / 2 + 0.02, BOARD_AT[2]), (BOARD_SIZE[0] + 0.06, 0.04, 0.1),
            PINE),
        mesh("Hook (Left)", "Sphere.obj", STEEL, (-0.6, 1.72, 0.03), scale=0.08),
        mesh("Hook (Right)", "Sphere.obj", STEEL, (0.6, 1.72, 0.03), scale=0.08),
    ])


def _brackets():
    depth = BOARD_AT[2] - BOARD_SIZE[2] / 2 - BAR_AT[2]
    return node("Brackets", children=[
        box("Bracket (%s)" % side, (x, BAR_AT[1], BAR_AT[2] + depth / 2), (0.05, 0.08, depth), STEEL)
        for side, x in (("Left", -BRACKET_X), ("Right", BRACKET_X))
    ])


def _bar(bent):
    runtime = hand_tools.bend_runtime("X", BENT if bent else 0, 0, direction=90)
    return node("Rail", position=BAR_AT, children=[hand_tools.bendable("Bar", BAR_MESH, STEEL, (0, 0, 0), runtime)])


def finished():
    return furniture_root("TowelRail", [_board(), _brackets(), _bar(True)])


def broken():
    return furniture_root("BrokenTowelRail", [_board(), _brackets(), _bar(True)])


def build():
    bar_view = camera_view(look_at=(0, BAR_AT[1] - 0.05, BAR_AT[2]), x_axis=-15, y_axis=0.5, top=(3.6, 2.4),
                           middle=(1.5, 3.4), bottom=(0.6, 3.6))
    overview = camera_view(look_at=(0, 1.4, 0), x_axis=-25, y_axis=0.5, top=(5, 3), middle=(1.6, 4.6),
                           bottom=(0.4, 5))
    guides = hand_tools.markers("Guides", {
        "Pull From": (0, BAR_AT[1] - 0.2, BAR_AT[2]),
        "Pull To": (0, BAR_AT[1] + 0.2, BAR_AT[2]),
    })
    jobs = [
        hand_tools.bend_job("Job (Bar)", "TowelRail", "Bend Handle", "TowelRail/Rail/Bar", "Straighten the bar",
                            bar_view),
    ]
    result = level("TowelRail", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0),
                                                       "resize": 0.6},
                   overview, jobs, [["Job (Bar)"]], tools=[])
    return hand_tools.level_with_tools(result, [
        guides,
        hand_tools.bend_handle_instance("Bend Handle", "Guides/Pull From", "Guides/Pull To",
                                        (0, BAR_AT[1], BAR_AT[2] - 0.06)),
    ])
