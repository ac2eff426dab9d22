"""A dining chair that lost its legs and its back rails: new rails are cut
on the table saw and fly in between the back posts, the legs are set into
their brackets under the seat, the seat is screwed down onto them, and the
new rails are painted.
"""

import table_saw
from carried_stool import leg_pile, leg_places, screws
from bedside_table import screw_job
from cupboard import install_job
from drag_tools import INSTALLER, LEG_LENGTH, SCREWDRIVER
from nodes import box, camera_view, furniture_root, instance, node, rod
from surface_nodes import SPRAY_CAN, paint_job, surface_level, tool

OAK = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
WALNUT = "Materials/WoodWalnut.mat"
CUSHION = "Materials/People/ClothCoral.mat"

SEAT = "Prefabs/Furniture/DiningChair/Seat"

SEAT_SIZE = (2.0, 0.22, 2.0)
SEAT_Y = LEG_LENGTH + SEAT_SIZE[1] / 2
SEAT_TOP = LEG_LENGTH + SEAT_SIZE[1]
SCREW_AT = 0.6
POST_X = 0.86
POST_Z = 0.86
POST_HEIGHT = 2.0
RAIL_LENGTH = 2 * POST_X - 0.14
RAILS = [
    {"name": "Rail (Low)", "at": (0, SEAT_TOP + 0.8, POST_Z), "size": (RAIL_LENGTH, 0.22, 0.1)},
    {"name": "Rail (High)", "at": (0, SEAT_TOP + 1.5, POST_Z), "size": (RAIL_LENGTH, 0.3, 0.1)},
]
SAW_AT = (6.0, 0, 0)


def templates():
    # The seat carries its back posts; the rails between them are the saw's.
    post_y = SEAT_SIZE[1] / 2 + POST_HEIGHT / 2
    seat = node("Seat", children=[
        box("Board", (0, 0, 0), SEAT_SIZE, OAK),
        box("Cushion", (0, SEAT_SIZE[1] / 2 + 0.03, -0.15), (1.4, 0.06, 1.3), CUSHION),
        rod("Edge (Front)", (0, 0, -SEAT_SIZE[2] / 2), SEAT_SIZE[0], SEAT_SIZE[1], OAK, "x"),
        box("Post (Left)", (-POST_X, post_y, POST_Z), (0.16, POST_HEIGHT, 0.16), WALNUT),
        box("Post (Right)", (POST_X, post_y, POST_Z), (0.16, POST_HEIGHT, 0.16), WALNUT),
        box("Crest", (0, SEAT_SIZE[1] / 2 + POST_HEIGHT + 0.05, POST_Z), (2 * POST_X + 0.2, 0.12, 0.2), WALNUT),
    ])
    return {SEAT: seat}


def finished():
    rails = [table_saw.part(r["name"], r["at"], r["size"]) for r in RAILS]
    return furniture_root("DiningChair", [
        instance(SEAT, "Seat", position=(0, SEAT_Y, 0)),
        table_saw.parts_root("Rails", rails),
        leg_places(),
        leg_pile(),
        screws(SCREW_AT),
    ])


def broken():
    return furniture_root("BrokenDiningChair", [
        instance(SEAT, "Seat", position=(0, SEAT_SIZE[1] / 2 + 0.3, 0), rotation=(0, 10, 6)),
        rod("Leg (1)", (-0.4, 0.12, -0.7), LEG_LENGTH, 0.2, WALNUT, "x"),
        box("Broken Rail", (0.5, 0.1, 0.9), (0.9, 0.2, 0.1), PINE, rotation=(0, 30, 0)),
    ])


def build():
    legs_view = camera_view(look_at=(0.7, 0.7, -0.4), x_axis=-32, y_axis=0.6, top=(6.5, 5), middle=(2.4, 8.8),
                            bottom=(0.3, 8.8))
    seat_view = camera_view(look_at=(0, SEAT_TOP, -0.2), x_axis=6, y_axis=0.62, top=(8.5, 2.2), middle=(5.4, 5.2),
                            bottom=(1.5, 6.4))
    paint_view = camera_view(look_at=(0, SEAT_TOP + 1.15, POST_Z), x_axis=0, y_axis=0.5, top=(3.0, 4.0),
                             middle=(1.2, 4.4), bottom=(0.4, 4.6))
    overview = camera_view(look_at=(0.5, 1.5, 0), x_axis=-25, y_axis=0.5, top=(9, 3), middle=(3, 9.5),
                           bottom=(0.6, 10))
    legs = ["DiningChair/Leg Pile/Leg (%d)" % (i + 1) for i in range(4)]
    places = ["DiningChair/Leg Places/Leg Place (%d)" % (i + 1) for i in range(4)]
    jobs = [
        table_saw.station("Table Saw", SAW_AT),
        table_saw.job("Job (Rails)", "Table Saw", "DiningChair/Rails", "Cut new back rails", SAW_AT,
                      target="DiningChair", paintable=True),
        install_job("Job (Legs)", "DiningChair", legs, places, "Fit the legs", legs_view),
        screw_job("Job (Seat)", "DiningChair", "DiningChair/Screws", "Screw the seat on", seat_view),
        paint_job("Job (Paint)", "DiningChair", "Paint the new rails", paint_view),
    ]
    tools = [
        # The trestle the seat rests on while the legs go in.
        box("Trestle", (0, LEG_LENGTH / 2, 0), (0.5, LEG_LENGTH, 0.5), PINE),
        instance(INSTALLER, "Installer", position=(1.5, 1.0, -1.6)),
        instance(SCREWDRIVER, "ScrewDriver", position=(2.6, SEAT_TOP + 1.5, -1.2)),
        tool(SPRAY_CAN, "Spray Can"),
    ]
    return surface_level("DiningChair", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0),
                                                              "resize": 0.36},
                         overview, jobs, [["Job (Rails)"], ["Job (Legs)"], ["Job (Seat)"], ["Job (Paint)"]],
                         tools)
