// SPDX-License-Identifier: MIT
#pragma once
// The code view's syntax colours: one colour per class, all in one table, and the font
// atlas tinted once per colour, so painting a cell only picks which atlas to cut from.

#include "core/editor/syntax.h"

#include <QImage>
#include <QRgb>

#include <array>

// Plain text keeps the atlas's own near-white, so a line with nothing to colour looks as
// it does with the colours off. The others come from the SWEETIE-16 palette, chosen to
// read on black at 8 x 8 pixels and to stay apart from each other; comments are dimmed.
inline constexpr std::array<QRgb, syntaxClassCount> syntaxColours{
    qRgb(247, 247, 247), // Plain
    0xffef7d57,          // Keyword: orange
    0xffffcd75,          // Number: yellow
    0xffa7f070,          // String: light green
    0xff566c86,          // Comment: dim slate
    0xff73eff7,          // Api: cyan
    0xff41a6f6,          // Prelude: blue
    0xff94b0c2,          // Operator: grey blue
};

using SyntaxAtlases = std::array<QImage, syntaxClassCount>;

// The atlas with its upper half's glyph pixels (grey 247) in each class's colour; the
// background, the ring and the inverted lower half (the cursor, the selection) unchanged.
SyntaxAtlases buildSyntaxAtlases(const QImage& fonts);
