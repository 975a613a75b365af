// Sets of pels, compared whole by the pel tests.
#pragma once

#include <set>
#include <utility>

namespace gfxtest {

using Pels = std::set<std::pair<int, int>>;

// Every pel of the rectangle with these inclusive corners.
inline Pels RectPels(int left, int low, int right, int high) {
    Pels pels;
    for (int y = low; y <= high; ++y) {
        for (int x = left; x <= right; ++x) {
            pels.insert({x, y});
        }
    }
    return pels;
}

}  // namespace gfxtest
