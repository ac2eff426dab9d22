#!/usr/bin/env python3
"""Writes the lobby's content: the twenty person models, the pooled customer,
the lobby props (counter, shop, cart, cars, road, order bubble), the colour
materials they use and the lobby scene.

    tools/content/lobby/generate.py            # write the files
    tools/content/lobby/generate.py --check    # list files that differ

Person models stand on y = 0 and face +z. Their joints are empty objects
(Hips, Hips/Torso, Hips/Torso/Head, Hips/Torso/ArmL, ...) with the meshes
below them, so the Animator can swing a limb by rotating its joint. Every
animated joint rests at rotation 0, so blends never cross the 0/360 seam.
"""

import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

from content_json import CONTENT, node, num, ref, vec, write_or_check  # noqa: E402,F401


# ---------------------------------------------------------------------------
# Numbers and nodes
# ---------------------------------------------------------------------------


def instance(template, name=None, position=None, rotation=None, overrides=None, components=None, children=None):
    result = {"template": template}
    if name is not None:
        result.update(node(name, position, rotation, None, components, children))
    elif position is not None or rotation is not None:
        raise ValueError("an instance placed in the scene needs a name")
    if overrides:
        result["overrides"] = overrides
    return result


def mat(name):
    """A colour material of the lobby palette (see PALETTE) or a shared one."""
    if name in PALETTE:
        return "Materials/People/" + name + ".mat"
    return "Materials/" + name + ".mat"


def mesh(name, mesh_file, material, position=None, rotation=None, scale=None, children=None):
    return node(name, position, rotation, scale, children=children, components=[
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/" + mesh_file}},
        {"type": "MeshRenderer", "settings": {"materials": [mat(material)]}},
    ])


def box(name, center, size, material, rotation=None):
    return mesh(name, "Box.obj", material, center, rotation, size)


def sphere(name, center, size, material, rotation=None):
    return mesh(name, "Sphere.obj", material, center, rotation, size)


def cylinder(name, center, size, material, rotation=None):
    return mesh(name, "Cylinder.obj", material, center, rotation, size)


def capsule(name, center, radius, length, material, rotation=None):
    # The capsule mesh is 0.2 across and 1 long.
    return mesh(name, "Capsule.obj", material, center, rotation, (radius / 0.1, length, radius / 0.1))


def cone(name, center, size, material, rotation=None):
    return mesh(name, "Cone.obj", material, center, rotation, size)


# ---------------------------------------------------------------------------
# Palette: one material per colour, shared by people and props
# ---------------------------------------------------------------------------

PALETTE = {
    # skin
    "SkinPale": "#F3D2BC", "SkinLight": "#E8B896", "SkinTan": "#C98E62", "SkinBrown": "#9A6240",
    "SkinDark": "#6B4129",
    # hair
    "HairBlack": "#231F1E", "HairBrown": "#5A3823", "HairChestnut": "#8A4B2A", "HairBlonde": "#D9B45E",
    "HairRed": "#B2462A", "HairGrey": "#A7A39E", "HairWhite": "#E4E1DB",
    # clothes
    "ClothTeal": "#2E9C9A", "ClothCoral": "#EE6F5B", "ClothNavy": "#263B66", "ClothMustard": "#D9A72B",
    "ClothPlum": "#7C3F72", "ClothSky": "#7DB7E8", "ClothOlive": "#6F7B38", "ClothRose": "#E58FAF",
    "ClothDenim": "#3F5F8C", "ClothCharcoal": "#3A3D42", "ClothKhaki": "#B9A57A", "ClothBrick": "#A8452F",
    "ClothForest": "#2F6B45", "ClothLilac": "#A98BD4", "ClothOrange": "#E8872E", "ClothCream": "#EFE4CC",
    "ClothBlack": "#202124",
    # details
    "White": "#F7F7F4", "Eye": "#1C1C22", "ShoeBrown": "#4A3222", "ShoeBlack": "#1E1E1E", "ShoeWhite": "#E9E9E4",
    # props
    "Wall": "#E9DFC9", "Asphalt": "#44474D", "Kerb": "#B9B6AE", "LaneMark": "#F4F1E6", "Awning": "#C8433A",
    "Grass": "#6FA653", "Lamp": "#FFE9A8",
}

# ---------------------------------------------------------------------------
# People
# ---------------------------------------------------------------------------

