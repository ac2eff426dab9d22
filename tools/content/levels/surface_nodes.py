"""Builders for levels with the surface jobs (paint, clean, glue), beside
the hammer's in nodes.py. Tool templates are written by
tools/content/surface/generate.py.
"""

from nodes import HAMMER, camera_view, instance, node, num, ref, stage, vec  # noqa: F401

SPRAY_CAN = "Prefabs/Tool/PfToolPaint"
CLEANER = "Prefabs/Tool/PfToolCleaner"
GRINDER = "Prefabs/Tool/PfToolGrinder"
GLUE = "Prefabs/Tool/PfToolGlue"
GLUE_DROP = "Prefabs/Tool/PfToolGlueDrop"

DIRT = "#5B4A32FF"      # grime on old wood
OLD_FINISH = "#7A3B22FF"  # flaking varnish a grinder takes off


def paint_layer(size=256):
    """A board's paint layer: transparent until painted."""
    return [
        {"type": "Paintable"},
        {"type": "PaintableTexture", "settings": {"_textureSize": size}},
    ]


def dirt_layer(facing, color=DIRT, size=128):
    """A dirt layer on the faces turned towards `facing` (the side the
    job's camera sees): only what the brush can reach is dirty."""
    return [
        {"type": "Paintable"},
        {"type": "PaintableTexture", "settings": {
            "_textureSize": size, "_fillColor": color, "_fillNoise": 0.18, "_fillCoverage": "Facing",
            "_fillFacing": vec(facing), "_countThreshold": 8}},
    ]


def _job(name, type_name, settings, view, description, target):
    base = {
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
    }
    base.update(settings)
    return node(name, components=[{"type": type_name, "settings": base}, view])


def paint_job(name, target, description, view, tool="Spray Can", receive_id=0):
    settings = {"_tool": ref(tool)}
    if receive_id > 0:
        settings["_acceptPaintObjectFromPreviousJob"] = True
        settings["_jobParamReceiveID"] = receive_id
    return _job(name, "JobPaint", settings, view, description, target)


def clean_job(name, target, counters, description, view, tool="Cleaner", ratio=0.9):
    return _job(name, "JobClean", {"_tool": ref(tool), "_channelCounters": [ref(c) for c in counters],
                                   "_minimumEraseRatio": num(ratio)}, view, description, target)


def glue_job(name, target, description, view, tool="Glue", needed=70):
    return _job(name, "JobApplyGlue", {"_tool": ref(tool), "_neededGlueCount": needed}, view, description, target)


def glue_drop_job(name, target, description, view, tool="Glue Dropper", hand_over_id=0):
    settings = {"_tool": ref(tool)}
    if hand_over_id > 0:
        settings["_jobParamHandOverID"] = hand_over_id
    return _job(name, "JobApplyGlueDrop", settings, view, description, target)


def tool(template, name, overrides=None):
    result = instance(template, name)
    if overrides:
        result["overrides"] = overrides
    return result


def surface_level(name, finished, broken, cart, overview, jobs, stages, tools):
    """A level root as nodes.level builds it, with the given tool nodes
    instead of the one hammer."""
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


GLUE_MARK = "Materials/Effects/GlueTarget.mat"


def glue_target(name, center, size, parent_path):
    """A surface that takes glue: a thin tagged collider with a pulsing mark
    just above it (the ray meets the collider, which the blobs then sit on).
    `parent_path` is the level path of the node it goes under."""
    return node(name, position=center, tag="TagColliderForInputDetect", components=[
        {"type": "BoxCollider", "settings": {"size": vec(size)}},
        {"type": "EffectHighlightMesh", "settings": {
            "_meshRenderer": ref(parent_path + "/" + name + "/Mark"),
            "_highlightStartColor": [1, 0.82, 0.25, 0.55], "_highlightEndColor": [1, 0.82, 0.25, 0.15],
            "_highlightMaterial": GLUE_MARK, "_highlightingPeriod": 0.45}},
    ], children=[
        node("Mark", position=(0, size[1] / 2 + 0.004, 0), scale=[size[0], 0.004, size[2]], components=[
            {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "MeshRenderer", "settings": {"materials": [GLUE_MARK]}},
        ]),
    ])


def glue_tool(name, targets, needed=None):
    settings = {"_glueTargets": [ref(t) for t in targets]}
    if needed is not None:
        settings["_neededGlueCount"] = needed
    return tool(GLUE, name, [{"type": "PfToolGlue", "settings": settings}])


def glue_dropper(name, target, position, needed=3):
    result = tool(GLUE_DROP, name, [{"type": "PfToolGlueDrop", "settings": {
        "_glueTarget": ref(target), "_neededGlueCount": needed}}])
    result["position"] = vec(position)
    return result
