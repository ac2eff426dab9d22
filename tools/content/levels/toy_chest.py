"""A toy chest with a loose front board, its name sign lost and the toys
all over the floor.

Stage 1 nails the front board back on; stage 2 puts the name sign on the
front, wherever the finger drops it on the painted panel; stage 3 has the
hand put the ball into the chest and the block into the basket, which lines
what it takes up from its marker.
"""

from drag_tools import HAND, INSTALLER, SIGN, SIGN_PLACE, container, grabbable
from cabinet import install_job
from nodes import (DRIVE_FORWARD, INPUT_TAG, box, box_collider, camera_view, furniture_root, hammer_job, instance,
                   level, nail_over, node, ref, HAMMER)

PINE = "Materials/Furniture/WoodPine.mat"
TEAL = "Materials/Furniture/PaintTeal.mat"
CHERRY = "Materials/Furniture/WoodCherry.mat"
RED = "Materials/PaintRed.mat"
BLUE = "Materials/PaintBlue.mat"
WICKER = "Materials/WoodHoney.mat"

SHELL = "Prefabs/Furniture/ToyChest/Shell"
FRONT = "Prefabs/Furniture/ToyChest/Front"
LID = "Prefabs/Furniture/ToyChest/Lid"
BASKET = "Prefabs/Furniture/ToyChest/Basket"

WIDTH, HEIGHT, DEPTH = 3.0, 1.6, 1.8
WALL = 0.12
FRONT_SIZE = (WIDTH, HEIGHT - 0.1, WALL)
FRONT_AT = (0, 0.1 + FRONT_SIZE[1] / 2, -DEPTH / 2 + WALL / 2)
FRONT_FACE = FRONT_AT[2] - WALL / 2
BASKET_AT = (2.5, 0, -1.7)


def templates():
    shell = node("Shell", children=[
        box("Bottom", (0, 0.1, 0), (WIDTH, 0.2, DEPTH), PINE),
        box("Back", (0, HEIGHT / 2, DEPTH / 2 - WALL / 2), (WIDTH, HEIGHT, WALL), TEAL),
        box("Side (Left)", (-WIDTH / 2 + WALL / 2, HEIGHT / 2, 0), (WALL, HEIGHT, DEPTH), TEAL),
        box("Side (Right)", (WIDTH / 2 - WALL / 2, HEIGHT / 2, 0), (WALL, HEIGHT, DEPTH), TEAL),
        box("Rim (Back)", (0, HEIGHT + 0.03, DEPTH / 2 - 0.08), (WIDTH + 0.06, 0.06, 0.16), PINE),
    ])
    front = node("Front", children=[
        box("Board", (0, 0, 0), FRONT_SIZE, TEAL),
        box("Rim", (0, FRONT_SIZE[1] / 2 + 0.03, 0), (WIDTH + 0.06, 0.06, WALL + 0.04), PINE),
    ])
    lid = node("Lid", children=[box("Board", (0, 0, 0), (WIDTH + 0.1, 0.1, DEPTH + 0.1), CHERRY)])
    basket = node("Basket", children=[
        box("Floor", (0, 0.05, 0), (1.6, 0.1, 1.2), WICKER),
        box("Side (Front)", (0, 0.3, -0.57), (1.6, 0.5, 0.06), WICKER),
        box("Side (Back)", (0, 0.3, 0.57), (1.6, 0.5, 0.06), WICKER),
        box("Side (Left)", (-0.77, 0.3, 0), (0.06, 0.5, 1.2), WICKER),
        box("Side (Right)", (0.77, 0.3, 0), (0.06, 0.5, 1.2), WICKER),
    ])
    return {SHELL: shell, FRONT: front, LID: lid, BASKET: basket}


def _front_nails():
    def front_nail(name, x, y):
        return nail_over(name, (x, y, FRONT_FACE), DRIVE_FORWARD)

    low, high = FRONT_AT[1] - 0.5, FRONT_AT[1] + 0.5
    return node("Nails", children=[
        front_nail("Nail (1)", -WIDTH / 2 + 0.3, high),
        front_nail("Nail (2)", WIDTH / 2 - 0.3, high),
        front_nail("Nail (3)", WIDTH / 2 - 0.3, low),
        front_nail("Nail (4)", -WIDTH / 2 + 0.3, low),
    ])


def _toys():
    return node("Toys", children=[
        grabbable("Ball", 1, "Sphere.obj", RED, 0.6),
        grabbable("Block", 2, "Box.obj", BLUE, 0.5),
    ])


