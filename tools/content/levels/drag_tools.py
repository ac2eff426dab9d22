"""Tools and work items of the drag and screw jobs: the screwdriver and its
screws, the install tool, the grabbing hand and its containers.

The screw drives along its local -y; its head's underside rests on the
surface when its origin is SCREW_HEAD_REST above it, and it starts
SCREW_TRAVEL further out (the finish marker).
"""

from nodes import mesh, node, ref

STEEL = "Materials/Steel.mat"
STEEL_DARK = "Materials/SteelDark.mat"
RUBBER = "Materials/Rubber.mat"
HANDLE = "Materials/PaintYellow.mat"

SCREW = "Prefabs/Element/PfScrew"
SCREWDRIVER = "Prefabs/Tool/PfToolScrewDriver"
INSTALLER = "Prefabs/Tool/PfToolInstallByDrag"
KNOB = "Prefabs/Element/PfInstallKnob"
KNOB_PLACE = "Prefabs/Element/PfInstallKnobPlace"
LEG = "Prefabs/Element/PfInstallLeg"
LEG_PLACE = "Prefabs/Element/PfInstallLegPlace"

BRASS = "Materials/PaintYellow.mat"
GLOW = "Materials/Effects/GoldLight.mat"
PLACE_GREEN = "Materials/InstallPlace.mat"
LEG_WOOD = "Materials/WoodWalnut.mat"
LEG_LENGTH = 1.4

SCREW_HEAD_REST = 0.05
SCREW_TRAVEL = 0.45
SCREW_STANDOFF = SCREW_HEAD_REST + SCREW_TRAVEL


def spin(degrees_per_second):
    """A rotation component with one key: it spins about local y for ever."""
    return {"type": "ObstacleRotationByOffset", "settings": {
        "_rotationFrame": [{"rotationAnglePerSecond": [0, degrees_per_second, 0], "duration": 1}],
    }}


def marker(name, position, size=0.3, color="#FFE48AA0"):
    return node(name, position=position, rotation=[90, 0, 0], components=[
        {"type": "SpriteRenderer", "settings": {"color": color, "size": [size, size]}},
    ])


def screw():
    return node("PfScrew", components=[
        {"type": "PfScrew", "settings": {
            "_neededScrewTime": 0.5,
            "_screwFinishPosition": ref("FinishMarker"),
            "_screwRenderer": ref("Head"),
        }},
        spin(720),
    ], children=[
        mesh("Head", "Cylinder.obj", STEEL, (0, -0.025, 0), scale=[0.22, 0.05, 0.22]),
        mesh("Slot (1)", "Box.obj", STEEL_DARK, (0, 0.002, 0), scale=[0.18, 0.012, 0.035]),
        mesh("Slot (2)", "Box.obj", STEEL_DARK, (0, 0.002, 0), scale=[0.035, 0.012, 0.18]),
        mesh("Shank", "Cylinder.obj", STEEL, (0, -0.26, 0), scale=[0.07, 0.42, 0.07]),
        mesh("Thread (1)", "Torus.obj", STEEL_DARK, (0, -0.14, 0), scale=[0.075, 0.25, 0.075]),
        mesh("Thread (2)", "Torus.obj", STEEL_DARK, (0, -0.22, 0), scale=[0.075, 0.25, 0.075]),
        mesh("Thread (3)", "Torus.obj", STEEL_DARK, (0, -0.30, 0), scale=[0.075, 0.25, 0.075]),
        mesh("Thread (4)", "Torus.obj", STEEL_DARK, (0, -0.38, 0), scale=[0.075, 0.25, 0.075]),
        mesh("Tip", "Cone.obj", STEEL, (0, -0.5, 0), rotation=[180, 0, 0], scale=[0.07, 0.08, 0.07]),
        marker("FinishMarker", (0, -SCREW_TRAVEL, 0)),
    ])


def screwdriver():
    # The bit's tip is the tool's origin; the tool stands on its local +y.
    return node("PfToolScrewDriver", components=[
        {"type": "PfToolScrewDriver", "settings": {"_pivot": ref("Pivot")}},
        {"type": "InputHandlerMoveOnCollider", "settings": {"_showGuideCircle": False}},
    ], children=[
        node("Pivot", components=[spin(1080)], children=[
            mesh("Blade", "Box.obj", STEEL, (0, 0.03, 0), scale=[0.11, 0.06, 0.02]),
            mesh("Blade (Cross)", "Box.obj", STEEL, (0, 0.03, 0), scale=[0.02, 0.06, 0.11]),
            mesh("Shaft", "Cylinder.obj", STEEL, (0, 0.5, 0), scale=[0.07, 0.9, 0.07]),
            mesh("Ferrule", "Cylinder.obj", STEEL_DARK, (0, 0.97, 0), scale=[0.14, 0.1, 0.14]),
            mesh("Handle", "Capsule.obj", HANDLE, (0, 1.5, 0), scale=[1.7, 1.05, 1.7]),
            mesh("Grip (1)", "Torus.obj", RUBBER, (0, 1.3, 0), scale=[0.33, 1.4, 0.33]),
            mesh("Grip (2)", "Torus.obj", RUBBER, (0, 1.5, 0), scale=[0.34, 1.4, 0.34]),
            mesh("Grip (3)", "Torus.obj", RUBBER, (0, 1.7, 0), scale=[0.33, 1.4, 0.33]),
            mesh("End Cap", "Sphere.obj", RUBBER, (0, 2.02, 0), scale=[0.26, 0.12, 0.26]),
        ]),
    ])


