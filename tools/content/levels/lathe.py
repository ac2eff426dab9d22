"""The lathe: its body, the chisel rack tool with four chisels, the chisel
menu, and the bar, guide and woodturning job that a level puts on it.

The working plane is world x-z at the bar's height: the bar's axis runs
along x and the chisels push in along +z from the -z side. A guide profile
is the bar's half-profile (x along the axis, y from minus the radius to 0)
and is shown revolved exactly as the bar is, so the turned bar can match it.
"""

from nodes import box, camera_view, instance, mesh, node, num, ref, vec

STEEL = "Materials/Steel.mat"
STEEL_DARK = "Materials/SteelDark.mat"
HONEY = "Materials/WoodHoney.mat"
WALNUT = "Materials/WoodWalnut.mat"
CAST = "Materials/Furniture/LatheGreen.mat"
BAR_IN = "Materials/Furniture/WoodPine.mat"
BAR_OUT = "Materials/Furniture/LatheBlank.mat"
GUIDE = "Materials/Furniture/LatheGuide.mat"
CHIPS = "#E8C68AFF"

LATHE = "Prefabs/Furniture/Lathe/Lathe"
TOOL = "Prefabs/Tool/PfToolWoodturningChisel"
MENU = "Prefabs/UI/PfUIWoodTurningChiselMenu"

MATERIALS = {
    "Materials/Furniture/LatheGreen.mat": {"color": "#3E6B5A"},
    "Materials/Furniture/LatheBlank.mat": {"color": "#C98E55", "texture": "Textures/Wood.png"},
    "Materials/Furniture/LatheGuide.mat": {"color": [1.0, 0.82, 0.3, 0.55], "transparent": True},
}

# Chisels: the shaft's half-width and length, the tip profile spliced
# between the shaft's far corners (local plane coordinates, left to right).
SHAFT = 0.5
CHISELS = {
    "Chisel1": {"size": (0.1, SHAFT), "tip": []},  # square: flat bottoms and shoulders
    "Chisel2": {"size": (0.1, SHAFT), "tip": [(-0.0866, 0.55), (-0.05, 0.5866), (0, 0.6), (0.05, 0.5866),
                                              (0.0866, 0.55)]},  # round nose: coves
    "Chisel3": {"size": (0.1, SHAFT), "tip": [(0, 0.6)]},  # point: V grooves
    "Chisel4": {"size": (0.04, SHAFT), "tip": []},  # parting tool: narrow steps
}
REMAIN_DEPTH = 0.12
# What the chisels may leave at the least around the axis (their reach
# allowance is 0.02).
MIN_RADIUS = REMAIN_DEPTH - 0.02


def _chisel(name, spec):
    sx, sy = spec["size"]
    tip = spec["tip"]
    parts = [
        box("Blade", (0, 0, sy / 2), (2 * sx, 0.03, sy), STEEL),
        mesh("Ferrule", "Cylinder.obj", STEEL_DARK, (0, 0, -0.04), (90, 0, 0), (0.13, 0.08, 0.13)),
        mesh("Handle", "Capsule.obj", HONEY, (0, 0, -0.36), (90, 0, 0), (0.17, 0.3, 0.17)),
        mesh("Butt", "Sphere.obj", WALNUT, (0, 0, -0.66), None, 0.16),
    ]
    if name == "Chisel2":
        parts.append(mesh("Nose", "Cylinder.obj", STEEL, (0, 0, sy), None, (2 * sx, 0.03, 2 * sx)))
    if name == "Chisel3":
        parts.append(box("Point", (0, 0, sy), (1.414 * sx, 0.03, 1.414 * sx), STEEL, rotation=(0, 45, 0)))
    return node(name, components=[
        {"type": "PfWoodturningChisel", "settings": {
            "_effectPosition": ref(name + "/Edge"),
            "contour": [vec(p) for p in tip],
            "ChiselSize": vec(spec["size"]),
        }},
        {"type": "InputHandlerMoveCutter", "settings": {
            "_cutter": ref(name),
            "_woodRemainDepth": num(REMAIN_DEPTH),
        }},
    ], children=parts + [node("Edge", position=(0, 0.05, max([sy] + [p[1] for p in tip])))])