# One silhouette per family letter; the variants only change colours.
FAMILIES = {
    "TPFemaleA": dict(hip=0.8, torso=0.52, head=0.26, width=0.32, depth=0.2, leg=0.075, arm=0.055, hair="long",
                      bottom="skirt"),
    "TPFemaleB": dict(hip=0.8, torso=0.5, head=0.27, width=0.36, depth=0.22, leg=0.085, arm=0.06, hair="bun",
                      bottom="trousers"),
    "TPFemaleC": dict(hip=0.68, torso=0.5, head=0.28, width=0.42, depth=0.26, leg=0.09, arm=0.065, hair="bob",
                      bottom="dress"),
    "TPFemaleD": dict(hip=0.9, torso=0.56, head=0.25, width=0.33, depth=0.2, leg=0.075, arm=0.055, hair="sunhat",
                      bottom="trousers"),
    "TPMaleA": dict(hip=0.84, torso=0.6, head=0.27, width=0.44, depth=0.24, leg=0.09, arm=0.07, hair="short",
                    bottom="trousers"),
    "TPMaleB": dict(hip=0.74, torso=0.62, head=0.29, width=0.54, depth=0.3, leg=0.11, arm=0.085, hair="beard",
                    bottom="trousers"),
    "TPMaleC": dict(hip=0.94, torso=0.62, head=0.26, width=0.4, depth=0.22, leg=0.085, arm=0.065, hair="cap",
                    bottom="trousers"),
    "TPMaleD": dict(hip=0.78, torso=0.6, head=0.28, width=0.58, depth=0.34, leg=0.1, arm=0.08, hair="beanie",
                    bottom="trousers", belly=True),
}

# Model name -> (family, colours). Colours: skin, hair, top, bottom, shoes, accent (hat, cap, beanie).
PEOPLE = [
    ("TPFemaleA", "TPFemaleA", ("SkinLight", "HairBrown", "ClothTeal", "ClothNavy", "ShoeBrown", "ClothTeal")),
    ("TPFemaleA (1)", "TPFemaleA", ("SkinPale", "HairBlonde", "ClothRose", "ClothCharcoal", "ShoeBlack",
                                    "ClothRose")),
    ("TPFemaleA (19)", "TPFemaleA", ("SkinDark", "HairBlack", "ClothMustard", "ClothForest", "ShoeBrown",
                                     "ClothMustard")),
    ("TPFemaleB (11)", "TPFemaleB", ("SkinTan", "HairBlack", "ClothCoral", "ClothDenim", "ShoeWhite", "ClothCoral")),
    ("TPFemaleB (16)", "TPFemaleB", ("SkinPale", "HairRed", "ClothSky", "ClothKhaki", "ShoeBrown", "ClothSky")),
    ("TPFemaleC", "TPFemaleC", ("SkinBrown", "HairBlack", "ClothPlum", "ClothPlum", "ShoeBlack", "ClothCream")),
    ("TPFemaleC (3)", "TPFemaleC", ("SkinLight", "HairGrey", "ClothLilac", "ClothLilac", "ShoeBrown", "White")),
    ("TPFemaleC (17)", "TPFemaleC", ("SkinTan", "HairChestnut", "ClothOrange", "ClothOrange", "ShoeWhite",
                                     "ClothNavy")),
    ("TPFemaleD (11)", "TPFemaleD", ("SkinLight", "HairChestnut", "White", "ClothDenim", "ShoeWhite",
                                     "ClothKhaki")),
    ("TPFemaleD (12)", "TPFemaleD", ("SkinDark", "HairBlack", "ClothForest", "ClothCream", "ShoeBrown",
                                     "ClothCoral")),
    ("TPMaleA (8)", "TPMaleA", ("SkinLight", "HairBrown", "ClothNavy", "ClothKhaki", "ShoeBrown", "ClothNavy")),
    ("TPMaleA (16)", "TPMaleA", ("SkinBrown", "HairBlack", "ClothOrange", "ClothCharcoal", "ShoeWhite",
                                 "ClothOrange")),
    ("TPMaleB (2)", "TPMaleB", ("SkinPale", "HairChestnut", "ClothBrick", "ClothDenim", "ShoeBlack", "ClothBrick")),
    ("TPMaleC (6)", "TPMaleC", ("SkinTan", "HairBlack", "White", "ClothDenim", "ShoeWhite", "ClothCoral")),
    ("TPMaleC (7)", "TPMaleC", ("SkinLight", "HairBlonde", "ClothForest", "ClothKhaki", "ShoeBrown", "ClothMustard")),
    ("TPMaleC (9)", "TPMaleC", ("SkinDark", "HairBlack", "ClothMustard", "ClothCharcoal", "ShoeBlack",
                                "ClothNavy")),
    ("TPMaleC (12)", "TPMaleC", ("SkinPale", "HairRed", "ClothSky", "ClothNavy", "ShoeWhite", "ClothBrick")),
    ("TPMaleC (16)", "TPMaleC", ("SkinBrown", "HairBrown", "ClothPlum", "ClothBlack", "ShoeBlack", "ClothTeal")),
    ("TPMaleD (2)", "TPMaleD", ("SkinLight", "HairGrey", "ClothOlive", "ClothCharcoal", "ShoeBrown", "ClothBrick")),
    ("TPMaleD (15)", "TPMaleD", ("SkinTan", "HairWhite", "ClothTeal", "ClothKhaki", "ShoeBlack", "ClothMustard")),
]

