// SPDX-License-Identifier: MIT
#pragma once
// The closing step every edit ends in, whichever path it came by (key caption, list pick,
// tap or drag), and the tap and drag arithmetic of the code view that leads to it.

#include "core/editor/textmodel.h"

#include <QString>

// How an edit reached the text; the parts of the closing step that differ go by it.
enum class EditPath {
    Key,      // a caption through the dispatcher
    ListPick, // a pick in the selection list
    Tap,      // a tap on the code view moved the cursor
    Drag,     // a drag on the code view moved the view only
};

// What an edit tells its closing step.
struct EditClose {
    EditPath path = EditPath::Key;
    bool textEdited = false;  // marks the code modified
    bool followCursor = true; // bring the cursor into view
    bool show = true;         // false: the edit changed nothing the window shows
    // Non-zero: the edit may join the step before it in the history (typing on one line).
    int mergeKey = 0;
    qint64 now = 0; // milliseconds on a steady clock, for the pause that ends a merge
};

// Merge key of typed characters: they join one step until the cursor leaves the line, a
// command runs or the user pauses.
inline constexpr int typingStep = 1;

// What the window applies after an edit.
struct EditEffects {
    bool repaint = false;        // repaint the code view
    bool showLineNumber = false; // put lineLabel into the line-number label
    QString lineLabel;
};

// Opens the step of the history an edit records its changes into, at the cursor.
void startEdit(TextModel& text);

// Closes the edit's step at the cursor (an edit without a merge key also ends any merging),
// marks the code modified when the edit changed the text, scrolls to the cursor, and says
// what the window repaints and shows. A drag only repaints.
EditEffects finishEdit(TextModel& text, const EditClose& close);

// Puts the cursor on the character cell under the point (x, y) of the code view, in pixels;
// a tap past the end of a line lands on its last character, below the last line on that
// line. Returns false, changing nothing, when there is no text.
bool tapCursor(TextModel& text, double x, double y);

// A long press at (x, y) of the code view on a word (letters, digits and underscores):
// the selection mark at the word's start and the cursor on its last character, so the
// inverted cells, and what "Cp" and "Ct" take, are the word. False, changing nothing, on a blank, on
// punctuation or past the end of a line.
bool selectWordAt(TextModel& text, double x, double y);

// A drag on the code view: where it started.
struct ViewDrag {
    bool active = false;
    int startX = 0;
    int startY = 0;
};

// The first move of a drag records its start point and returns false; each later one moves
// the view by how far the pointer is from that point and returns true. The start stays put,
// so the view keeps scrolling while the pointer is held away from it, the faster the
// further away.
bool dragView(TextModel& text, ViewDrag& drag, double x, double y);
