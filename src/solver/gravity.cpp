// SPDX-License-Identifier: MIT
#include "solver/gravity.h"

#include <algorithm>

namespace zenovar {

// The commas in `text` become points, so "9,81" and "9.81" both match; the match is on the exact
// text, so "9.80" or "" gives nullptr.
const Gravity* GravityNamed(std::string_view text) {
    std::string withPoint(text);
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    for (const Gravity* gravity : kGravities) {
        if (gravity->text == withPoint) return gravity;
    }
    return nullptr;
}

std::string GravityText(const Gravity& gravity, char decimalSeparator) {
    std::string text(gravity.text);
    // Each point becomes `decimalSeparator`; "10" has no point and comes back unchanged.
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

}  // namespace zenovar