# Animator parameter values: "isWalking" names the state; a band turns each
# state's range into a switch a blend can follow.
WALK_PARAMETER = "isWalking"
IDLE_BANDS = [("idle%d" % i, float(i), float(i + 1)) for i in range(1, 6)]  # 1.5 .. 5.5
WALK_BAND = ("walking", 10.0, 1000.0)  # 11


def head_details(f, colours):
    skin, hair, top, _bottom, _shoes, accent = colours
    s = f["head"]
    parts = [
        sphere("Face", (0, s * 0.5, 0), (s * 0.9, s, s * 0.95), skin),
        box("Nose", (0, s * 0.44, s * 0.46), (s * 0.12, s * 0.16, s * 0.12), skin),
        sphere("EyeL", (-s * 0.18, s * 0.56, s * 0.42), s * 0.13, "Eye"),
        sphere("EyeR", (s * 0.18, s * 0.56, s * 0.42), s * 0.13, "Eye"),
    ]
    style = f["hair"]
    if style == "long":
        parts += [sphere("Hair", (0, s * 0.58, -s * 0.05), (s * 0.98, s * 0.9, s * 1.0), hair),
                  box("HairBack", (0, s * 0.1, -s * 0.3), (s * 0.88, s * 1.1, s * 0.34), hair)]
    elif style == "bun":
        parts += [sphere("Hair", (0, s * 0.62, -s * 0.05), (s * 0.96, s * 0.8, s * 0.96), hair),
                  sphere("Bun", (0, s * 1.02, -s * 0.28), s * 0.42, hair)]
    elif style == "bob":
        parts += [sphere("Hair", (0, s * 0.56, -s * 0.09), (s * 1.16, s * 0.98, s * 1.08), hair)]
    elif style == "sunhat":
        parts += [sphere("Hair", (0, s * 0.45, -s * 0.12), (s * 0.96, s * 0.9, s * 0.9), hair),
                  cylinder("HatBrim", (0, s * 0.86, 0), (s * 1.9, 0.025, s * 1.9), accent),
                  sphere("HatCrown", (0, s * 0.94, 0), (s * 0.96, s * 0.62, s * 0.96), accent)]
    elif style == "short":
        parts += [sphere("Hair", (0, s * 0.74, -s * 0.06), (s * 0.96, s * 0.66, s * 0.98), hair)]
    elif style == "beard":
        parts += [box("Beard", (0, s * 0.2, s * 0.26), (s * 0.74, s * 0.36, s * 0.36), hair),
                  box("Moustache", (0, s * 0.34, s * 0.45), (s * 0.4, s * 0.08, s * 0.08), hair)]
    elif style == "cap":
        parts += [sphere("Cap", (0, s * 0.78, 0), (s * 0.98, s * 0.6, s * 0.98), accent),
                  box("Visor", (0, s * 0.7, s * 0.52), (s * 0.72, 0.03, s * 0.42), accent)]
    elif style == "beanie":
        parts += [sphere("Beanie", (0, s * 0.8, 0), (s * 1.0, s * 0.72, s * 1.0), accent),
                  sphere("Pom", (0, s * 1.18, 0), s * 0.34, "White")]
    return parts


def person_joints(f, colours):
    skin, hair, top, bottom, shoes, accent = colours
    hip, t, w, d = f["hip"], f["torso"], f["width"], f["depth"]
    leg_r, arm_r = f["leg"], f["arm"]
    arm_len = t * 0.95
    leg_colour = skin if f["bottom"] in ("skirt", "dress") else bottom

    def leg(name, x):
        return node(name, position=(x, 0, 0), children=[
            capsule("Mesh", (0, -hip / 2 + 0.02, 0), leg_r, hip, leg_colour),
            box("Shoe", (0, -hip + 0.04, 0.04), (leg_r * 2 + 0.03, 0.08, 0.24), shoes),
        ])

    def arm(name, x):
        return node(name, position=(x, t - 0.06, 0), children=[
            capsule("Mesh", (0, -arm_len / 2 + 0.04, 0), arm_r, arm_len, top),
            sphere("Hand", (0, -arm_len + 0.02, 0), arm_r * 2.2, skin),
        ])

    torso_parts = [cylinder("Mesh", (0, t / 2, 0), (w, t, d), top)]
    if f.get("belly"):
        torso_parts.append(sphere("Belly", (0, t * 0.36, d * 0.18), (w * 0.92, t * 0.72, d * 1.5), top))
    torso_parts += [
        cylinder("Neck", (0, t + 0.03, 0), (0.1, 0.08, 0.1), skin),
        node("Head", position=(0, t + 0.05, 0), children=head_details(f, colours)),
        arm("ArmL", -(w / 2 + arm_r)),
        arm("ArmR", w / 2 + arm_r),
    ]
    hips_parts = [cylinder("Pelvis", (0, 0.02, 0), (w * 0.92, 0.16, d * 0.95), bottom)]
    if f["bottom"] == "skirt":
        hips_parts.append(cone("Skirt", (0, -0.12, 0), (w * 1.45, 0.42, d * 1.9), bottom))
    elif f["bottom"] == "dress":
        hips_parts.append(cone("Skirt", (0, -0.05, 0), (w * 1.55, 0.6, d * 1.8), bottom))
    hips_parts += [
        node("Torso", position=(0, 0.06, 0), children=torso_parts),
        leg("LegL", -w * 0.24),
        leg("LegR", w * 0.24),
    ]
    return node("Hips", position=(0, hip, 0), children=hips_parts)


