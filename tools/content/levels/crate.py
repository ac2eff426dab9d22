"""A wooden crate whose front board came off: glue is spread on the two
posts it sits against, then it is nailed on.
"""

from nodes import DRIVE_FORWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance
from nodes import nail_over, node, ref
from surface_nodes import HAMMER, glue_job, glue_target, glue_tool, surface_level

PINE = "Materials/Furniture/WoodPine.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"

BODY = "Prefabs/Furniture/Crate/Body"
FRONT = "Prefabs/Furniture/Crate/Front"

POST_X = 0.95
FRONT_AT = (0, 0.7, -0.62)
FRONT_SIZE = (2.1, 1.0, 0.08)


def templates():
    body = node("Body", children=[
        box("Bottom", (0, 0.1, 0), (2.1, 0.08, 1.3), PINE),
        box("Back", (0, 0.7, 0.61), (2.1, 1.2, 0.08), PINE),
        box("Side (Left)", (-1.01, 0.7, 0), (0.08, 1.2, 1.3), PINE),
        box("Side (Right)", (1.01, 0.7, 0), (0.08, 1.2, 1.3), PINE),
        box("Post (Left)", (-POST_X, 0.7, -0.54), (0.12, 1.2, 0.08), CHERRY),
        box("Post (Right)", (POST_X, 0.7, -0.54), (0.12, 1.2, 0.08), CHERRY),
    ])
    front = node("Front", children=[box("Board", (0, 0, 0), FRONT_SIZE, PINE)])
    return {BODY: body, FRONT: front}


def _front_nails():
    z = FRONT_AT[2] - FRONT_SIZE[2] / 2
    return node("Nails", children=[
        nail_over("Nail (%d)" % (i + 1), (x, y, z), DRIVE_FORWARD)
        for i, (x, y) in enumerate([(-POST_X, 0.95), (-POST_X, 0.45), (POST_X, 0.95), (POST_X, 0.45)])
    ])


def finished():
    return furniture_root("Crate", [
        instance(BODY, "Body"),
        node("Joints", children=[
            glue_target("Joint (Left)", (-POST_X, 0.7, -0.59), (0.12, 1.0, 0.02), "Crate/Joints"),
            glue_target("Joint (Right)", (POST_X, 0.7, -0.59), (0.12, 1.0, 0.02), "Crate/Joints"),
        ]),
        instance(FRONT, "Front", position=FRONT_AT, tag=INPUT_TAG, components=[box_collider(FRONT_SIZE)],
                 active=False),
        _front_nails(),
    ])


def broken():
    return furniture_root("BrokenCrate", [
        instance(BODY, "Body"),
        instance(FRONT, "Front", position=(0.2, 0.14, -1.0), rotation=(90, 10, 0)),
    ])


def build():
    front_view = camera_view(look_at=(0, 0.7, -0.6), x_axis=0, y_axis=0.55, top=(4, 2.5), middle=(1.2, 5),
                             bottom=(-0.2, 5))
    overview = camera_view(look_at=(0, 0.6, 0), x_axis=-25, y_axis=0.5, top=(7, 3), middle=(2.2, 7),
                           bottom=(0.4, 7.5))
    glue = glue_job("Job (Glue)", "Crate", "Glue the posts", front_view, needed=50)
    # The front board goes on once the posts are glued.
    glue["components"].append({"type": "JobHandleEventBase", "settings": {
        "_finishVisibleObjects": [{"_object": ref("Crate/Front")}]}})
    jobs = [
        glue,
        hammer_job("Job (Nails)", "Crate", "Crate/Nails", "Nail the front on", front_view),
    ]
    tools = [glue_tool("Glue", ["Crate/Joints/Joint (Left)", "Crate/Joints/Joint (Right)"]), instance(HAMMER, "Hammer")]
    return surface_level("LevelCrate", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 30, 0),
                                                              "resize": 0.45},
                         overview, jobs, [["Job (Glue)", "Job (Nails)"]], tools)
