"""A garden bench with its slats gone: two long seat slats and a shorter
back slat are cut on the table saw, left ready for paint; the seat slats are
nailed down onto the seat rails, then all three are painted.
"""

import table_saw
from nodes import HAMMER, box, camera_view, furniture_root, hammer_job, instance, nail_over, node
from surface_nodes import SPRAY_CAN, paint_job, surface_level, tool

IRON = "Materials/SteelDark.mat"

FRAME = "Prefabs/Furniture/SlattedBench/Frame"

SEAT_Y = 0.9
SLATS = [
    {"name": "Seat Slat (Front)", "at": (0, SEAT_Y, -0.22), "size": (1.9, 0.07, 0.3)},
    {"name": "Seat Slat (Back)", "at": (0, SEAT_Y, 0.18), "size": (1.9, 0.07, 0.3)},
    {"name": "Back Slat", "at": (0, 1.55, 0.42), "size": (1.3, 0.3, 0.07)},
]
SAW_AT = (5.5, 0, 0)
# The nails go through the ends of the seat slats into the seat rails.
NAIL_X = 0.88


def templates():
    frame = node("Frame", children=[
        box("Leg (Front Left)", (-0.95, SEAT_Y / 2, -0.35), (0.08, SEAT_Y, 0.08), IRON),
        box("Leg (Front Right)", (0.95, SEAT_Y / 2, -0.35), (0.08, SEAT_Y, 0.08), IRON),
        box("Leg (Back Left)", (-0.95, 0.95, 0.45), (0.08, 1.9, 0.08), IRON),
        box("Leg (Back Right)", (0.95, 0.95, 0.45), (0.08, 1.9, 0.08), IRON),
        box("Seat Rail (Left)", (-0.95, SEAT_Y - 0.07, 0.05), (0.08, 0.06, 0.9), IRON),
        box("Seat Rail (Right)", (0.95, SEAT_Y - 0.07, 0.05), (0.08, 0.06, 0.9), IRON),
        box("Arm (Left)", (-0.95, 1.3, -0.05), (0.1, 0.05, 0.8), IRON),
        box("Arm (Right)", (0.95, 1.3, -0.05), (0.1, 0.05, 0.8), IRON),
    ])
    return {FRAME: frame}


def _slat_nails():
    seat = [s for s in SLATS if s["name"].startswith("Seat")]
    nails = []
    for slat in seat:
        top = slat["at"][1] + slat["size"][1] / 2
        for x in (-NAIL_X, NAIL_X):
            nails.append(nail_over("Nail (%d)" % (len(nails) + 1), (x, top, slat["at"][2])))
    return node("Nails", children=nails)


def finished():
    parts = [table_saw.part(s["name"], s["at"], s["size"]) for s in SLATS]
    return furniture_root("GardenBench", [instance(FRAME, "Frame"), table_saw.parts_root("Slats", parts),
                                          _slat_nails()])


def broken():
    return furniture_root("BrokenGardenBench", [
        instance(FRAME, "Frame"),
        box("Old Slat", (0.2, SEAT_Y - 0.2, -0.1), (1.0, 0.07, 0.3), "Materials/Furniture/WoodPine.mat",
            rotation=(0, 25, -12)),
    ])


def build():
    nail_view = camera_view(look_at=(0, SEAT_Y, 0), x_axis=0, y_axis=0.7, top=(5.5, 1.6), middle=(3.4, 3.6),
                            bottom=(0.8, 4.6))
    paint_view = camera_view(look_at=(0, 1.1, 0), x_axis=10, y_axis=0.5, top=(3.0, 3.6), middle=(3.0, 3.6),
                             bottom=(3.0, 3.6))
    overview = camera_view(look_at=(0, 0.9, 0), x_axis=-25, y_axis=0.5, top=(6, 3), middle=(2.2, 5.6),
                           bottom=(0.4, 6))
    jobs = [
        table_saw.station("Table Saw", SAW_AT),
        table_saw.job("Job (Slats)", "Table Saw", "GardenBench/Slats", "Cut new slats", SAW_AT, target="GardenBench",
                      paintable=True),
        hammer_job("Job (Nails)", "GardenBench", "GardenBench/Nails", "Nail the seat slats down", nail_view),
        paint_job("Job (Paint)", "GardenBench", "Paint the slats", paint_view),
    ]
    tools = [instance(HAMMER, "Hammer"), tool(SPRAY_CAN, "Spray Can")]
    return surface_level("GardenBench", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0),
                                                              "resize": 0.5},
                         overview, jobs, [["Job (Slats)"], ["Job (Nails)"], ["Job (Paint)"]], tools)
