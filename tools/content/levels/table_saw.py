"""The table saw: table, fence, blade on its swinging arm, sawdust and the
six references the saw needs, and the saw-and-assembly job a level puts on
it. Boards ride along +x towards the blade, which cuts the plane x = BLADE_X
of the saw's own frame; the piece past the blade is the one that flies into
the furniture.
"""

from nodes import box, camera_view, mesh, node, num, ref, vec

STEEL = "Materials/Steel.mat"
STEEL_DARK = "Materials/SteelDark.mat"
TABLE = "Materials/Furniture/SawTable.mat"
BODY = "Materials/Furniture/SawBody.mat"
BOARD = "Materials/Furniture/WoodPine.mat"
TARGET = "Materials/Furniture/AssemblyTarget.mat"

SAW = "Prefabs/Tool/PfToolTableSaw"

MATERIALS = {
    "Materials/Furniture/SawTable.mat": {"color": "#B9C2CC"},
    "Materials/Furniture/SawBody.mat": {"color": "#D9572B"},
    "Materials/Furniture/AssemblyTarget.mat": {"color": [1, 0, 0, 0.3], "transparent": True},
}

BLADE_X = 0.6
TOP = 1.05  # the table's top, in the saw's frame
BOARD_Y = TOP + 0.05
ARM_PIVOT = (BLADE_X, 1.35, 0.9)
ARM_LENGTH = 0.93
BLADE_RADIUS = 0.35


def tool():
    dust = node("Sawdust", position=(BLADE_X, TOP + 0.08, -0.1), rotation=(-60, 0, 0), components=[
        {"type": "ParticleSystem", "settings": {
            "looping": True, "playOnAwake": False, "emissionRate": 90, "simulationSpace": "World", "duration": 1,
            "startLifetime": [0.3, 0.7], "startSpeed": [1.0, 2.6], "startSize": [0.03, 0.06],
            "startColor": "#F3DDB0FF", "gravityModifier": 1.1, "shape": "Hemisphere", "shapeRadius": 0.03,
            "maxParticles": 140, "randomSeed": 71,
            "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
        }},
        {"type": "EffectShapeTexture", "settings": {"_shape": "Glow", "_resolution": 32}},
    ])
    blade = node("Blade", position=(0, 0, -ARM_LENGTH), components=[
        {"type": "ObstacleRotationByOffset", "settings": {
            "_rotationFrame": [{"rotationAnglePerSecond": [1080, 0, 0], "duration": 1}]}},
    ], children=[
        mesh("Disc", "Cylinder.obj", STEEL, rotation=(0, 0, 90), scale=(2 * BLADE_RADIUS, 0.015, 2 * BLADE_RADIUS)),
        mesh("Teeth", "Torus.obj", STEEL_DARK, rotation=(0, 0, 90), scale=(0.7, 0.6, 0.7)),
        mesh("Hub", "Cylinder.obj", STEEL_DARK, rotation=(0, 0, 90), scale=(0.14, 0.04, 0.14)),
    ])
    arm = node("Arm", position=ARM_PIVOT, rotation=(20, 0, 0), children=[
        box("Beam", (0, 0, -ARM_LENGTH / 2), (0.08, 0.12, ARM_LENGTH), BODY),
        box("Guard", (0, 0.14, -ARM_LENGTH), (0.12, 0.16, 0.8), BODY),
        mesh("Motor", "Cylinder.obj", STEEL_DARK, (0.16, 0, 0), (0, 0, 90), (0.32, 0.22, 0.32)),
        blade,
    ])
    return node("PfToolTableSaw", components=[
        {"type": "PfToolTableSaw", "settings": {
            "_saw": ref("Arm"),
            "_sawToothRotator": ref("Arm/Blade"),
            "_ingredientPosition": ref("Board Position"),
            "_tSplitPoint": ref("Split Point"),
            "_tSplitNormalDirection": ref("Split Normal"),
            "_particleSaw": ref("Sawdust"),
            "_localRotationInitial": [20, 0, 0],
            "_localRotationSaw": [-16, 0, 0],
        }},
        {"type": "InputHandlerPress"},
    ], children=[
        box("Top", (0, TOP - 0.05, 0), (3.6, 0.1, 1.5), TABLE),
        box("Slot", (BLADE_X, TOP - 0.049, 0), (0.03, 0.1, 1.2), STEEL_DARK),
        box("Fence", (0, TOP + 0.07, 0.42), (3.6, 0.14, 0.06), BODY),
        box("Cabinet", (0, TOP - 0.6, 0), (2.6, 1.0, 1.2), BODY),
        box("Column", ARM_PIVOT[:1] + (ARM_PIVOT[1] / 2 + 0.3, ARM_PIVOT[2]), (0.14, ARM_PIVOT[1] - 0.1, 0.14),
            STEEL_DARK),
        arm,
        dust,
        node("Board Position", position=(BLADE_X - 0.3, BOARD_Y, 0)),
        node("Split Point", position=(BLADE_X, BOARD_Y, 0)),
        node("Split Normal", position=(BLADE_X - 1, BOARD_Y, 0)),
    ])


def templates():
    return {SAW: tool()}


def part(name, position, size, rotation=None):
    """A missing piece of furniture: a unit box scaled to `size` (its length
    along its own x) that the saw job fills."""
    result = box(name, position, size, TARGET, rotation)
    result["components"].append({"type": "PfObjectAssembly"})
    result["components"].append({"type": "ShatterUvMapper"})
    return result


def parts_root(name, parts):
    return node(name, components=[{"type": "PfObjectAssembly", "settings": {"_isRoot": True}}], children=parts)


def job(name, saw_path, root_path, description, at, target=None, paintable=False):
    x, y, z = at
    view = camera_view(look_at=(x + BLADE_X - 0.6, y + BOARD_Y, z - 0.1), x_axis=0, y_axis=0.5, top=(4.2, 3.4),
                       middle=(4.2, 3.4), bottom=(4.2, 3.4))
    settings = {
        "_tool": ref(saw_path),
        "_jobDescription": description,
        "_rootAssembly": ref(root_path),
        "_ingredientMaterial": BOARD,
        "_makeSawedObjectPaintable": paintable,
    }
    if target is not None:
        settings["_targetFurniture"] = ref(target)
        settings["_hideTargetAfterJobFinish"] = False
    return node(name, components=[{"type": "JobSawAndAssembly", "settings": settings}, view])


def station(name, at):
    return {"template": SAW, "name": name, "position": vec(at)}


__all__ = ["num"]
