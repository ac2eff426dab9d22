#!/usr/bin/env python3
"""Writes the surface jobs' pooled and tool templates and their materials:
the spray can and the colour swatch bar (paint), the cleaner and the
grinder (clean), the glue bottle, the glue dropper and the glue blob (glue).

    tools/content/surface/generate.py           write the files
    tools/content/surface/generate.py --check   exit 1 when a file differs

Tools look along their local +z: the move-on-surface handler turns that
axis into the surface, so a tool's working end (nozzle, sponge, disc, tip)
sits at +z and its body reaches back towards the camera.
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

from content_json import node, num, ref, vec, write_or_check  # noqa: E402

MATERIALS = {
    "Materials/Tool/SprayCan.mat": {"color": "#E27627"},
    "Materials/Tool/SprayCap.mat": {"color": "#F4F4F0"},
    "Materials/Tool/SprayNozzle.mat": {"color": "#2B2B30"},
    "Materials/Tool/SprayLabel.mat": {"color": "#FFFFFF"},
    "Materials/Tool/Sponge.mat": {"color": "#F7D046"},
    "Materials/Tool/SpongeScrub.mat": {"color": "#2E8B57"},
    "Materials/Tool/Handle.mat": {"color": "#3A7BD5"},
    "Materials/Tool/GrinderBody.mat": {"color": "#1F7A8C"},
    "Materials/Tool/GrinderGuard.mat": {"color": "#3C3F44"},
    "Materials/Tool/GrinderDisc.mat": {"color": "#9AA3AD"},
    "Materials/Tool/GlueBottle.mat": {"color": "#F5F5F2"},
    "Materials/Tool/GlueCap.mat": {"color": "#F08A24"},
    "Materials/Tool/GlueLabel.mat": {"color": "#3A7BD5"},
    "Materials/Element/Glue.mat": {"color": "#FFFDF0"},
    "Materials/Effects/GlueTarget.mat": {"color": "#FFD23F80", "transparent": True, "unlit": True},
}

INPUT_TAG = "TagColliderForInputDetect"
SWATCHES = 8


def mesh(name, mesh_file, material, position=None, rotation=None, scale=None, components=None, children=None):
    parts = [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/" + mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
    ]
    return node(name, position, rotation, scale, components=parts + (components or []), children=children)


def along_z(name, mesh_file, material, z, length, diameter, components=None):
    """A round part of the unit cylinder (or sphere) along the tool's z axis."""
    return mesh(name, mesh_file, material, (0, 0, z), [90, 0, 0], [diameter, length, diameter], components)


def surface_handler(distance_from_collider):
    return {
        "type": "InputHandlerMoveOnCollider",
        "settings": {
            "_distanceFromCamera": 4.5,
            "_useColliderDetect": True,
            "_distanceFromCollider": num(distance_from_collider),
            "simulatedOffset": [0, 0, 0],
            "simulatedNormalInfluence": 0.6,
        },
    }


def painter(radius, hardness, opacity, blend, color="#FFFFFFFF"):
    # Stamps every half radius along a quick swipe.
    return [
        {"type": "MyPaintFromCode", "settings": {"_paintSphere": ref("."), "_pressure": 1,
                                                 "_strokeSpacing": num(radius * 0.5)}},
        {"type": "PaintSphere", "settings": {"_color": color, "_radius": num(radius), "_hardness": num(hardness),
                                             "_opacity": num(opacity), "_blendMode": blend}},
    ]


def motion(dampening=12):
    return {"localOffset": [0, 0, 0], "simulatedKeyOffset": [0, 0, 0], "simulatedDampening": dampening}


