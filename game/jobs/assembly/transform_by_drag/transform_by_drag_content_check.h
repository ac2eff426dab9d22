#pragma once

#include <string>

namespace wb {

class JobBase;

// What keeps a drag job's swipe from ever working (its tool's class, its
// handler, the handler's markers), or empty.
std::string DragSwipeProblem(const JobBase& job);

}  // namespace wb
