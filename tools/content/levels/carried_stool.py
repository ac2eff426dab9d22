"""A stool that came to pieces: the seat on its own and the legs beside it.

Stage 1 drags the four legs onto their brackets under the seat (each leg
fits every bracket); stage 2 screws the seat down onto them from above and
hands the mended stool on; stage 3 has the hand carry that stool onto the
display rug.
"""

from cupboard import install_job
from drag_tools import (HAND, INSTALLER, LEG, LEG_LENGTH, LEG_PLACE, SCREW, SCREW_STANDOFF, SCREWDRIVER,
                        container)
from bedside_table import screw_job
from nodes import box, camera_view, furniture_root, instance, level, node, rod
from toy_chest import grab_job

OAK = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
RUG = "Materials/People/ClothCoral.mat"
WALNUT = "Materials/WoodWalnut.mat"

SEAT = "Prefabs/Furniture/CarriedStool/Seat"
RUG_TEMPLATE = "Prefabs/Furniture/CarriedStool/Rug"

SEAT_SIZE = (2.0, 0.22, 2.0)
SEAT_Y = LEG_LENGTH + SEAT_SIZE[1] / 2
SEAT_TOP = LEG_LENGTH + SEAT_SIZE[1]
LEG_AT = 0.72
CORNERS = ((-1, -1), (1, -1), (1, 1), (-1, 1))
RUG_AT = (0, 0, -3.6)
# The hand holds the stool by its middle.
GRAB_OFFSET = (0, 0.8, 0)
HAND_OVER = 9


def templates():
    seat = node("Seat", children=[
        box("Board", (0, 0, 0), SEAT_SIZE, OAK),
        rod("Edge (Front)", (0, 0, -SEAT_SIZE[2] / 2), SEAT_SIZE[0], SEAT_SIZE[1], OAK, "x"),
        rod("Edge (Back)", (0, 0, SEAT_SIZE[2] / 2), SEAT_SIZE[0], SEAT_SIZE[1], OAK, "x"),
    ])
    rug = node("Rug", children=[
        box("Mat", (0, 0.02, 0), (2.8, 0.04, 2.8), RUG),
        box("Fringe (Front)", (0, 0.02, -1.45), (2.8, 0.03, 0.1), PINE),
        box("Fringe (Back)", (0, 0.02, 1.45), (2.8, 0.03, 0.1), PINE),
    ])
    return {SEAT: seat, RUG_TEMPLATE: rug}


def leg_places():
    return node("Leg Places", children=[
        instance(LEG_PLACE, "Leg Place (%d)" % (i + 1), position=(x * LEG_AT, LEG_LENGTH, z * LEG_AT))
        for i, (x, z) in enumerate(CORNERS)
    ])


def leg_pile():
    # Standing in a cluster beside the seat, as they will stand under it.
    spots = ((1.75, -1.5), (2.35, -1.5), (1.75, -0.85), (2.35, -0.85))
    return node("Leg Pile", children=[
        instance(LEG, "Leg (%d)" % (i + 1), position=(x, LEG_LENGTH, z)) for i, (x, z) in enumerate(spots)
    ])


def screws(at=LEG_AT):
    return node("Screws", children=[
        instance(SCREW, "Screw (%d)" % (i + 1), position=(x * at, SEAT_TOP + SCREW_STANDOFF, z * at))
        for i, (x, z) in enumerate(CORNERS)
    ])


def finished():
    stool = furniture_root("Stool", [
        instance(SEAT, "Seat", position=(0, SEAT_Y, 0)),
        leg_places(),
        leg_pile(),
        screws(),
    ])
    stool["components"].append({"type": "PfObjectInteractable", "settings": {
        "_id": 3, "_hitOffsetFromCenter": list(GRAB_OFFSET)}})
    return stool


def broken():
    return furniture_root("BrokenStool", [
        instance(SEAT, "Seat", position=(0, SEAT_SIZE[1] / 2 + 0.3, 0), rotation=(0, 12, 8)),
        rod("Leg (1)", (-0.4, 0.12, -0.6), LEG_LENGTH, 0.2, WALNUT, "x"),
        rod("Leg (2)", (0.5, 0.12, 0.7), LEG_LENGTH, 0.2, WALNUT, "z"),
    ])


def build():
    # From the front left and above, so the back brackets show between the front ones.
    legs_view = camera_view(look_at=(0.7, 0.7, -0.4), x_axis=-32, y_axis=0.6, top=(6.5, 5), middle=(2.4, 8.8),
                            bottom=(0.3, 8.8))
    seat_view = camera_view(look_at=(0, SEAT_TOP, -0.2), x_axis=6, y_axis=0.62, top=(8.5, 2.2), middle=(5.4, 5.2),
                            bottom=(1.5, 6.4))
    carry_view = camera_view(look_at=(0, 0.6, -1.8), x_axis=0, y_axis=0.7, top=(9.5, 3.5), middle=(5, 8.4),
                             bottom=(1, 9))
    overview = camera_view(look_at=(0.5, 0.9, 0), x_axis=-25, y_axis=0.5, top=(8, 3), middle=(3, 8.5),
                           bottom=(0.6, 9))
    legs = ["Stool/Leg Pile/Leg (%d)" % (i + 1) for i in range(4)]
    places = ["Stool/Leg Places/Leg Place (%d)" % (i + 1) for i in range(4)]
    jobs = [
        install_job("Job (Legs)", "Stool", legs, places, "Fit the legs", legs_view),
        screw_job("Job (Seat)", "Stool", "Stool/Screws", "Screw the seat on", seat_view, hand_over=HAND_OVER),
        grab_job("Job (Display)", "Stool", "Stool", "Rug/Rug Spot", 1, "Put the stool on show", carry_view,
                 receive=HAND_OVER),
    ]
    # The stool is carried about as far from the camera as it stands, so it
    # keeps its size in the hand.
    hand = instance(HAND, "Hand")
    hand["overrides"] = [{"type": "InputHandlerGrabAndDrop", "settings": {"_distanceFromCamera": 8.5}}]
    spot = container("Rug/Rug Spot", 3, (2.6, 0.1, 2.6))
    spot["position"] = [0, 0.05, 0]
    tools = [
        instance(RUG_TEMPLATE, "Rug", position=RUG_AT, children=[spot]),
        # The trestle the seat rests on while the legs go in.
        box("Trestle", (0, LEG_LENGTH / 2, 0), (0.5, LEG_LENGTH, 0.5), PINE),
        instance(INSTALLER, "Installer", position=(1.5, 1.0, -1.6)),
        instance(SCREWDRIVER, "ScrewDriver", position=(2.6, SEAT_TOP + 1.5, -1.2)),
        hand,
    ]
    return level("Stool", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.45},
                 overview, jobs, [["Job (Legs)"], ["Job (Seat)"], ["Job (Display)"]], tools)
