// SPDX-License-Identifier: MIT
#include "ui/editor/syntaxcolours.h"

#include "ui/editor/fontatlas.h"

SyntaxAtlases buildSyntaxAtlases(const QImage& fonts)
{
    SyntaxAtlases atlases;
    // Format_RGB32 stores each pixel as one QRgb with alpha 0xff, as qRgb gives, so a row can be
    // read as QRgb values and compared directly with glyph.
    const QImage source = fonts.convertToFormat(QImage::Format_RGB32);
    const QRgb glyph = qRgb(247, 247, 247);
    for (int c = 0; c < syntaxClassCount; ++c) {
        // The non-const scanLine call detaches this copy, so tinting one class leaves source and
        // the other atlases unchanged.
        QImage tinted = source;
        for (int y = 0; y < atlasSize / 2; ++y) {
            auto* row = reinterpret_cast<QRgb*>(tinted.scanLine(y));
            for (int x = 0; x < tinted.width(); ++x)
                if (row[x] == glyph)
                    row[x] = syntaxColours[size_t(c)];
        }
        atlases[size_t(c)] = tinted;
    }
    return atlases;
}
