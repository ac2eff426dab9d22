"""A towel rail standing on its own feet whose middle bar got bent down.

One stage: the bar is pulled straight with one short swipe up from below
it, the first bend a player makes.
"""

import hand_tools
import shop_meshes
from nodes import box, camera_view, furniture_root, level, mesh, node, rod
from step_ladder import short_swipe

PINE = "Materials/Furniture/WoodPine.mat"
WALNUT = "Materials/WoodWalnut.mat"
STEEL = "Materials/Steel.mat"

BAR_MESH = "Meshes/Sheets/TowelRailBar.obj"
UPRIGHT_X = 0.78
UPRIGHT_HEIGHT = 1.7
BAR_LENGTH = 2 * UPRIGHT_X - 0.08
BAR_RADIUS = 0.04
TOP_BAR_Y = 1.55
BAR_AT = (0, 1.05, 0)
BENT = 40  # degrees the lower bar sags by


def meshes():
    return {BAR_MESH: shop_meshes.bar(BAR_LENGTH, BAR_RADIUS, 28, axis="x")}


def _stand():
    sides = []
    for side, x in (("Left", -UPRIGHT_X), ("Right", UPRIGHT_X)):
        sides += [
            box("Upright (%s)" % side, (x, UPRIGHT_HEIGHT / 2, 0), (0.08, UPRIGHT_HEIGHT, 0.08), WALNUT),
            box("Foot (%s)" % side, (x, 0.04, 0), (0.12, 0.08, 0.7), WALNUT),
            mesh("Cap (%s)" % side, "Sphere.obj", PINE, (x, UPRIGHT_HEIGHT + 0.03, 0), scale=0.12),
        ]
    return node("Stand", children=sides + [
        rod("Top Bar", (0, TOP_BAR_Y, 0), BAR_LENGTH, 2 * BAR_RADIUS, STEEL, "x"),
        rod("Low Bar", (0, 0.35, 0), BAR_LENGTH, 2 * BAR_RADIUS, WALNUT, "x"),
    ])


def _bar(bent):
    runtime = hand_tools.bend_runtime("X", BENT if bent else 0, 0, direction=90)
    return node("Rail", position=BAR_AT, children=[hand_tools.bendable("Bar", BAR_MESH, STEEL, (0, 0, 0), runtime)])


def finished():
    return furniture_root("TowelRail", [_stand(), _bar(True)])


def broken():
    return furniture_root("BrokenTowelRail", [_stand(), _bar(True)])


def build():
    bar_view = camera_view(look_at=(0, BAR_AT[1] - 0.05, BAR_AT[2]), x_axis=-15, y_axis=0.5, top=(4.2, 2.8),
                           middle=(1.3, 4.1), bottom=(0.5, 4.3))
    overview = camera_view(look_at=(0, 0.9, 0), x_axis=-25, y_axis=0.5, top=(5, 3), middle=(1.4, 4.8),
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
        short_swipe(hand_tools.bend_handle_instance("Bend Handle", "Guides/Pull From", "Guides/Pull To",
                                                    (0, BAR_AT[1], BAR_AT[2] - 0.06))),
    ])
