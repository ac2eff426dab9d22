"""Levels/Level3: a bookshelf that came apart, back panel lost.

One stage, two jobs: the top board is nailed onto the side boards from
above, then the shelves are fixed through a new back panel from behind.
"""

from nodes import (DRIVE_BACKWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job,
                   instance, level, nail_over, node, rod)

CHERRY = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
HONEY = "Materials/WoodHoney.mat"
WALNUT = "Materials/WoodWalnut.mat"

SIDE = "Prefabs/Furniture/Bookshelf/Side"
TOP = "Prefabs/Furniture/Bookshelf/Top"
SHELF = "Prefabs/Furniture/Bookshelf/Shelf"
BACK = "Prefabs/Furniture/Bookshelf/Back"
PLINTH = "Prefabs/Furniture/Bookshelf/Plinth"

SIDE_X = 1.0
SIDE_SIZE = (0.16, 4.0, 1.0)
TOP_AT = (0, 4.08, -0.02)
TOP_SIZE = (2.36, 0.16, 1.1)
TOP_SURFACE = TOP_AT[1] + TOP_SIZE[1] / 2
SHELF_SIZE = (1.84, 0.14, 0.98)
SHELF_Z = 0.01  # rear edges meet the back panel
SHELF_YS = (1.5, 2.75)
BOTTOM_Y = 0.31
BACK_AT = (0, 2.0, 0.53)
BACK_SIZE = (2.16, 4.0, 0.06)
BACK_SURFACE = BACK_AT[2] + BACK_SIZE[2] / 2


def templates():
    side = node("Side", children=[box("Board", (0, 0, 0), SIDE_SIZE, CHERRY)])
    top = node("Top", children=[
        box("Board", (0, 0, 0), TOP_SIZE, CHERRY),
        rod("Moulding", (0, -0.02, -TOP_SIZE[2] / 2), TOP_SIZE[0] + 0.04, 0.14, CHERRY, "x"),
    ])
    shelf = node("Shelf", children=[
        box("Board", (0, 0, 0), SHELF_SIZE, PINE),
        box("Edge", (0, 0, -SHELF_SIZE[2] / 2 - 0.015), (SHELF_SIZE[0], SHELF_SIZE[1], 0.03), WALNUT),
    ])
    back = node("Back", children=[box("Panel", (0, 0, 0), BACK_SIZE, HONEY)])
    plinth = node("Plinth", children=[box("Board", (0, 0, 0), (SHELF_SIZE[0], 0.24, 0.08), CHERRY)])
    return {SIDE: side, TOP: top, SHELF: shelf, BACK: back, PLINTH: plinth}


def _local(point, origin):
    return [p - o for p, o in zip(point, origin)]


def _top_nails():
    def top_nail(name, x, z, active=None):
        return nail_over(name, _local((x, TOP_SURFACE, z), TOP_AT), active=active)

    # Round the two side tops; the rear right one sits two groups down, and a
    # spare lies ready in the middle without being part of the job.
    return node("Nails", children=[
        top_nail("Nail (1)", -SIDE_X, -0.3),
        top_nail("Nail (2)", -SIDE_X, 0.3),
        node("Right", children=[
            node("Rear", children=[top_nail("Nail (3)", SIDE_X, 0.3)]),
        ]),
        top_nail("Nail (4)", SIDE_X, -0.3),
        top_nail("Nail (5)", 0, 0.1, active=False),
    ])


def _back_nails():
    def back_nail(name, x, y):
        return nail_over(name, _local((x, y, BACK_SURFACE), BACK_AT), DRIVE_BACKWARD)

    lower, upper = SHELF_YS
    return node("Nails", children=[
        back_nail("Nail (1)", 0.5, lower),
        back_nail("Nail (2)", -0.5, lower),
        back_nail("Nail (3)", -0.5, upper),
        back_nail("Nail (4)", 0.5, upper),
    ])


def finished():
    return furniture_root("Bookshelf", [
        instance(SIDE, "Side (Left)", position=(-SIDE_X, 2.0, 0)),
        instance(SIDE, "Side (Right)", position=(SIDE_X, 2.0, 0)),
        instance(TOP, "Top", position=TOP_AT, tag=INPUT_TAG, components=[box_collider(TOP_SIZE)],
                 children=[_top_nails()]),
        instance(SHELF, "Shelf (Bottom)", position=(0, BOTTOM_Y, SHELF_Z)),
        instance(PLINTH, "Plinth", position=(0, 0.12, -0.44)),
        node("Shelves", children=[
            instance(SHELF, "Shelf (%d)" % (i + 1), position=(0, y, SHELF_Z)) for i, y in enumerate(SHELF_YS)
        ]),
        instance(BACK, "Back", position=BACK_AT, tag=INPUT_TAG, components=[box_collider(BACK_SIZE)],
                 children=[_back_nails()]),
    ])


def broken():
    # The top has slid off to one side, the sides lean apart, one shelf has
    # dropped at one end, the other lies across the bottom, and there is no back.
    return furniture_root("BrokenBookshelf", [
        instance(SIDE, "Side (Left)", position=(-SIDE_X - 0.03, 2.0, 0), rotation=(0, 0, 2)),
        instance(SIDE, "Side (Right)", position=(SIDE_X + 0.04, 1.98, 0), rotation=(0, 0, -3)),
        instance(TOP, "Top", position=(0.45, 4.12, -0.12), rotation=(0, 7, -5)),
        instance(SHELF, "Shelf (Bottom)", position=(0, BOTTOM_Y, SHELF_Z)),
        instance(PLINTH, "Plinth", position=(0, 0.12, -0.44)),
        node("Shelves", children=[
            instance(SHELF, "Shelf (1)", position=(0, 1.42, SHELF_Z), rotation=(0, 0, 9)),
            instance(SHELF, "Shelf (2)", position=(0, 0.72, -0.05), rotation=(-6, 4, -10)),
        ]),
    ])


def build():
    top_view = camera_view(look_at=(0, 4.1, 0), x_axis=0, y_axis=0.68, top=(8, 1.8), middle=(4.8, 5.4),
                           bottom=(1.2, 7.2))
    back_view = camera_view(look_at=(0, 2.1, 0.6), x_axis=180, y_axis=0.5, top=(5, 5), middle=(0.3, 7.2),
                            bottom=(-0.6, 7.2))
    overview = camera_view(look_at=(0, 2.1, 0), x_axis=-20, y_axis=0.5, top=(11, 4), middle=(2.6, 10),
                           bottom=(0.4, 10.5))
    jobs = [
        hammer_job("Job (Top)", "Bookshelf", "Bookshelf/Top/Nails", "Nail the top onto the sides", top_view),
        hammer_job("Job (Shelves)", "Bookshelf", "Bookshelf/Back/Nails", "Fix the shelves from the back",
                   back_view),
    ]
    return level("Level3", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.33},
                 overview, jobs, [["Job (Top)", "Job (Shelves)"]])
