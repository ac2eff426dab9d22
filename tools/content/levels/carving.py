"""A block of wood carved down with the chisel: the chisel stands below the
block on a start line along x and pushes up through it, each push taking a
slab 0.3 wide that curls and flies off. A tall post is carved from the side
instead: the chisel stands left of it on a start line up the screen and
pushes across it, taking slabs 0.3 high.

The later levels go on from the carving: the wide block leaves a peg rail
that is painted and given its pegs, the tall one a sign post whose sign is
nailed on before both are painted."""

from armchair import show_wood
from cupboard import install_job
from drag_tools import INSTALLER, KNOB, KNOB_PLACE
from nodes import (DRIVE_FORWARD, HAMMER, camera_view, furniture_root, hammer_job, instance, nail_over, node, num,
                   ref, vec)
from nodes import level as level_with_tools
from sewing import level_without_hammer as level
import soft_mesh
from surface_nodes import SPRAY_CAN, paint_job, tool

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

# What the carving leaves: a peg rail where the wide block stood, a post
# (with the sign for it) where the tall one did.
PEG_RAIL_AT = (0, 1.0, 0)
PEG_RAIL_SIZE = (1.4, 0.3, 0.12)
PEG_XS = (-0.4, 0.4)
PEG_PILE_AT = (0, 0, -1.2)
POST_AT = (0, 1.1, 0)
POST_SIZE = (0.3, 1.5, 0.3)
SIGN_SIZE = (0.9, 0.4, 0.05)
SIGN_AT = (0, 1.4, -POST_SIZE[2] / 2 - SIGN_SIZE[2] / 2)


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


def _block_parts(name, width, height, bend_angle, view_at, mesh_file="Meshes/Box.obj", vertical=False,
                 center=(0, 1.0, 0), description="Carve the block down", distance=1.0):
    """The block to carve, with its start line, the broken block, the chisel
    and the carving job, for a level to put together."""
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
    block = [
        _block_object("Wood", center, width, height, 0.6, bend_angle, mesh_file, bend_axis),
        node("Start Line From", position=line_from),
        node("Start Line To", position=line_to),
    ]
    broken = [_block_object("Wood", center, width, height, 0.6, bend_angle, bend_axis=bend_axis)]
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
    return {"block": block, "broken": broken, "chisel": chisel, "job": job}


def _overview():
    return camera_view(look_at=(0, 0.8, 0), x_axis=-25, y_axis=0.5, top=(8, 3.2), middle=(2.4, 7),
                       bottom=(0.5, 7.5))


CART = {"position": (0, 0.1, 0), "euler": (0, 30, 0), "resize": 0.5}


def _block_level(name, width, height, bend_angle, view_at, mesh_file="Meshes/Box.obj", vertical=False,
                 center=(0, 1.0, 0), description="Carve the block down", distance=1.0):
    parts = _block_parts(name, width, height, bend_angle, view_at, mesh_file, vertical, center, description,
                         distance)
    block = furniture_root(name, parts["block"])
    broken = furniture_root("Broken" + name, parts["broken"])
    return level("Level", block, broken, CART, _overview(), [parts["chisel"], parts["job"]], [["Job (Carve)"]])


def _reveal_when_done(job, paths):
    """The carved piece shows once the last slab is off."""
    job["components"].append({"type": "JobHandleEventBase", "settings": {
        "_finishVisibleObjects": [{"_object": ref(p)} for p in paths]}})
    return job


def build():
    return _block_level("Block", 0.9, 0.8, 50, (0, 0.9, 0))


