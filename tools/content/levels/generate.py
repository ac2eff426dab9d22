#!/usr/bin/env python3
"""Writes the hammer levels after Level1, their furniture templates and
materials under content/.

    tools/content/levels/generate.py           write the files
    tools/content/levels/generate.py --check   exit 1 when a file differs

Edit the furniture modules next to this file, not the JSON.
"""

import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import birdhouse  # noqa: E402
import bookshelf  # noqa: E402
import chair  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[3] / "content"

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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--content", type=pathlib.Path, default=CONTENT, help="content folder")
    args = parser.parse_args()

    stale = []
    for relative, text in sorted(files().items()):
        target = args.content / relative
        current = target.read_text() if target.exists() else None
        if current == text:
            continue
        if args.check:
            stale.append(relative)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)
        print("wrote", relative)
    if stale:
        print("out of date (run generate.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
