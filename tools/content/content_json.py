"""What every content generator shares: readable numbers, template nodes
and the write-or-check command line.
"""

import argparse
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"


def num(value):
    """Rounds away float noise so the files stay readable and stable."""
    rounded = round(float(value), 4)
    if rounded == 0:
        return 0
    return int(rounded) if rounded == int(rounded) else rounded


def vec(values):
    return [num(v) for v in values]


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=None, tag=None,
         layer=None):
    result = {"name": name}
    if active is not None:
        result["active"] = active
    if tag is not None:
        result["tag"] = tag
    if layer is not None:
        result["layer"] = layer
    if position is not None:
        result["position"] = vec(position)
    if rotation is not None:
        result["rotation"] = vec(rotation)
    if scale is not None:
        result["scale"] = vec(scale) if isinstance(scale, (list, tuple)) else num(scale)
    if components:
        result["components"] = components
    if children:
        result["children"] = children
    return result


def ref(path):
    return {"object": path}


def write_or_check(files, description):
    """Writes every generated file (content-relative path to text), or with
    --check lists the ones that differ and returns 1."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--content", type=pathlib.Path, default=CONTENT, help="content folder")
    args = parser.parse_args()
    stale = []
    for relative, text in sorted(files.items()):
        target = args.content / relative
        if (target.read_text() if target.exists() else None) == text:
            continue
        if args.check:
            stale.append(relative)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)
        print("wrote", relative)
    if stale:
        print("out of date (run the generator):", *stale, sep="\n  ")
        return 1
    return 0
