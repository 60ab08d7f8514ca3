#pragma once

namespace krov {

// Marks a field set in the layout data that holds a range: the limits the
// range may take.
struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float minLimit, float maxLimit) : minLimit(minLimit), maxLimit(maxLimit) {}
    float minLimit;
    float maxLimit;
};

}  // namespace krov
