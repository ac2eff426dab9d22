"""A planter box whose steel band rusted, whose two lower front boards
rotted away and whose corner post cap sits loose.

Stage 1 grinds the rust off the band. Stage 2 cuts two new front boards on
the table saw, which fly into their places, stage 3 drops glue into the
post's cap hole.
"""

import table_saw
from nodes import INPUT_TAG, box, box_collider, camera_view, furniture_root, instance, node, ref
from surface_nodes import GRINDER, clean_job, dirt_layer, glue_drop_job, glue_dropper, surface_level, tool

CEDAR = "Materials/Furniture/WoodCherry.mat"
PINE = "Materials/Furniture/WoodPine.mat"
WALNUT = "Materials/WoodWalnut.mat"
STEEL = "Materials/Steel.mat"
SOIL = "Materials/WoodWalnut.mat"
RUST = "#B8561CFF"

BODY = "Prefabs/Furniture/PlanterBox/Body"
BAND = "Prefabs/Furniture/PlanterBox/Band"

WIDTH, DEPTH = 2.0, 1.0
POST = 0.14
POST_X = WIDTH / 2 - POST / 2
POST_Z = DEPTH / 2 - POST / 2
BOARD_H = 0.3
BOARD_T = 0.07
BOARD_YS = (0.2, 0.5, 0.8)
FRONT_Z = -DEPTH / 2 + BOARD_T / 2
BOARD_LENGTH = WIDTH - 2 * POST
POST_TOP = 1.18
BAND_AT = (0, 0.8, -DEPTH / 2 - 0.015)
BAND_SIZE = (WIDTH + 0.04, 0.36, 0.03)
CAP_AT = (-POST_X, POST_TOP + 0.03, -POST_Z)
SAW_AT = (5.5, 0, 0)


def templates():
    posts = [box("Post (%d)" % (i + 1), (x * POST_X, POST_TOP / 2, z * POST_Z), (POST, POST_TOP, POST), WALNUT)
             for i, (x, z) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1)))]
    boards = []
    for y in BOARD_YS:
        boards.append(box("Back Board (%g)" % y, (0, y, -FRONT_Z), (BOARD_LENGTH, BOARD_H, BOARD_T), CEDAR))
        boards.append(box("Side Board (Left %g)" % y, (-WIDTH / 2 + BOARD_T / 2, y, 0),
                          (BOARD_T, BOARD_H, DEPTH - 2 * POST), CEDAR))
        boards.append(box("Side Board (Right %g)" % y, (WIDTH / 2 - BOARD_T / 2, y, 0),
                          (BOARD_T, BOARD_H, DEPTH - 2 * POST), CEDAR))
    body = node("Body", children=posts + boards + [
        box("Top Board", (0, BOARD_YS[2], FRONT_Z), (BOARD_LENGTH, BOARD_H, BOARD_T), CEDAR),
        box("Floor", (0, 0.08, 0), (WIDTH - 0.1, 0.06, DEPTH - 0.1), PINE),
        box("Soil", (0, 0.9, 0), (WIDTH - 0.2, 0.08, DEPTH - 0.2), SOIL),
    ])
    strip = box("Strip", (0, 0, 0), BAND_SIZE, STEEL)
    strip["components"] += dirt_layer((0, 0, -1), RUST)
    return {BODY: body, BAND: node("Band", children=[strip])}


def _caps(loose):
    cap_at = CAP_AT if not loose else (CAP_AT[0] + 0.15, CAP_AT[1] + 0.05, CAP_AT[2] - 0.1)
    loose_cap = box("Cap (Front Left)", cap_at, (POST + 0.06, 0.06, POST + 0.06), PINE,
                    rotation=(0, 0, 20) if loose else None)
    if not loose:
        # Off the post until the glue is in its hole.
        loose_cap["active"] = False
    return node("Caps", children=[
        loose_cap,
        box("Cap (Front Right)", (POST_X, CAP_AT[1], -POST_Z), (POST + 0.06, 0.06, POST + 0.06), PINE),
    ])


def finished():
    parts = [table_saw.part("Front Board (%d)" % (i + 1), (0, y, FRONT_Z), (BOARD_LENGTH, BOARD_H, BOARD_T))
             for i, y in enumerate(BOARD_YS[:2])]
    return furniture_root("PlanterBox", [
        instance(BODY, "Body"),
        instance(BAND, "Band", position=BAND_AT, tag=INPUT_TAG, components=[box_collider(BAND_SIZE)]),
        table_saw.parts_root("Front Boards", parts),
        _caps(False),
        # The hole in the post's top the cap's peg goes into.
        node("Cap Hole", position=(CAP_AT[0], POST_TOP, CAP_AT[2])),
    ])


def broken():
    return furniture_root("BrokenPlanterBox", [
        instance(BODY, "Body"),
        instance(BAND, "Band", position=BAND_AT),
        box("Rotten Board", (0.3, 0.12, FRONT_Z - 0.35), (1.2, BOARD_H, BOARD_T), WALNUT, rotation=(80, 14, 0)),
        _caps(True),
    ])


def build():
    band_view = camera_view(look_at=(0, BAND_AT[1], BAND_AT[2]), x_axis=0, y_axis=0.5, top=(3.6, 3),
                            middle=(1.0, 3.6), bottom=(0.2, 3.8))
    cap_view = camera_view(look_at=(CAP_AT[0], CAP_AT[1], CAP_AT[2]), x_axis=-15, y_axis=0.6, top=(3.4, 1.4),
                           middle=(1.6, 3.2), bottom=(0.4, 3.6))
    overview = camera_view(look_at=(0, 0.7, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2.2, 6.5),
                           bottom=(0.5, 7))
    cap_job = glue_drop_job("Job (Cap)", "PlanterBox", "Glue the cap on", cap_view)
    cap_job["components"].append({"type": "JobHandleEventBase", "settings": {
        "_finishVisibleObjects": [{"_object": ref("PlanterBox/Caps/Cap (Front Left)")}]}})
    jobs = [
        clean_job("Job (Rust)", "PlanterBox", ["PlanterBox/Band/Strip"], "Grind off the rust", band_view,
                  tool="Grinder"),
        table_saw.station("Table Saw", SAW_AT),
        table_saw.job("Job (Boards)", "Table Saw", "PlanterBox/Front Boards", "Cut new boards", SAW_AT,
                      target="PlanterBox"),
        cap_job,
    ]
    tools = [
        tool(GRINDER, "Grinder"),
        glue_dropper("Glue Dropper", "PlanterBox/Cap Hole", (CAP_AT[0] + 0.5, CAP_AT[1] + 0.7, CAP_AT[2] - 0.4)),
    ]
    return surface_level("PlanterBox", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 25, 0),
                                                              "resize": 0.45},
                         overview, jobs, [["Job (Rust)"], ["Job (Boards)"], ["Job (Cap)"]], tools)
