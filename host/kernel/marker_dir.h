// The directory of this user's single-instance markers. It depends on the
// user alone, never on the environment, so every start of one user finds
// the same marker, and nobody else can write there.
#pragma once

#include <string>

namespace host::detail {

struct MarkerDir {
    std::string path;  // empty when there is none
    std::string error;  // why there is none, naming the directory
};

// In order: the directory a test set; /run/user/<uid> when it is a
// directory of this user that nobody else may write to; otherwise
// <home>/.veldrake (home from the password database), created with mode
// 0700 if it is missing and refused unless it is such a directory.
MarkerDir FindMarkerDir();

}  // namespace host::detail
