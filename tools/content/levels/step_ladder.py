"""A step ladder whose back stand was knocked sideways and whose top step
came loose.

Stage 1 swings the back stand straight again with one short swipe beside
its feet (the first drag repair a player meets); stage 2 nails the top step
down on the rails.
"""

import math

from drag import drag_tool, marker, repair_job
from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, level, \
    nail_over, node

PINE = "Materials/Furniture/WoodPine.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"
STEEL = "Materials/SteelDark.mat"

FRONT = "Prefabs/Furniture/StepLadder/Front"
STAND = "Prefabs/Furniture/StepLadder/Stand"
STEP = "Prefabs/Furniture/StepLadder/Step"

RAIL_X = 0.55
HEIGHT = 2.4
# The front frame leans back; the stand hangs from the hinge at its top and
# reaches the floor splayed the other way.
LEAN = 12
FRONT_LEAN = (LEAN, 0, 0)
TOP_Y = HEIGHT * math.cos(math.radians(LEAN))
TOP_Z = HEIGHT * math.sin(math.radians(LEAN))
HINGE_AT = (0, TOP_Y, TOP_Z + 0.06)
SPLAY = 26
STAND_LENGTH = TOP_Y / math.cos(math.radians(SPLAY))
STAND_SPLAY = (-SPLAY, 0, 0)  # feet back, away from the front frame
KNOCKED = (-SPLAY, 0, 24)  # feet swung out to the side as well
STEP_SIZE = (1.0, 0.08, 0.36)
STEP_YS = (0.6, 1.2, 1.8)
TOP_SIZE = (1.24, 0.08, 0.5)
TOP_AT = (0, TOP_Y + 0.1, TOP_Z)

# A teaching level's swipe is short: a fifth of the longer screen side
# (the game's usual is 0.4), so one stroke across a phone held upright does it.
TEACHING_SWIPE_RATIO = 0.2


def short_swipe(tool):
    """A swipe tool instance (its direction handler overridden) made short."""
    for override in tool["overrides"]:
        if override.get("type") == "InputHandlerMoveByDirection":
            override["settings"]["_targetDragRatio"] = TEACHING_SWIPE_RATIO
    return tool


def templates():
    front = node("Front", children=[
        box("Rail (Left)", (-RAIL_X, HEIGHT / 2, 0), (0.1, HEIGHT, 0.16), CHERRY),
        box("Rail (Right)", (RAIL_X, HEIGHT / 2, 0), (0.1, HEIGHT, 0.16), CHERRY),
    ] + [box("Step (%d)" % (i + 1), (0, y, 0), STEP_SIZE, PINE, rotation=(-LEAN, 0, 0))
         for i, y in enumerate(STEP_YS)])
    # Its origin is the hinge, so the repair turns it about the top.
    stand = node("Stand", children=[
        box("Leg (Left)", (-RAIL_X + 0.05, -STAND_LENGTH / 2, 0), (0.09, STAND_LENGTH, 0.12), CHERRY),
        box("Leg (Right)", (RAIL_X - 0.05, -STAND_LENGTH / 2, 0), (0.09, STAND_LENGTH, 0.12), CHERRY),
        box("Brace (Upper)", (0, -0.8, 0), (1.0, 0.08, 0.06), CHERRY),
        box("Brace (Lower)", (0, -1.8, 0), (1.0, 0.08, 0.06), CHERRY),
        box("Hinge", (0, 0, 0), (1.12, 0.06, 0.06), STEEL),
    ])
    step = node("Step", children=[box("Board", (0, 0, 0), TOP_SIZE, PINE)])
    return {FRONT: front, STAND: stand, STEP: step}


def _top_nails():
    def top_nail(name, x):
        return nail_over(name, (x, TOP_SIZE[1] / 2, 0))

    return node("Nails", children=[top_nail("Nail (1)", -RAIL_X), top_nail("Nail (2)", RAIL_X)])


def finished():
    return furniture_root("StepLadder", [
        instance(FRONT, "Front", rotation=FRONT_LEAN),
        instance(STAND, "Stand", position=HINGE_AT, rotation=KNOCKED),
        instance(STEP, "Top Step", position=TOP_AT, tag=INPUT_TAG, components=[box_collider(TOP_SIZE)],
                 children=[_top_nails()]),
        node("Swipes", children=[
            # Across the back, from beside the swung-out feet to past where they belong.
            marker("Stand From", (0.95, 0.4, 1.5)),
            marker("Stand To", (-0.15, 0.4, 1.5)),
        ]),
    ])


def broken():
    return furniture_root("BrokenStepLadder", [
        instance(FRONT, "Front", rotation=FRONT_LEAN),
        instance(STAND, "Stand", position=HINGE_AT, rotation=KNOCKED),
        instance(STEP, "Top Step", position=(0.12, TOP_Y + 0.16, TOP_Z - 0.1), rotation=(6, -12, 4)),
    ])


def build():
    stand_view = camera_view(look_at=(0.45, 0.9, 0.8), x_axis=160, y_axis=0.5, top=(5.4, 2.8), middle=(1.6, 6.2),
                             bottom=(0.4, 6.6))
    top_view = camera_view(look_at=(0, TOP_Y, TOP_Z), x_axis=5, y_axis=0.65, top=(6.4, 2), middle=(4.4, 4.2),
                           bottom=(2, 5))
    overview = camera_view(look_at=(0, 1.2, 0.3), x_axis=-25, y_axis=0.5, top=(8, 3.2), middle=(2.2, 7.5),
                           bottom=(0.5, 8))
    jobs = [
        short_swipe(drag_tool("Drag (Stand)", "StepLadder/Swipes/Stand From", "StepLadder/Swipes/Stand To")),
        repair_job("Job (Stand)", "Drag (Stand)", "StepLadder", "StepLadder/Stand", STAND_SPLAY,
                   "Swing the back stand straight", stand_view),
        hammer_job("Job (Top Step)", "StepLadder", "StepLadder/Top Step/Nails", "Nail the top step on", top_view),
    ]
    return level("StepLadder", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.36},
                 overview, jobs, [["Job (Stand)"], ["Job (Top Step)"]])