def key(time, value):
    return {"time": num(time), "value": num(value)}


def track(path, prop, keys):
    return {"path": path, "property": prop, "curve": {"keys": [key(t, v) for t, v in keys]}}


def person_clips(f):
    hip = f["hip"]
    torso, head = "Hips/Torso", "Hips/Torso/Head"
    arm_l, arm_r, leg_l, leg_r = "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/LegL", "Hips/LegR"
    return [
        # Breathing under every idle.
        {"name": "Idle", "length": 2.4, "tracks": [
            track("Hips", "PositionY", [(0, hip), (1.2, hip - 0.008), (2.4, hip)])]},
        # Sway.
        {"name": "Idle1", "length": 3.2, "tracks": [
            track(torso, "RotationZ", [(0, -2.5), (1.6, 2.5), (3.2, -2.5)]),
            track(head, "RotationZ", [(0, 1.5), (1.6, -1.5), (3.2, 1.5)])]},
        # Nod.
        {"name": "Idle2", "length": 3.0, "tracks": [
            track(head, "RotationX", [(0, 0), (0.35, 12), (0.7, 0), (1.05, 12), (1.4, 0), (3.0, 0)])]},
        # A look at the watch.
        {"name": "Idle3", "length": 3.6, "tracks": [
            track(arm_l, "RotationX", [(0, 0), (0.5, -75), (1.8, -75), (2.3, 0), (3.6, 0)]),
            track(arm_l, "RotationY", [(0, 0), (0.5, 35), (1.8, 35), (2.3, 0), (3.6, 0)]),
            track(head, "RotationX", [(0, 0), (0.5, 14), (1.8, 14), (2.3, 0), (3.6, 0)])]},
        # A look around.
        {"name": "Idle4", "length": 6.0, "tracks": [
            track(head, "RotationY", [(0, 0), (1.0, 32), (2.2, 32), (3.2, -32), (4.4, -32), (5.4, 0), (6.0, 0)])]},
        # Weight from one foot to the other.
        {"name": "Idle5", "length": 4.0, "tracks": [
            track("Hips", "PositionX", [(0, -0.025), (2.0, 0.025), (4.0, -0.025)]),
            track(torso, "RotationZ", [(0, 2), (2.0, -2), (4.0, 2)]),
            track(arm_r, "RotationZ", [(0, 4), (2.0, 0), (4.0, 4)])]},
        {"name": "Walk", "length": 0.9, "tracks": [
            track(leg_l, "RotationX", [(0, 28), (0.45, -28), (0.9, 28)]),
            track(leg_r, "RotationX", [(0, -28), (0.45, 28), (0.9, -28)]),
            track(arm_l, "RotationX", [(0, -24), (0.45, 24), (0.9, -24)]),
            track(arm_r, "RotationX", [(0, 24), (0.45, -24), (0.9, 24)]),
            track(torso, "RotationY", [(0, 5), (0.45, -5), (0.9, 5)]),
            track("Hips", "PositionY", [(0, hip), (0.225, hip + 0.03), (0.45, hip), (0.675, hip + 0.03),
                                        (0.9, hip)])]},
    ]


def person(name, family, colours):
    f = FAMILIES[family]
    blends = [{"parameter": WALK_PARAMETER, "whenLow": "", "whenHigh": "Idle", "fadeSeconds": 0.3}]
    blends += [{"parameter": band, "whenLow": "", "whenHigh": "Idle%d" % (i + 1), "fadeSeconds": 0.35}
               for i, (band, _lo, _hi) in enumerate(IDLE_BANDS)]
    blends.append({"parameter": WALK_BAND[0], "whenLow": "", "whenHigh": "Walk", "fadeSeconds": 0.2})
    bands = [{"parameter": b, "min": lo, "max": hi} for b, lo, hi in IDLE_BANDS + [WALK_BAND]]
    return node(name, components=[
        {"type": "Animator", "settings": {"clips": person_clips(f), "blends": blends}},
        {"type": "AnimatorParameterBands", "settings": {"_source": WALK_PARAMETER, "_bands": bands}},
        {"type": "PeopleAnimator", "settings": {"_paramNameWalk": WALK_PARAMETER}},
    ], children=[person_joints(f, colours)])


