"""A cupboard whose door knobs are lost and whose hinge plates work loose.

Stage 1 drags the two knobs from the pile in front onto their places on the
doors; stage 2 screws the four hinge plates to the door fronts.
"""

from drag_tools import (INSTALLER, KNOB, KNOB_PLACE, SCREW, SCREW_STANDOFF, SCREWDRIVER)
from nightstand import screw_job
from nodes import (DRIVE_FORWARD, box, camera_view, furniture_root, instance, level, mesh, node, ref)

CREAM = "Materials/Furniture/PaintCream.mat"
TEAL = "Materials/Furniture/PaintTeal.mat"
PINE = "Materials/Furniture/WoodPine.mat"
STEEL = "Materials/Steel.mat"

BODY = "Prefabs/Furniture/Cupboard/Body"
DOOR = "Prefabs/Furniture/Cupboard/Door"

WIDTH, HEIGHT, DEPTH = 2.6, 3.0, 1.4
PLINTH = 0.2
DOOR_SIZE = (1.26, 2.6, 0.08)
DOOR_Y = PLINTH + 0.1 + DOOR_SIZE[1] / 2
DOOR_Z = -DEPTH / 2 - DOOR_SIZE[2] / 2
DOOR_FRONT = DOOR_Z - DOOR_SIZE[2] / 2
DOOR_XS = (-0.64, 0.64)
KNOB_XS = (-0.2, 0.2)
KNOB_Y = DOOR_Y - 0.1
HINGE_SIZE = (0.14, 0.42, 0.03)
HINGE_FRONT = DOOR_FRONT - HINGE_SIZE[2]
HINGE_XS = (-1.18, 1.18)
HINGE_YS = (DOOR_Y - 0.9, DOOR_Y + 0.9)


def templates():
    body = node("Body", children=[
        box("Plinth", (0, PLINTH / 2, 0), (WIDTH - 0.1, PLINTH, DEPTH - 0.1), PINE),
        box("Carcass", (0, PLINTH + (HEIGHT - PLINTH) / 2, 0), (WIDTH, HEIGHT - PLINTH, DEPTH), CREAM),
        box("Crown", (0, HEIGHT + 0.05, 0), (WIDTH + 0.16, 0.1, DEPTH + 0.12), PINE),
    ])
    door = node("Door", children=[
        box("Panel", (0, 0, 0), DOOR_SIZE, TEAL),
        box("Inset", (0, 0, -DOOR_SIZE[2] / 2 - 0.01), (DOOR_SIZE[0] - 0.3, DOOR_SIZE[1] - 0.3, 0.02), CREAM),
    ])
    return {BODY: body, DOOR: door}


def _hinges():
    plates = []
    for i, (x, y) in enumerate((x, y) for y in HINGE_YS for x in HINGE_XS):
        plates.append(box("Hinge (%d)" % (i + 1), (x, y, DOOR_FRONT - HINGE_SIZE[2] / 2), HINGE_SIZE, STEEL))
    return node("Hinges", children=plates)


def _screws():
    def screw(name, x, y):
        return instance(SCREW, name, position=(x, y, HINGE_FRONT - SCREW_STANDOFF), rotation=DRIVE_FORWARD)

    return node("Screws", children=[
        screw("Screw (%d)" % (i + 1), x, y) for i, (x, y) in enumerate(
            ((HINGE_XS[0], HINGE_YS[1]), (HINGE_XS[1], HINGE_YS[1]), (HINGE_XS[1], HINGE_YS[0]),
             (HINGE_XS[0], HINGE_YS[0])))
    ])


def _knob_places():
    return node("Knob Places", children=[
        instance(KNOB_PLACE, "Knob Place (%d)" % (i + 1), position=(x, KNOB_Y, DOOR_FRONT))
        for i, x in enumerate(KNOB_XS)
    ])


def _knobs():
    # The pile on a tray in front of the cupboard, facing the way they mount.
    return node("Knob Pile", children=[
        box("Tray", (0, 0.05, -2.1), (1.6, 0.1, 0.8), PINE),
        instance(KNOB, "Knob (1)", position=(-0.4, 0.36, -1.95)),
        instance(KNOB, "Knob (2)", position=(0.4, 0.36, -1.95)),
    ])


def finished():
    doors = [instance(DOOR, "Door (%s)" % side, position=(x, DOOR_Y, DOOR_Z))
             for side, x in zip(("Left", "Right"), DOOR_XS)]
    return furniture_root("Cupboard", [instance(BODY, "Body")] + doors + [
        _hinges(),
        _knob_places(),
        _knobs(),
        _screws(),
    ])


def broken():
    return furniture_root("BrokenCupboard", [
        instance(BODY, "Body"),
        instance(DOOR, "Door (Left)", position=(DOOR_XS[0] - 0.05, DOOR_Y - 0.1, DOOR_Z - 0.2), rotation=(0, 14, 2)),
        instance(DOOR, "Door (Right)", position=(DOOR_XS[1], DOOR_Y, DOOR_Z - 0.02), rotation=(0, -5, 0)),
    ])


def install_job(name, target, parts, places, description, view, tool="Installer", hand_over=0):
    settings = {
        "_tool": ref(tool),
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
        "_installingObjects": [ref(p) for p in parts],
        "_installingTargets": [ref(p) for p in places],
    }
    if hand_over:
        settings["_jobParamHandOverID"] = hand_over
    return node(name, components=[{"type": "JobInstallByDragAndDrop", "settings": settings}, view])


def build():
    knob_view = camera_view(look_at=(0, 1.2, -1.2), x_axis=0, y_axis=0.55, top=(6, 3), middle=(3.4, 6.2),
                            bottom=(1, 6.5))
    hinge_view = camera_view(look_at=(0, DOOR_Y, DOOR_FRONT), x_axis=-18, y_axis=0.5, top=(6, 3),
                             middle=(DOOR_Y + 0.6, 7.2), bottom=(1, 7))
    overview = camera_view(look_at=(0, 1.5, 0), x_axis=-25, y_axis=0.5, top=(9, 3), middle=(3.2, 9),
                           bottom=(0.6, 9.5))
    jobs = [
        install_job("Job (Knobs)", "Cupboard", ["Cupboard/Knob Pile/Knob (1)", "Cupboard/Knob Pile/Knob (2)"],
                    ["Cupboard/Knob Places/Knob Place (1)", "Cupboard/Knob Places/Knob Place (2)"],
                    "Put the knobs on", knob_view),
        screw_job("Job (Hinges)", "Cupboard", "Cupboard/Screws", "Screw the hinges tight", hinge_view),
    ]
    tools = [instance(INSTALLER, "Installer", position=(0, 1.2, -1.6)),
             instance(SCREWDRIVER, "ScrewDriver", position=(-2.5, DOOR_Y, -2.5))]
    return level("Cupboard", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.36},
                 overview, jobs, [["Job (Knobs)"], ["Job (Hinges)"]], tools)