def finished():
    toys = _toys()
    toys["children"][0]["position"] = [-1.2, 0.3, -2.3]
    toys["children"][1]["position"] = [0.9, 0.25, -2.7]
    toys["children"][1]["rotation"] = [0, 25, 0]
    chest_bin = container("ToyChest/Chest Inside", 1, (WIDTH - 2 * WALL, 0.2, DEPTH - 2 * WALL))
    chest_bin["position"] = [0, 0.4, 0]
    # Two markers a unit apart: a unit-sized toy lands 1.5 along from the first.
    basket_bin = container("ToyChest/Basket/Basket Inside", 2, (1.5, 0.3, 1.1), fixed=((-1.5, 0.1, 0), (-0.5, 0.1, 0)))
    basket_bin["position"] = [0, 0.25, 0]
    return furniture_root("ToyChest", [
        instance(SHELL, "Shell"),
        instance(FRONT, "Front", position=FRONT_AT, tag=INPUT_TAG, components=[box_collider(FRONT_SIZE)],
                 children=[_front_nails()]),
        instance(SIGN_PLACE, "Sign Place", position=(0, FRONT_AT[1] + 0.1, FRONT_FACE)),
        instance(LID, "Lid", position=(0, HEIGHT + 0.75, DEPTH / 2 + 0.1), rotation=(-80, 0, 0)),
        chest_bin,
        instance(BASKET, "Basket", position=BASKET_AT, children=[basket_bin]),
        instance(SIGN, "Sign", position=(-0.2, 0.26, -2.2)),
        toys,
    ])


def broken():
    return furniture_root("BrokenToyChest", [
        instance(SHELL, "Shell"),
        instance(FRONT, "Front", position=(0.1, FRONT_AT[1] - 0.15, FRONT_AT[2] - 0.3), rotation=(-18, 0, 4)),
        instance(LID, "Lid", position=(0, HEIGHT + 0.05, 0), rotation=(0, 6, 0)),
    ])


def grab_job(name, target, root, bin_path, needed, description, view, tool="Hand", receive=0):
    settings = {
        "_tool": ref(tool),
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
        "_rootOfGrabObject": ref(root),
        "_container": ref(bin_path),
        "_grabObjectNeeded": needed,
    }
    if receive:
        settings["_jobParamReceiveID"] = receive
    return node(name, components=[{"type": "JobGrabAndDrop", "settings": settings}, view])


def build():
    front_view = camera_view(look_at=(0, FRONT_AT[1], FRONT_FACE), x_axis=8, y_axis=0.5, top=(5.5, 4.5),
                             middle=(1.6, 8.2), bottom=(0.4, 8.2))
    sign_view = camera_view(look_at=(0, 0.8, -1.5), x_axis=-8, y_axis=0.55, top=(6, 3.5), middle=(2.8, 6.8),
                            bottom=(0.5, 6.8))
    toys_view = camera_view(look_at=(0.8, 0.4, -1.4), x_axis=0, y_axis=0.72, top=(10, 4), middle=(4.8, 9.2),
                            bottom=(1, 9.5))
    overview = camera_view(look_at=(0.8, 0.8, 0), x_axis=-25, y_axis=0.5, top=(9, 3), middle=(3, 9),
                           bottom=(0.6, 9.5))
    jobs = [
        hammer_job("Job (Front)", "ToyChest", "ToyChest/Front/Nails", "Nail the front on", front_view),
        install_job("Job (Sign)", "ToyChest", ["ToyChest/Sign"], ["ToyChest/Sign Place"], "Put the name sign on",
                    sign_view),
        grab_job("Job (Toys)", "ToyChest", "ToyChest/Toys", "ToyChest/Chest Inside", 2, "Tidy the toys away",
                 toys_view),
    ]
    installer = instance(INSTALLER, "Installer", position=(0, 1.0, -2.0))
    installer["overrides"] = [{"type": "PfToolInstallByDrag", "settings": {"_installPosition": "HitPosition"}}]
    tools = [instance(HAMMER, "Hammer"), installer, instance(HAND, "Hand")]
    return level("ToyChest", finished(), broken(), {"position": (0, 0.1, 0), "euler": (0, 20, 0), "resize": 0.32},
                 overview, jobs, [["Job (Front)"], ["Job (Sign)"], ["Job (Toys)"]], tools)
