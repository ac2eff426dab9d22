"""The swipe tools and what they bring: the knife, the sheet roller with its
material chooser and sheet materials, and the bend handle.

A tool template carries its components with the drag markers left empty; a
level's instance points them at the markers of its own job, so one template
serves every level.
"""

from nodes import mesh, node, ref
from content_json import num, vec  # noqa: F401

KNIFE = "Prefabs/Tool/PfToolSlice"
ROLLER = "Prefabs/Tool/PfToolSheet"
BEND_HANDLE = "Prefabs/Tool/PfToolBendableObject"
CHOOSER = "Prefabs/UI/PfUIChooseSheet"

STEEL = "Materials/Steel.mat"
STEEL_DARK = "Materials/SteelDark.mat"
RUBBER = "Materials/Rubber.mat"
WALNUT = "Materials/WoodWalnut.mat"
GOLD = "Materials/Effects/Gold.mat"
GOLD_LIGHT = "Materials/Effects/GoldLight.mat"

# The eight sheet materials, Sheet1 to Sheet8: veneers, then laminates.
SHEETS = [
    ("Oak", "#D8B27A", True),
    ("Walnut", "#7A4E2D", True),
    ("Cherry", "#B5653F", True),
    ("Maple", "#EFD9AE", True),
    ("Wenge", "#4A3528", True),
    ("Teal", "#2F8F8A", False),
    ("Coral", "#D9604E", False),
    ("Cream", "#F2EAD6", False),
]


def sheet_material(index):
    """Content path of the material of Sheet<index> (1 to 8)."""
    return "Materials/Sheets/Sheet%d.mat" % index


def materials():
    out = {}
    for i, (_, color, wood) in enumerate(SHEETS):
        settings = {"color": color}
        if wood:
            settings["texture"] = "Textures/Wood.png"
        out[sheet_material(i + 1)] = settings
    return out


def direction_handler(from_marker=None, to_marker=None, ratio=None):
    settings = {"_from": ref(from_marker) if from_marker else None, "_to": ref(to_marker) if to_marker else None}
    if ratio is not None:
        settings["_targetDragRatio"] = num(ratio)
    return {"type": "InputHandlerMoveByDirection", "settings": settings}


def knife():
    # Looks back against the cut (+z trails), the blade hanging below the
    # line it travels along, its tip leading.
    return node("PfToolSlice", components=[
        {"type": "PfToolSlice", "settings": {"_pointForMakePlane": None}},
        direction_handler(),
    ], children=[
        node("Knife", children=[
            mesh("Blade", "Box.obj", "Materials/Metal.mat", (0, -0.34, -0.42), scale=(0.03, 0.62, 1.5)),
            mesh("Spine", "Box.obj", STEEL_DARK, (0, -0.02, -0.42), scale=(0.05, 0.05, 1.5)),
            mesh("Edge", "Box.obj", GOLD_LIGHT, (0, -0.66, -0.38), scale=(0.012, 0.025, 1.38)),
            mesh("Tip", "Cone.obj", STEEL, (0, -0.34, -1.2), rotation=(-90, 0, 0), scale=(0.03, 0.16, 0.62)),
            mesh("Bolster", "Box.obj", STEEL_DARK, (0, -0.12, 0.36), scale=(0.1, 0.26, 0.1)),
            mesh("Handle", "Capsule.obj", WALNUT, (0, -0.12, 0.78), rotation=(90, 0, 0), scale=(1.2, 0.64, 1.5)),
            mesh("Rivet (1)", "Sphere.obj", GOLD, (0, -0.12, 0.62), scale=(0.25, 0.04, 0.04)),
            mesh("Rivet (2)", "Sphere.obj", GOLD, (0, -0.12, 0.94), scale=(0.25, 0.04, 0.04)),
        ]),
    ])


def roller():
    # Rides on the sheet: the drum across the drag line, the handle trailing
    # up and back so it never hides the sheet's edge.
    return node("PfToolSheet", components=[{"type": "PfToolSheet"}, direction_handler()], children=[
        node("Roller", children=[
            mesh("Drum", "Cylinder.obj", RUBBER, (0, 0.11, 0), rotation=(0, 0, 90), scale=(0.22, 0.9, 0.22)),
            mesh("Cap (Left)", "Cylinder.obj", STEEL, (-0.46, 0.11, 0), rotation=(0, 0, 90), scale=(0.12, 0.03, 0.12)),
            mesh("Cap (Right)", "Cylinder.obj", STEEL, (0.46, 0.11, 0), rotation=(0, 0, 90), scale=(0.12, 0.03, 0.12)),
            mesh("Arm (Left)", "Box.obj", STEEL, (-0.49, 0.3, -0.17), rotation=(48, 0, 0), scale=(0.035, 0.035, 0.53)),
            mesh("Arm (Right)", "Box.obj", STEEL, (0.49, 0.3, -0.17), rotation=(48, 0, 0), scale=(0.035, 0.035, 0.53)),
            mesh("Bar", "Cylinder.obj", STEEL, (0, 0.49, -0.35), rotation=(0, 0, 90), scale=(0.045, 1.0, 0.045)),
            mesh("Grip", "Capsule.obj", "Materials/PaintBlue.mat", (0, 0.66, -0.54), rotation=(-42, 0, 0),
                 scale=(0.6, 0.36, 0.6)),
        ]),
    ])


