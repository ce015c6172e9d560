// SPDX-License-Identifier: MIT
#include "core/base/revision.h"

#include <atomic>

qint64 nextRevision()
{
    static std::atomic<qint64> last{0};
    // The atomic increment gives every caller its own number, and the first number handed out is
    // 1.
    return ++last;
}
