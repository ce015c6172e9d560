// SPDX-License-Identifier: MIT
#include "core/editor/viewpinch.h"

#include <algorithm>
#include <cmath>

int pinchedColumns(int columnsAtStart, double distanceAtStart, double distance)
{
    // Fingers landing on one spot give no ratio to go by.
    if (distanceAtStart < 1 || distance < 1)
        return columnsAtStart;
    const long columns = std::lround(columnsAtStart * distanceAtStart / distance);
    if (columns == columnsAtStart)
        return columnsAtStart;
    return int(std::clamp<long>(columns, minPinchColumns, maxPinchColumns));
}
