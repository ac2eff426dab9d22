"""A jewelry box whose lid came without its carved block, whose paint wore
off and whose clasp knob is lost.

Stage 1 carves the rough block on the lid down from the side with the
chisel. Stage 2 paints the box, stage 3 drags the new knob onto the front.
"""

from cupboard import install_job
from drag_tools import INSTALLER, KNOB, KNOB_PLACE
from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, instance, node, ref, vec
from surface_nodes import SPRAY_CAN, paint_job, paint_layer, surface_level, tool

CHERRY = "Materials/Furniture/WoodCherry.mat"
HONEY = "Materials/WoodHoney.mat"
WALNUT = "Materials/WoodWalnut.mat"
CHISEL_TOOL = "Prefabs/Tool/PfToolChisel"

BODY = "Prefabs/Furniture/JewelryBox/Body"
LID = "Prefabs/Furniture/JewelryBox/Lid"

BODY_SIZE = (2.0, 1.0, 1.2)
BODY_AT = (0, BODY_SIZE[1] / 2, 0)
BODY_FRONT = -BODY_SIZE[2] / 2
LID_SIZE = (2.1, 0.18, 1.3)
LID_AT = (0, BODY_SIZE[1] + LID_SIZE[1] / 2, 0)
LID_TOP = LID_AT[1] + LID_SIZE[1] / 2
SLAB = 0.3  # what one push of the chisel takes off
BLOCK_SIZE = (0.9, 2 * SLAB, 0.6)
BLOCK_AT = (0, LID_TOP + BLOCK_SIZE[1] / 2, 0)
KNOB_AT = (0, 0.62, BODY_FRONT)
# The chisel faces right (+x), top towards the camera, and pushes across.
CHISEL_TURN_SIDEWAYS = (0, 90, -90)


def templates():
    panels = box("Panels", (0, 0, 0), BODY_SIZE, CHERRY)
    panels["components"] += paint_layer()
    body = node("Body", children=[
        panels,
        box("Base Band", (0, -BODY_SIZE[1] / 2 + 0.05, 0), (BODY_SIZE[0] + 0.08, 0.1, BODY_SIZE[2] + 0.08), WALNUT),
    ])
    lid = node("Lid", children=[
        box("Board", (0, 0, 0), LID_SIZE, WALNUT),
        box("Hinge (Left)", (-0.6, -LID_SIZE[1] / 2, LID_SIZE[2] / 2), (0.24, 0.12, 0.04), "Materials/Steel.mat"),
        box("Hinge (Right)", (0.6, -LID_SIZE[1] / 2, LID_SIZE[2] / 2), (0.24, 0.12, 0.04), "Materials/Steel.mat"),
    ])
    return {BODY: body, LID: lid}


def _block(name, bend=True):
    """The lid's block: a box the chisel splits, each slab curling as it
    flies off along x, the way the chisel pushes."""
    components = [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": [HONEY]}},
        {"type": "MeshCollider", "settings": {"sharedMesh": "Meshes/Box.obj"}},
        {"type": "ShatterUvMapper"},
        {"type": "MyShatterTool"},
    ]
    if bend:
        components.append({"type": "DeformoRuntimeBend", "settings": {
            "_bendAxis": "X", "_bendAngleBegin": 0, "_bendAngleEnd": 40}})
    return node(name, position=BLOCK_AT, scale=BLOCK_SIZE, components=components)


def _chisel_line():
    # Beside the block, the slabs one above the other; the chisel's rays
    # start one unit ahead of this line.
    line_x = BLOCK_AT[0] - 1.0
    return (line_x, BLOCK_AT[1] - BLOCK_SIZE[1] / 2 + SLAB / 2, 0), (line_x, BLOCK_AT[1] + BLOCK_SIZE[1] / 2 - SLAB / 2, 0)


def finished():
    line_from, line_to = _chisel_line()
    return furniture_root("JewelryBox", [
        instance(BODY, "Body", position=BODY_AT, tag=INPUT_TAG, components=[box_collider(BODY_SIZE)]),
        instance(LID, "Lid", position=LID_AT),
        _block("Block"),
        node("Start Line From", position=line_from),
        node("Start Line To", position=line_to),
        node("Knob Places", children=[instance(KNOB_PLACE, "Knob Place (1)", position=KNOB_AT)]),
        node("Knob Pile", children=[
            box("Tray", (0, 0.05, -1.6), (1.0, 0.1, 0.7), WALNUT),
            instance(KNOB, "Knob (1)", position=(0, 0.36, -1.5)),
        ]),
    ])


def broken():
    return furniture_root("BrokenJewelryBox", [
        instance(BODY, "Body", position=BODY_AT),
        instance(LID, "Lid", position=(0.1, LID_AT[1] + 0.25, 0.25), rotation=(-24, 8, 0)),
    ])


def build():
    chisel_at = (BLOCK_AT[0] - 1.0, BLOCK_AT[1], 0)
    chisel = {"template": CHISEL_TOOL, "name": "Chisel", "position": vec(chisel_at),
              "rotation": vec(CHISEL_TURN_SIDEWAYS), "overrides": [{"type": "PfToolChisel", "settings": {
                  "_peelingTarget": ref("JewelryBox/Block"),
                  "_toolStartlineFrom": ref("JewelryBox/Start Line From"),
                  "_toolStartlineTo": ref("JewelryBox/Start Line To"),
                  "_inputDragMode": "DragVertical"}}]}
    # Stands back so the chisel's handle stays in sight left of the block.
    carve_view = camera_view(look_at=(BLOCK_AT[0] - 0.35, BLOCK_AT[1] - 0.1, 0), x_axis=0, y_axis=0.55,
                             top=(4.8, 2.4), middle=(1.6, 4.8), bottom=(0.4, 5.2))
    paint_view = camera_view(look_at=(0, 0.8, 0), x_axis=-20, y_axis=0.5, top=(5, 3.2), middle=(1.8, 5.2),
                             bottom=(0.4, 5.6))
    knob_view = camera_view(look_at=(0, 0.6, -1.0), x_axis=0, y_axis=0.55, top=(4.5, 2.4), middle=(2.2, 4.8),
                            bottom=(0.6, 5.0))
    overview = camera_view(look_at=(0, 0.9, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2.2, 6.5),
                           bottom=(0.5, 7))
    carve = node("Job (Carve)", components=[{"type": "JobChisel", "settings": {
        "_tool": ref("Chisel"), "_targetFurniture": ref("JewelryBox"), "_hideTargetAfterJobFinish": False,
        "_jobDescription": "Carve the block"}}, carve_view])
    jobs = [
        chisel,
        carve,
        paint_job("Job (Paint)", "JewelryBox", "Paint the box", paint_view),
        install_job("Job (Knob)", "JewelryBox", ["JewelryBox/Knob Pile/Knob (1)"],
                    ["JewelryBox/Knob Places/Knob Place (1)"], "Put the knob on", knob_view),
    ]
    tools = [tool(SPRAY_CAN, "Spray Can"), instance(INSTALLER, "Installer", position=(0, 0.8, -1.4))]
    return surface_level("JewelryBox", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                              "resize": 0.4},
                         overview, jobs, [["Job (Carve)"], ["Job (Paint)"], ["Job (Knob)"]], tools)