def tool():
    chips = node("Chips", components=[
        {"type": "ParticleSystem", "settings": {
            "looping": True, "playOnAwake": False, "emissionRate": 70, "simulationSpace": "World",
            "duration": 1, "startLifetime": [0.25, 0.6], "startSpeed": [1.2, 2.8], "startSize": [0.03, 0.07],
            "startColor": CHIPS, "gravityModifier": 1.4, "shape": "Hemisphere", "shapeRadius": 0.03,
            "maxParticles": 120, "randomSeed": 61,
            "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 0.9, 0.7, 0]}],
        }},
        {"type": "EffectShapeTexture", "settings": {"_shape": "Confetti", "_resolution": 32}},
    ], rotation=(-90, 0, 0))
    return node("PfToolWoodturningChisel", components=[
        {"type": "PfToolWoodturningChisel", "settings": {
            "_inputHandler": ref("Chisel1"),
            "_chisel1": ref("Chisel1"), "_chisel2": ref("Chisel2"),
            "_chisel3": ref("Chisel3"), "_chisel4": ref("Chisel4"),
            "_particle": ref("Chips"),
        }},
    ], children=[_chisel(name, spec) for name, spec in CHISELS.items()] + [chips])


def _rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "settings": {
        "_anchorMin": vec(anchor_min), "_anchorMax": vec(anchor_max), "_pivot": vec(pivot),
        "_anchoredPosition": vec(position), "_sizeDelta": vec(size)}}


def _image(color, shape, raycast=False, corner=None, rotation=None):
    shape_settings = {"_shape": shape}
    if corner is not None:
        shape_settings["_cornerRadius"] = corner
    return [{"type": "Image", "settings": {"_color": color, "_raycastTarget": raycast}},
            {"type": "UIShapeSprite", "settings": shape_settings}]


def _ui(name, rect, components=(), children=None, rotation=None):
    return node(name, rotation=rotation, layer=5, components=[rect] + list(components), children=children)


def _chisel_icon(name):
    """A chisel drawn upright: handle below, blade above, the tip as the chisel's."""
    centre = ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5))
    width = 26 if name == "Chisel4" else 46
    parts = [
        _ui("Handle", _rect(*centre, (0, -62), (40, 96)), _image("#C98E55FF", "RoundedRect", corner=20)),
        _ui("Ferrule", _rect(*centre, (0, -8), (48, 16)), _image("#5B6470FF", "RoundedRect", corner=4)),
        _ui("Blade", _rect(*centre, (0, 40), (width, 84)), _image("#D9E1EAFF", "RoundedRect", corner=3)),
    ]
    if name == "Chisel2":
        parts.append(_ui("Nose", _rect(*centre, (0, 82), (46, 46)), _image("#D9E1EAFF", "Circle")))
    if name == "Chisel3":
        parts.append(_ui("Point", _rect(*centre, (0, 82), (33, 33)), _image("#D9E1EAFF", "RoundedRect", corner=2),
                         rotation=(0, 0, 45)))
    return _ui("Icon", _rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), children=parts)


def _menu_button(name, index):
    y = 330 - index * 220
    return _ui(name, _rect((1, 0.5), (1, 0.5), (1, 0.5), (-36, y), (200, 200)), [
        {"type": "Button", "settings": {
            "_targetGraphic": ref(name + "/Face"),
            "_colors": {"pressedColor": [0.85, 0.85, 0.85, 1], "disabledColor": [1, 1, 1, 1], "fadeDuration": 0.08},
            "_onClick": [{"target": ref(name), "component": "UIImageButton", "method": "_OnButtonClicked"}],
        }},
        {"type": "UIImageButton", "settings": {
            "_button": ref(name), "_imgIcon": ref(name + "/Face"), "_imgSelected": ref(name + "/Selected")}},
    ], children=[
        _ui("Shadow", _rect((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 0)), _image("#2B3A4AAA", "RoundedRect",
                                                                                  corner=48)),
        _ui("Face", _rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), _image("#FFFFFFFF", "RoundedRect", True,
                                                                              corner=48)),
        _chisel_icon(name),
        _ui("Selected", _rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (24, 24)), _image("#FFC83DFF", "Ring")),
    ])


def menu():
    return node("PfUIWoodTurningChiselMenu", layer=5, components=[
        _rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
        {"type": "Canvas", "settings": {"_sortOrder": 20}},
        {"type": "PfUIWoodTurningChiselMenu", "settings": {
            "_chisel1": ref("Chisel1"), "_chisel2": ref("Chisel2"), "_chisel3": ref("Chisel3"),
            "_chisel4": ref("Chisel4")}},
    ], children=[_menu_button("Chisel%d" % (i + 1), i) for i in range(4)])


