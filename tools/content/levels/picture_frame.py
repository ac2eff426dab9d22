"""A picture frame, laid flat on two trestles: its new bottom moulding was
cut too long, its top mitres came unglued and its right side was knocked
askew.

Stage 1 trims the bottom moulding flush with the right side in one cut.
Stage 2 spreads glue on the two top mitres, stage 3 swings the right side
back square against them.
"""

import hand_tools
from drag import drag_tool, repair_job
from nodes import box, camera_view, furniture_root, node
from surface_nodes import glue_job, glue_target, glue_tool, surface_level

WALNUT = "Materials/WoodWalnut.mat"
PINE = "Materials/Furniture/WoodPine.mat"
GILT = "Materials/Effects/Gold.mat"
CANVAS = "Materials/Furniture/PaintCream.mat"
SKY = "Materials/Furniture/PaintTeal.mat"
HILL = "Materials/PaintGreen.mat"

WIDTH, DEPTH = 2.4, 1.8  # outside, the frame lying flat
RAIL = 0.22
THICK = 0.08
FRAME_Y = 0.9
FRAME_TOP = FRAME_Y + THICK / 2
RIGHT_END = WIDTH / 2
LONG_END = RIGHT_END + 0.5  # the new bottom moulding sticks out to here
STILE_X = WIDTH / 2 - RAIL / 2
RAIL_Z = DEPTH / 2 - RAIL / 2
STILE_LENGTH = DEPTH - 2 * RAIL
SKEW = (0, 12, 0)  # the right side swung out about its bottom end


def _moulding(name, center, size):
    return node(name, children=[
        box("Wood", center, size, WALNUT),
        box("Bead", (center[0], center[1] + THICK / 2 + 0.01, center[2]), (size[0] - 0.04, 0.02, size[2] * 0.35),
            GILT),
    ])


def _picture():
    return node("Picture", children=[
        box("Canvas", (0, FRAME_Y - 0.02, 0), (WIDTH - RAIL, 0.02, DEPTH - RAIL), CANVAS),
        box("Sky", (0, FRAME_Y - 0.005, 0.2), (WIDTH - 2 * RAIL, 0.01, 0.6), SKY),
        box("Hill", (0.2, FRAME_Y - 0.005, -0.3), (1.2, 0.01, 0.3), HILL),
    ])


def _bottom_rail(long):
    """The bottom moulding (the camera's side); too long, it can be cut."""
    end = LONG_END if long else RIGHT_END
    center = ((end - WIDTH / 2) / 2, FRAME_Y, -RAIL_Z)
    size = (end + WIDTH / 2, THICK, RAIL)
    return node("Bottom", children=[hand_tools.splittable_box("Moulding", center, size, WALNUT)])


def _right_stile(skewed):
    # Its origin is its bottom end, so it swings about the bottom corner.
    bottom = -RAIL_Z + RAIL / 2
    return node("Right Side", position=(STILE_X, FRAME_Y, bottom), rotation=SKEW if skewed else None, children=[
        _moulding("Stile", (0, 0, STILE_LENGTH / 2), (RAIL, THICK, STILE_LENGTH)),
    ])


def _frame(long_bottom, skewed):
    return [
        _picture(),
        _moulding("Top", (0, FRAME_Y, RAIL_Z), (WIDTH, THICK, RAIL)),
        _moulding("Left Side", (-STILE_X, FRAME_Y, 0), (RAIL, THICK, STILE_LENGTH)),
        _bottom_rail(long_bottom),
        _right_stile(skewed),
    ]


def finished():
    # Across each top joint, where the side meets the top moulding.
    mitre_z = RAIL_Z - RAIL / 2
    return furniture_root("PictureFrame", _frame(True, True) + [
        node("Mitres", children=[
            glue_target("Mitre (Left)", (-STILE_X, FRAME_TOP + 0.012, mitre_z), (RAIL, 0.02, 0.3),
                        "PictureFrame/Mitres"),
            glue_target("Mitre (Right)", (STILE_X, FRAME_TOP + 0.012, mitre_z), (RAIL, 0.02, 0.3),
                        "PictureFrame/Mitres"),
        ]),
    ])


def broken():
    return furniture_root("BrokenPictureFrame", _frame(True, True))


def build():
    trim_view = camera_view(look_at=(RIGHT_END + 0.1, FRAME_Y, -RAIL_Z), x_axis=40, y_axis=0.7, top=(5.5, 2.2),
                            middle=(3.0, 4.4), bottom=(1, 5))
    glue_view = camera_view(look_at=(0, FRAME_Y, 0.45), x_axis=0, y_axis=0.72, top=(5.4, 2.0), middle=(3.0, 4.0),
                            bottom=(1.0, 4.6))
    side_view = camera_view(look_at=(0.5, FRAME_Y, 0.1), x_axis=0, y_axis=0.72, top=(5.6, 2.0), middle=(3.2, 4.2),
                            bottom=(1.0, 4.8))
    overview = camera_view(look_at=(0, 0.8, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2.4, 6.5),
                           bottom=(0.5, 7))
    swing_at = (STILE_X, FRAME_TOP + 0.3, RAIL_Z - 0.35)
    guides = hand_tools.markers("Guides", {
        "Cut From": (RIGHT_END, FRAME_TOP + 0.18, -RAIL_Z - 0.45),
        "Cut To": (RIGHT_END, FRAME_TOP + 0.18, -RAIL_Z + 0.35),
        "Cut Point": (RIGHT_END, FRAME_Y - 0.6, -RAIL_Z),
        # Across the far end of the swung side, inwards.
        "Swing From": (swing_at[0] + 0.4, swing_at[1], swing_at[2]),
        "Swing To": (swing_at[0] - 0.4, swing_at[1], swing_at[2]),
    })
    jobs = [
        hand_tools.slice_job("Job (Trim)", "PictureFrame", "Knife", "PictureFrame/Bottom", "DestroySmall",
                             "Trim the moulding", trim_view),
        glue_job("Job (Mitres)", "PictureFrame", "Glue the mitres", glue_view, needed=50),
        drag_tool("Drag (Side)", "Guides/Swing From", "Guides/Swing To"),
        repair_job("Job (Side)", "Drag (Side)", "PictureFrame", "PictureFrame/Right Side", (0, 0, 0),
                   "Square the corner", side_view),
    ]
    tools = [
        guides,
        # The trestles the frame lies on while it is worked on.
        box("Trestle (Left)", (-0.8, (FRAME_Y - THICK / 2) / 2, 0), (0.2, FRAME_Y - THICK / 2, 1.4), PINE),
        box("Trestle (Right)", (0.8, (FRAME_Y - THICK / 2) / 2, 0), (0.2, FRAME_Y - THICK / 2, 1.4), PINE),
        hand_tools.knife_instance("Knife", "Guides/Cut From", "Guides/Cut To", "Guides/Cut Point"),
        glue_tool("Glue", ["PictureFrame/Mitres/Mitre (Left)", "PictureFrame/Mitres/Mitre (Right)"]),
    ]
    return surface_level("PictureFrame", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0),
                                                                "resize": 0.4},
                         overview, jobs, [["Job (Trim)"], ["Job (Mitres)"], ["Job (Side)"]], tools)
