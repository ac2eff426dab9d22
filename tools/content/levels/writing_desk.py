"""A writing desk from an attic: ink stains on the top, a drawer front split
along its grain with the drawer hanging out, and a loose modesty panel.

The stained top is scrubbed clean; the split is glued while the drawer is
out; the drawer is pushed home with a swipe begun on its front; the panel
is nailed on from behind.
"""

from drag import drag_tool, marker, transform_job
from nodes import (DRIVE_BACKWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job,
                   instance, mesh, nail_over, node)
from surface_nodes import (CLEANER, HAMMER, clean_job, dirt_layer, glue_job, glue_target, glue_tool, surface_level,
                           tool)

WALNUT = "Materials/WoodWalnut.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
BRASS = "Materials/Effects/Gold.mat"
INK = "#4A5478FF"

FRAME = "Prefabs/Furniture/WritingDesk/Frame"
TOP = "Prefabs/Furniture/WritingDesk/Top"
DRAWER = "Prefabs/Furniture/WritingDesk/Drawer"
PANEL = "Prefabs/Furniture/WritingDesk/Panel"

WIDTH, DEPTH = 3.2, 1.6
LEG_X, LEG_Z = WIDTH / 2 - 0.1, DEPTH / 2 - 0.1
LEG_HEIGHT = 2.2
TOP_SIZE = (WIDTH + 0.1, 0.12, DEPTH + 0.1)
TOP_AT = (0, LEG_HEIGHT + TOP_SIZE[1] / 2, 0)
FRONT_Z = -DEPTH / 2 + 0.1
DRAWER_SIZE = (1.5, 0.4, 0.08)
DRAWER_HOME = (0, LEG_HEIGHT - 0.22, FRONT_Z - 0.04)
DRAWER_OUT = 0.8
PANEL_SIZE = (2 * LEG_X - 0.16, 1.0, 0.06)
PANEL_AT = (0, LEG_HEIGHT - 0.55, LEG_Z + 0.05)
PANEL_BACK = PANEL_AT[2] + PANEL_SIZE[2] / 2


def templates():
    apron_y = LEG_HEIGHT - 0.22
    side_apron = (WIDTH - 2 * 0.1 - DRAWER_SIZE[0]) / 2 - 0.1
    frame = node("Frame", children=[
        box("Leg (%d)" % (i + 1), (x * LEG_X, LEG_HEIGHT / 2, z * LEG_Z), (0.16, LEG_HEIGHT, 0.16), WALNUT)
        for i, (x, z) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1)))
    ] + [
        box("Apron (Left)", (-LEG_X, apron_y, 0), (0.08, 0.44, 2 * LEG_Z - 0.16), WALNUT),
        box("Apron (Right)", (LEG_X, apron_y, 0), (0.08, 0.44, 2 * LEG_Z - 0.16), WALNUT),
        box("Apron (Front Left)", (-(DRAWER_SIZE[0] / 2 + side_apron / 2 + 0.02), apron_y, FRONT_Z),
            (side_apron, 0.44, 0.08), WALNUT),
        box("Apron (Front Right)", (DRAWER_SIZE[0] / 2 + side_apron / 2 + 0.02, apron_y, FRONT_Z),
            (side_apron, 0.44, 0.08), WALNUT),
        box("Runner", (0, apron_y - 0.24, 0), (DRAWER_SIZE[0] + 0.1, 0.04, 2 * LEG_Z - 0.1), PINE),
        box("Stretcher", (0, 0.4, LEG_Z), (2 * LEG_X, 0.1, 0.08), WALNUT),
    ])
    board = box("Board", (0, 0, 0), TOP_SIZE, CHERRY)
    board["components"] += dirt_layer((0, 1, 0), INK)
    top = node("Top", children=[board])
    drawer = node("Drawer", children=[
        box("Front", (0, 0, 0), DRAWER_SIZE, CHERRY),
        box("Body", (0, -0.03, 0.6), (DRAWER_SIZE[0] - 0.12, 0.32, 1.1), PINE),
        mesh("Knob", "Sphere.obj", BRASS, (0, 0, -0.09), scale=0.14),
    ])
    panel = node("Panel", children=[box("Board", (0, 0, 0), PANEL_SIZE, WALNUT)])
    return {FRAME: frame, TOP: top, DRAWER: drawer, PANEL: panel}


def _drawer_out():
    return (DRAWER_HOME[0], DRAWER_HOME[1], DRAWER_HOME[2] - DRAWER_OUT)


def _split_targets():
    # The split runs along the grain on both sides of the knob. Each target
    # is turned so its glue face looks out of the drawer front (-z).
    face = -DRAWER_SIZE[2] / 2 - 0.01
    half = DRAWER_SIZE[0] / 2
    targets = []
    for side, x in (("Left", -half / 2 - 0.08), ("Right", half / 2 + 0.08)):
        target = glue_target("Split (%s)" % side, (x, 0.06, face), (half - 0.3, 0.02, 0.14), "WritingDesk/Drawer")
        target["rotation"] = [-90, 0, 0]
        targets.append(target)
    return targets


