// SPDX-License-Identifier: MIT
#pragma once
// Paints the text model as the code view shows it: glyphs cut from the font atlas, each in
// its syntax class's colour when the colours are on, the cursor and the selection
// inverted. Paints into any QPainter, so tests can paint into an image.

#include "ui/editor/syntaxcolours.h"

#include <QSize>

class QImage;
class QPainter;
class SyntaxLines;
struct TextModel;

// What colours the view: the document's line states (learnt as rows come into view) and
// the atlas tinted per class. Without them every glyph is the atlas's near-white.
struct CodeColours {
    SyntaxLines* lines = nullptr;
    const SyntaxAtlases* atlases = nullptr;
};

// Paints only the rows and columns that fall into viewSize, so the cost does not depend
// on the length of the program (the line states are learnt only up to the last row shown)
// or of a line.
void paintCode(QPainter& painter, const TextModel& text, const QImage& fonts, QSize viewSize,
               CodeColours colours = {});
