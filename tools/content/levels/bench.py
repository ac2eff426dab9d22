"""A garden bench whose middle seat plank has been knocked up on its edge.

One stage: the plank is tipped back down flat (a swipe begun on the plank,
turning it in world space), then nailed to the trestles.
"""

from drag import drag_tool, marker, transform_job
from nodes import (INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance, level,
                   nail_over, node)

PINE = "Materials/Furniture/WoodPine.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"
STEEL = "Materials/SteelDark.mat"

TRESTLE = "Prefabs/Furniture/Bench/Trestle"
PLANK = "Prefabs/Furniture/Bench/Plank"

TRESTLE_X = 1.5
PLANK_SIZE = (4.0, 0.12, 0.42)
PLANK_Y = 1.26
PLANK_ZS = (-0.48, 0, 0.48)
PLANK_SURFACE = PLANK_Y + PLANK_SIZE[1] / 2
KNOCKED = (72, 14, 0)


def templates():
    trestle = node("Trestle", children=[
        box("Leg (Front)", (0, 0.6, -0.55), (0.14, 1.2, 0.14), CHERRY),
        box("Leg (Back)", (0, 0.6, 0.55), (0.14, 1.2, 0.14), CHERRY),
        box("Bearer", (0, 1.14, 0), (0.16, 0.12, 1.5), CHERRY),
        box("Brace", (0, 0.35, 0), (0.1, 0.1, 1.1), STEEL),
    ])
    plank = node("Plank", children=[box("Board", (0, 0, 0), PLANK_SIZE, PINE)])
    return {TRESTLE: trestle, PLANK: plank}


def _plank_nails():
    def plank_nail(name, x):
        return nail_over(name, (x, PLANK_SIZE[1] / 2, 0))

    return node("Nails", children=[plank_nail("Nail (1)", -TRESTLE_X), plank_nail("Nail (2)", TRESTLE_X)])


def _plank(name, z, rotation=None, loose=False):
    components = [box_collider(PLANK_SIZE)]
    if loose:
        components.append({"type": "TouchObjectForDrag"})
    return instance(PLANK, name, position=(0, PLANK_Y, z), rotation=rotation, tag=INPUT_TAG if loose else None,
                    components=components, children=[_plank_nails()] if loose else None)


def finished():
    return furniture_root("Bench", [
        instance(TRESTLE, "Trestle (Left)", position=(-TRESTLE_X, 0, 0)),
        instance(TRESTLE, "Trestle (Right)", position=(TRESTLE_X, 0, 0)),
        _plank("Plank (Front)", PLANK_ZS[0]),
        _plank("Plank (Middle)", PLANK_ZS[1], rotation=KNOCKED, loose=True),
        _plank("Plank (Back)", PLANK_ZS[2]),
        node("Swipes", children=[
            marker("Plank From", (0.9, PLANK_Y + 0.9, -0.9)),
            marker("Plank To", (0.9, PLANK_Y - 0.2, -0.9)),
        ]),
    ])


def broken():
    return furniture_root("BrokenBench", [
        instance(TRESTLE, "Trestle (Left)", position=(-TRESTLE_X, 0, 0)),
        instance(TRESTLE, "Trestle (Right)", position=(TRESTLE_X, 0, 0)),
        instance(PLANK, "Plank (Front)", position=(0, PLANK_Y, PLANK_ZS[0])),
        instance(PLANK, "Plank (Middle)", position=(0, PLANK_Y, PLANK_ZS[1]), rotation=KNOCKED),
        instance(PLANK, "Plank (Back)", position=(0.1, PLANK_Y, PLANK_ZS[2]), rotation=(0, -4, 0)),
    ])


def build():
    plank_view = camera_view(look_at=(0.3, 1.1, 0), x_axis=-22, y_axis=0.55, top=(8, 3), middle=(3.6, 8.4),
                             bottom=(0.8, 9))
    nail_view = camera_view(look_at=(0, 1.3, 0), x_axis=5, y_axis=0.62, top=(8.6, 2.4), middle=(5.2, 5.4),
                            bottom=(1, 6.8))
    overview = camera_view(look_at=(0, 0.9, 0), x_axis=-25, y_axis=0.5, top=(9, 3.5), middle=(2.4, 8.6),
                           bottom=(0.6, 9))
    jobs = [
        drag_tool("Drag (Plank)", "Bench/Swipes/Plank From", "Bench/Swipes/Plank To",
                  touch_object="Bench/Plank (Middle)"),
        transform_job("Job (Plank)", "Drag (Plank)", "Bench", "Bench/Plank (Middle)", "Tip the plank back down",
                      plank_view, rotate_to=(0, 0, 0), world=True),
        hammer_job("Job (Nails)", "Bench", "Bench/Plank (Middle)/Nails", "Nail the plank on", nail_view),
    ]
    return level("Level6", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.3},
                 overview, jobs, [["Job (Plank)", "Job (Nails)"]])
