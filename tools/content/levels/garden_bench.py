"""A garden bench: two seat slats were replaced too long, the seat needs a
cushion cover and the back rest hangs loose.

Stage 1 trims both long slats flush in one cut (the short end pieces fall
away; the knife's plane misses the third slat and leaves the cleat under
them alone). Stage 2 rolls a cushion cover of the player's choice over the
seat (the back cushion takes the same cloth), then nails the back rest on.
"""

import hand_tools
import shop_meshes
from nodes import DRIVE_FORWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, level, \
    nail_over, node

WALNUT = "Materials/WoodWalnut.mat"
HONEY = "Materials/WoodHoney.mat"
PINE = "Materials/Furniture/WoodPine.mat"
TEAL = "Materials/Furniture/PaintTeal.mat"

CUSHION_MESH = "Meshes/Sheets/BenchCushion.obj"
CUSHION_LENGTH = 2.6
CUSHION_WIDTH = 0.78
CUSHION_THICKNESS = 0.03
CUSHION_ROLL = 540  # degrees the cover is rolled up by
ROLL_BEHIND = hand_tools.roll_radius(CUSHION_LENGTH, CUSHION_ROLL) + 0.08

LEG_X = 1.2
LEG_Z = 0.35
SLAT_Y = 1.0
SLAT_SIZE_YZ = (0.07, 0.24)
SLAT_ZS = (-0.28, 0, 0.28)
SLAT_END = 1.35  # the finished slats end here on both sides
LONG_END = 1.95  # the replaced slats stick out to here
SEAT_TOP = SLAT_Y + SLAT_SIZE_YZ[0] / 2
BACK_AT = (0, 1.75, 0.3)
BACK_SIZE = (2.56, 0.3, 0.06)
BACK_FRONT = BACK_AT[2] - BACK_SIZE[2] / 2


def meshes():
    return {CUSHION_MESH: shop_meshes.slab(CUSHION_LENGTH, CUSHION_THICKNESS, CUSHION_WIDTH, 52)}


def _frame(children_extra=None):
    parts = [
        box("Leg (Front Left)", (-LEG_X, 0.5, -LEG_Z), (0.14, 1.0, 0.14), WALNUT),
        box("Leg (Front Right)", (LEG_X, 0.5, -LEG_Z), (0.14, 1.0, 0.14), WALNUT),
        box("Post (Left)", (-LEG_X, 1.0, LEG_Z), (0.14, 2.0, 0.14), WALNUT),
        box("Post (Right)", (LEG_X, 1.0, LEG_Z), (0.14, 2.0, 0.14), WALNUT),
        box("Rail (Front)", (0, 0.9, -LEG_Z), (2.26, 0.12, 0.08), WALNUT),
        box("Rail (Back)", (0, 0.9, LEG_Z), (2.26, 0.12, 0.08), WALNUT),
        box("Rail (Left)", (-LEG_X, 0.9, 0), (0.08, 0.12, 0.56), WALNUT),
        box("Rail (Right)", (LEG_X, 0.9, 0), (0.08, 0.12, 0.56), WALNUT),
        box("Stretcher", (0, 0.3, 0), (2.26, 0.08, 0.08), WALNUT),
    ]
    return node("Frame", children=parts + (children_extra or []))


def _slat(name, z, end, splittable):
    length = end + SLAT_END
    center = (end - SLAT_END) / 2
    size = (length, SLAT_SIZE_YZ[0], SLAT_SIZE_YZ[1])
    if splittable:
        return hand_tools.splittable_box(name, (center, SLAT_Y, z), size, PINE)
    return box(name, (center, SLAT_Y, z), size, PINE)


def _slats(long_ends):
    """The seat slats with the cleat under them; the first two reach `long_ends`."""
    ends = (long_ends, long_ends, SLAT_END - 0.02)
    return node("Slats", children=[
        _slat("Slat (%d)" % (i + 1), z, end, True) for i, (z, end) in enumerate(zip(SLAT_ZS, ends))
    ] + [box("Cleat", (0, SLAT_Y - 0.06, 0), (0.1, 0.05, 0.72), WALNUT)])