def _panel_nails():
    def back_nail(name, x, y):
        return nail_over(name, (x, y, PANEL_SIZE[2] / 2), DRIVE_BACKWARD)

    return node("Nails", children=[
        back_nail("Nail (1)", -LEG_X + 0.2, 0.3),
        back_nail("Nail (2)", LEG_X - 0.2, 0.3),
        back_nail("Nail (3)", LEG_X - 0.2, -0.3),
        back_nail("Nail (4)", -LEG_X + 0.2, -0.3),
    ])


def finished():
    # In play the desk starts as it came in; the jobs mend it in place.
    return furniture_root("WritingDesk", [
        instance(FRAME, "Frame"),
        instance(TOP, "Top", position=TOP_AT, tag=INPUT_TAG, components=[box_collider(TOP_SIZE)]),
        instance(DRAWER, "Drawer", position=_drawer_out(),
                 components=[box_collider(DRAWER_SIZE), {"type": "TouchObjectForDrag"}], children=_split_targets()),
        instance(PANEL, "Panel", position=PANEL_AT, tag=INPUT_TAG, components=[box_collider(PANEL_SIZE)],
                 children=[_panel_nails()]),
        node("Swipes", children=[
            marker("Drawer From", (0.6, DRAWER_HOME[1] + 0.3, _drawer_out()[2] - 0.1)),
            marker("Drawer To", (0.6, DRAWER_HOME[1] + 0.3, DRAWER_HOME[2] + 0.2)),
            marker("Drawer Home", DRAWER_HOME),
        ]),
    ])


def broken():
    return furniture_root("BrokenWritingDesk", [
        instance(FRAME, "Frame"),
        instance(TOP, "Top", position=TOP_AT),
        instance(DRAWER, "Drawer", position=_drawer_out(), rotation=(0, 0, -4)),
        instance(PANEL, "Panel", position=(0.15, PANEL_AT[1] - 0.2, PANEL_AT[2] + 0.08), rotation=(0, 0, 8)),
    ])


def build():
    top_view = camera_view(look_at=(0, TOP_AT[1], 0), x_axis=0, y_axis=0.72, top=(8, 2.0), middle=(5.2, 5.2),
                           bottom=(1, 6.6))
    split_view = camera_view(look_at=(0, DRAWER_HOME[1], _drawer_out()[2]), x_axis=0, y_axis=0.5, top=(3, 3.5),
                             middle=(0.6, 4.2), bottom=(0.2, 4.4))
    drawer_view = camera_view(look_at=(0, DRAWER_HOME[1] - 0.2, -1.0), x_axis=12, y_axis=0.62, top=(7, 2.6),
                              middle=(4.2, 5.4), bottom=(1, 6))
    back_view = camera_view(look_at=(0, PANEL_AT[1], PANEL_AT[2]), x_axis=180, y_axis=0.5, top=(5, 4.2),
                            middle=(1.6, 6.6), bottom=(0.5, 6.6))
    overview = camera_view(look_at=(0, 1.4, 0), x_axis=-25, y_axis=0.5, top=(9, 3.5), middle=(2.8, 8.5),
                           bottom=(0.6, 9))
    # The drawer starts halfway up the screen: one swipe from its front to
    # near the top of the screen pushes it home.
    drawer_drag = drag_tool("Drag (Drawer)", "WritingDesk/Swipes/Drawer From", "WritingDesk/Swipes/Drawer To",
                            touch_object="WritingDesk/Drawer")
    drawer_drag["overrides"][0]["settings"]["_targetDragRatio"] = 0.2
    jobs = [
        drawer_drag,
        clean_job("Job (Stains)", "WritingDesk", ["WritingDesk/Top/Board"], "Scrub off the ink", top_view),
        glue_job("Job (Split)", "WritingDesk", "Glue the split front", split_view, needed=60),
        transform_job("Job (Drawer)", "Drag (Drawer)", "WritingDesk", "WritingDesk/Drawer", "Push the drawer in",
                      drawer_view, move_to="WritingDesk/Swipes/Drawer Home"),
        hammer_job("Job (Panel)", "WritingDesk", "WritingDesk/Panel/Nails", "Nail the back panel", back_view),
    ]
    tools = [
        tool(CLEANER, "Cleaner"),
        glue_tool("Glue", ["WritingDesk/Drawer/Split (Left)", "WritingDesk/Drawer/Split (Right)"]),
        instance(HAMMER, "Hammer"),
    ]
    return surface_level("WritingDesk", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                              "resize": 0.3},
                         overview, jobs, [["Job (Stains)"], ["Job (Split)"], ["Job (Drawer)"], ["Job (Panel)"]],
                         tools)
