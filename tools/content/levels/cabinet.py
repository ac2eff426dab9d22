"""A small cabinet whose door sags off a loose hinge, whose drawer hangs out
and whose top has come loose.

Stage 1 lifts the door straight with a swipe up its free edge, then pushes
the drawer home with a swipe begun on its front; stage 2 nails the top down.
"""

from drag import drag_tool, marker, repair_job, transform_job
from nodes import (INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, level, mesh,
                   nail_over, node)

OAK = "Materials/Furniture/WoodPine.mat"
TEAL = "Materials/Furniture/PaintTeal.mat"
WALNUT = "Materials/WoodWalnut.mat"
BRASS = "Materials/Effects/Gold.mat"

CARCASS = "Prefabs/Furniture/Cabinet/Carcass"
TOP = "Prefabs/Furniture/Cabinet/Top"
DOOR = "Prefabs/Furniture/Cabinet/Door"
DRAWER = "Prefabs/Furniture/Cabinet/Drawer"

WIDTH = 2.4
DEPTH = 1.4
SIDE_X = WIDTH / 2 - 0.05
FRONT_Z = -DEPTH / 2
TOP_AT = (0, 2.65, 0)
TOP_SIZE = (WIDTH + 0.12, 0.12, DEPTH + 0.1)
TOP_SURFACE = TOP_AT[1] + TOP_SIZE[1] / 2
DOOR_SIZE = (2.14, 1.3, 0.08)
DOOR_HINGE = (-1.07, 1.05, FRONT_Z - 0.04)  # the door's left edge, at its middle
DOOR_SAG = (0, 0, -9)
DRAWER_SIZE = (2.14, 0.5, 0.08)
DRAWER_HOME = (0, 2.1, FRONT_Z - 0.04)
DRAWER_OUT = 0.9


def templates():
    carcass = node("Carcass", children=[
        box("Side (Left)", (-SIDE_X, 1.45, 0), (0.1, 2.3, DEPTH), OAK),
        box("Side (Right)", (SIDE_X, 1.45, 0), (0.1, 2.3, DEPTH), OAK),
        box("Bottom", (0, 0.35, 0), (WIDTH - 0.2, 0.1, DEPTH), OAK),
        box("Shelf", (0, 1.8, 0), (WIDTH - 0.2, 0.08, DEPTH), OAK),
        box("Back", (0, 1.45, DEPTH / 2 - 0.03), (WIDTH - 0.2, 2.3, 0.06), OAK),
        box("Plinth", (0, 0.15, FRONT_Z + 0.08), (WIDTH, 0.3, 0.1), WALNUT),
    ] + [box("Foot (%d)" % (i + 1), (x, 0.15, z), (0.16, 0.3, 0.16), WALNUT)
         for i, (x, z) in enumerate([(-SIDE_X, 0.55), (SIDE_X, 0.55)])])
    top = node("Top", children=[box("Board", (0, 0, 0), TOP_SIZE, WALNUT)])
    # The door's origin is its hinge edge, so it turns about the hinge.
    door = node("Door", children=[
        box("Panel", (DOOR_SIZE[0] / 2, 0, 0), DOOR_SIZE, TEAL),
        box("Frame (Top)", (DOOR_SIZE[0] / 2, 0.55, -0.05), (1.9, 0.06, 0.03), OAK),
        box("Frame (Bottom)", (DOOR_SIZE[0] / 2, -0.55, -0.05), (1.9, 0.06, 0.03), OAK),
        mesh("Knob", "Sphere.obj", BRASS, (DOOR_SIZE[0] - 0.2, 0, -0.1), scale=0.14),
        mesh("Hinge (Top)", "Cylinder.obj", BRASS, (0, 0.45, 0), scale=(0.06, 0.18, 0.06)),
        mesh("Hinge (Bottom)", "Cylinder.obj", BRASS, (0, -0.45, 0), scale=(0.06, 0.18, 0.06)),
    ])
    drawer = node("Drawer", children=[
        box("Front", (0, 0, 0), DRAWER_SIZE, TEAL),
        box("Body", (0, -0.03, 0.6), (2.0, 0.4, 1.1), OAK),
        box("Handle", (0, 0.02, -0.09), (0.6, 0.07, 0.06), BRASS),
    ])
    return {CARCASS: carcass, TOP: top, DOOR: door, DRAWER: drawer}


