"""A nightstand: its back panel is loose, its top lost its veneer, and the
drawer handle got bent.

Stage 1 nails the back panel on from behind. Stage 2 rolls a new veneer of
the player's choice over the top (the front edge band and the drawer face
take the same veneer), then straightens the handle.
"""

import hand_tools
import shop_meshes
from nodes import DRIVE_BACKWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, level, \
    nail_over, node

BODY = "Materials/Furniture/WoodPine.mat"
DARK = "Materials/WoodWalnut.mat"
STEEL = "Materials/Steel.mat"

VENEER_MESH = "Meshes/Sheets/NightstandVeneer.obj"
HANDLE_MESH = "Meshes/Sheets/DrawerHandle.obj"
TOP_AT = (0, 1.43, 0)
TOP_SIZE = (1.3, 0.06, 1.0)
TOP_SURFACE = TOP_AT[1] + TOP_SIZE[1] / 2
VENEER_THICKNESS = 0.02
VENEER_ROLL = 540  # degrees the veneer is rolled up by
ROLL_BEHIND = hand_tools.roll_radius(TOP_SIZE[0], VENEER_ROLL) + 0.08
BACK_AT = (0, 0.82, 0.47)
BACK_SIZE = (1.2, 1.16, 0.04)
BACK_SURFACE = BACK_AT[2] + BACK_SIZE[2] / 2
DRAWER_AT = (0, 1.1, -0.47)
HANDLE_LENGTH = 0.5
HANDLE_AT = (0, 1.1, -0.56)


def meshes():
    return {
        VENEER_MESH: shop_meshes.slab(TOP_SIZE[0], VENEER_THICKNESS, TOP_SIZE[2] - 0.02, 44),
        HANDLE_MESH: shop_meshes.bar(HANDLE_LENGTH, 0.028, 24, axis="x"),
    }


def _carcass():
    return node("Carcass", children=[
        box("Side (Left)", (-0.6, 0.82, 0), (0.08, 1.16, 0.9), BODY),
        box("Side (Right)", (0.6, 0.82, 0), (0.08, 1.16, 0.9), BODY),
        box("Bottom", (0, 0.27, 0), (1.12, 0.06, 0.9), BODY),
        box("Rail", (0, 0.85, -0.43), (1.12, 0.06, 0.04), BODY),
        box("Drawer (Lower)", (0, 0.55, -0.47), (1.1, 0.5, 0.05), BODY),
        box("Drawer (Upper)", DRAWER_AT, (1.1, 0.4, 0.05), BODY),
    ] + [box("Leg (%d)" % (i + 1), (x, 0.12, z), (0.1, 0.24, 0.1), DARK)
         for i, (x, z) in enumerate(((-0.56, -0.4), (0.56, -0.4), (0.56, 0.4), (-0.56, 0.4)))])


def _back_nails():
    def back_nail(name, x, y):
        return nail_over(name, (x - BACK_AT[0], y - BACK_AT[1], BACK_SURFACE - BACK_AT[2]), DRIVE_BACKWARD)

    return node("Nails", children=[
        back_nail("Nail (1)", 0.45, 1.2), back_nail("Nail (2)", -0.45, 1.2),
        back_nail("Nail (3)", -0.45, 0.45), back_nail("Nail (4)", 0.45, 0.45),
    ])


def _handle(bent):
    runtime = hand_tools.bend_runtime("X", 48 if bent else 0, 0, direction=90)
    return node("Handle", position=HANDLE_AT, children=[
        hand_tools.bendable("Bar", HANDLE_MESH, STEEL, (0, 0, 0), runtime),
        box("Post (Left)", (-0.2, 0, 0.04), (0.04, 0.04, 0.08), STEEL),
        box("Post (Right)", (0.2, 0, 0.04), (0.04, 0.04, 0.08), STEEL),
    ])


