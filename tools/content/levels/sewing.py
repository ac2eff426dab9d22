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
