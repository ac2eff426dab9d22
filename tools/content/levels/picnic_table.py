"""A picnic table back from a wet summer: the top has split, it wants a
wipe-clean cover, and the front bench board has worked loose.

The split takes three drops of glue; the cover is rolled out over the top
in the finish the player picks; the bench board is screwed down onto its
bearers from above.
"""

import hand_tools
import shop_meshes
from bedside_table import screw_job
from drag_tools import SCREW, SCREW_STANDOFF, SCREWDRIVER
from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, instance, level, node
from surface_nodes import glue_drop_job, glue_dropper

PINE = "Materials/Furniture/WoodPine.mat"
WALNUT = "Materials/WoodWalnut.mat"
CRACK = "Materials/SteelDark.mat"

FRAME = "Prefabs/Furniture/PicnicTable/Frame"
TOP = "Prefabs/Furniture/PicnicTable/Top"
BENCH = "Prefabs/Furniture/PicnicTable/Bench"

COVER_MESH = "Meshes/Sheets/PicnicTableCover.obj"
COVER_LENGTH = 2.7
COVER_WIDTH = 1.2
COVER_THICKNESS = 0.03
COVER_ROLL = 540
ROLL_BEHIND = hand_tools.roll_radius(COVER_LENGTH, COVER_ROLL) + 0.08
COVER_SHEET = "Sheet7"

END_X = 1.2
TOP_SIZE = (3.0, 0.08, 1.3)
TOP_SURFACE = 1.5
BOARD_ZS = (-0.48, -0.16, 0.16, 0.48)
BENCH_Y = 0.9
BENCH_Z = 1.3
BENCH_SIZE = (2.8, 0.08, 0.4)
BENCH_TOP = BENCH_Y + BENCH_SIZE[1] / 2
SCREW_XS = (-END_X, END_X)
SCREW_ZS = (-0.1, 0.1)
SPLIT_AT = (0.55, TOP_SURFACE, -0.16)


def meshes():
    return {COVER_MESH: shop_meshes.slab(COVER_LENGTH, COVER_THICKNESS, COVER_WIDTH, 54)}


def templates():
    legs = []
    for side, x in (("Left", -END_X), ("Right", END_X)):
        for end, z, tilt in (("Front", -0.42, 24), ("Back", 0.42, -24)):
            legs.append(box("Leg (%s %s)" % (side, end), (x, 0.74, z), (0.12, 1.62, 0.14), WALNUT,
                            rotation=(tilt, 0, 0)))
        legs.append(box("Bearer (%s)" % side, (x, BENCH_Y - 0.09, 0), (0.12, 0.1, 2 * BENCH_Z + 0.3), WALNUT))
        legs.append(box("Cleat (%s)" % side, (x, TOP_SURFACE - TOP_SIZE[1] - 0.05, 0), (0.12, 0.1, TOP_SIZE[2] - 0.1),
                        WALNUT))
    frame = node("Frame", children=legs + [
        box("Brace", (0, 0.55, 0), (2 * END_X, 0.1, 0.1), WALNUT),
    ])
    board_width = (TOP_SIZE[2] - 0.06) / len(BOARD_ZS)
    top = node("Top", children=[
        box("Board (%d)" % (i + 1), (0, -TOP_SIZE[1] / 2, z), (TOP_SIZE[0], TOP_SIZE[1], board_width - 0.02), PINE)
        for i, z in enumerate(BOARD_ZS)
    ])
    bench = node("Bench", children=[box("Board", (0, 0, 0), BENCH_SIZE, PINE)])
    return {FRAME: frame, TOP: top, BENCH: bench}


def _screws():
    return node("Screws", children=[
        instance(SCREW, "Screw (%d)" % (i + 1), position=(x, BENCH_SIZE[1] / 2 + SCREW_STANDOFF, z))
        for i, (x, z) in enumerate(((SCREW_XS[0], SCREW_ZS[0]), (SCREW_XS[1], SCREW_ZS[0]),
                                    (SCREW_XS[1], SCREW_ZS[1]), (SCREW_XS[0], SCREW_ZS[1])))
    ])


def _split():
    return box("Split", (SPLIT_AT[0], TOP_SURFACE + 0.002, SPLIT_AT[2]), (0.9, 0.004, 0.03), CRACK)


