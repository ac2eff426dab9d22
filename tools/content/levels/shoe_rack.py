"""A shoe rack whose top shelf came loose, and the shoes left on the floor.

Stage 1 nails the top shelf back onto the sides; stage 2 has the hand carry
the two shoes from the floor onto the bottom shelf, the first carry a player
meets.
"""

from drag_tools import HAND, container, grabbable
from nodes import INPUT_TAG, HAMMER, box, box_collider, camera_view, furniture_root, hammer_job, instance, level, \
    nail_over, node
from toy_chest import grab_job

PINE = "Materials/Furniture/WoodPine.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"
RED = "Materials/PaintRed.mat"

FRAME = "Prefabs/Furniture/ShoeRack/Frame"
SHELF = "Prefabs/Furniture/ShoeRack/Shelf"

WIDTH, DEPTH = 2.0, 0.8
SIDE_X = WIDTH / 2 - 0.05
SIDE_HEIGHT = 1.3
SHELF_SIZE = (WIDTH, 0.08, DEPTH)
BOTTOM_Y = 0.3
TOP_AT = (0, SIDE_HEIGHT + SHELF_SIZE[1] / 2, 0)
SHOE_SCALE = (0.34, 0.26, 0.72)


def templates():
    frame = node("Frame", children=[
        box("Side (Left)", (-SIDE_X, SIDE_HEIGHT / 2, 0), (0.1, SIDE_HEIGHT, DEPTH), CHERRY),
        box("Side (Right)", (SIDE_X, SIDE_HEIGHT / 2, 0), (0.1, SIDE_HEIGHT, DEPTH), CHERRY),
        box("Bottom Shelf", (0, BOTTOM_Y, 0), (WIDTH - 0.2, 0.06, DEPTH), PINE),
        box("Rail", (0, 0.8, DEPTH / 2 - 0.05), (WIDTH - 0.2, 0.08, 0.06), CHERRY),
    ])
    shelf = node("Shelf", children=[box("Board", (0, 0, 0), SHELF_SIZE, PINE)])
    return {FRAME: frame, SHELF: shelf}


def _top_nails():
    def top_nail(name, x):
        return nail_over(name, (x, SHELF_SIZE[1] / 2, 0))

    return node("Nails", children=[top_nail("Nail (1)", -SIDE_X), top_nail("Nail (2)", SIDE_X)])


def _shoe(name, color, position, yaw):
    # A long rounded sole: the unit sphere, which its unit collider fits.
    shoe = grabbable(name, 1, "Sphere.obj", color, list(SHOE_SCALE))
    shoe["position"] = list(position)
    shoe["rotation"] = [0, yaw, 0]
    return shoe


def finished():
    shelf_bin = container("ShoeRack/Shelf Space", 1, (WIDTH - 0.3, 0.4, DEPTH - 0.1))
    shelf_bin["position"] = [0, BOTTOM_Y + 0.23, 0]
    return furniture_root("ShoeRack", [
        instance(FRAME, "Frame"),
        instance(SHELF, "Top Shelf", position=TOP_AT, tag=INPUT_TAG, components=[box_collider(SHELF_SIZE)],
                 children=[_top_nails()]),
        shelf_bin,
        node("Shoes", children=[
            _shoe("Shoe (Left)", RED, (-0.55, 0.14, -1.5), 8),
            _shoe("Shoe (Right)", RED, (0.5, 0.14, -1.7), -14),
        ]),
    ])


def broken():
    return furniture_root("BrokenShoeRack", [
        instance(FRAME, "Frame"),
        instance(SHELF, "Top Shelf", position=(0.15, TOP_AT[1] + 0.12, -0.1), rotation=(0, 0, 9)),
    ])


def build():
    top_view = camera_view(look_at=(0, TOP_AT[1], 0), x_axis=5, y_axis=0.62, top=(6.6, 2.6), middle=(3.8, 5.2),
                           bottom=(1.4, 5.8))
    shoes_view = camera_view(look_at=(0, 0.3, -0.8), x_axis=0, y_axis=0.7, top=(7.5, 3.5), middle=(3.6, 6.6),
                             bottom=(1, 7))
    overview = camera_view(look_at=(0, 0.7, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2, 6.5),
                           bottom=(0.5, 7))
    jobs = [
        hammer_job("Job (Top Shelf)", "ShoeRack", "ShoeRack/Top Shelf/Nails", "Nail the top shelf on", top_view),
        grab_job("Job (Shoes)", "ShoeRack", "ShoeRack/Shoes", "ShoeRack/Shelf Space", 2, "Put the shoes away",
                 shoes_view),
    ]
    tools = [instance(HAMMER, "Hammer"), instance(HAND, "Hand")]
    return level("ShoeRack", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.4},
                 overview, jobs, [["Job (Top Shelf)"], ["Job (Shoes)"]], tools)
