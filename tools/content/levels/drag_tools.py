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

SIGN = "Prefabs/Element/PfInstallSign"
SIGN_PLACE = "Prefabs/Element/PfInstallSignPlace"
SIGN_SIZE = (1.1, 0.45, 0.06)

HAND = "Prefabs/Tool/PfToolGrabAndDrop"
SKIN = "Materials/People/SkinLight.mat"
CUFF = "Materials/People/ClothSky.mat"
HIGHLIGHT = "Materials/Furniture/PaintCream.mat"

# The hand's fingers and how far each curls when it grabs (degrees about x).
FINGERS = (("Index", -0.15, 0.32, -62), ("Middle", -0.05, 0.34, -66), ("Ring", 0.05, 0.32, -64),
           ("Little", 0.15, 0.26, -58))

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


def _constant(value):
    return {"keys": [{"time": 0, "value": value}, {"time": 1, "value": value}]}


def hand():
    """The grabbing hand. In the tool's frame +z looks away from the camera
    and +y is up on screen: the hand comes from above the object, fingers
    down, and curls them behind it when it grabs (the animator blends its
    Grab pose in with "isGrab")."""
    fingers = []
    tracks = []
    for name, x, length, curl in FINGERS:
        fingers.append(node(name, position=(x, 0.22, -0.2), children=[
            mesh("Bone", "Capsule.obj", SKIN, (0, -length / 2, 0), scale=[0.45, length, 0.45]),
        ]))
        tracks.append({"path": name, "property": "RotationX", "curve": _constant(curl)})
    fingers.append(node("Thumb", position=(-0.26, 0.38, -0.2), rotation=(0, 0, -35), children=[
        mesh("Bone", "Capsule.obj", SKIN, (0, -0.13, 0), scale=[0.5, 0.26, 0.5]),
    ]))
    tracks.append({"path": "Thumb", "property": "RotationX", "curve": _constant(-45)})
    model = node("Hand", components=[
        {"type": "Animator", "settings": {
            "clips": [{"name": "Grab", "length": 1, "loop": False, "tracks": tracks}],
            "blends": [{"parameter": "isGrab", "whenLow": "", "whenHigh": "Grab", "fadeSeconds": 0.15}],
        }},
        {"type": "PfToolHandController"},
    ], children=[
        mesh("Palm", "Sphere.obj", SKIN, (0, 0.42, -0.22), scale=[0.46, 0.48, 0.2]),
        mesh("Wrist", "Cylinder.obj", SKIN, (0, 0.72, -0.24), scale=[0.3, 0.3, 0.2]),
        mesh("Cuff", "Cylinder.obj", CUFF, (0, 0.92, -0.24), scale=[0.38, 0.22, 0.26]),
    ] + fingers)
    return node("PfToolGrabAndDrop", components=[
        {"type": "PfToolGrabAndDrop", "settings": {"_handController": ref("Hand"), "simulatedDampening": 9}},
        {"type": "InputHandlerGrabAndDrop", "settings": {"_distanceFromCamera": 5}},
    ], children=[model])


def container(path, container_id, size, fixed=None, highlight_material=HIGHLIGHT):
    """A drop target at `path` in its level (references are from the level's
    root): a box trigger the hand's ray meets, the highlight panel that
    lights, and optionally the two markers objects line up from."""
    name = path.split("/")[-1]
    settings = {"_id": container_id, "_rendererHighlight": ref(path + "/Highlight")}
    children = [mesh("Highlight", "Box.obj", highlight_material, (0, -size[1] / 2 + 0.01, 0),
                     scale=[size[0] * 0.96, 0.02, size[2] * 0.96])]
    if fixed:
        start, end = fixed
        settings.update({"_useFixedPosition": True, "_fixedPosition": ref(path + "/Fixed From"),
                         "_fixedDirection": ref(path + "/Fixed To")})
        children += [node("Fixed From", position=start), node("Fixed To", position=end)]
    return node(name, components=[
        {"type": "BoxCollider", "settings": {"isTrigger": True, "size": list(size)}},
        {"type": "PfObjectContainer", "settings": settings},
    ], children=children)


def grabbable(name, grab_id, mesh_file, material, scale, children=None):
    """A loose object: its own mesh (measured for fixed places), a collider
    the hand's ray meets."""
    return node(name, components=[
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/" + mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [material]}},
        {"type": "BoxCollider", "settings": {"size": [1, 1, 1]}},
        {"type": "PfObjectInteractable", "settings": {"_id": grab_id}},
    ], scale=scale, children=children)


def sign():
    # A name plate: its origin is the middle of its back, which goes where
    # the finger's ray meets the place.
    w, h, t = SIGN_SIZE
    return part("PfInstallSign", "sign", (w, h, 0.3), (0, 0, -0.15), [
        mesh("Plate", "Box.obj", "Materials/PaintYellow.mat", (0, 0, -t / 2), scale=[w, h, t]),
        mesh("Band", "Box.obj", "Materials/PaintRed.mat", (0, 0, -t - 0.005), scale=[w * 0.8, h * 0.3, 0.01]),
        mesh("Nail (Left)", "Sphere.obj", STEEL, (-w / 2 + 0.08, 0, -t), scale=0.06),
        mesh("Nail (Right)", "Sphere.obj", STEEL, (w / 2 - 0.08, 0, -t), scale=0.06),
        mesh("Indicator", "Box.obj", GLOW, (0, -h / 2 - 0.06, -t / 2), scale=[w * 0.6, 0.04, 0.04]),
    ])


def sign_place(width=1.8, height=0.8):
    # The whole painted panel takes the sign anywhere on it; it stays as
    # painted (no blinking) since it is the furniture's own face.
    return place("PfInstallSignPlace", "sign", (width, height, 0.04), (0, 0, -0.02), [
        mesh("Panel", "Box.obj", "Materials/Furniture/PaintCream.mat", (0, 0, -0.005),
             scale=[width, height, 0.01]),
    ], {"_ignoreMaterialEffect": True})


def templates():
    return {
        SIGN: sign(),
        SIGN_PLACE: sign_place(),
        HAND: hand(),
        SCREW: screw(),
        SCREWDRIVER: screwdriver(),
        INSTALLER: installer(),
        KNOB: knob(),
        KNOB_PLACE: knob_place(),
        LEG: leg(),
        LEG_PLACE: leg_place(),
    }