def lathe_body():
    """Bed, legs, headstock with its spur, tailstock with its centre and the
    tool rest, around a bar whose centre is the template's origin."""
    return node("Lathe", children=[
        box("Bed", (0, -0.62, 0.1), (3.4, 0.16, 0.5), CAST),
        box("Leg (Left)", (-1.45, -1.2, 0.1), (0.3, 1.05, 0.45), CAST),
        box("Leg (Right)", (1.45, -1.2, 0.1), (0.3, 1.05, 0.45), CAST),
        box("Headstock", (-1.5, -0.1, 0.1), (0.5, 0.9, 0.6), CAST),
        mesh("Spindle", "Cylinder.obj", STEEL_DARK, (-1.17, 0, 0), (0, 0, 90), (0.22, 0.16, 0.22)),
        mesh("Spur", "Cone.obj", STEEL, (-1.05, 0, 0), (0, 0, -90), (0.12, 0.12, 0.12)),
        box("Tailstock", (1.5, -0.2, 0.1), (0.42, 0.7, 0.5), CAST),
        mesh("Quill", "Cylinder.obj", STEEL_DARK, (1.2, 0, 0), (0, 0, 90), (0.14, 0.22, 0.14)),
        mesh("Centre", "Cone.obj", STEEL, (1.06, 0, 0), (0, 0, 90), (0.1, 0.1, 0.1)),
        mesh("Handwheel", "Torus.obj", STEEL_DARK, (1.78, -0.1, 0.1), (0, 0, 90), 0.32),
        box("Rest Post", (0, -0.38, -0.62), (0.1, 0.4, 0.1), STEEL_DARK),
        box("Rest", (0, -0.17, -0.62), (1.9, 0.05, 0.08), STEEL_DARK),
    ])


def templates():
    return {LATHE: lathe_body(), TOOL: tool(), MENU: menu()}


def profile_guide(name, position, profile, scale=0.8):
    """The guide shape beside the lathe: the profile revolved as the bar is."""
    return node(name, position=position, scale=scale, components=[
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "settings": {"materials": [GUIDE, GUIDE]}},
        {"type": "PfWoodturningGuide", "settings": {"_profile": [vec(p) for p in profile]}},
    ])


def bar(name, position, bar_size, spin=720):
    return node(name, position=position, components=[
        {"type": "WTWood", "settings": {"_barSize": vec(bar_size), "_matIn": BAR_IN, "_matOut": BAR_OUT}},
        {"type": "ObstacleRotationByOffset", "settings": {
            "_rotationFrame": [{"rotationAnglePerSecond": [spin, 0, 0], "duration": 1}]}},
    ])


def station(prefix, at, bar_size, profile):
    """The lathe at `at` (the bar's centre) with its bar, guide and chisel
    rack; returns the nodes and the paths of the bar, guide and tool."""
    bar_path = prefix + " Bar"
    guide_path = prefix + " Guide"
    tool_path = prefix + " Chisels"
    x, y, z = at
    start = (x + 0.3, y, z - bar_size[1] - SHAFT - 0.25)
    overrides = [{"path": c, "type": "InputHandlerMoveCutter", "settings": {"_wood": ref(bar_path)}}
                 for c in CHISELS]
    overrides.append({"type": "PfToolWoodturningChisel",
                      "settings": {"_hiddenPosition": vec((x - 3.2, y, z - 1.6))}})
    nodes = [
        instance(LATHE, prefix + " Lathe", position=at),
        bar(bar_path, at, bar_size),
        profile_guide(guide_path, (x, y + 0.62, z + 0.55), profile),
        {"template": TOOL, "name": tool_path, "position": vec(start), "overrides": overrides},
    ]
    return nodes, bar_path, guide_path, tool_path


def job(name, bar_path, guide_path, tool_path, description, at, hand_over=0, target=None):
    x, y, z = at
    view = camera_view(look_at=(x + 0.25, y - 0.05, z - 0.35), x_axis=0, y_axis=0.5, top=(4.6, 2.8),
                       middle=(4.6, 2.8), bottom=(4.6, 2.8))
    settings = {
        "_tool": ref(tool_path),
        "_jobDescription": description,
        "_wood": ref(bar_path),
        "_objWoodTurningGuide": ref(guide_path),
        "_jobParamHandOverID": hand_over,
    }
    if target is not None:
        settings["_targetFurniture"] = ref(target)
        settings["_hideTargetAfterJobFinish"] = False
    return node(name, components=[{"type": "JobWoodTurning", "settings": settings}, view])
