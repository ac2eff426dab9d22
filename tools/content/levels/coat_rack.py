"""A wall coat rack: its middle hook was bent down by a heavy bag, a new
peg has to be cut from a dowel, and the shelf has come off its board.

Stage 1 straightens the hook by dragging it up (the job sets the bend it
starts from). Stage 2 cuts the dowel in two equal halves, one of which
falls away, then nails the shelf back onto the board.
"""

import hand_tools
import shop_meshes
from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, level, nail_over, node

OAK = "Materials/WoodHoney.mat"
WALNUT = "Materials/WoodWalnut.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"
STEEL = "Materials/Steel.mat"
BRASS = "Materials/Effects/Gold.mat"

HOOK_MESH = "Meshes/Sheets/CoatHook.obj"
HOOK_LENGTH = 0.6
HOOK_RADIUS = 0.04

BOARD_AT = (0, 2.0, 0)
BOARD_SIZE = (2.4, 0.6, 0.08)
BOARD_FRONT = BOARD_AT[2] - BOARD_SIZE[2] / 2
SHELF_AT = (0, 2.33, -0.13)
SHELF_SIZE = (2.5, 0.06, 0.42)
SHELF_TOP = SHELF_AT[1] + SHELF_SIZE[1] / 2
HOOK_Y = 1.86
HOOK_XS = (-0.75, 0, 0.75)
HOOK_Z = BOARD_FRONT - HOOK_LENGTH / 2
DOWEL_AT = (0.55, SHELF_TOP + 0.05, -0.2)
DOWEL_SIZE = (1.0, 0.1, 0.1)


def meshes():
    return {HOOK_MESH: shop_meshes.bar(HOOK_LENGTH, HOOK_RADIUS, 30, axis="z")}


def _hook(name, x, bent):
    # Fixed where it leaves the board (its local +z end); bent down from there.
    runtime = hand_tools.bend_runtime("Z", 35 if bent else 0, 0, direction=-90, region=(-HOOK_LENGTH, 0),
                                      gizmo=((0, 0, HOOK_LENGTH / 2), (0, 0, HOOK_LENGTH / 2)))
    parts = [hand_tools.bendable("Bar", HOOK_MESH, STEEL, (0, 0, 0), runtime)] if bent else [
        node("Bar", components=[{"type": "MeshFilter", "settings": {"mesh": HOOK_MESH}},
                                {"type": "MeshRenderer", "settings": {"materials": [STEEL]}}])]
    return node(name, position=(x, HOOK_Y, HOOK_Z), children=parts + [
        box("Plate", (0, 0, HOOK_LENGTH / 2 - 0.01), (0.16, 0.16, 0.02), BRASS),
    ])


def _board():
    return node("Board", position=BOARD_AT, children=[box("Panel", (0, 0, 0), BOARD_SIZE, OAK)])


def _brackets():
    return node("Brackets", children=[
        box("Bracket (%d)" % (i + 1), (x, 2.18, -0.12), (0.06, 0.24, 0.3), WALNUT) for i, x in enumerate((-1.0, 1.0))
    ])


def _shelf_nails():
    return node("Nails", children=[
        nail_over("Nail (%d)" % (i + 1), (x - SHELF_AT[0], SHELF_SIZE[1] / 2, BOARD_AT[2] - SHELF_AT[2]))
        for i, x in enumerate((-0.9, 0, 0.9))
    ])


def finished():
    return furniture_root("CoatRack", [
        _board(),
        _brackets(),
        node("Hooks", children=[_hook("Hook (%d)" % (i + 1), x, i == 1) for i, x in enumerate(HOOK_XS)]),
        node("Shelf", position=SHELF_AT, tag=INPUT_TAG, components=[box_collider(SHELF_SIZE)], children=[
            box("Board", (0, 0, 0), SHELF_SIZE, CHERRY),
            _shelf_nails(),
        ]),
        node("Dowels", children=[hand_tools.splittable_box("Dowel", DOWEL_AT, DOWEL_SIZE, WALNUT, body=True)]),
    ])


def broken():
    return furniture_root("BrokenCoatRack", [
        _board(),
        _brackets(),
        node("Hooks", children=[_hook("Hook (%d)" % (i + 1), x, i == 1) for i, x in enumerate(HOOK_XS)]),
        node("Shelf", position=(0.1, 2.3, -0.3), rotation=(12, 0, -6), children=[box("Board", (0, 0, 0), SHELF_SIZE,
                                                                                     CHERRY)]),
    ])


def build():
    hook_view = camera_view(look_at=(0, 1.75, -0.35), x_axis=-70, y_axis=0.4, top=(5, 2.4), middle=(2, 4.2),
                            bottom=(1, 4.6))
    dowel_view = camera_view(look_at=(0.55, 2.4, -0.2), x_axis=20, y_axis=0.75, top=(5.4, 2), middle=(2.8, 3.6),
                             bottom=(1.2, 4.2))
    shelf_view = camera_view(look_at=(0, 2.2, -0.2), x_axis=0, y_axis=0.7, top=(6, 2.8), middle=(3, 5.6),
                             bottom=(1, 6))
    overview = camera_view(look_at=(0, 2.0, 0), x_axis=-20, y_axis=0.5, top=(8, 3.5), middle=(2.6, 7.5),
                           bottom=(0.6, 8))
    tip = HOOK_Z - HOOK_LENGTH / 2
    guides = hand_tools.markers("Guides", {
        "Lift From": (0, HOOK_Y - 0.3, tip),
        "Lift To": (0, HOOK_Y + 0.15, tip),
        "Cut From": (DOWEL_AT[0], DOWEL_AT[1] + 0.2, -0.5),
        "Cut To": (DOWEL_AT[0], DOWEL_AT[1] + 0.2, 0.05),
        "Cut Point": (DOWEL_AT[0], DOWEL_AT[1] - 0.6, -0.2),
    })
    jobs = [
        hand_tools.bend_job("Job (Hook)", "CoatRack", "Bend Handle", "CoatRack/Hooks/Hook (2)/Bar",
                            "Straighten the hook", hook_view, override=(60, 0)),
        hand_tools.slice_job("Job (Peg)", "CoatRack", "Knife", "CoatRack/Dowels", "DestroyBig",
                             "Cut the dowel in half", dowel_view),
        hammer_job("Job (Shelf)", "CoatRack", "CoatRack/Shelf/Nails", "Nail the shelf back on", shelf_view),
    ]
    result = level("CoatRack", finished(), broken(), {"position": (0, -0.5, 0), "euler": (0, 20, 0), "resize": 0.42},
                   overview, jobs, [["Job (Hook)"], ["Job (Peg)", "Job (Shelf)"]])
    return hand_tools.level_with_tools(result, [
        guides,
        hand_tools.bend_handle_instance("Bend Handle", "Guides/Lift From", "Guides/Lift To",
                                        (0, HOOK_Y - 0.3, tip)),
        hand_tools.knife_instance("Knife", "Guides/Cut From", "Guides/Cut To", "Guides/Cut Point"),
    ])