def _local(point, origin):
    return [p - o for p, o in zip(point, origin)]


def _top_nails():
    def top_nail(name, x, z):
        return nail_over(name, _local((x, TOP_SURFACE, z), TOP_AT))

    return node("Nails", children=[
        top_nail("Nail (1)", -SIDE_X, -0.45),
        top_nail("Nail (2)", -SIDE_X, 0.45),
        top_nail("Nail (3)", SIDE_X, 0.45),
        top_nail("Nail (4)", SIDE_X, -0.45),
    ])


def _drawer_out():
    return (DRAWER_HOME[0], DRAWER_HOME[1], DRAWER_HOME[2] - DRAWER_OUT)


def finished():
    # In play the cabinet starts broken; the jobs mend it in place.
    free_edge_x = DOOR_HINGE[0] + DOOR_SIZE[0] - 0.25
    return furniture_root("Cabinet", [
        instance(CARCASS, "Carcass"),
        instance(TOP, "Top", position=TOP_AT, rotation=(0, 3, 0), tag=INPUT_TAG,
                 components=[box_collider(TOP_SIZE)], children=[_top_nails()]),
        instance(DOOR, "Door", position=DOOR_HINGE, rotation=DOOR_SAG),
        instance(DRAWER, "Drawer", position=_drawer_out(), components=[box_collider(DRAWER_SIZE),
                                                                      {"type": "TouchObjectForDrag"}]),
        node("Swipes", children=[
            marker("Door From", (free_edge_x, 0.55, FRONT_Z - 0.35)),
            marker("Door To", (free_edge_x, 1.45, FRONT_Z - 0.35)),
            marker("Drawer From", (0.9, DRAWER_HOME[1] + 0.35, _drawer_out()[2] - 0.1)),
            marker("Drawer To", (0.9, DRAWER_HOME[1] + 0.35, DRAWER_HOME[2] + 0.2)),
            marker("Drawer Home", DRAWER_HOME),
        ]),
    ])


def broken():
    return furniture_root("BrokenCabinet", [
        instance(CARCASS, "Carcass"),
        instance(TOP, "Top", position=(0.1, 2.68, -0.08), rotation=(0, 9, -3)),
        instance(DOOR, "Door", position=DOOR_HINGE, rotation=DOOR_SAG),
        instance(DRAWER, "Drawer", position=_drawer_out()),
    ])


def build():
    door_view = camera_view(look_at=(0.2, 1.1, -0.8), x_axis=-8, y_axis=0.5, top=(6, 3), middle=(1.4, 6.2),
                            bottom=(0.2, 6.4))
    drawer_view = camera_view(look_at=(0, 1.9, -0.9), x_axis=12, y_axis=0.62, top=(7, 2.6), middle=(4.2, 5.2),
                              bottom=(1, 6))
    top_view = camera_view(look_at=(0, 2.6, 0), x_axis=-10, y_axis=0.62, top=(8, 2.4), middle=(4.8, 5.0),
                           bottom=(1, 6.2))
    overview = camera_view(look_at=(0, 1.4, 0), x_axis=-25, y_axis=0.5, top=(9, 3.5), middle=(2.6, 8),
                           bottom=(0.6, 8.5))
    jobs = [
        drag_tool("Drag (Door)", "Cabinet/Swipes/Door From", "Cabinet/Swipes/Door To"),
        drag_tool("Drag (Drawer)", "Cabinet/Swipes/Drawer From", "Cabinet/Swipes/Drawer To",
                  touch_object="Cabinet/Drawer"),
        repair_job("Job (Door)", "Drag (Door)", "Cabinet", "Cabinet/Door", (0, 0, 0), "Lift the sagging door",
                   door_view),
        transform_job("Job (Drawer)", "Drag (Drawer)", "Cabinet", "Cabinet/Drawer", "Push the drawer in",
                      drawer_view, move_to="Cabinet/Swipes/Drawer Home"),
        hammer_job("Job (Top)", "Cabinet", "Cabinet/Top/Nails", "Nail the top down", top_view),
    ]
    return level("Level4", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.34},
                 overview, jobs, [["Job (Door)", "Job (Drawer)"], ["Job (Top)"]])
