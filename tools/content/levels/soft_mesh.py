"""Dense meshes for the sewing and carving levels, written as OBJ text, so
seams and cuts have vertices to move."""

import math

from content_json import num


def _fmt(values):
    return " ".join(str(num(v)) for v in values)


def obj_text(title, vertices, triangles):
    lines = ["# " + title, "# Workbench mesh"]
    lines += ["v " + _fmt(v) for v in vertices]
    lines += ["f %d %d %d" % (a + 1, b + 1, c + 1) for a, b, c in triangles]
    return "\n".join(lines) + "\n"


# Cube faces: (normal axis, sign, u axis, v axis), wound outward.
_FACES = [(0, 1, 1, 2), (0, -1, 2, 1), (1, 1, 2, 0), (1, -1, 0, 2), (2, 1, 0, 1), (2, -1, 1, 0)]


def cushion(half, n, puff=0.35):
    """A pillow of half extents `half`: a cube of n x n squares a face, its
    points drawn part way onto a sphere so the edges round off. Returns
    (vertices, triangles, top_row): top_row lists the top face's points
    along x through its middle (for seams laid on the surface)."""
    vertices = []
    triangles = []
    index = {}
    top_row = []

    def point(p):
        length = math.sqrt(sum(c * c for c in p))
        s = [c / length * math.sqrt(3) * 0.82 for c in p]
        mixed = [c * (1 - puff) + d * puff for c, d in zip(p, s)]
        return [m * h for m, h in zip(mixed, half)]

    for axis, sign, ua, va in _FACES:
        base = len(vertices)
        for j in range(n + 1):
            for i in range(n + 1):
                p = [0.0, 0.0, 0.0]
                p[axis] = float(sign)
                p[ua] = -1 + 2 * i / n
                p[va] = -1 + 2 * j / n
                key = tuple(round(c, 6) for c in p)
                if key in index:
                    continue
                index[key] = len(vertices)
                vertices.append(point(p))
        del base
        for j in range(n):
            for i in range(n):
                corners = []
                for di, dj in ((0, 0), (1, 0), (1, 1), (0, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = float(sign)
                    p[ua] = -1 + 2 * (i + di) / n
                    p[va] = -1 + 2 * (j + dj) / n
                    corners.append(index[tuple(round(c, 6) for c in p)])
                a, b, c, d = corners
                triangles.append((a, b, c))
                triangles.append((a, c, d))
    for i in range(n + 1):
        top_row.append(point([-1 + 2 * i / n, 1.0, 0.0]))
    return vertices, triangles, top_row
