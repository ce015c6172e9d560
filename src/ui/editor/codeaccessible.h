// SPDX-License-Identifier: MIT
#pragma once
// The code view as assistive technology sees it: a text of the lines in view, with the
// cursor in it, through Qt's accessibility interfaces. The view paints its text itself, so
// without this a screen reader would find an empty picture.

class QWidget;
struct TextModel;

// The object name that marks the window's code view for the accessibility factory.
inline constexpr const char* codeViewObjectName = "pntProg";

// Installs the factory that gives the code view its text interface (once per run).
void installCodeViewAccessibility();

// Tells assistive technology where the cursor now stands; a screen reader reads the line
// when the cursor has moved to another one.
void announceCodeCursor(QWidget* codeView, const TextModel& text);