def finished():
    cover = hand_tools.bendable(
        "Cover", COVER_MESH, hand_tools.sheet_material(int(COVER_SHEET[-1])),
        (0, TOP_SURFACE + COVER_THICKNESS / 2 + 0.005, 0),
        hand_tools.bend_runtime("X", COVER_ROLL, 0, region=(0, COVER_LENGTH),
                                gizmo=((-COVER_LENGTH / 2, 0, 0), (COVER_LENGTH / 2, 0, 0))))
    return furniture_root("PicnicTable", [
        instance(FRAME, "Frame"),
        instance(TOP, "Top", position=(0, TOP_SURFACE, 0), tag=INPUT_TAG,
                 components=[box_collider(TOP_SIZE, (0, -TOP_SIZE[1] / 2, 0))]),
        _split(),
        node("Split Spot", position=SPLIT_AT),
        cover,
        instance(BENCH, "Bench (Front)", position=(0, BENCH_Y, -BENCH_Z), tag=INPUT_TAG,
                 components=[box_collider(BENCH_SIZE)], children=[_screws()]),
        instance(BENCH, "Bench (Back)", position=(0, BENCH_Y, BENCH_Z)),
    ])


def broken():
    return furniture_root("BrokenPicnicTable", [
        instance(FRAME, "Frame"),
        instance(TOP, "Top", position=(0, TOP_SURFACE, 0)),
        _split(),
        instance(BENCH, "Bench (Front)", position=(0.2, BENCH_Y + 0.12, -BENCH_Z - 0.1), rotation=(0, 8, -6)),
        instance(BENCH, "Bench (Back)", position=(0, BENCH_Y, BENCH_Z)),
    ])


def build():
    split_view = camera_view(look_at=(SPLIT_AT[0], TOP_SURFACE + 0.1, SPLIT_AT[2]), x_axis=0, y_axis=0.62,
                             top=(4.2, 1.2), middle=(2.4, 2.6), bottom=(0.6, 3.4))
    cover_view = camera_view(look_at=(0, TOP_SURFACE + 0.05, -0.2), x_axis=0, y_axis=0.72, top=(8.8, 3.4),
                             middle=(4.8, 7.8), bottom=(1.3, 8.4))
    bench_view = camera_view(look_at=(0, BENCH_TOP, -BENCH_Z - 0.2), x_axis=0, y_axis=0.62, top=(7.5, 2.4),
                             middle=(4.6, 5.2), bottom=(1.3, 6.2))
    overview = camera_view(look_at=(0, 1.0, 0), x_axis=-25, y_axis=0.5, top=(9, 3.5), middle=(3.2, 8.5),
                           bottom=(0.6, 9))
    guides = hand_tools.markers("Guides", {
        # The roller pushes the roll from behind.
        "Roll From": (-COVER_LENGTH / 2 - ROLL_BEHIND, TOP_SURFACE + COVER_THICKNESS, 0),
        "Roll To": (COVER_LENGTH / 2 - ROLL_BEHIND, TOP_SURFACE + COVER_THICKNESS, 0),
    })
    jobs = [
        glue_drop_job("Job (Split)", "PicnicTable", "Glue the split top", split_view),
        hand_tools.sheet_job("Job (Cover)", "PicnicTable", "Roller", "PicnicTable/Cover", [], COVER_SHEET,
                             "Cover the top", cover_view),
        screw_job("Job (Bench)", "PicnicTable", "PicnicTable/Bench (Front)/Screws", "Screw the bench down",
                  bench_view),
    ]
    tools = [
        glue_dropper("Glue Dropper", "PicnicTable/Split Spot",
                     (SPLIT_AT[0] + 0.4, TOP_SURFACE + 0.7, SPLIT_AT[2] - 0.85)),
        instance(SCREWDRIVER, "ScrewDriver", position=(2.6, BENCH_TOP + 1.5, -2.2)),
        guides,
        hand_tools.roller_instance("Roller", "Guides/Roll From", "Guides/Roll To"),
    ]
    return level("PicnicTable", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                      "resize": 0.36},
                 overview, jobs, [["Job (Split)"], ["Job (Cover)"], ["Job (Bench)"]], tools)