# ---------------------------------------------------------------------------
# Lobby props
# ---------------------------------------------------------------------------


def customer_template():
    return node("PfPeopleCustomer", components=[{"type": "PfPeopleCustomer", "settings": {"_peopleType": "None"}}])


def cart_template():
    # The cart's own origin is where the pushing customer stands; the bed is
    # ahead of them along +z.
    wheel_rot = (0, 0, 90)
    bed_z = 0.62
    wheels = []
    for i, (x, z) in enumerate([(-0.3, bed_z - 0.3), (0.3, bed_z - 0.3), (-0.3, bed_z + 0.3), (0.3, bed_z + 0.3)]):
        wheels.append(cylinder("Wheel (%d)" % (i + 1), (x, 0.09, z), (0.18, 0.05, 0.18), "ClothBlack", wheel_rot))
    return node("PfCart", components=[
        {"type": "PfCart", "settings": {"_furnitureParent": ref("Bed/FurnitureParent")}},
    ], children=[
        node("Bed", position=(0, 0, bed_z), children=[
            box("Deck", (0, 0.36, 0), (0.72, 0.06, 0.9), "WoodHoney"),
            box("Rail (Left)", (-0.35, 0.44, 0), (0.03, 0.12, 0.9), "Metal"),
            box("Rail (Right)", (0.35, 0.44, 0), (0.03, 0.12, 0.9), "Metal"),
            box("Frame", (0, 0.28, 0), (0.6, 0.06, 0.8), "SteelDark"),
            node("FurnitureParent", position=(0, 0.39, 0)),
        ]),
        *wheels,
        box("Post (Left)", (-0.3, 0.58, 0.2), (0.04, 0.5, 0.04), "Metal"),
        box("Post (Right)", (0.3, 0.58, 0.2), (0.04, 0.5, 0.04), "Metal"),
        cylinder("Handle", (0, 0.85, 0.2), (0.05, 0.66, 0.05), "ClothBlack", (0, 0, 90)),
    ])


def counter_template():
    return node("Counter", children=[
        box("Body", (0, 0.5, 0), (2.4, 1.0, 0.7), "Wood"),
        box("Panel", (0, 0.5, -0.355), (2.2, 0.8, 0.02), "WoodWalnut"),
        box("Kick", (0, 0.04, -0.3), (2.4, 0.08, 0.12), "SteelDark"),
        box("Top", (0, 1.03, 0), (2.6, 0.06, 0.84), "WoodWalnut"),
        node("Register", position=(0.7, 1.06, 0.05), rotation=(0, -15, 0), children=[
            box("Base", (0, 0.08, 0), (0.44, 0.16, 0.36), "SteelDark"),
            box("Screen", (0, 0.26, 0.08), (0.3, 0.18, 0.04), "ClothSky", (-15, 0, 0)),
            box("Drawer", (0, 0.05, -0.185), (0.36, 0.06, 0.01), "Metal"),
        ]),
        node("Bell", position=(-0.6, 1.06, -0.2), children=[
            cylinder("Foot", (0, 0.01, 0), (0.14, 0.02, 0.14), "SteelDark"),
            sphere("Dome", (0, 0.05, 0), (0.12, 0.09, 0.12), "Effects/Gold"),
        ]),
        box("Ledger", (-0.05, 1.07, 0.1), (0.34, 0.02, 0.24), "ClothBrick", (0, 10, 0)),
    ])


