"""OBJ meshes that bend well: slabs and bars cut into many segments along
their length, so a bend modifier curls them smoothly. Sized in world units,
to be shown at scale 1 (a bend in a scaled mesh would be squashed).
"""

import math

from content_json import num


def _axes(axis):
    """Maps (along, a, b) onto (x, y, z) for a length along `axis`."""
    return {"x": lambda s, a, b: (s, a, b), "y": lambda s, a, b: (b, s, a), "z": lambda s, a, b: (a, b, s)}[axis]


class _Obj:
    def __init__(self, comment):
        self.lines = ["# " + comment, "# Workbench mesh"]
        self.v = 0
        self.vt = 0
        self.vn = 0

    def quad(self, corners, uvs, normal):
        """One face of four corners (counter-clockwise seen from outside)."""
        for p in corners:
            self.lines.append("v " + " ".join(str(num(c)) for c in p))
        for uv in uvs:
            self.lines.append("vt " + " ".join(str(num(c)) for c in uv))
        self.lines.append("vn " + " ".join(str(num(c)) for c in normal))
        self.vn += 1
        idx = [(self.v + i + 1, self.vt + i + 1) for i in range(4)]
        self.v += 4
        self.vt += 4
        self.lines.append("f " + " ".join("%d/%d/%d" % (a, b, self.vn) for a, b in idx))

    def text(self):
        return "\n".join(self.lines) + "\n"


def slab(length, thickness, width, segments, axis="x"):
    """A board `length` long (along `axis`), `thickness` high and `width`
    deep, centred on the origin, with `segments` cuts along its length."""
    to = _axes(axis)
    obj = _Obj("Slab %g x %g x %g in %d segments along %s" % (length, thickness, width, segments, axis))
    h, w = thickness / 2, width / 2
    for i in range(segments):
        s0 = -length / 2 + length * i / segments
        s1 = -length / 2 + length * (i + 1) / segments
        u0, u1 = i / segments, (i + 1) / segments
        # Top (+a), bottom (-a), front (-b), back (+b).
        obj.quad([to(s0, h, -w), to(s0, h, w), to(s1, h, w), to(s1, h, -w)],
                 [(u0, 0), (u0, 1), (u1, 1), (u1, 0)], to(0, 1, 0))
        obj.quad([to(s0, -h, -w), to(s1, -h, -w), to(s1, -h, w), to(s0, -h, w)],
                 [(u0, 0), (u1, 0), (u1, 1), (u0, 1)], to(0, -1, 0))
        obj.quad([to(s0, -h, -w), to(s0, h, -w), to(s1, h, -w), to(s1, -h, -w)],
                 [(u0, 0), (u0, 0.05), (u1, 0.05), (u1, 0)], to(0, 0, -1))
        obj.quad([to(s0, -h, w), to(s1, -h, w), to(s1, h, w), to(s0, h, w)],
                 [(u0, 0), (u1, 0), (u1, 0.05), (u0, 0.05)], to(0, 0, 1))
    for s, sign in ((-length / 2, -1), (length / 2, 1)):
        corners = [to(s, -h, -w), to(s, -h, w), to(s, h, w), to(s, h, -w)]
        if sign > 0:
            corners.reverse()
        obj.quad(corners, [(0, 0), (0.05, 0), (0.05, 0.05), (0, 0.05)], to(sign, 0, 0))
    return obj.text()


def bar(length, radius, segments, sides=16, axis="z"):
    """A round bar `length` long along `axis`, centred on the origin, with
    `segments` rings along its length and flat end caps."""
    to = _axes(axis)
    obj = _Obj("Bar %g long, radius %g, %d segments along %s" % (length, radius, segments, axis))
    for i in range(segments):
        s0 = -length / 2 + length * i / segments
        s1 = -length / 2 + length * (i + 1) / segments
        for k in range(sides):
            t0, t1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
            a0, b0 = radius * math.cos(t0), radius * math.sin(t0)
            a1, b1 = radius * math.cos(t1), radius * math.sin(t1)
            mid = (t0 + t1) / 2
            obj.quad([to(s0, a0, b0), to(s0, a1, b1), to(s1, a1, b1), to(s1, a0, b0)],
                     [(k / sides, i / segments), ((k + 1) / sides, i / segments),
                      ((k + 1) / sides, (i + 1) / segments), (k / sides, (i + 1) / segments)],
                     to(0, math.cos(mid), math.sin(mid)))
    for s, sign in ((-length / 2, -1), (length / 2, 1)):
        for k in range(sides):
            t0, t1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
            corners = [to(s, 0, 0), to(s, 0, 0), to(s, radius * math.cos(t0), radius * math.sin(t0)),
                       to(s, radius * math.cos(t1), radius * math.sin(t1))]
            if sign < 0:
                corners = [corners[0], corners[1], corners[3], corners[2]]
            obj.quad(corners, [(0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0.5, 0.5)], to(sign, 0, 0))
    return obj.text()
