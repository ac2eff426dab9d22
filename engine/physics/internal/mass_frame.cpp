/*
 * Merges the mass properties of a body's parts into one centre of mass, a set of principal axes
 * and the moments about them.
 */
#include "engine/physics/internal/mass_frame.h"

#include <algorithm>

namespace wb::physics_detail {

// The mass must be above zero, since the weighted centre is divided by it.
MassFrame ComputeMassFrame(const std::vector<MassPart>& parts, float mass) {
    MassFrame out;
    double volume = 0;
    for (const MassPart& p : parts) volume += std::max(p.shape->volume, 0.0f);
    if (parts.empty() || volume <= 1e-12) {
        out.inertia = btVector3(0.4f, 0.4f, 0.4f) * mass;
        return out;
    }

    // Centre of mass.
    btVector3 com(0, 0, 0);
    std::vector<btScalar> masses;
    std::vector<btVector3> centres;
    for (const MassPart& p : parts) {
        // Volumes 1 and 3 sharing a mass of 8 get 2 and 6. With centres at x = 0 and x = 4 the
        // common centre is x = 3, and the parallel-axis terms add 2 * 9 + 6 * 1 = 24 about y and
        // z.
        const btScalar m = static_cast<btScalar>(mass * std::max(p.shape->volume, 0.0f) / volume);
        const btVector3 c = p.placement * ToBt(p.shape->centroid);
        masses.push_back(m);
        centres.push_back(c);
        com += c * m;
    }
    com /= mass;

    // Inertia about it: each part's own, turned into the object frame, plus
    // the parallel-axis term.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const glm::mat3& I = parts[i].shape->inertia;
        // GLM indexes by column first and Bullet's constructor takes rows, hence the swapped
        // indices.
        btMatrix3x3 own(I[0][0], I[1][0], I[2][0], I[0][1], I[1][1], I[2][1], I[0][2], I[1][2], I[2][2]);
        const btMatrix3x3& R = parts[i].placement.getBasis();
        btMatrix3x3 turned = R * own.scaled(btVector3(masses[i], masses[i], masses[i])) * R.transpose();
        const btVector3 d = centres[i] - com;
        const btScalar d2 = d.length2();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                tensor[r][c] += turned[r][c] + masses[i] * ((r == c ? d2 : 0) - d[r] * d[c]);
    }

    btMatrix3x3 axes;
    axes.setIdentity();
    tensor.diagonalize(axes, btScalar(1e-5), 20);
    out.inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    // Keeps thin or tiny shapes from ending with a zero moment; a mass of 2 gives a floor of
    // 0.000002.
    const btScalar floor = std::max(mass * btScalar(1e-6), btScalar(1e-9));
    out.inertia.setMax(btVector3(floor, floor, floor));
    out.com = btTransform(axes, com);
    return out;
}

}  // namespace wb::physics_detail