def shop_template():
    """Floor, walls, shelves of tools and the awning over the open front."""
    shelf_items = []
    colours = ["PaintRed", "PaintBlue", "PaintYellow", "PaintGreen", "ClothOrange", "ClothTeal"]
    for row, y in enumerate([1.3, 2.0]):
        for i in range(6):
            x = -2.0 + i * 0.62
            w, h = 0.34 + 0.06 * ((i + row) % 3), 0.22 + 0.08 * ((i * 2 + row) % 3)
            shelf_items.append(box("Box (%d.%d)" % (row + 1, i + 1), (x, y + 0.03 + h / 2, 0), (w, h, 0.3),
                                   colours[(i + row * 2) % len(colours)]))
    return node("Shop", children=[
        box("Floor", (0, -0.05, 1.35), (8, 0.1, 4.9), "WoodHoney"),
        box("BackWall", (0, 2.0, 3.85), (8, 4.0, 0.1), "Wall"),
        box("SideWall (Left)", (-3.95, 2.0, 1.2), (0.1, 4.0, 5.2), "Wall"),
        box("SideWall (Right)", (3.95, 2.0, 1.2), (0.1, 4.0, 5.2), "Wall"),
        node("Shelf", position=(-0.6, 0, 3.6), children=[
            box("Board (1)", (-0.45, 1.3, 0), (3.8, 0.05, 0.4), "WoodWalnut"),
            box("Board (2)", (-0.45, 2.0, 0), (3.8, 0.05, 0.4), "WoodWalnut"),
            *shelf_items,
        ]),
        node("Sign", position=(0.3, 3.2, 3.78), children=[
            box("Board", (0, 0, 0), (2.6, 0.6, 0.06), "ClothNavy"),
            box("Hammer Handle", (-0.3, 0, -0.04), (0.9, 0.08, 0.02), "WoodHoney", (0, 0, 20)),
            box("Hammer Head", (0.12, 0.15, -0.05), (0.14, 0.3, 0.03), "Metal", (0, 0, 20)),
            box("Saw", (0.55, -0.05, -0.04), (0.7, 0.18, 0.02), "Steel", (0, 0, -15)),
        ]),
        box("Awning", (0, 3.9, -1.25), (8, 0.08, 0.9), "Awning", (-12, 0, 0)),
        # Between the open shop front and the road's kerb, a little above both.
        box("Sidewalk", (0, -0.04, -1.44), (24, 0.12, 0.68), "Kerb"),
        box("Verge", (0, -0.06, 5.5), (24, 0.08, 3.2), "Grass"),
    ])


def road_template():
    dashes = [box("Dash (%d)" % (i + 1), (-11 + i * 1.6, 0.005, 0), (0.8, 0.01, 0.08), "LaneMark")
              for i in range(14)]
    return node("Road", children=[
        box("Asphalt", (0, -0.03, 0), (24, 0.06, 2.2), "Asphalt"),
        box("Kerb (Near)", (0, 0.02, 1.12), (24, 0.08, 0.12), "Kerb"),
        box("Kerb (Far)", (0, 0.02, -1.12), (24, 0.08, 0.12), "Kerb"),
        box("Sidewalk (Far)", (0, -0.04, -1.9), (24, 0.08, 1.5), "Kerb"),
        box("Verge (Far)", (0, -0.06, -4.6), (24, 0.08, 4.0), "Grass"),
        node("Marks", children=dashes),
    ])


def car_template(name, length, height, cabin):
    """A car along +z: body, cabin with windows, wheels and lamps. cabin: (length, height, offset z)."""
    half_l = length / 2
    cab_len, cab_h, cab_z = cabin
    wheels = []
    for i, (x, z) in enumerate([(-0.4, half_l - 0.35), (0.4, half_l - 0.35), (-0.4, -half_l + 0.35),
                                (0.4, -half_l + 0.35)]):
        wheels.append(cylinder("Wheel (%d)" % (i + 1), (x, 0.17, z), (0.34, 0.14, 0.34), "ClothBlack", (0, 0, 90)))
    body_h = 0.36
    cab_y = 0.2 + body_h + cab_h / 2
    return node(name, children=[
        box("Body", (0, 0.2 + body_h / 2, 0), (0.86, body_h, length), "PaintRed"),
        box("Cabin", (0, cab_y, cab_z), (0.8, cab_h, cab_len), "PaintRed"),
        box("Windscreen", (0, cab_y + 0.02, cab_z + cab_len / 2 + 0.005), (0.7, cab_h * 0.7, 0.02), "Glass"),
        box("Rear Window", (0, cab_y + 0.02, cab_z - cab_len / 2 - 0.005), (0.7, cab_h * 0.7, 0.02), "Glass"),
        box("Window (Left)", (-0.405, cab_y + 0.02, cab_z), (0.02, cab_h * 0.66, cab_len * 0.84), "Glass"),
        box("Window (Right)", (0.405, cab_y + 0.02, cab_z), (0.02, cab_h * 0.66, cab_len * 0.84), "Glass"),
        box("Bumper (Front)", (0, 0.24, half_l + 0.03), (0.88, 0.1, 0.08), "SteelDark"),
        box("Bumper (Back)", (0, 0.24, -half_l - 0.03), (0.88, 0.1, 0.08), "SteelDark"),
        box("Lamp (Left)", (-0.3, 0.42, half_l + 0.005), (0.16, 0.08, 0.02), "Lamp"),
        box("Lamp (Right)", (0.3, 0.42, half_l + 0.005), (0.16, 0.08, 0.02), "Lamp"),
        box("Tail (Left)", (-0.32, 0.42, -half_l - 0.005), (0.14, 0.07, 0.02), "PaintRed"),
        box("Tail (Right)", (0.32, 0.42, -half_l - 0.005), (0.14, 0.07, 0.02), "PaintRed"),
        *wheels,
    ])


