// SPDX-License-Identifier: MIT
#pragma once
// Two fingers pinching the code view change its "width" setting, the columns it shows:
// spreading them makes the characters larger, so fewer columns fit.

constexpr int minPinchColumns = 16;
constexpr int maxPinchColumns = 80;

// The columns for fingers now distance apart that landed distanceAtStart apart while the
// view showed columnsAtStart, kept between minPinchColumns and maxPinchColumns. Fingers that
// have not moved apart or together leave the columns as they were, even outside that range.
int pinchedColumns(int columnsAtStart, double distanceAtStart, double distance);
