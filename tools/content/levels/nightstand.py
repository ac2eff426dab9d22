"""A nightstand whose top has come loose and whose back panel hangs off.

Stage 1 drives four screws through the top into the carcass from above (the
screws are laid out around the top's centre and moved there when the job
is prepared); stage 2 nails the back panel on from behind.
"""

import drag_tools
from drag_tools import SCREW, SCREW_STANDOFF, SCREWDRIVER
from nodes import (DRIVE_BACKWARD, INPUT_TAG, HAMMER, box, box_collider, camera_view, furniture_root, hammer_job,
                   instance, level, mesh, nail_over, node, ref)

OAK = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
BRASS = "Materials/Effects/Gold.mat"

CARCASS = "Prefabs/Furniture/Nightstand/Carcass"
TOP = "Prefabs/Furniture/Nightstand/Top"
BACK = "Prefabs/Furniture/Nightstand/BackPanel"

WIDTH, DEPTH = 2.4, 2.0
LEG_HEIGHT = 1.0
BODY_HEIGHT = 1.6
BODY_TOP = LEG_HEIGHT + BODY_HEIGHT
TOP_SIZE = (2.7, 0.16, 2.3)
TOP_AT = (0, BODY_TOP + TOP_SIZE[1] / 2, 0)
TOP_SURFACE = BODY_TOP + TOP_SIZE[1]
BACK_SIZE = (WIDTH, BODY_HEIGHT, 0.06)
BACK_AT = (0, LEG_HEIGHT + BODY_HEIGHT / 2, DEPTH / 2 + BACK_SIZE[2] / 2)
DRAWER_AT = (0, BODY_TOP - 0.45, -DEPTH / 2 - 0.03)
DRAWER_SIZE = (2.1, 0.7, 0.06)
SCREW_X, SCREW_Z = 1.0, 0.8


def templates():
    legs = [box("Leg (%d)" % (i + 1), (x * (WIDTH / 2 - 0.1), LEG_HEIGHT / 2, z * (DEPTH / 2 - 0.1)),
                (0.16, LEG_HEIGHT, 0.16), OAK) for i, (x, z) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1)))]
    mid = LEG_HEIGHT + BODY_HEIGHT / 2
    carcass = node("Carcass", children=legs + [
        box("Side (Left)", (-WIDTH / 2 + 0.05, mid, 0), (0.1, BODY_HEIGHT, DEPTH), OAK),
        box("Side (Right)", (WIDTH / 2 - 0.05, mid, 0), (0.1, BODY_HEIGHT, DEPTH), OAK),
        box("Bottom", (0, LEG_HEIGHT + 0.05, 0), (WIDTH, 0.1, DEPTH), OAK),
        box("Rail (Top)", (0, BODY_TOP - 0.05, -DEPTH / 2 + 0.05), (WIDTH, 0.1, 0.1), OAK),
        box("Shelf", (0, BODY_TOP - 0.85, 0), (WIDTH - 0.2, 0.08, DEPTH - 0.1), PINE),
        box("Drawer", DRAWER_AT, DRAWER_SIZE, PINE),
        mesh("Knob", "Sphere.obj", BRASS, (0, DRAWER_AT[1], DRAWER_AT[2] - 0.08), scale=0.16),
    ])
    top = node("Top", children=[
        box("Board", (0, 0, 0), TOP_SIZE, OAK),
        box("Edge (Front)", (0, -0.02, -TOP_SIZE[2] / 2 - 0.02), (TOP_SIZE[0], 0.12, 0.04), PINE),
    ])
    back = node("BackPanel", children=[box("Board", (0, 0, 0), BACK_SIZE, PINE)])
    return {CARCASS: carcass, TOP: top, BACK: back}


def _screws():
    # Laid out around the origin; the job moves the group onto the top.
    def screw(name, x, z):
        return instance(SCREW, name, position=(x, SCREW_STANDOFF, z))

    return node("Screws", children=[
        screw("Screw (1)", -SCREW_X, -SCREW_Z),
        screw("Screw (2)", SCREW_X, -SCREW_Z),
        node("Back", children=[
            screw("Screw (3)", SCREW_X, SCREW_Z),
            screw("Screw (4)", -SCREW_X, SCREW_Z),
        ]),
    ])


def _back_nails():
    surface_z = BACK_AT[2] + BACK_SIZE[2] / 2

    def back_nail(name, x, y):
        return nail_over(name, (x, y, surface_z), DRIVE_BACKWARD)

    low, high = LEG_HEIGHT + 0.35, BODY_TOP - 0.3
    return node("Nails", children=[
        back_nail("Nail (1)", -0.95, high),
        back_nail("Nail (2)", 0.95, high),
        back_nail("Nail (3)", 0.95, low),
        back_nail("Nail (4)", -0.95, low),
    ])


def finished():
    return furniture_root("Nightstand", [
        instance(CARCASS, "Carcass"),
        instance(TOP, "Top", position=TOP_AT),
        node("Screw Place", position=(0, TOP_SURFACE, 0)),
        _screws(),
        instance(BACK, "Back Panel", position=BACK_AT, tag=INPUT_TAG, components=[box_collider(BACK_SIZE)],
                 children=[_back_nails()]),
    ])


def broken():
    return furniture_root("BrokenNightstand", [
        instance(CARCASS, "Carcass"),
        instance(TOP, "Top", position=(0.25, TOP_AT[1] + 0.1, -0.2), rotation=(4, 14, -3)),
        instance(BACK, "Back Panel", position=(0.1, BACK_AT[1] - 0.2, BACK_AT[2] + 0.1), rotation=(0, 0, 9)),
    ])


def screw_job(name, target, screw_root, description, view, move_to=None, tool="ScrewDriver", hand_over=0):
    settings = {
        "_tool": ref(tool),
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
        "_screwRoot": ref(screw_root),
    }
    if move_to:
        settings["_moveScrewRootTo"] = ref(move_to)
    if hand_over:
        settings["_jobParamHandOverID"] = hand_over
    return node(name, components=[{"type": "JobScrewDriver", "settings": settings}, view])


def build():
    top_view = camera_view(look_at=(0, TOP_SURFACE, -0.2), x_axis=8, y_axis=0.62, top=(9, 2.2), middle=(5.5, 5.4),
                           bottom=(1.5, 6.5))
    back_view = camera_view(look_at=(0, BACK_AT[1], BACK_AT[2]), x_axis=180, y_axis=0.5, top=(5, 4.2),
                            middle=(2.1, 6.6), bottom=(0.5, 6.6))
    overview = camera_view(look_at=(0, 1.5, 0), x_axis=-25, y_axis=0.5, top=(9, 3), middle=(3.2, 8.5),
                           bottom=(0.6, 9))
    jobs = [
        screw_job("Job (Top)", "Nightstand", "Nightstand/Screws", "Screw the top down", top_view,
                  move_to="Nightstand/Screw Place"),
        hammer_job("Job (Back Panel)", "Nightstand", "Nightstand/Back Panel/Nails", "Nail the back panel",
                   back_view),
    ]
    tools = [instance(SCREWDRIVER, "ScrewDriver", position=(3.0, TOP_SURFACE + 1.2, -1.0)),
             instance(HAMMER, "Hammer")]
    return level("Nightstand", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0), "resize": 0.4},
                 overview, jobs, [["Job (Top)"], ["Job (Back Panel)"]], tools)


