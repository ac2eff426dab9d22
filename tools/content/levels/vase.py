"""A turned vase whose knob broke off its lid: the knob is glued back with
three drops, and the glued vase, handed on by the glue job, spins on the
bench while it is painted.
"""

from nodes import camera_view, furniture_root, instance, mesh, node
from surface_nodes import GLUE_DROP, SPRAY_CAN, glue_drop_job, glue_dropper, paint_job, surface_level, tool

HONEY = "Materials/WoodHoney.mat"
WALNUT = "Materials/WoodWalnut.mat"

LID = "Prefabs/Furniture/Vase/Lid"
HAND_OVER = 11  # the glue job's result, for the paint job

BODY_SCALE = (1.3, 1.8, 1.3)
BODY_AT = (0, 0.9, 0)


def templates():
    lid = node("Lid", children=[
        mesh("Cap", "Cylinder.obj", WALNUT, (0, 0, 0), None, [0.9, 0.12, 0.9]),
        mesh("Knob", "Sphere.obj", WALNUT, (0, 0.16, 0), None, [0.22, 0.22, 0.22]),
    ])
    return {LID: lid}


def _vase(name, lid_at, lid_rotation=None, knob=True):
    # The turned body is the furniture itself: the paint job makes its own
    # mesh paintable and spins it about its axis.
    root = furniture_root(name, [
        instance(LID, "Lid", position=lid_at, rotation=lid_rotation),
        node("Spot", position=(0, 0.59, 0)),
    ])
    root["position"] = list(BODY_AT)
    root["scale"] = list(BODY_SCALE)
    root["components"] += [
        {"type": "PfObjectWoodturned"},
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Sphere.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": [HONEY]}},
    ]
    if not knob:
        root["children"][0]["overrides"] = [{"path": "Knob", "type": "MeshRenderer", "settings": {"materials": []}}]
    return root


def finished():
    return _vase("Vase", (0, 0.5, 0))


def broken():
    return _vase("BrokenVase", (0.3, 0.48, -0.1), (0, 0, 14))


def build():
    lid_view = camera_view(look_at=(0, 1.9, 0), x_axis=0, y_axis=0.62, top=(4.2, 1.2), middle=(2.4, 2.6),
                           bottom=(0.6, 3.4))
    paint_view = camera_view(look_at=(0, 1.2, 0), x_axis=0, y_axis=0.5, top=(5, 2), middle=(1.6, 4.4),
                             bottom=(0.2, 4.8))
    overview = camera_view(look_at=(0, 1.0, 0), x_axis=-25, y_axis=0.5, top=(6, 2.5), middle=(2, 6),
                           bottom=(0.4, 6.5))
    jobs = [
        glue_drop_job("Job (Knob)", "Vase", "Glue the knob back on", lid_view, hand_over_id=HAND_OVER),
        paint_job("Job (Paint)", "Vase", "Paint the vase", paint_view, receive_id=HAND_OVER),
    ]
    tools = [glue_dropper("Glue Dropper", "Vase/Spot", (0.0, 2.6, -0.9)), tool(SPRAY_CAN, "Spray Can")]
    return surface_level("LevelVase", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 0, 0),
                                                             "resize": 0.5},
                         overview, jobs, [["Job (Knob)"], ["Job (Paint)"]], tools)
