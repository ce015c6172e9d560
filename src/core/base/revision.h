// SPDX-License-Identifier: MIT
#pragma once
// Revisions of the documents: every change of a document takes a new number, never given
// twice in one run to any document, so equal revisions always mean equal contents (the
// journal writes a buffer only when its revision moved).

#include <QtGlobal>

qint64 nextRevision();
