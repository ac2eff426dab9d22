#pragma once

#include <string>
#include <vector>

namespace wb {

// One problem found in a content file: where it is and what is wrong.
struct ContentError {
    std::string file;     // resource path or file name
    std::string pointer;  // JSON pointer of the offending value ("/children/0/components/1")
    std::string message;

    std::string ToString() const { return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message; }
};

using ContentErrors = std::vector<ContentError>;

}  // namespace wb
