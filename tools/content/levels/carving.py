"""A block of wood carved down with the chisel: the chisel stands below the
block on a start line along x and pushes up through it, each push taking a
slab 0.3 wide that curls and flies off. A tall post is carved from the side
instead: the chisel stands left of it on a start line up the screen and
pushes across it, taking slabs 0.3 high."""

from nodes import camera_view, furniture_root, node, num, ref, vec
from sewing import level_without_hammer as level
import soft_mesh

CHISEL_TOOL = "Prefabs/Tool/PfToolChisel"
STEEL = "Materials/Steel.mat"
HANDLE = "Materials/WoodWalnut.mat"
WOOD = "Materials/WoodHoney.mat"
SLAB = 0.3
# The chisel faces up (+y) with its top towards the camera (-z).
CHISEL_TURN = (-90, 0, 0)
# The chisel faces right (+x), top towards the camera; its planes lie along y.
CHISEL_TURN_SIDEWAYS = (0, 90, -90)


def _part(name, mesh_file, material, position=None, rotation=None, scale=None):
    return node(name, position, rotation, scale, components=[
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/" + mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
    ])


def chisel_tool_template():
    """The blade's edge is at the origin and its planes SLAB apart across
    it; the handle trails behind (local -z)."""
    half = SLAB / 2
    return node("PfToolChisel", components=[
        {"type": "PfToolChisel", "settings": {
            "_lookAtTargetAtBeginning": False,
            "_splitingPlanePoint1": ref("Plane (1)"),
            "_splitingPlanePoint2": ref("Plane (2)"),
        }},
        {"type": "InputHandlerMoveByDirection", "settings": {
            "_from": ref("Cut From"), "_to": ref("Cut To"), "_targetDragRatio": 0.35}},
    ], children=[
        node("Plane (1)", position=(-half, 0, 0)),
        node("Plane (2)", position=(half, 0, 0)),
        node("Cut From"),
        node("Cut To", position=(0, 0, 1)),
        _part("Blade", "Box.obj", STEEL, (0, 0, -0.12), scale=(SLAB, 0.03, 0.26)),
        _part("Ferrule", "Cylinder.obj", STEEL, (0, 0, -0.28), (90, 0, 0), (0.08, 0.04, 0.08)),
        _part("Handle", "Cylinder.obj", HANDLE, (0, 0, -0.48), (90, 0, 0), (0.1, 0.18, 0.1)),
    ])


DENSE_BLOCK = "Meshes/BlockDense.obj"


def meshes():
    # A unit box of 20 x 20 squares a face (4,800 triangles), so the wide
    # plank's cuts split a mesh of the size a finished block would have.
    vertices, triangles, _ = soft_mesh.cushion((0.5, 0.5, 0.5), 20, puff=0)
    return {DENSE_BLOCK: soft_mesh.obj_text("Unit box, 20 squares a side", vertices, triangles)}


def templates():
    return {CHISEL_TOOL: chisel_tool_template()}


def _block_object(name, center, width, height, depth, bend_angle, mesh_file="Meshes/Box.obj", bend_axis="Y"):
    return node(name, position=center, scale=(width, height, depth), components=[
        {"type": "MeshFilter", "settings": {"mesh": mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [WOOD]}},
        {"type": "MeshCollider", "settings": {"sharedMesh": mesh_file}},
        {"type": "ShatterUvMapper"},
        {"type": "MyShatterTool"},
        {"type": "DeformoRuntimeBend", "settings": {
            "_bendAxis": bend_axis, "_bendAngleBegin": 0, "_bendAngleEnd": num(bend_angle)}},
    ])


def _block_level(name, width, height, bend_angle, view_at, mesh_file="Meshes/Box.obj", vertical=False,
                 center=(0, 1.0, 0), description="Carve the block down", distance=1.0):
    # Slabs side by side from one end of the block to the other: along x
    # below it, or along y beside it when the chisel drags vertically.
    # The ten rays start one unit ahead of the line, through the block's middle.
    if vertical:
        line_x = center[0] - 1.0
        line_from = (line_x, center[1] - height / 2 + SLAB / 2, 0)
        line_to = (line_x, center[1] + height / 2 - SLAB / 2, 0)
        chisel_at = (line_x, center[1], 0)
        # The slab runs along x, the way the chisel pushes.
        bend_axis = "X"
    else:
        line_y = center[1] - 1.0
        line_from = (-width / 2 + SLAB / 2, line_y, 0)
        line_to = (width / 2 - SLAB / 2, line_y, 0)
        chisel_at = (0, line_y, 0)
        bend_axis = "Y"
    block = furniture_root(name, [
        _block_object("Wood", center, width, height, 0.6, bend_angle, mesh_file, bend_axis),
        node("Start Line From", position=line_from),
        node("Start Line To", position=line_to),
    ])
    broken = furniture_root("Broken" + name, [_block_object("Wood", center, width, height, 0.6, bend_angle,
                                                            bend_axis=bend_axis)])
    settings = {"_peelingTarget": ref(name + "/Wood"),
                "_toolStartlineFrom": ref(name + "/Start Line From"),
                "_toolStartlineTo": ref(name + "/Start Line To")}
    if vertical:
        settings["_inputDragMode"] = "DragVertical"
    chisel = {"template": CHISEL_TOOL, "name": "Chisel", "position": vec(chisel_at),
              "rotation": vec(CHISEL_TURN_SIDEWAYS if vertical else CHISEL_TURN),
              "overrides": [{"type": "PfToolChisel", "settings": settings}]}
    view = camera_view(look_at=view_at, x_axis=0, y_axis=0.55, top=(4.5 * distance, 2.0 * distance),
                       middle=(1.6 * distance, 4.2 * distance), bottom=(0.4 * distance, 4.6 * distance))
    job = node("Job (Carve)", components=[{"type": "JobChisel", "settings": {
        "_tool": ref("Chisel"), "_targetFurniture": ref(name), "_hideTargetAfterJobFinish": False,
        "_jobDescription": description}}, view])
    overview = camera_view(look_at=(0, 0.8, 0), x_axis=-25, y_axis=0.5, top=(8, 3.2), middle=(2.4, 7),
                           bottom=(0.5, 7.5))
    return level("Level", block, broken, {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.5},
                 overview, [chisel, job], [["Job (Carve)"]])


def build():
    return _block_level("Block", 0.9, 0.8, 50, (0, 0.9, 0))


def build_wide():
    return _block_level("Plank", 1.5, 0.5, 35, (0, 0.85, 0), DENSE_BLOCK)


def build_post():
    """A chair leg blank, 1.5 high, carved from the side in five slabs."""
    # The view stands back a little so the chisel's handle stays in sight.
    return _block_level("Post", 0.5, 1.5, 40, (-0.75, 1.1, 0), vertical=True, center=(0, 1.1, 0),
                        description="Carve the post down", distance=1.2)
