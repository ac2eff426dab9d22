"""Builders for the sewing jobs: the sewing tool's template, seams laid on
a cushion's surface, their stitch marks and the sew mesh job."""

from nodes import node, num, ref, vec

SEW_TOOL = "Prefabs/Tool/PfToolSew"
STEEL = "Materials/Steel.mat"
THREAD = "Materials/PaintYellow.mat"


def _part(name, mesh_file, material, position=None, rotation=None, scale=None):
    return node(name, position, rotation, scale, components=[
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/" + mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
    ])


def sew_tool_template():
    """The sewing tool rides its seam facing back along it (local +z points
    back), so the needle leans forward over the seam."""
    return node("PfToolSew", components=[
        {"type": "PfToolSew", "settings": {"_lookAtTargetAtBeginning": False}},
        {"type": "InputHandlerMoveByPath", "settings": {"_dragSensitivity": 2}},
    ], children=[
        node("Needle", position=(0, 0.16, 0.05), rotation=(-35, 0, 0), children=[
            _part("Shaft", "Cylinder.obj", STEEL, scale=(0.022, 0.17, 0.022)),
            _part("Eye", "Torus.obj", STEEL, (0, 0.17, 0), (0, 0, 90), (0.05, 0.05, 0.05)),
            _part("Thread", "Cylinder.obj", THREAD, (0, 0.3, 0.06), (25, 0, 0), (0.012, 0.14, 0.012)),
        ]),
        _part("Stitch", "Sphere.obj", THREAD, (0, 0.01, 0), scale=(0.05, 0.02, 0.05)),
    ])


def sew_tool(name, path):
    return {"template": SEW_TOOL, "name": name,
            "overrides": [{"type": "InputHandlerMoveByPath", "settings": {"_path": ref(path)}}]}


def seam_path(name, origin, surface_points, sink=True):
    """A path through `surface_points` (world, relative to the furniture).
    With `sink`, the path is turned over about x so its normal points down
    and the open seam gapes into the surface."""
    if sink:
        local = [[p[0] - origin[0], -(p[1] - origin[1]), -(p[2] - origin[2])] for p in surface_points]
        rotation = (180, 0, 0)
    else:
        local = [[p[i] - origin[i] for i in range(3)] for p in surface_points]
        rotation = None
    return node(name, position=origin, rotation=rotation, components=[
        {"type": "PathComponent", "settings": {"controlPoints": [vec(p) for p in local]}}])


def seam_deformer(path, distance, amount, portion=0.3):
    return {"type": "DeformoRuntimeSew", "settings": {
        "_path": ref(path), "_sewDistanceForVertexFromPath": num(distance), "_sewAmount": num(amount),
        "_sewingEffectPortion": num(portion)}}


def stitch_marks(name, path, count, position):
    marks = [node("Stitch (%d)" % (i + 1), components=[{"type": "PfSewString"}], children=[
        _part("Thread", "Box.obj", THREAD, (0, 0.012, 0), scale=(0.16, 0.018, 0.026)),
    ]) for i in range(count)]
    return node(name, position=position, components=[
        {"type": "SewStringManager", "settings": {"_pathSew": ref(path)}}], children=marks)


def sew_job(name, tool, target, deformers, strings, description, view, mode="CloseByNiddle", at_start=True,
            min_percentage=None, max_percentage=None):
    settings = {
        "_tool": ref(tool),
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
        "_meshSew": [ref(d) for d in deformers],
        "_sewMode": mode,
        "_initialSewOnStart": at_start,
    }
    if strings is not None:
        settings["_sewStringManager"] = ref(strings)
    if min_percentage is not None:
        settings["_minPercentage"] = num(min_percentage)
    if max_percentage is not None:
        settings["_maxPercentage"] = num(max_percentage)
    return node(name, components=[{"type": "JobSewMesh", "settings": settings}, view])


def level_without_hammer(*args):
    """nodes.level without the hammer, for levels whose jobs never use it
    (an unused hammer would stand in the scene)."""
    from nodes import level

    root = level(*args)
    root["children"] = [c for c in root["children"] if c.get("name") != "Hammer"]
    return root


NEEDLE_TOOL = "Prefabs/Tool/PfToolNeedleSew"
POINT_GREY = "Materials/SteelDark.mat"


def needle_tool_template():
    """The needle flies along its local +z; its eye, where the thread
    leaves it, is at the back."""
    return node("PfToolNeedleSew", components=[
        {"type": "PfToolNeedleSew", "settings": {
            "_lookAtTargetAtBeginning": False,
            "_lineSawString": ref("Thread"),
            "_needleEyePosition": ref("Eye"),
            "_needleMoveSpeed": 0.6,
            "_curveNeedleAdditionalOffsetY": {"keys": [
                {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0.4},
                {"time": 0.5, "value": 0.1, "inTangent": 0, "outTangent": 0},
                {"time": 1, "value": 0, "inTangent": -0.4, "outTangent": 0}]},
            "_compensateMagnitude": 0.06,
        }},
        {"type": "InputHandlerMoveByDirection", "settings": {"_targetDragRatio": 0.4}},
    ], children=[
        _part("Shaft", "Cylinder.obj", STEEL, (0, 0, 0.02), (90, 0, 0), (0.018, 0.1, 0.018)),
        _part("Tip", "Cone.obj", STEEL, (0, 0, 0.13), (90, 0, 0), (0.018, 0.03, 0.018)),
        _part("Eye Ring", "Torus.obj", STEEL, (0, 0, -0.09), (0, 0, 90), (0.03, 0.03, 0.03)),
        node("Eye", position=(0, 0, -0.09)),
        node("Thread", components=[{"type": "LineRenderer", "settings": {
            "useWorldSpace": True, "startWidth": 0.012, "endWidth": 0.012, "material": THREAD}}]),
    ])


def needle_tool(name, position, swipe_from, swipe_to, final):
    return {"template": NEEDLE_TOOL, "name": name, "position": vec(position), "overrides": [
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": ref(swipe_from), "_to": ref(swipe_to)}},
        {"type": "PfToolNeedleSew", "settings": {"_needleSealingFinalPosition": ref(final)}},
    ]}


def needle_point(name, position, path):
    return node(name, position=position, scale=0.05, components=[
        {"type": "PfNeedlePoint", "settings": {"_renderer": ref(path)}},
        {"type": "SphereCollider", "settings": {"radius": 1.4}},
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Sphere.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": [POINT_GREY]}},
    ])


def needle_job(name, tool, target, deformers, points, description, view, offset=(0, 0.02, 0)):
    return node(name, components=[{"type": "JobNeedleSew", "settings": {
        "_tool": ref(tool),
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
        "_runtimeSew": [ref(d) for d in deformers],
        "_needlePoints": [ref(p) for p in points],
        "_offsetOfSealingPosition": vec(offset),
    }}, view])


def needle_seam_deformer(path, distance, amount, portion=0.3):
    deformer = seam_deformer(path, distance, amount, portion)
    deformer["settings"]["_sewMode"] = "CloseByNiddle"
    return deformer