def bend_handle():
    # Invisible in use: the part bends under the finger. A soft marker shows
    # where to take hold.
    return node("PfToolBendableObject", components=[{"type": "PfToolBendableObject"}, direction_handler()],
                children=[
                    mesh("Grip", "Sphere.obj", GOLD_LIGHT, scale=0.1),
                    mesh("Ring", "Torus.obj", GOLD, rotation=(90, 0, 0), scale=(0.2, 0.2, 0.2)),
                ])


def _rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "settings": {
        "_anchorMin": vec(anchor_min), "_anchorMax": vec(anchor_max), "_pivot": vec(pivot),
        "_anchoredPosition": vec(position), "_sizeDelta": vec(size)}}


def _image(color, raycast=False):
    return {"type": "Image", "settings": {"_color": color, "_raycastTarget": raycast}}


def _shape(shape, **extra):
    settings = {"_shape": shape}
    settings.update({k: num(v) for k, v in extra.items()})
    return {"type": "UIShapeSprite", "settings": settings}


def _ui(name, components, children=None, active=None):
    return node(name, components=components, children=children, active=active, layer=5)


BUTTON_SIZE = 120
BUTTON_STEP = 144
# The panel sits just above the banner ad, below the middle of the screen
# where the roller's swipes run.
PANEL_HEIGHT = 224
PANEL_BOTTOM = 230


def _sheet_button(index, name, color):
    x = (index - 3.5) * BUTTON_STEP
    centre = ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5))
    path = "Panel/Sheet%d" % (index + 1)
    return _ui("Sheet%d" % (index + 1), [
        _rect(*centre, (x, -22), (BUTTON_SIZE, BUTTON_SIZE)),
        {"type": "Button", "settings": {
            "_targetGraphic": ref(path + "/Swatch"),
            "_colors": {"pressedColor": [0.85, 0.85, 0.85, 1], "disabledColor": [1, 1, 1, 1], "fadeDuration": 0.08},
            "_onClick": [{"target": ref(path), "component": "UIImageButton", "method": "_OnButtonClicked"}]}},
        {"type": "UIImageButton", "settings": {
            "_button": ref(path), "_imgIcon": ref(path + "/Swatch"), "_imgSelected": ref(path + "/Selected")}},
    ], children=[
        _ui("Selected", [_rect(*centre, (0, 0), (BUTTON_SIZE + 30, BUTTON_SIZE + 30)), _image("#FFD54AFF"),
                         _shape("Ring", _thickness=0.12)], active=False),
        _ui("Shadow", [_rect(*centre, (0, -7), (BUTTON_SIZE, BUTTON_SIZE)), _image("#00000040"), _shape("Circle")]),
        _ui("Swatch", [_rect(*centre, (0, 0), (BUTTON_SIZE, BUTTON_SIZE)), _image(color + "FF", raycast=True),
                       _shape("Circle")]),
        _ui("Shine", [_rect(*centre, (-20, 24), (42, 28)), _image("#FFFFFF59"), _shape("Circle")]),
    ])


def chooser():
    sheets = {"_sheet%d" % (i + 1): ref("Panel/Sheet%d" % (i + 1)) for i in range(8)}
    width = 8 * BUTTON_STEP + 48
    label = _ui("Label", [_rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (600, 50)), {
        "type": "Text", "settings": {
            "_text": "Pick a finish", "_fontSize": 40, "_fontStyle": "Bold", "_alignment": "MiddleCenter",
            "_color": "#FFF3DCFF", "_raycastTarget": False, "_horizontalOverflow": "Overflow",
            "_verticalOverflow": "Overflow"}}])
    return _ui("PfUIChooseSheet", [
        _rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
        {"type": "Canvas", "settings": {"_sortOrder": 12}},
        {"type": "PfUIChooseSheet", "settings": sheets},
    ], children=[
        _ui("Panel", [_rect((0.5, 0), (0.5, 0), (0.5, 0), (0, PANEL_BOTTOM), (width, PANEL_HEIGHT)), _image("#2B2118CC", raycast=True),
                      _shape("RoundedRect", _cornerRadius=56)],
            children=[label] + [_sheet_button(i, name, color) for i, (name, color, _) in enumerate(SHEETS)]),
    ])


