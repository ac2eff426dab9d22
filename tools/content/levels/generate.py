#!/usr/bin/env python3
"""Writes the hammer levels after Level1, their furniture templates and
materials under content/.

    tools/content/levels/generate.py           write the files
    tools/content/levels/generate.py --check   exit 1 when a file differs

Edit the furniture modules next to this file, not the JSON.
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import armchair  # noqa: E402
import banister  # noqa: E402
import bedside_table  # noqa: E402
import bench  # noqa: E402
import birdhouse  # noqa: E402
import bookshelf  # noqa: E402
import bowl_shelf  # noqa: E402
import cabinet  # noqa: E402
import carried_stool  # noqa: E402
import carving  # noqa: E402
import chair  # noqa: E402
import coat_rack  # noqa: E402
import crate  # noqa: E402
import cupboard  # noqa: E402
import dining_chair  # noqa: E402
import drag_tools  # noqa: E402
import footstool  # noqa: E402
import garden_bench  # noqa: E402
import hand_tools  # noqa: E402
import jewelry_box  # noqa: E402
import lathe  # noqa: E402
import nightstand  # noqa: E402
import ottoman  # noqa: E402
import park_bench  # noqa: E402
import picket_fence  # noqa: E402
import picnic_table  # noqa: E402
import picture_frame  # noqa: E402
import planter_box  # noqa: E402
import rocking_chair  # noqa: E402
import shoe_rack  # noqa: E402
import side_table  # noqa: E402
import slatted_bench  # noqa: E402
import step_ladder  # noqa: E402
import stool  # noqa: E402
import table  # noqa: E402
import table_saw  # noqa: E402
import towel_rail  # noqa: E402
import toy_chest  # noqa: E402
import turned_stool  # noqa: E402
import vase  # noqa: E402
import wall_shelf  # noqa: E402
import writing_desk  # noqa: E402
from content_json import CONTENT, write_or_check  # noqa: E402,F401

MATERIALS = {
    "Materials/Furniture/WoodPine.mat": {"color": "#F1D9A9", "texture": "Textures/Wood.png"},
    "Materials/Furniture/WoodCherry.mat": {"color": "#B4623D", "texture": "Textures/Wood.png"},
    "Materials/Furniture/PaintTeal.mat": {"color": "#2F8F8A"},
    "Materials/Furniture/PaintCream.mat": {"color": "#EFE6D2"},
    # The places of install jobs: green, see-through until they blink.
    "Materials/InstallPlace.mat": {"color": [0.2, 1.0, 0.3, 0], "transparent": True},
    # What the grabbing hand carries looks like a ghost of itself.
    "Materials/Effects/HalfTransparent.mat": {"color": [1.0, 1.0, 1.0, 0.5], "transparent": True},
}

# Furniture modules whose shared part templates are written.
MODULES = (chair, bookshelf, birdhouse, cabinet, footstool, bench, hand_tools, drag_tools, bedside_table, cupboard,
           toy_chest, carried_stool, stool, table, vase, park_bench, crate, lathe, table_saw, turned_stool, wall_shelf,
           banister, slatted_bench, armchair, carving, step_ladder, shoe_rack, dining_chair, bowl_shelf,
           writing_desk, picnic_table, ottoman, jewelry_box, rocking_chair, planter_box)

# Modules that write segmented meshes for their bending parts.
MESH_MODULES = (garden_bench, coat_rack, nightstand, armchair, carving, side_table, towel_rail, picnic_table,
                ottoman, rocking_chair)

# The play order. Numbers come from the position in these lists, so work on
# several job kinds at once only appends entries and the numbers stay without
# gaps. Levels/Level1 is written by hand.
FIRST_GENERATED_LEVEL = 2
# The first levels teach one job kind each, in one or two jobs, with the kind's
# hint; the levels after them mend one piece of furniture in three or four jobs
# of different kinds.
LEVEL_ORDER = [
    bench.build,
    step_ladder.build,
    bedside_table.build,
    cupboard.build,
    shoe_rack.build,
    stool.build,
    table.build,
    crate.build,
    vase.build,
    picket_fence.build,
    side_table.build,
    towel_rail.build,
    wall_shelf.build,
    turned_stool.build,
    armchair.build,
    armchair.build_needle,
    carving.build,
    cabinet.build,
    footstool.build,
    garden_bench.build,
    coat_rack.build,
    nightstand.build,
    toy_chest.build,
    carried_stool.build,
    park_bench.build,
    banister.build,
    slatted_bench.build,
    armchair.build_sofa,
    armchair.build_needle_green,
    carving.build_wide,
    carving.build_post,
    dining_chair.build,
    bowl_shelf.build,
    writing_desk.build,
    picnic_table.build,
    ottoman.build,
    jewelry_box.build,
    rocking_chair.build,
    planter_box.build,
    picture_frame.build,
]
BONUS_LEVEL_ORDER = [
    birdhouse.build,
    chair.build,
    bookshelf.build,
]


def levels():
    """Content-relative level path to its builder, in play order."""
    out = {}
    for i, build in enumerate(LEVEL_ORDER):
        out[f"Levels/Level{FIRST_GENERATED_LEVEL + i}"] = build
    for i, build in enumerate(BONUS_LEVEL_ORDER):
        out[f"BonusLevels/Level{1 + i}"] = build
    return out


def files():
    """Every generated file: content-relative path to its text."""
    out = {}
    for module in MODULES:
        for path, root in module.templates().items():
            out[path + ".json"] = json.dumps(root, indent=2) + "\n"
    for path, build in levels().items():
        root = build()
        # The level's name follows its place in the play order.
        root["name"] = path.rsplit("/", 1)[-1]
        out[path + ".json"] = json.dumps(root, indent=2) + "\n"
    for module in MESH_MODULES:
        out.update(module.meshes())
    for path, settings in list({**MATERIALS, **lathe.MATERIALS, **table_saw.MATERIALS}.items()) + list(hand_tools.materials().items()):
        out[path] = json.dumps(settings) + "\n"
    return out


if __name__ == "__main__":
    sys.exit(write_or_check(files(), __doc__))