def particles(name, z, color, rate, speed, lifetime, size, angle, gravity=0.0, play=False):
    return node(name, (0, 0, z), components=[{
        "type": "ParticleSystem",
        "settings": {
            "looping": True,
            "playOnAwake": play,
            "startLifetime": vec(lifetime),
            "startSpeed": vec(speed),
            "startSize": vec(size),
            "startColor": color,
            "gravityModifier": num(gravity),
            "simulationSpace": "World",
            "maxParticles": 400,
            "emissionRate": num(rate),
            "shape": "Cone",
            "shapeAngle": num(angle),
            "shapeRadius": 0.02,
            "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.6}],
            "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}],
        },
    }])


def spray_can():
    """The paint tool: a can held nozzle first towards the surface."""
    tool_components = [
        {"type": "PfToolPaint", "settings": dict(
            _lookAtTargetAtBeginning=False,
            _particleSpray=ref("Spray"),
            _sprayColor="#FFFFFFFF",
            _rendererSprayCan=ref("Can/Body"),
            **motion())},
        surface_handler(0.55),
    ] + painter(0.09, 0.55, 0.85, "Paint")
    can = node("Can", children=[
        along_z("Body", "Cylinder.obj", "Materials/Tool/SprayCan.mat", -0.32, 0.5, 0.22),
        along_z("Label", "Cylinder.obj", "Materials/Tool/SprayLabel.mat", -0.3, 0.2, 0.225),
        along_z("Shoulder", "Sphere.obj", "Materials/Tool/SprayCan.mat", -0.07, 0.12, 0.22),
        along_z("Cap", "Cylinder.obj", "Materials/Tool/SprayCap.mat", -0.02, 0.08, 0.1),
        mesh("Nozzle", "Box.obj", "Materials/Tool/SprayNozzle.mat", (0, 0, 0.03), None, [0.05, 0.05, 0.04]),
        along_z("Bottom", "Cylinder.obj", "Materials/Tool/SprayNozzle.mat", -0.58, 0.03, 0.21),
    ])
    spray = particles("Spray", 0.05, "#FFFFFFFF", 160, (2.0, 3.0), (0.12, 0.2), (0.04, 0.07), 14)
    return _tool_root("PfToolPaint", tool_components, [can, spray])


def _tool_root(name, components, children):
    # The brush sits on the root: the painter refers to it there.
    for c in components:
        if c["type"] == "MyPaintFromCode":
            c["settings"]["_paintSphere"] = ref(".")
    return node(name, components=components, children=children)


def swatch(index):
    name = "Swatch (%d)" % (index + 1)
    spacing = 150
    x = (index - (SWATCHES - 1) / 2) * spacing
    path = "Row/" + name
    return node(name, layer=5, components=[
        {"type": "RectTransform", "settings": {"_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5],
                                               "_pivot": [0.5, 0.5], "_anchoredPosition": [num(x), 0],
                                               "_sizeDelta": [128, 128]}},
        {"type": "Image", "settings": {"_color": "#00000000", "_raycastTarget": True}},
        {"type": "Button", "settings": {
            "_targetGraphic": ref(path + "/Face"),
            "_colors": {"pressedColor": [0.8, 0.8, 0.8, 1], "fadeDuration": 0.05},
            "_onClick": [{"target": ref(path), "component": "UIButtonColor", "method": "_OnButtonColor"}],
        }},
        {"type": "UIButtonColor", "settings": {"_imgColor": ref(path + "/Face"),
                                               "_imgSelected": ref(path + "/Ring")}},
    ], children=[
        node("Shadow", layer=5, components=[
            {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
                                                   "_anchoredPosition": [0, -8], "_sizeDelta": [-8, -8]}},
            {"type": "Image", "settings": {"_color": "#00000055", "_raycastTarget": False}},
            {"type": "UIShapeSprite", "settings": {"_shape": "Circle"}},
        ]),
        node("Face", layer=5, components=[
            {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
                                                   "_anchoredPosition": [0, 0], "_sizeDelta": [-16, -16]}},
            {"type": "Image", "settings": {"_color": "#FFFFFFFF", "_raycastTarget": False}},
            {"type": "UIShapeSprite", "settings": {"_shape": "Circle"}},
        ]),
        node("Ring", layer=5, active=False, components=[
            {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
                                                   "_anchoredPosition": [0, 0], "_sizeDelta": [12, 12]}},
            {"type": "Image", "settings": {"_color": "#FFFFFFFF", "_raycastTarget": False}},
            {"type": "UIShapeSprite", "settings": {"_shape": "Ring"}},
        ]),
    ])


