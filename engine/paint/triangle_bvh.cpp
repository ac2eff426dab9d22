/*
 * Finds the triangles near a box through a binary tree of bounding boxes. The constructor boxes
 * each triangle and _Build halves the list recursively, reordering _order so that each leaf owns
 * one contiguous range; Query then walks down from node 0 and appends the ranges it meets. No
 * vertices are kept, so a changed mesh needs a new tree.
 */
#include "engine/paint/triangle_bvh.h"

#include <algorithm>

namespace wb {

namespace {
// Largest leaf: 9 triangles split into 4 and 5, and the 5 into 2 and 3.
constexpr std::uint32_t kLeafSize = 4;

Bounds Merge(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
// Touching counts as overlap, so the flat box of an axis-aligned triangle can still be met.
bool Overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
}  // namespace

TriangleBvh::TriangleBvh(const std::vector<vec3>& vertices, const std::vector<std::uint32_t>& triangles) {
    const std::size_t n = triangles.size() / 3;
    std::vector<Bounds> boxes(n);
    _order.resize(n);
    for (std::size_t t = 0; t < n; ++t) {
        _order[t] = static_cast<std::uint32_t>(t);
        const std::uint32_t i0 = triangles[3 * t], i1 = triangles[3 * t + 1], i2 = triangles[3 * t + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) {
            // The inverted box also leaves its neighbours' boxes unchanged when merged.
            boxes[t] = {vec3(1e30f), vec3(-1e30f)};  // never met
            continue;
        }
        const vec3 &a = vertices[i0], &b = vertices[i1], &c = vertices[i2];
        boxes[t] = {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    }
    if (n == 0) return;
    _nodes.reserve(2 * n / kLeafSize + 2);
    _Build(boxes, 0, static_cast<std::uint32_t>(n));
}

std::uint32_t TriangleBvh::_Build(std::vector<Bounds>& boxes, std::uint32_t first, std::uint32_t count) {
    const auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.emplace_back();
    Bounds box = boxes[_order[first]];
    for (std::uint32_t i = first + 1; i < first + count; ++i) box = Merge(box, boxes[_order[i]]);
    // Nodes are reached by index, not by a held reference, because the recursive calls append to
    // _nodes and may move it.
    _nodes[index].box = box;
    if (count <= kLeafSize) {
        _nodes[index].first = first;
        _nodes[index].count = count;
        return index;
    }
    // Median split on the widest axis of the centres.
    Bounds centres{vec3(1e30f), vec3(-1e30f)};
    for (std::uint32_t i = first; i < first + count; ++i) {
        const vec3 c = boxes[_order[i]].Center();
        centres = {glm::min(centres.min, c), glm::max(centres.max, c)};
    }
    const vec3 extent = centres.Size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    // Only partitions around the middle, which is cheaper than sorting. Splitting by count also
    // ends the recursion when all centres coincide.
    std::nth_element(
        _order.begin() + first, _order.begin() + first + half, _order.begin() + first + count,
        [&](std::uint32_t a, std::uint32_t b) { return boxes[a].Center()[axis] < boxes[b].Center()[axis]; });
    const std::uint32_t left = _Build(boxes, first, half);
    const std::uint32_t right = _Build(boxes, first + half, count - half);
    _nodes[index].left = left;
    _nodes[index].right = right;
    return index;
}

void TriangleBvh::Query(const Bounds& box, std::vector<std::uint32_t>& out) const {
    if (_nodes.empty()) return;
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = _nodes[stack[--top]];
        if (!Overlaps(node.box, box)) continue;
        if (node.count > 0) {
            // A leaf is appended whole, without testing its triangles one by one, so some may miss
            // the box.
            out.insert(out.end(), _order.begin() + node.first, _order.begin() + node.first + node.count);
        } else if (top + 2 <= 64) {
            // One sibling waits per level, and halving a 32-bit count gives about 30 levels, so 64
            // entries suffice.
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
    }
}

}  // namespace wb