def _back_nails():
    def back_nail(name, x):
        return nail_over(name, (x, BACK_AT[1], BACK_FRONT), DRIVE_FORWARD)

    return node("Nails", children=[back_nail("Nail (1)", -LEG_X), back_nail("Nail (2)", LEG_X)])


def finished():
    cushion = hand_tools.bendable(
        "Cushion", CUSHION_MESH, TEAL, (0, SEAT_TOP + CUSHION_THICKNESS / 2 + 0.005, 0),
        hand_tools.bend_runtime("X", CUSHION_ROLL, 0, region=(0, CUSHION_LENGTH),
                                gizmo=((-CUSHION_LENGTH / 2, 0, 0), (CUSHION_LENGTH / 2, 0, 0))))
    return furniture_root("Bench", [
        _frame(),
        node("Seat", children=[_slats(LONG_END), cushion]),
        node("Back Rest", position=BACK_AT, tag=INPUT_TAG, components=[box_collider(BACK_SIZE)], children=[
            box("Board", (0, 0, 0), BACK_SIZE, HONEY),
            box("Back Cushion", (0, 0, -0.045), (2.1, 0.22, 0.03), TEAL),
        ]),
        node("Back Nails", children=[_back_nails()]),
    ])


def broken():
    return furniture_root("BrokenBench", [
        _frame(),
        node("Seat", children=[_slats(LONG_END)]),
        node("Back Rest", position=(0.2, 1.55, 0.2), rotation=(0, 0, 14), children=[
            box("Board", (0, 0, 0), BACK_SIZE, HONEY),
        ]),
    ])


def build():
    trim_view = camera_view(look_at=(1.3, 1.0, 0), x_axis=40, y_axis=0.7, top=(6.5, 2.6), middle=(3.4, 5.2),
                            bottom=(1, 6))
    cushion_view = camera_view(look_at=(0, 1.05, -0.2), x_axis=0, y_axis=0.72, top=(8.4, 3), middle=(4.4, 7),
                               bottom=(1.2, 7.6))
    back_view = camera_view(look_at=(0, 1.6, 0.2), x_axis=5, y_axis=0.5, top=(4.5, 4.2), middle=(1.8, 5.6),
                            bottom=(0.6, 6))
    overview = camera_view(look_at=(0, 1.1, 0), x_axis=-25, y_axis=0.5, top=(9, 3.5), middle=(3.2, 8),
                           bottom=(0.6, 9))
    guides = hand_tools.markers("Guides", {
        "Cut From": (SLAT_END, 1.22, -0.5),
        "Cut To": (SLAT_END, 1.22, 0.5),
        "Cut Point": (SLAT_END, 0.4, 0),
        # The roller pushes the roll from behind.
        "Roll From": (-CUSHION_LENGTH / 2 - ROLL_BEHIND, SEAT_TOP + CUSHION_THICKNESS, 0),
        "Roll To": (CUSHION_LENGTH / 2 - ROLL_BEHIND, SEAT_TOP + CUSHION_THICKNESS, 0),
    })
    jobs = [
        hand_tools.slice_job("Job (Trim)", "Bench", "Knife", "Bench/Seat/Slats", "DestroySmall",
                             "Trim the long slats", trim_view),
        hand_tools.sheet_job("Job (Cushion)", "Bench", "Roller", "Bench/Seat/Cushion",
                             ["Bench/Back Rest/Back Cushion"], "Sheet6", "Cover the seat", cushion_view),
        hammer_job("Job (Back Rest)", "Bench", "Bench/Back Nails/Nails", "Nail the back rest", back_view),
    ]
    result = level("Bench", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0), "resize": 0.36},
                   overview, jobs, [["Job (Trim)"], ["Job (Cushion)", "Job (Back Rest)"]])
    return hand_tools.level_with_tools(result, [
        guides,
        hand_tools.knife_instance("Knife", "Guides/Cut From", "Guides/Cut To", "Guides/Cut Point"),
        hand_tools.roller_instance("Roller", "Guides/Roll From", "Guides/Roll To"),
    ])