def choose_color():
    """The swatch bar: a rounded tray of eight swatches above the finish button."""
    buttons = [ref("Row/Swatch (%d)" % (i + 1)) for i in range(SWATCHES)]
    return node("PfUIChooseColor", layer=5, components=[
        {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
                                               "_anchoredPosition": [0, 0], "_sizeDelta": [0, 0]}},
        {"type": "Canvas", "settings": {"_sortOrder": 21}},
        {"type": "PfUIChooseColor", "settings": {"_buttons": buttons}},
    ], children=[
        node("Row", layer=5, components=[
            {"type": "RectTransform", "settings": {"_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0],
                                                   "_pivot": [0.5, 0], "_anchoredPosition": [0, 500],
                                                   "_sizeDelta": [1240, 170]}},
            {"type": "Image", "settings": {"_color": "#1B1F33B3", "_raycastTarget": True}},
            {"type": "UIShapeSprite", "settings": {"_shape": "RoundedRect", "_cornerRadius": 85}},
        ], children=[swatch(i) for i in range(SWATCHES)]),
    ])


def cleaner():
    """The cleaning sponge on a short handle, sponge face first."""
    components = [
        {"type": "PfToolCleaner", "settings": dict(_particle=ref("Suds"), **motion())},
        surface_handler(0.28),
    ] + painter(0.16, 0.75, 1.0, "AlphaErase")
    body = node("Body", children=[
        mesh("Sponge", "Box.obj", "Materials/Tool/Sponge.mat", (0, 0, -0.1), None, [0.42, 0.3, 0.2]),
        mesh("Scrub", "Box.obj", "Materials/Tool/SpongeScrub.mat", (0, 0, 0.02), None, [0.42, 0.3, 0.05]),
        along_z("Handle", "Capsule.obj", "Materials/Tool/Handle.mat", -0.45, 0.5, 0.09),
        along_z("Grip", "Cylinder.obj", "Materials/Rubber.mat", -0.6, 0.18, 0.1),
    ])
    suds = particles("Suds", 0.04, "#FFFFFFCC", 40, (0.4, 0.9), (0.4, 0.7), (0.04, 0.09), 60, gravity=-0.05)
    return _tool_root("PfToolCleaner", components, [body, suds])


def grinder():
    """The angle grinder: motor body along the view, the disc facing the piece."""
    components = [
        {"type": "PfToolGrinder", "settings": dict(_particle=ref("Sparks"), _rotatorSaw=ref("Head/Disc"),
                                                   **motion())},
        surface_handler(0.3),
    ] + painter(0.2, 0.7, 1.0, "AlphaErase")
    head = node("Head", children=[
        mesh("Disc", "Cylinder.obj", "Materials/Tool/GrinderDisc.mat", (0, 0, 0), [90, 0, 0], [0.5, 0.03, 0.5],
             components=[{"type": "ObstacleRotationByOffset", "settings": {
                 "_rotationFrame": [{"rotationAnglePerSecond": [0, 1440, 0], "duration": 1}]}}]),
        mesh("Hub", "Cylinder.obj", "Materials/Tool/GrinderGuard.mat", (0, 0, -0.03), [90, 0, 0], [0.12, 0.05, 0.12]),
        mesh("Guard", "Cylinder.obj", "Materials/Tool/GrinderGuard.mat", (0, 0.08, -0.07), [90, 0, 0],
             [0.56, 0.05, 0.3]),
        along_z("Gearbox", "Cylinder.obj", "Materials/Tool/GrinderGuard.mat", -0.16, 0.16, 0.16),
        mesh("Motor", "Capsule.obj", "Materials/Tool/GrinderBody.mat", (0, 0.14, -0.32), [0, 0, 0],
             [0.17, 0.28, 0.17]),
        along_z("Body", "Capsule.obj", "Materials/Tool/GrinderBody.mat", -0.55, 0.42, 0.15),
        mesh("Side Handle", "Capsule.obj", "Materials/Rubber.mat", (0.2, 0, -0.2), [0, 0, 90], [0.06, 0.12, 0.06]),
    ])
    sparks = particles("Sparks", 0.05, "#FFB347FF", 220, (2.5, 4.0), (0.15, 0.3), (0.015, 0.03), 35, gravity=0.8)
    sparks["components"][0]["settings"]["blend"] = "Additive"
    return _tool_root("PfToolGrinder", components, [head, sparks])


