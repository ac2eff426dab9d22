"""A display shelf whose bowl fell and broke: a new bowl is turned on the
lathe, handed over to be painted while it spins, and set by hand on the
shelf where the old one stood.
"""

import lathe
from drag_tools import HAND, container
from nodes import box, camera_view, furniture_root, instance, mesh, node
from surface_nodes import SPRAY_CAN, paint_job, surface_level, tool
from toy_chest import grab_job

OAK = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
HONEY = "Materials/WoodHoney.mat"

SHELF = "Prefabs/Furniture/BowlShelf/Shelf"

WIDTH = 3.0
SIDE_SIZE = (0.14, 2.6, 0.7)
BOARD_SIZE = (WIDTH - 0.14, 0.1, 0.7)
BOARD_YS = (0.9, 1.8)
SPOT_AT = (0.55, BOARD_YS[0] + BOARD_SIZE[1] / 2, 0)
LATHE_AT = (0, 1.3, -3.2)
BAR_SIZE = (0.9, 0.3)
HAND_OVER = 12
GRAB_ID = 6
# Waste ends on both centres; between them a bowl stepping out from its
# narrow foot (left) to its full rim (right), a bead cut into the rim.
BOWL_PROFILE = [(-0.9, 0), (-0.9, -0.16), (-0.6, -0.16), (-0.6, -0.2), (-0.4, -0.2), (-0.4, -0.24), (-0.15, -0.24),
                (-0.15, -0.27), (0.1, -0.27), (0.1, -0.3), (0.25, -0.3), (0.32, -0.25), (0.39, -0.3), (0.55, -0.3),
                (0.55, -0.16), (0.9, -0.16), (0.9, 0)]


def templates():
    half = WIDTH / 2
    shelf = node("Shelf", children=[
        box("Side (Left)", (-half, SIDE_SIZE[1] / 2, 0), SIDE_SIZE, OAK),
        box("Side (Right)", (half, SIDE_SIZE[1] / 2, 0), SIDE_SIZE, OAK),
        box("Back", (0, SIDE_SIZE[1] / 2, SIDE_SIZE[2] / 2 - 0.03), (WIDTH, SIDE_SIZE[1], 0.06), PINE),
        box("Top", (0, SIDE_SIZE[1] + 0.05, 0), (WIDTH + 0.2, 0.1, SIDE_SIZE[2] + 0.1), OAK),
        box("Plinth", (0, 0.1, -0.02), (WIDTH - 0.14, 0.2, SIDE_SIZE[2] - 0.04), OAK),
    ] + [box("Board (%d)" % (i + 1), (0, y, 0), BOARD_SIZE, OAK) for i, y in enumerate(BOARD_YS)] + [
        # What stays on show: a jug on the upper board, a plate leaning on the back.
        mesh("Jug", "Cylinder.obj", "Materials/Furniture/PaintTeal.mat", (-0.7, BOARD_YS[1] + 0.3, 0),
             scale=(0.36, 0.5, 0.36)),
        mesh("Plate", "Cylinder.obj", "Materials/Furniture/PaintCream.mat", (0.6, BOARD_YS[1] + 0.3, 0.22),
             rotation=(80, 0, 0), scale=(0.55, 0.04, 0.55)),
        mesh("Cup", "Cylinder.obj", HONEY, (-0.8, BOARD_YS[0] + 0.17, 0), scale=(0.26, 0.24, 0.26)),
    ])
    return {SHELF: shelf}


def finished():
    # Reaches most of the way up to the board above, so a bowl let go
    # anywhere in front of the free end of the board lands.
    spot = container("BowlShelf/Bowl Spot", GRAB_ID, (1.3, 0.75, 0.7))
    spot["position"] = [SPOT_AT[0], SPOT_AT[1] + 0.375, SPOT_AT[2]]
    return furniture_root("BowlShelf", [instance(SHELF, "Shelf"), spot])


def broken():
    # The old bowl in two halves on the lower board.
    return furniture_root("BrokenBowlShelf", [
        instance(SHELF, "Shelf"),
        mesh("Shard (1)", "Sphere.obj", HONEY, (0.4, SPOT_AT[1] + 0.08, -0.05), rotation=(0, 20, 70),
             scale=(0.5, 0.2, 0.3)),
        mesh("Shard (2)", "Sphere.obj", HONEY, (0.8, SPOT_AT[1] + 0.07, 0.05), rotation=(0, -30, -60),
             scale=(0.42, 0.18, 0.28)),
    ])


def build():
    station, bar_path, guide_path, tool_path = lathe.station("Turning", LATHE_AT, BAR_SIZE, BOWL_PROFILE)
    paint_view = camera_view(look_at=(LATHE_AT[0], LATHE_AT[1] + 0.2, LATHE_AT[2]), x_axis=0, y_axis=0.5,
                             top=(2.0, 3.6), middle=(2.0, 3.6), bottom=(2.0, 3.6))
    carry_view = camera_view(look_at=(0.3, 1.1, -1.6), x_axis=0, y_axis=0.5, top=(5.5, 4.6), middle=(5.5, 4.6),
                             bottom=(5.5, 4.6))
    overview = camera_view(look_at=(0, 1.2, 0), x_axis=-20, y_axis=0.5, top=(7, 3), middle=(2.4, 6.5),
                           bottom=(0.5, 7))
    # The hand carries the handed-over bowl; the bar it is cloned from is
    # what the grab job looks for.
    station[1]["components"].append({"type": "PfObjectInteractable", "settings": {"_id": GRAB_ID}})
    jobs = station + [
        lathe.job("Job (Bowl)", bar_path, guide_path, tool_path, "Turn a new bowl", LATHE_AT, hand_over=HAND_OVER),
        paint_job("Job (Paint)", "BowlShelf", "Paint the bowl", paint_view, receive_id=HAND_OVER),
        grab_job("Job (Shelve)", "BowlShelf", bar_path, "BowlShelf/Bowl Spot", 1, "Shelve the bowl",
                 carry_view, receive=HAND_OVER),
    ]
    tools = [tool(SPRAY_CAN, "Spray Can"), instance(HAND, "Hand")]
    return surface_level("BowlShelf", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0),
                                                            "resize": 0.4},
                         overview, jobs, [["Job (Bowl)"], ["Job (Paint)"], ["Job (Shelve)"]], tools)
