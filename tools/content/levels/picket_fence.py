"""A picket fence section whose two new rails were fitted too long and whose
middle picket hangs loose.

Stage 1 trims both rails flush with the right post in one cut of the knife
(the short ends fall away), the first cut a player makes; stage 2 nails the
middle picket back onto the rails.
"""

import hand_tools
from nodes import DRIVE_FORWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, level, \
    nail_over, node
from step_ladder import short_swipe

PINE = "Materials/Furniture/WoodPine.mat"
CREAM = "Materials/Furniture/PaintCream.mat"
WALNUT = "Materials/WoodWalnut.mat"

POST_X = 1.3
POST_SIZE = (0.16, 1.7, 0.16)
RAIL_YS = (0.6, 1.15)
RAIL_SIZE_YZ = (0.12, 0.06)
RAIL_Z = 0.0
RAIL_END = POST_X + POST_SIZE[0] / 2  # the finished rails end flush with the post
LONG_END = 1.85  # the fitted rails stick out to here
PICKET_SIZE = (0.18, 1.4, 0.04)
PICKET_Z = RAIL_Z - RAIL_SIZE_YZ[1] / 2 - PICKET_SIZE[2] / 2
PICKET_FRONT = PICKET_Z - PICKET_SIZE[2] / 2
PICKET_XS = (-0.9, -0.45, 0, 0.45, 0.9)
MIDDLE = 2


def _posts():
    return node("Posts", children=[
        box("Post (Left)", (-POST_X, POST_SIZE[1] / 2, RAIL_Z), POST_SIZE, WALNUT),
        box("Post (Right)", (POST_X, POST_SIZE[1] / 2, RAIL_Z), POST_SIZE, WALNUT),
    ])


def _rails(end, splittable):
    def rail(name, y):
        length = end + RAIL_END
        center = (end - RAIL_END) / 2
        size = (length, RAIL_SIZE_YZ[0], RAIL_SIZE_YZ[1])
        if splittable:
            return hand_tools.splittable_box(name, (center, y, RAIL_Z), size, PINE)
        return box(name, (center, y, RAIL_Z), size, PINE)

    return node("Rails", children=[rail("Rail (%d)" % (i + 1), y) for i, y in enumerate(RAIL_YS)])


def _picket(name, x, rotation=None):
    return box(name, (x, PICKET_SIZE[1] / 2 + 0.1, PICKET_Z), PICKET_SIZE, CREAM, rotation)


def _pickets():
    return node("Pickets", children=[
        _picket("Picket (%d)" % (i + 1), x) for i, x in enumerate(PICKET_XS) if i != MIDDLE
    ])


def _middle_nails():
    def picket_nail(name, y):
        return nail_over(name, (0, y - PICKET_SIZE[1] / 2 - 0.1, -PICKET_SIZE[2] / 2), DRIVE_FORWARD)

    return node("Nails", children=[picket_nail("Nail (1)", RAIL_YS[1]), picket_nail("Nail (2)", RAIL_YS[0])])


def finished():
    middle_at = (PICKET_XS[MIDDLE], PICKET_SIZE[1] / 2 + 0.1, PICKET_Z)
    return furniture_root("PicketFence", [
        _posts(),
        _rails(LONG_END, True),
        _pickets(),
        node("Middle Picket", position=middle_at, tag=INPUT_TAG, components=[box_collider(PICKET_SIZE)], children=[
            box("Board", (0, 0, 0), PICKET_SIZE, CREAM),
            _middle_nails(),
        ]),
    ])


def broken():
    return furniture_root("BrokenPicketFence", [
        _posts(),
        _rails(LONG_END, False),
        _pickets(),
        _picket("Middle Picket", PICKET_XS[MIDDLE] + 0.1, rotation=(0, 0, -16)),
    ])


def build():
    trim_view = camera_view(look_at=(RAIL_END + 0.1, 0.9, 0), x_axis=40, y_axis=0.62, top=(6, 2.6),
                            middle=(2.9, 5.2), bottom=(0.8, 5.8))
    picket_view = camera_view(look_at=(0, 0.9, PICKET_FRONT), x_axis=5, y_axis=0.5, top=(4.6, 4.2),
                              middle=(1.6, 5.6), bottom=(0.4, 6))
    overview = camera_view(look_at=(0, 0.8, 0), x_axis=-25, y_axis=0.5, top=(7, 3.4), middle=(2.2, 7),
                           bottom=(0.5, 7.5))
    cut_x = RAIL_END + 0.02
    guides = hand_tools.markers("Guides", {
        # Back to front just over the upper rail, towards the player: the
        # blade hanging below the line reaches down through both, the handle
        # trailing behind the fence.
        "Cut From": (cut_x, RAIL_YS[1] + 0.09, 0.5),
        "Cut To": (cut_x, RAIL_YS[1] + 0.09, -0.5),
        "Cut Point": (cut_x, 0.3, 0),
    })
    jobs = [
        hand_tools.slice_job("Job (Trim)", "PicketFence", "Knife", "PicketFence/Rails", "DestroySmall",
                             "Trim the long rails", trim_view),
        hammer_job("Job (Picket)", "PicketFence", "PicketFence/Middle Picket/Nails", "Nail the picket on",
                   picket_view),
    ]
    result = level("PicketFence", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                         "resize": 0.4},
                   overview, jobs, [["Job (Trim)"], ["Job (Picket)"]])
    return hand_tools.level_with_tools(result, [
        guides,
        short_swipe(hand_tools.knife_instance("Knife", "Guides/Cut From", "Guides/Cut To", "Guides/Cut Point")),
    ])
