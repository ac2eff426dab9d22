"""Small builders for template nodes, so every level is written the same way.

Units are world units; furniture fronts face -z (the side an X axis of 0
puts the camera on), up is +y.
"""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

from content_json import node, num, ref, vec  # noqa: E402,F401

INPUT_TAG = "TagColliderForInputDetect"
NAIL = "Prefabs/Element/PfNail"
HAMMER = "Prefabs/Tool/PfToolHammer"

# A driven nail's head rests on the surface with its origin this far out, and
# it starts NAIL_TRAVEL further out (the nail template's finish marker).
NAIL_HEAD_REST = 0.04
NAIL_TRAVEL = 0.56
NAIL_STANDOFF = NAIL_HEAD_REST + NAIL_TRAVEL

# Rotations that turn the nail template (driven along its local -y) so it
# drives along a world axis.
DRIVE_DOWN = None
DRIVE_FORWARD = [-90, 0, 0]  # towards +z, into a face that looks to -z
DRIVE_BACKWARD = [90, 0, 0]  # towards -z, into a face that looks to +z


def instance(template, name, position=None, rotation=None, components=None, children=None, active=None,
             tag=None):
    result = {"template": template}
    result.update(node(name, position, rotation, None, components, children, active, tag))
    return result


def mesh(name, mesh_file, material, position=None, rotation=None, scale=None):
    return node(name, position, rotation, scale, components=[
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/" + mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
    ])


def box(name, center, size, material, rotation=None):
    """A board: the unit box scaled to `size` around `center`."""
    return mesh(name, "Box.obj", material, center, rotation, size)


def rod(name, center, length, diameter, material, axis="y"):
    """A round bar of the unit cylinder (its axis is y) along a world axis."""
    rotation = {"y": None, "x": [0, 0, 90], "z": [90, 0, 0]}[axis]
    return mesh(name, "Cylinder.obj", material, center, rotation, [diameter, length, diameter])


def box_collider(size, center=None):
    settings = {"size": vec(size)}
    if center is not None:
        settings["center"] = vec(center)
    return {"type": "BoxCollider", "settings": settings}


def furniture_root(name, children, position=None):
    return node(name, position=position, components=[{"type": "PfFurnitureBase"}], children=children)


def nail(name, position, rotation=DRIVE_DOWN, active=None):
    """A nail whose origin is at `position`, driven along its rotated -y."""
    return instance(NAIL, name, position=position, rotation=rotation, active=active)


def nail_over(name, surface_point, rotation=DRIVE_DOWN, active=None):
    """A nail standing off a surface point by its full travel along the outward
    normal (the opposite of the drive direction for `rotation`)."""
    normal = outward_normal(rotation)
    position = [p + NAIL_STANDOFF * n for p, n in zip(surface_point, normal)]
    return nail(name, position, rotation, active)


def outward_normal(rotation):
    """Local +y of the nail template turned by Euler degrees (z, then x, then y)."""
    if rotation is None:
        return [0.0, 1.0, 0.0]
    rx, ry, rz = (math.radians(a) for a in rotation)
    # R = Ry * Rx * Rz applied to (0, 1, 0).
    x, y, z = -math.sin(rz), math.cos(rz), 0.0
    y, z = y * math.cos(rx) - z * math.sin(rx), y * math.sin(rx) + z * math.cos(rx)
    x, z = x * math.cos(ry) + z * math.sin(ry), -x * math.sin(ry) + z * math.cos(ry)
    return [x, y, z]


def orbit(height, radius):
    return {"height": num(height), "radius": num(radius)}


def camera_view(look_at, x_axis, y_axis, top, middle, bottom, duration=0.75):
    """A VirtualCamFreeLookHandler: orbits as (height, radius) around `look_at`."""
    return {
        "type": "VirtualCamFreeLookHandler",
        "settings": {
            "_movingDuration": num(duration),
            "_xAxisValue": num(x_axis),
            "_yAxisValue": num(y_axis),
            "_topRig": orbit(*top),
            "_middleRig": orbit(*middle),
            "_bottomRig": orbit(*bottom),
            "_lookAtObjectPosition": vec(look_at),
            "_lookAtObjectRotation": [0, 0, 0],
        },
    }


def hammer_job(name, target, nail_root, description, view, tool="Hammer"):
    return node(name, components=[
        {
            "type": "JobHammer",
            "settings": {
                "_tool": ref(tool),
                "_targetFurniture": ref(target),
                "_hideTargetAfterJobFinish": False,
                "_jobDescription": description,
                "_nailRoot": ref(nail_root),
            },
        },
        view,
    ])


def stage(name, jobs):
    return node(name, components=[{"type": "StageBase", "settings": {"_jobList": [ref(j) for j in jobs]}}])


def level(name, finished, broken, cart, overview, jobs, stages, tools=None):
    """A level root: the level map, its overview, the furniture, the tools
    (one hammer unless given), the job objects and the stages (each a list of
    job object names)."""
    if tools is None:
        tools = [instance(HAMMER, "Hammer")]
    stage_nodes = [stage("Stage (%d)" % (i + 1), job_names) for i, job_names in enumerate(stages)]
    return node(name, components=[
        {
            "type": "LevelMap",
            "settings": {
                "_brokenFurniture": ref(broken["name"]),
                "_brokenFurnitureLocalPosition": vec(cart["position"]),
                "_brokenFurnitureLocalEulerAngle": vec(cart["euler"]),
                "_brokenFurnitureResize": num(cart["resize"]),
                "_successEffectFurniture": ref(finished["name"]),
                "_lifeUpFurniture": [0, 1, 0],
                "_originalWorldEulerAngle": [0, 0, 0],
                "_stages": [ref(s["name"]) for s in stage_nodes],
            },
        },
        overview,
    ], children=[finished, broken] + tools + jobs + stage_nodes)