def installer():
    # Nothing to see: the parts themselves are what the finger carries.
    return node("PfToolInstallByDrag", components=[
        {"type": "PfToolInstallByDrag", "settings": {"_pivot": ref("Pivot"), "_installPosition": "TargetPosition"}},
        {"type": "InputHandlerDragAndInstall"},
    ], children=[node("Pivot")])


def part(name, part_id, collider_size, collider_center, children):
    """A loose part: its collider and kinematic body on its own object, an
    indicator child that lights over a matching place."""
    return node(name, components=[
        {"type": "BoxCollider", "settings": {"size": list(collider_size), "center": list(collider_center)}},
        {"type": "Rigidbody", "settings": {"isKinematic": True}},
        {"type": "PfInstallingObjectByDrag", "settings": {"_id": part_id, "_indicator": ref("Indicator")}},
    ], children=children)


def place(name, place_id, collider_size, collider_center, children, settings=None):
    """A drop area: a trigger and the renderers that blink green."""
    own = {"_id": place_id}
    own.update(settings or {})
    return node(name, components=[
        {"type": "BoxCollider", "settings": {"isTrigger": True, "size": list(collider_size),
                                             "center": list(collider_center)}},
        {"type": "PfInstallingObjectTargetPosition", "settings": own},
    ], children=children)


def knob():
    # Mounted on a face that looks to -z: its stem runs from the origin to -z.
    return part("PfInstallKnob", "knob", (0.5, 0.5, 0.5), (0, 0, -0.2), [
        mesh("Stem", "Cylinder.obj", BRASS, (0, 0, -0.09), rotation=[90, 0, 0], scale=[0.12, 0.18, 0.12]),
        mesh("Rose", "Cylinder.obj", BRASS, (0, 0, -0.015), rotation=[90, 0, 0], scale=[0.26, 0.03, 0.26]),
        mesh("Knob", "Sphere.obj", BRASS, (0, 0, -0.26), scale=[0.34, 0.34, 0.26]),
        mesh("Indicator", "Torus.obj", GLOW, (0, 0, -0.26), rotation=[90, 0, 0], scale=[0.62, 1.2, 0.62]),
    ])


def knob_place():
    return place("PfInstallKnobPlace", "knob", (0.6, 0.6, 0.5), (0, 0, -0.2), [
        mesh("Disc", "Cylinder.obj", PLACE_GREEN, (0, 0, -0.02), rotation=[90, 0, 0], scale=[0.5, 0.02, 0.5]),
        mesh("Ghost", "Sphere.obj", PLACE_GREEN, (0, 0, -0.26), scale=[0.34, 0.34, 0.26]),
    ])


def leg():
    # Stands on its origin, the top of the leg, and hangs down along -y.
    half = LEG_LENGTH / 2
    return part("PfInstallLeg", "leg", (0.3, LEG_LENGTH, 0.3), (0, -half, 0), [
        mesh("Leg", "Cylinder.obj", LEG_WOOD, (0, -half, 0), scale=[0.2, LEG_LENGTH, 0.2]),
        mesh("Foot", "Cylinder.obj", RUBBER, (0, -LEG_LENGTH + 0.03, 0), scale=[0.22, 0.06, 0.22]),
        mesh("Indicator", "Torus.obj", GLOW, (0, -half, 0), scale=[0.5, 1.2, 0.5]),
    ])


def leg_place():
    # A ghost of the leg that blinks, and the mounting plate that does not.
    half = LEG_LENGTH / 2
    return place("PfInstallLegPlace", "leg", (0.45, LEG_LENGTH, 0.45), (0, -half, 0), [
        mesh("Ghost", "Cylinder.obj", PLACE_GREEN, (0, -half, 0), scale=[0.22, LEG_LENGTH, 0.22]),
        node("Bracket", children=[
            mesh("Plate", "Cylinder.obj", STEEL, (0, -0.01, 0), scale=[0.34, 0.02, 0.34]),
        ]),
    ], {"_excludeFromApplyMaterialRoot": ref("Bracket")})


def templates():
    return {
        SCREW: screw(),
        SCREWDRIVER: screwdriver(),
        INSTALLER: installer(),
        KNOB: knob(),
        KNOB_PLACE: knob_place(),
        LEG: leg(),
        LEG_PLACE: leg_place(),
    }