def order_bubble_template():
    return node("OrderBubble", components=[{"type": "OrderDialog"}], children=[
        sphere("Bubble", (0, 0, 0), (0.9, 0.62, 0.14), "White"),
        cone("Tail", (-0.22, -0.34, 0), (0.16, 0.22, 0.08), "White", (0, 0, 200)),
        box("Wrench", (0, 0, -0.08), (0.42, 0.07, 0.02), "SteelDark", (0, 0, 35)),
        sphere("Wrench Head", (0.17, 0.12, -0.08), (0.14, 0.14, 0.03), "SteelDark"),
    ])


# ---------------------------------------------------------------------------
# The lobby scene
# ---------------------------------------------------------------------------

COUNTER_AT = (-0.6, 0, 2.45)
COUNTER_SPOT = (-0.7, 0, 1.0)
QUEUE_SLOTS = [(0.2, 0, 0.3), (1.0, 0, -0.35), (1.8, 0, -1.0)]
ROAD_Z = -2.9
LANE1_Z, LANE2_Z = ROAD_Z + 0.5, ROAD_Z - 0.5
LANE_X = 9.0
CAMERA_AT = (0.45, 5.4, -9.2)
CAMERA_LOOKS_AT = (0.4, 0.5, 0.7)


def look_rotation(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0)


def ui_rect(anchor, pivot, position, size):
    return {"type": "RectTransform", "settings": {"_anchorMin": list(anchor), "_anchorMax": list(anchor),
                                                  "_pivot": list(pivot), "_anchoredPosition": list(position),
                                                  "_sizeDelta": list(size)}}


def ui_stretch():
    return {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
                                                  "_anchoredPosition": [0, 0], "_sizeDelta": [0, 0]}}


def ui_text(text, size, colour, style="Bold"):
    return {"type": "Text", "settings": {"_text": text, "_fontSize": size, "_fontStyle": style,
                                         "_alignment": "MiddleCenter", "_color": colour, "_raycastTarget": False,
                                         "_horizontalOverflow": "Overflow"}}


def canvas():
    return node("Canvas", layer=5, components=[ui_stretch(), {"type": "Canvas", "settings": {"_sortOrder": 0}}],
                children=[
        node("TextTapToPlay", layer=5, components=[
            ui_rect((0.5, 0.3), (0.5, 0.5), (0, 0), (1300, 180)),
            ui_text("Tap to play", 120, "#FFFFFF"),
        ], children=[
            # A soft shadow so the text reads over the bright floor.
            node("Shadow", layer=5, position=None, components=[
                ui_rect((0.5, 0.5), (0.5, 0.5), (6, -8), (1300, 180)),
                ui_text("Tap to play", 120, "#00000066"),
            ]),
        ]),
        node("ButtonPlay", layer=5, components=[
            ui_rect((0.5, 0), (0.5, 0), (0, 330), (640, 210)),
            {"type": "Image", "settings": {"_color": "#4DAA57"}},
            {"type": "Button", "settings": {
                "_targetGraphic": ref("Canvas/ButtonPlay"),
                "_colors": {"pressedColor": [0.85, 0.85, 0.85, 1], "fadeDuration": 0.08},
                "_onClick": [{"target": ref("Lobby"), "component": "ControllerLobby", "method": "OnButtonPlay"}],
            }},
        ], children=[
            node("Label", layer=5, components=[ui_stretch(), ui_text("PLAY", 110, "#FFFFFF")]),
        ]),
        instance("Prefabs/Screens/PfUISetting", "PfUISetting"),
    ])