def templates():
    return {KNIFE: knife(), ROLLER: roller(), BEND_HANDLE: bend_handle(), CHOOSER: chooser()}


# ---- what levels use ---------------------------------------------------------

def _with_overrides(node_dict, overrides):
    node_dict["overrides"] = overrides
    return node_dict


def knife_instance(name, from_marker, to_marker, plane_point):
    from nodes import instance
    return _with_overrides(instance(KNIFE, name), [
        {"type": "PfToolSlice", "settings": {"_pointForMakePlane": ref(plane_point)}},
        direction_handler(from_marker, to_marker),
    ])


def roll_radius(length, angle):
    """The radius of a sheet `length` long rolled up by `angle` degrees."""
    return length / (angle / 360.0) / (2 * 3.141592653589793)


def roller_instance(name, from_marker, to_marker):
    from nodes import instance
    return _with_overrides(instance(ROLLER, name), [direction_handler(from_marker, to_marker)])


def bend_handle_instance(name, from_marker, to_marker, position):
    from nodes import instance
    return _with_overrides(instance(BEND_HANDLE, name, position=position), [direction_handler(from_marker, to_marker)])


def markers(name, points):
    """A group of empty marker objects: name to position."""
    return node(name, children=[node(n, position=p) for n, p in points.items()])


def splittable_box(name, center, size, material, body=False, rotation=None):
    """A board the knife can cut: the unit box scaled to `size`, with its
    collider, the cut-face mapper and the splitter (and a resting body)."""
    components = [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
        {"type": "MeshCollider", "settings": {"sharedMesh": "Meshes/Box.obj"}},
    ]
    if body:
        components.append({"type": "Rigidbody", "settings": {"isKinematic": True}})
    components += [{"type": "ShatterUvMapper"}, {"type": "MyShatterTool"}]
    return node(name, position=center, rotation=rotation, scale=size, components=components)


def _job(name, kind, tool, target, description, view, settings):
    base = {"_tool": ref(tool), "_targetFurniture": ref(target), "_hideTargetAfterJobFinish": False,
            "_jobDescription": description}
    base.update(settings)
    return node(name, components=[{"type": kind, "settings": base}, view])


def slice_job(name, target, tool, root, destroy, description, view):
    return _job(name, "JobSlice", tool, target, description, view,
                {"_rootSlicingTarget": ref(root), "_sliceDestroy": destroy})


def sheet_job(name, target, tool, sheet, additional, sheet_type, description, view):
    return _job(name, "JobApplySheet", tool, target, description, view,
                {"_runtimeSheet": ref(sheet), "_additionalSheet": [ref(a) for a in additional],
                 "_currentSheetType": sheet_type})


def bend_job(name, target, tool, bend_object, description, view, override=None):
    settings = {"_bendObject": ref(bend_object)}
    if override is not None:
        settings.update({"_overrideBendAngle": True, "_bendAngleFrom": num(override[0]),
                         "_bendAngleTo": num(override[1])})
    return _job(name, "JobApplyBend", tool, target, description, view, settings)


def bend_runtime(axis, begin, end, direction=0, region=None, gizmo=None):
    settings = {"_bendAxis": axis, "_bendAngleBegin": num(begin), "_bendAngleEnd": num(end),
                "_bendDir": num(direction)}
    if region is not None:
        settings.update({"_bendDoRegion": True, "_bendDoRegionFrom": num(region[0]),
                         "_bendDoRegionTo": num(region[1])})
    if gizmo is not None:
        settings.update({"_modifyGizmoPosBegin": vec(gizmo[0]), "_modifyGizmoPosEnd": vec(gizmo[1])})
    return {"type": "DeformoRuntimeBend", "settings": settings}


def bendable(name, mesh_path, material, position, runtime, rotation=None):
    """A part shown by its own segmented mesh at scale 1, with its bend."""
    return node(name, position=position, rotation=rotation, components=[
        {"type": "MeshFilter", "settings": {"mesh": mesh_path}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
        runtime,
    ])


def level_with_tools(level_node, tools):
    """A level of nodes.level with the swipe tools and their markers added."""
    level_node["children"] += tools
    return level_node
