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

import birdhouse  # noqa: E402
import bookshelf  # noqa: E402
import chair  # noqa: E402
from content_json import CONTENT, write_or_check  # noqa: E402,F401

MATERIALS = {
    "Materials/Furniture/WoodPine.mat": {"color": "#F1D9A9", "texture": "Textures/Wood.png"},
    "Materials/Furniture/WoodCherry.mat": {"color": "#B4623D", "texture": "Textures/Wood.png"},
    "Materials/Furniture/PaintTeal.mat": {"color": "#2F8F8A"},
}

LEVELS = {
    "Levels/Level2": chair.build,
    "Levels/Level3": bookshelf.build,
    "BonusLevels/Level1": birdhouse.build,
}


def files():
    """Every generated file: content-relative path to its text."""
    out = {}
    for module in (chair, bookshelf, birdhouse):
        for path, root in module.templates().items():
            out[path + ".json"] = json.dumps(root, indent=2) + "\n"
    for path, build in LEVELS.items():
        out[path + ".json"] = json.dumps(build(), indent=2) + "\n"
    for path, settings in MATERIALS.items():
        out[path] = json.dumps(settings) + "\n"
    return out


if __name__ == "__main__":
    sys.exit(write_or_check(files(), __doc__))