def lobby_scene():
    slots = [node("CustomerPosition (%d)" % i, position=p) for i, p in enumerate(QUEUE_SLOTS)]
    cart_yaw = look_rotation(QUEUE_SLOTS[0], COUNTER_SPOT)[1]
    lobby = node("Lobby", components=[
        {"type": "ControllerLobby", "settings": {"_uiSetting": ref("Canvas/PfUISetting"),
                                                  "_textTapToPlay": ref("Canvas/TextTapToPlay")}},
        {"type": "ControllerCustomer", "settings": {
            "_orderDialog": ref("Lobby/OrderBubble"),
            "_cart": ref("Lobby/PfCart"),
            "_customerFrontPosition": ref("Lobby/CustomerFrontPosition"),
            "_customerPosition": [ref("Lobby/" + s["name"]) for s in slots],
        }},
    ], children=[
        node("CustomerFrontPosition", position=COUNTER_SPOT),
        *slots,
        instance("Prefabs/Lobby/PfCart", "PfCart", position=QUEUE_SLOTS[0], rotation=(0, cart_yaw, 0)),
        instance("Prefabs/Lobby/OrderBubble", "OrderBubble",
                 position=(COUNTER_SPOT[0] + 0.55, 2.3, COUNTER_SPOT[2]), rotation=(0, 180, 0)),
    ])

    cars = [("Car (1)", "Prefabs/Lobby/Car", "PaintBlue"), ("Car (2)", "Prefabs/Lobby/Van", "PaintYellow"),
            ("Car (3)", "Prefabs/Lobby/Car", "PaintRed"), ("Car (4)", "Prefabs/Lobby/Car", "PaintGreen"),
            ("Car (5)", "Prefabs/Lobby/Van", "White")]
    car_nodes = []
    for i, (name, template, colour) in enumerate(cars):
        overrides = [{"path": part, "type": "MeshRenderer", "settings": {"materials": [mat(colour)]}}
                     for part in ("Body", "Cabin")]
        # Parked off screen beyond the far end of lane 2 until a lane takes them.
        car_nodes.append(instance(template, name, position=(-LANE_X - 2 - 2.5 * i, 0, LANE2_Z), rotation=(0, 270, 0),
                                  overrides=overrides))
    traffic = node("Traffic", components=[
        {"type": "ControllerNPCCar", "settings": {
            "_posLine1From": ref("Traffic/Line1From"), "_posLine1To": ref("Traffic/Line1To"),
            "_posLine2From": ref("Traffic/Line2From"), "_posLine2To": ref("Traffic/Line2To"),
            "_npcCars": [ref("Traffic/" + c[0]) for c in cars],
            "_periodRange": [2, 5], "_speedRange": [2.5, 4],
        }},
    ], children=[
        node("Line1From", position=(-LANE_X, 0, LANE1_Z)),
        node("Line1To", position=(LANE_X, 0, LANE1_Z)),
        node("Line2From", position=(LANE_X, 0, LANE2_Z)),
        node("Line2To", position=(-LANE_X, 0, LANE2_Z)),
        *car_nodes,
    ])

    return {"objects": [
        {"template": "Prefabs/Frame/Managers"},
        node("Main Camera", tag="MainCamera", position=CAMERA_AT, rotation=look_rotation(CAMERA_AT, CAMERA_LOOKS_AT),
             components=[{"type": "Camera", "settings": {"fieldOfView": 55, "backgroundColor": "#A9D3EE"}}]),
        node("Sun", position=(0, 8, 0), rotation=(50, -30, 0), components=[
            {"type": "DirectionalLight", "settings": {"color": "#FFF4E5", "intensity": 0.8, "wrap": 0.4}},
            {"type": "AmbientLight", "settings": {"skyColor": "#9AA6B8", "groundColor": "#5A5046"}},
        ]),
        instance("Prefabs/Lobby/Shop", "Shop"),
        instance("Prefabs/Lobby/Counter", "Counter", position=COUNTER_AT, rotation=(0, 0, 0)),
        instance("Prefabs/Lobby/Road", "Road", position=(0, 0, ROAD_Z)),
        lobby,
        traffic,
        canvas(),
    ]}


# ---------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------


def compact(value, indent=0):
    """JSON with short lists of numbers and small records on one line."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    one_line = json.dumps(value)
    scalar = (int, float, str, bool, type(None))
    if isinstance(value, list) and all(isinstance(v, scalar) for v in value) and len(one_line) <= 90:
        return one_line
    if isinstance(value, dict) and all(isinstance(v, scalar) for v in value.values()) and len(one_line) <= 90:
        return one_line
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ",\n".join(inner + json.dumps(k) + ": " + compact(v, indent + 1) for k, v in value.items())
        return "{\n" + items + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        items = ",\n".join(inner + compact(v, indent + 1) for v in value)
        return "[\n" + items + "\n" + pad + "]"
    return one_line


def files():
    out = {}
    for name, family, colours in PEOPLE:
        out["Prefabs/People/%s.json" % name] = person(name, family, colours)
    out["Prefabs/Element/PfPeopleCustomer.json"] = customer_template()
    out["Prefabs/Lobby/PfCart.json"] = cart_template()
    out["Prefabs/Lobby/Counter.json"] = counter_template()
    out["Prefabs/Lobby/Shop.json"] = shop_template()
    out["Prefabs/Lobby/Road.json"] = road_template()
    out["Prefabs/Lobby/Car.json"] = car_template("Car", 1.7, 0.36, (0.95, 0.36, -0.1))
    out["Prefabs/Lobby/Van.json"] = car_template("Van", 1.9, 0.5, (1.5, 0.5, -0.15))
    out["Prefabs/Lobby/OrderBubble.json"] = order_bubble_template()
    out["Scenes/lobby.json"] = lobby_scene()
    text = {path: compact(value) + "\n" for path, value in out.items()}
    for colour, hex_code in PALETTE.items():
        text["Materials/People/%s.mat" % colour] = json.dumps({"color": hex_code}) + "\n"
    return text


if __name__ == "__main__":
    sys.exit(write_or_check(files(), __doc__))
