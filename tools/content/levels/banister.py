"""A stair railing with a baluster kicked out: a new one is turned on the
lathe, painted to match, and carried by hand into the gap.
"""

import lathe
from drag_tools import HAND, container
from nodes import box, camera_view, furniture_root, instance, node, rod
from surface_nodes import SPRAY_CAN, paint_job, surface_level, tool
from toy_chest import grab_job

WALNUT = "Materials/WoodWalnut.mat"
CREAM = "Materials/Furniture/PaintCream.mat"

RAILING = "Prefabs/Furniture/Banister/Railing"

BALUSTER_XS = (-1.2, -0.6, 0.0, 0.6, 1.2)
GAP = 3  # the baluster that is missing
BALUSTER_HEIGHT = 1.8
LATHE_AT = (0, 1.3, -3.2)
BAR_SIZE = (0.9, 0.3)
HAND_OVER = 11
# Square ends, a slim body with two V grooves.
BALUSTER_PROFILE = [(-0.9, 0), (-0.9, -0.3), (-0.6, -0.3), (-0.6, -0.22), (-0.4, -0.22), (-0.3, -0.12),
                    (-0.2, -0.22), (0.2, -0.22), (0.3, -0.12), (0.4, -0.22), (0.6, -0.22), (0.6, -0.3),
                    (0.9, -0.3), (0.9, 0)]


def _baluster(name, x):
    return node(name, position=(x, 0.1 + BALUSTER_HEIGHT / 2, 0), children=[
        rod("Shaft", (0, 0, 0), BALUSTER_HEIGHT - 0.4, 0.24, CREAM),
        box("Foot", (0, -BALUSTER_HEIGHT / 2 + 0.15, 0), (0.3, 0.3, 0.3), CREAM),
        box("Head", (0, BALUSTER_HEIGHT / 2 - 0.15, 0), (0.3, 0.3, 0.3), CREAM),
    ])


def templates():
    railing = node("Railing", children=[
        box("Base Rail", (0, 0.05, 0), (3.2, 0.1, 0.36), WALNUT),
        box("Hand Rail", (0, BALUSTER_HEIGHT + 0.15, 0), (3.4, 0.16, 0.42), WALNUT),
        box("Newel (Left)", (-1.7, 1.05, 0), (0.36, 2.1, 0.36), WALNUT),
        box("Newel (Right)", (1.7, 1.05, 0), (0.36, 2.1, 0.36), WALNUT),
    ] + [_baluster("Baluster (%d)" % (i + 1), x) for i, x in enumerate(BALUSTER_XS) if i != GAP])
    return {RAILING: railing}


def finished():
    return furniture_root("Banister", [instance(RAILING, "Railing")])


def broken():
    return furniture_root("BrokenBanister", [
        instance(RAILING, "Railing"),
        rod("Broken Baluster", (0.75, 0.2, -0.4), 1.2, 0.24, CREAM, "x"),
    ])


def build():
    station, bar_path, guide_path, tool_path = lathe.station("Turning", LATHE_AT, BAR_SIZE, BALUSTER_PROFILE)
    paint_view = camera_view(look_at=(LATHE_AT[0], LATHE_AT[1] + 0.2, LATHE_AT[2]), x_axis=0, y_axis=0.5,
                             top=(2.0, 3.6), middle=(2.0, 3.6), bottom=(2.0, 3.6))
    carry_view = camera_view(look_at=(0.3, 1.1, -1.6), x_axis=0, y_axis=0.5, top=(5.5, 4.6), middle=(5.5, 4.6),
                             bottom=(5.5, 4.6))
    overview = camera_view(look_at=(0, 1.0, 0), x_axis=-20, y_axis=0.5, top=(7, 3), middle=(2.4, 6.5),
                           bottom=(0.5, 7))
    gap = container("Banister/Gap", 5, (0.5, BALUSTER_HEIGHT, 0.5))
    gap["position"] = [BALUSTER_XS[GAP], 0.1 + BALUSTER_HEIGHT / 2, 0]
    # The grab job carries the handed-over piece; it finds its work on the
    # bar, which the turned piece is cloned from.
    station[1]["components"].append({"type": "PfObjectInteractable", "settings": {"_id": 5}})
    finished_node = finished()
    finished_node["children"].append(gap)
    jobs = station + [
        lathe.job("Job (Baluster)", bar_path, guide_path, tool_path, "Turn a new baluster", LATHE_AT,
                  hand_over=HAND_OVER),
        paint_job("Job (Paint)", "Banister", "Paint it to match", paint_view, receive_id=HAND_OVER),
        grab_job("Job (Fit)", "Banister", bar_path, "Banister/Gap", 1, "Put it in the gap", carry_view,
                 receive=HAND_OVER),
    ]
    tools = [tool(SPRAY_CAN, "Spray Can"), instance(HAND, "Hand")]
    return surface_level("Banister", finished_node, broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0),
                                                              "resize": 0.35},
                         overview, jobs, [["Job (Baluster)"], ["Job (Paint)"], ["Job (Fit)"]], tools)
