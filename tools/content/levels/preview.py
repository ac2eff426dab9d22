#!/usr/bin/env python3
"""Renders a generated level's furniture through one of its camera views,
nails showing, to check a layout by eye.

    tools/content/levels/preview.py --workbench build/x/app/workbench/workbench \
        --level Levels/Level2 --view 1 --out /tmp/level2-seat.png

--view 0 is the level's overview, N the view of the N-th job; --broken shows
the customer's object instead of the finished one. The scene goes into a
temporary content folder that links to the real one; content/ is not touched.
"""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import generate  # noqa: E402


def _component(node, type_name):
    for component in node.get("components", []):
        if component["type"] == type_name:
            return component.get("settings", {})
    return None


def _views(level):
    views = [_component(level, "VirtualCamFreeLookHandler")]
    for child in level["children"]:
        if any(c["type"].startswith("Job") for c in child.get("components", [])):
            views.append(_component(child, "VirtualCamFreeLookHandler"))
    return views


def scene(level, view_index, broken):
    view = _views(level)[view_index]
    objects = [child for child in level["children"] if _component(child, "PfFurnitureBase") is not None]
    shown = objects[1] if broken else objects[0]
    rig = {
        "xAxis": view["_xAxisValue"],
        "yAxis": view["_yAxisValue"],
        "top": view["_topRig"],
        "middle": view["_middleRig"],
        "bottom": view["_bottomRig"],
    }
    return {"objects": [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "DirectionalLight", "settings": {"color": "#FFF4E5", "intensity": 0.75, "wrap": 0.4}},
            {"type": "AmbientLight", "settings": {"skyColor": "#8C96A6", "groundColor": "#524A43"}}]},
        {"name": "Floor", "position": [0, -0.05, 0], "scale": [12, 0.1, 12], "components": [
            {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
            {"type": "MeshRenderer", "settings": {"materials": ["Materials/Floor.mat"]}}]},
        {"name": "LookAt", "position": view["_lookAtObjectPosition"]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "settings": {"fieldOfView": 55, "backgroundColor": "#9FC3DDFF"}},
            {"type": "FreeLookCamera", "settings": {"lookAt": {"object": "LookAt"}, "rig": rig}}]},
        shown,
    ]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--workbench", type=pathlib.Path, required=True)
    parser.add_argument("--level", required=True, help="a generated level, or any level under content/")
    parser.add_argument("--view", type=int, default=0)
    parser.add_argument("--broken", action="store_true")
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    build = generate.levels().get(args.level)
    level = build() if build else json.loads((generate.CONTENT / (args.level + ".json")).read_text())
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for entry in generate.CONTENT.iterdir():
            if entry.name != "Scenes":
                (root / entry.name).symlink_to(entry)
        (root / "Scenes").mkdir()
        (root / "Scenes" / "preview.json").write_text(json.dumps(scene(level, args.view, args.broken)))
        return subprocess.call([str(args.workbench), "--headless", "--scene", "preview", "--content", str(root),
                                "--frames", "2", "--width", "360", "--height", "740", "--screenshot", str(args.out.resolve())])


if __name__ == "__main__":
    sys.exit(main())
