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


def templates():
    return {
        SCREW: screw(),
        SCREWDRIVER: screwdriver(),
    }