def build_wide():
    """A peg rail carved out of a wide block, painted, and given its pegs."""
    name = "PegRail"
    parts = _block_parts(name, 1.5, 0.5, 35, (0, 0.85, 0), DENSE_BLOCK)
    rail = show_wood("Rail", PEG_RAIL_AT, PEG_RAIL_SIZE, WOOD, children=[
        _part("Moulding", "Box.obj", HANDLE, (0, PEG_RAIL_SIZE[1] / 2 + 0.02, -0.02), scale=(1.46, 0.04, 0.16)),
        _part("Bead", "Cylinder.obj", HANDLE, (0, -PEG_RAIL_SIZE[1] / 2 + 0.03, -0.06), (0, 0, 90),
              (0.05, 1.4, 0.05)),
    ])
    rail["active"] = False
    front = PEG_RAIL_AT[2] - PEG_RAIL_SIZE[2] / 2
    places = node("Peg Places", children=[
        instance(KNOB_PLACE, "Peg Place (%d)" % (i + 1), position=(x, PEG_RAIL_AT[1], front))
        for i, x in enumerate(PEG_XS)])
    # The pegs wait on a tray in front, which shows with the rail: until
    # then it would hide the chisel (the install job shows the pegs).
    tray = _part("Tray", "Box.obj", HANDLE, (0, 0.05, 0), scale=(1.2, 0.1, 0.6))
    tray["active"] = False
    pile = node("Peg Pile", position=PEG_PILE_AT, children=[
        tray,
        instance(KNOB, "Peg (1)", position=(-0.3, 0.36, 0.1)),
        instance(KNOB, "Peg (2)", position=(0.3, 0.36, 0.1)),
    ])
    finished = furniture_root(name, parts["block"] + [rail, places, pile])
    broken = furniture_root("Broken" + name, parts["broken"])
    paint_view = camera_view(look_at=(0, PEG_RAIL_AT[1], -0.1), x_axis=0, y_axis=0.5, top=(3.2, 2.0),
                             middle=(0.9, 3.4), bottom=(0.2, 3.6))
    pegs_view = camera_view(look_at=(0, 0.7, -0.5), x_axis=0, y_axis=0.55, top=(4.6, 2.4), middle=(2.3, 4.6),
                            bottom=(0.6, 4.8))
    jobs = [
        parts["chisel"],
        _reveal_when_done(parts["job"], [name + "/Rail", name + "/Peg Pile/Tray"]),
        paint_job("Job (Paint)", name, "Paint the peg rail", paint_view),
        install_job("Job (Pegs)", name, [name + "/Peg Pile/Peg (%d)" % (i + 1) for i in range(len(PEG_XS))],
                    [name + "/Peg Places/Peg Place (%d)" % (i + 1) for i in range(len(PEG_XS))],
                    "Put the pegs on", pegs_view),
    ]
    tools = [tool(SPRAY_CAN, "Spray Can"), instance(INSTALLER, "Installer", position=(0, 1.0, -1.2))]
    return level_with_tools("Level", finished, broken, CART, _overview(), jobs,
                            [["Job (Carve)"], ["Job (Paint)"], ["Job (Pegs)"]], tools)


def build_post():
    """A sign post: a chair leg blank's size, 1.5 high, carved from the side
    in five slabs; the sign is nailed onto the carved post and both painted."""
    name = "SignPost"
    # The view stands back a little so the chisel's handle stays in sight.
    parts = _block_parts(name, 0.5, 1.5, 40, (-0.75, 1.1, 0), vertical=True, center=(0, 1.1, 0),
                         description="Carve the post down", distance=1.2)
    post = show_wood("Post", POST_AT, POST_SIZE, WOOD, children=[
        _part("Finial", "Sphere.obj", WOOD, (0, POST_SIZE[1] / 2 + 0.12, 0), scale=0.3),
    ])
    post["active"] = False
    sign_front = -SIGN_SIZE[2] / 2
    sign = show_wood("Sign", SIGN_AT, SIGN_SIZE, HANDLE, children=[node("Nails", children=[
        nail_over("Nail (%d)" % (i + 1), (x, 0, sign_front), DRIVE_FORWARD) for i, x in enumerate((-0.3, 0.3))])])
    sign["active"] = False
    base = _part("Base", "Box.obj", HANDLE, (0, 0.17, 0), scale=(0.7, 0.34, 0.7))
    finished = furniture_root(name, [base] + parts["block"] + [post, sign])
    broken = furniture_root("Broken" + name, [base] + parts["broken"] + [
        _part("Old Sign", "Box.obj", HANDLE, (0.5, 0.4, -0.5), (70, 20, 0), SIGN_SIZE)])
    sign_view = camera_view(look_at=(0, SIGN_AT[1], SIGN_AT[2]), x_axis=0, y_axis=0.5, top=(2.6, 2.4),
                            middle=(0.6, 3.4), bottom=(-0.2, 3.4))
    paint_view = camera_view(look_at=(0, 1.15, -0.1), x_axis=-15, y_axis=0.5, top=(4.2, 2.6), middle=(1.4, 4.6),
                             bottom=(0.2, 4.8))
    jobs = [
        parts["chisel"],
        _reveal_when_done(parts["job"], [name + "/Post", name + "/Sign"]),
        hammer_job("Job (Sign)", name, name + "/Sign/Nails", "Nail the sign on", sign_view),
        paint_job("Job (Paint)", name, "Paint the post", paint_view),
    ]
    tools = [instance(HAMMER, "Hammer"), tool(SPRAY_CAN, "Spray Can")]
    return level_with_tools("Level", finished, broken, CART, _overview(), jobs,
                            [["Job (Carve)"], ["Job (Sign)"], ["Job (Paint)"]], tools)