def finished():
    veneer = hand_tools.bendable(
        "Veneer", VENEER_MESH, DARK, (0, TOP_SURFACE + VENEER_THICKNESS / 2 + 0.002, 0),
        hand_tools.bend_runtime("X", VENEER_ROLL, 0, region=(0, TOP_SIZE[0]),
                                gizmo=((-TOP_SIZE[0] / 2, 0, 0), (TOP_SIZE[0] / 2, 0, 0))))
    return furniture_root("Nightstand", [
        _carcass(),
        node("Top", children=[
            box("Board", TOP_AT, TOP_SIZE, BODY),
            veneer,
            box("Edge Band", (0, TOP_AT[1], -TOP_SIZE[2] / 2 - 0.006), (TOP_SIZE[0], TOP_SIZE[1], 0.012), BODY),
            box("Drawer Face", (0, DRAWER_AT[1], DRAWER_AT[2] - 0.03), (1.02, 0.32, 0.01), BODY),
        ]),
        node("Back", position=BACK_AT, tag=INPUT_TAG, components=[box_collider(BACK_SIZE)],
             children=[box("Panel", (0, 0, 0), BACK_SIZE, DARK), _back_nails()]),
        _handle(True),
    ])


def broken():
    return furniture_root("BrokenNightstand", [
        _carcass(),
        node("Top", children=[box("Board", TOP_AT, TOP_SIZE, BODY)]),
        node("Back", position=(0.08, 0.8, 0.56), rotation=(-8, 0, 5), children=[box("Panel", (0, 0, 0), BACK_SIZE,
                                                                                    DARK)]),
        _handle(True),
    ])


def build():
    back_view = camera_view(look_at=(0, 0.85, 0.5), x_axis=180, y_axis=0.5, top=(4, 3.6), middle=(0.9, 4.6),
                            bottom=(-0.4, 4.6))
    veneer_view = camera_view(look_at=(0, 1.45, -0.1), x_axis=0, y_axis=0.75, top=(5.4, 1.8), middle=(3, 4),
                              bottom=(1, 4.6))
    handle_view = camera_view(look_at=(0, 1.05, -0.55), x_axis=-20, y_axis=0.5, top=(3.4, 2.2), middle=(1.5, 3.2),
                              bottom=(0.8, 3.4))
    overview = camera_view(look_at=(0, 0.9, 0), x_axis=-25, y_axis=0.5, top=(6, 3), middle=(1.8, 5.5),
                           bottom=(0.4, 6))
    guides = hand_tools.markers("Guides", {
        # The roller pushes the roll from behind.
        "Roll From": (-TOP_SIZE[0] / 2 - ROLL_BEHIND, TOP_SURFACE + VENEER_THICKNESS, 0),
        "Roll To": (TOP_SIZE[0] / 2 - ROLL_BEHIND, TOP_SURFACE + VENEER_THICKNESS, 0),
        "Pull From": (0, HANDLE_AT[1] - 0.16, HANDLE_AT[2]),
        "Pull To": (0, HANDLE_AT[1] + 0.16, HANDLE_AT[2]),
    })
    jobs = [
        hammer_job("Job (Back)", "Nightstand", "Nightstand/Back/Nails", "Nail the back panel on", back_view),
        hand_tools.sheet_job("Job (Veneer)", "Nightstand", "Roller", "Nightstand/Top/Veneer",
                             ["Nightstand/Top/Edge Band", "Nightstand/Top/Drawer Face"], "Sheet2",
                             "Veneer the top", veneer_view),
        hand_tools.bend_job("Job (Handle)", "Nightstand", "Bend Handle", "Nightstand/Handle/Bar",
                            "Straighten the handle", handle_view),
    ]
    result = level("Nightstand", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                        "resize": 0.5},
                   overview, jobs, [["Job (Back)"], ["Job (Veneer)", "Job (Handle)"]])
    return hand_tools.level_with_tools(result, [
        guides,
        hand_tools.roller_instance("Roller", "Guides/Roll From", "Guides/Roll To"),
        hand_tools.bend_handle_instance("Bend Handle", "Guides/Pull From", "Guides/Pull To",
                                        (0, HANDLE_AT[1], HANDLE_AT[2] - 0.06)),
    ])
