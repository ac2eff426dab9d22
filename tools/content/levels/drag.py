"""Builders for the swipe-driven drag jobs (repair, transform, clone) and
their drag tool, in the shape of the hammer job's builders."""

from nodes import node, num, ref, vec

DRAG_TOOL = "Prefabs/Tool/PfToolTransformByDrag"


def drag_tool(name, swipe_from, swipe_to, touch_object=None, backward=False):
    """The drag tool whose swipe runs from marker `swipe_from` to `swipe_to`
    (level paths), begun on `touch_object` when given."""
    settings = {"_from": ref(swipe_from), "_to": ref(swipe_to)}
    if touch_object is not None:
        settings["_touchObjectForDrag"] = ref(touch_object)
    if backward:
        settings["_allowBackwardProgress"] = True
    return {"template": DRAG_TOOL, "name": name,
            "overrides": [{"type": "InputHandlerMoveByDirection", "settings": settings}]}


def marker(name, position):
    return node(name, position=position)


def _job(name, kind, tool, target, description, view, settings, relays=()):
    base = {
        "_tool": ref(tool),
        "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False,
        "_jobDescription": description,
    }
    base.update(settings)
    return node(name, components=[{"type": kind, "settings": base}, view] + list(relays))


def repair_job(name, tool, target, part, repaired_euler, description, view):
    """Turns `part` (a level path) from its rotation to local Euler `repaired_euler`."""
    return _job(name, "JobRepairByDrag", tool, target, description, view, {
        "_objectToRepair": ref(part),
        "_repairLocalRotation": vec(repaired_euler),
    })


def transform_job(name, tool, target, part, description, view, move_to=None, rotate_to=None, world=True,
                  relays=()):
    """Moves `part` to the marker `move_to` and/or turns it to Euler `rotate_to`
    (world or local); `relays` are components of the job object told the progress."""
    settings = {"_objectToTransform": ref(part), "_translateObject": move_to is not None,
                "_rotateObejct": rotate_to is not None}
    if move_to is not None:
        settings["_objectMoveTo"] = ref(move_to)
    if rotate_to is not None:
        settings["_objectRotateTo"] = vec(rotate_to)
        settings["_rotateInWorldSpace"] = world
    return _job(name, "JobTransformObjectByDrag", tool, target, description, view, settings, relays)


def clone_job(name, target):
    """The clone step: no tool, outside the job list, done as it starts."""
    return node(name, components=[{"type": "JobObjectClone", "settings": {
        "_emptyTool": True, "_includeInJobList": False, "_targetFurniture": ref(target),
        "_hideTargetAfterJobFinish": False, "_showCTAAtStart": False}}])


def collapse_relay(runtime_path):
    return {"type": "DeformoRuntimeEventCollapse", "settings": {"_collapse": ref(runtime_path)}}


def dent(offset, radius):
    """A dent in the part's mesh that pops out as its job progresses."""
    return {"type": "DeformoRuntimePlioCollapse", "settings": {"_offsetCollapse": vec(offset), "_radius": num(radius)}}