def glue_bottle(name, tool_type, settings, handler):
    """A squeeze bottle of glue, its tip at +z."""
    components = [{"type": tool_type, "settings": settings}, handler]
    bottle = node("Bottle", children=[
        along_z("Body", "Cylinder.obj", "Materials/Tool/GlueBottle.mat", -0.34, 0.42, 0.2),
        along_z("Label", "Cylinder.obj", "Materials/Tool/GlueLabel.mat", -0.34, 0.2, 0.205),
        along_z("Shoulder", "Sphere.obj", "Materials/Tool/GlueBottle.mat", -0.13, 0.1, 0.2),
        mesh("Cap", "Cone.obj", "Materials/Tool/GlueCap.mat", (0, 0, -0.03), [90, 0, 0], [0.09, 0.16, 0.09]),
        mesh("Tip", "Sphere.obj", "Materials/Element/Glue.mat", (0, 0, 0.055), None, [0.02, 0.02, 0.02]),
    ])
    return node(name, components=components, children=[bottle])


def glue_tool():
    settings = dict(_glueTargets=[], _relativeGlueScale=1, _neededGlueCount=70, **motion())
    return glue_bottle("PfToolGlue", "PfToolGlue", settings, surface_handler(0.22))


def glue_dropper():
    settings = {"_glueTarget": None, "_distanceFromTarget": 0.22, "_relativeGlueScale": 1, "_timeForDropGlue": 1,
                "_neededGlueCount": 3}
    handler = {"type": "InputHandlerMoveOnCollider", "settings": {"_showGuideCircle": False}}
    root = glue_bottle("PfToolGlueDrop", "PfToolGlueDrop", settings, handler)
    return root


def glue_blob():
    """One blob: a squashed sphere the ray passes through (ignore-raycast layer)."""
    return node("PfGlue", layer=2, scale=[0.07, 0.045, 0.07], components=[
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Sphere.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Element/Glue.mat"]}},
        {"type": "SphereCollider", "settings": {"radius": 0.5, "isTrigger": True}},
        {"type": "PfGlue", "settings": {"_meshFilter": ref("."), "_collider": ref("."), "_meltingTime": 1}},
    ])


TEMPLATES = {
    "Prefabs/Tool/PfToolPaint": spray_can,
    "Prefabs/UI/PfUIChooseColor": choose_color,
    "Prefabs/Tool/PfToolCleaner": cleaner,
    "Prefabs/Tool/PfToolGrinder": grinder,
    "Prefabs/Tool/PfToolGlue": glue_tool,
    "Prefabs/Tool/PfToolGlueDrop": glue_dropper,
    "Prefabs/Element/PfGlue": glue_blob,
}


def files():
    out = {}
    for path, build in TEMPLATES.items():
        out[path + ".json"] = json.dumps(build(), indent=2) + "\n"
    for path, settings in MATERIALS.items():
        out[path] = json.dumps(settings) + "\n"
    return out


if __name__ == "__main__":
    sys.exit(write_or_check(files(), __doc__))
