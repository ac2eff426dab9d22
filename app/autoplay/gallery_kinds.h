#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

class JobBase;

// The job kinds a player plays, each with the stem of its gallery picture
// ("hammer" for hammer.png), in the order the gallery shows them.
struct GalleryKind {
    std::string_view jobType;  // the job component's type name
    std::string_view stem;
};

const std::vector<GalleryKind>& GalleryKinds();

// The picture stem of the job's kind; empty for a step the player does not
// play (an empty job, a clone that completes as it starts) or a kind the
// gallery does not know.
std::string GalleryStemOf(const JobBase& job);

}  // namespace wb
