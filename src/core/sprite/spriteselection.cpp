// SPDX-License-Identifier: MIT
#include "core/sprite/spriteselection.h"

#include "core/sprite/spriteediting.h"

#include <cstring>

// Resets the selection to its defaults: no rect, not lifted, both byte arrays emptied. The sheet
// is not touched, so whatever the last stamp wrote stays in the cell.
void setDownSelection(SpriteEditing& editing)
{
    editing.selection = SheetSelection{};
}

// Does nothing when already lifted, because a second lift would take the stamped cell as the new
// under. Rows are read with no clipping, so the rect must lie inside the cell. Example: cell width
// 16, rect at (2, 3) of 4 x 2: row 0 starts at byte 3 * 16 + 2 = 50, and bytes 50..53 go to pixels
// 0..3 and are zeroed in under.
void liftSelection(const SpriteSheet& sheet, SpriteEditing& editing)
{
    SheetSelection& s = editing.selection;
    if (s.lifted || !s.exists())
        return;
    const int w = sheet.cellWidth();
    const QByteArrayView cell = sheet.cellData(editing.currentCell);
    s.under = QByteArray(cell.data(), cell.size());
    s.pixels = QByteArray(qsizetype(s.rect.width()) * s.rect.height(), '\0');
    for (int y = 0; y < s.rect.height(); ++y) {
        const qsizetype from = qsizetype(s.rect.top() + y) * w + s.rect.left();
        std::memcpy(s.pixels.data() + qsizetype(y) * s.rect.width(), cell.data() + from,
                    size_t(s.rect.width()));
        std::memset(s.under.data() + from, 0, size_t(s.rect.width()));
    }
    s.lifted = true;
}

// Builds the whole cell afresh from under, so pixels stamped at an earlier place vanish. Only rows
// and columns inside the cell are drawn. Example: a rect with left -2 and width 4 skips x = 0 and
// 1 and draws x = 2 and 3 at columns 0 and 1.
void stampSelection(SpriteSheet& sheet, const SpriteEditing& editing)
{
    const SheetSelection& s = editing.selection;
    if (!s.lifted)
        return;
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    // Written whole only where it differs, so a stamp at the same place changes nothing.
    QByteArray cell = s.under;
    for (int y = 0; y < s.rect.height(); ++y) {
        const int cy = s.rect.top() + y;
        if (cy < 0 || cy >= h)
            continue;
        for (int x = 0; x < s.rect.width(); ++x) {
            const int cx = s.rect.left() + x;
            if (cx >= 0 && cx < w)
                cell[qsizetype(cy) * w + cx] = s.pixels[qsizetype(y) * s.rect.width() + x];
        }
    }
    // cellForWriting counts a revision, and with no step open it clears the history, so it is
    // reached only when the bytes really change.
    if (QByteArrayView(cell) != sheet.cellData(editing.currentCell))
        std::memcpy(sheet.cellForWriting(editing.currentCell), cell.constData(), size_t(cell.size()));
}

// The sheet is left as it is: pixels past the edge were never stamped. An unlifted selection only
// has its rect shrunk. A lifted one keeps the rows and columns of the kept part. Example: rect at
// (-2, 0) of 4 x 3 cut to (0, 0) of 2 x 3: each new row y is read from old byte y * 4 + 2.
void cropSelection(const SpriteSheet& sheet, SpriteEditing& editing)
{
    SheetSelection& s = editing.selection;
    const QRect kept = s.rect & QRect(0, 0, sheet.cellWidth(), sheet.cellHeight());
    if (kept == s.rect)
        return;
    if (kept.isEmpty()) {
        setDownSelection(editing);
        return;
    }
    if (s.lifted) {
        QByteArray pixels(qsizetype(kept.width()) * kept.height(), '\0');
        for (int y = 0; y < kept.height(); ++y)
            std::memcpy(pixels.data() + qsizetype(y) * kept.width(),
                        s.pixels.constData() + qsizetype(kept.top() - s.rect.top() + y) * s.rect.width() +
                            (kept.left() - s.rect.left()),
                        size_t(kept.width()));
        s.pixels = pixels;
    }
    s.rect = kept;
}

namespace {

// Lifts the selection, builds its new pixels with source(x, y) giving, for each new pixel,
// the index of the old one, and stamps them, as one step.
template <typename Source>
void transformSelection(SpriteSheet& sheet, SpriteEditing& editing, int newWidth, int newHeight,
                        Source source)
{
    // If the selection is already lifted, this keeps the pixels it holds; otherwise it takes them
    // from the cell. Either way, source indexes the old width x height pixels.
    liftSelection(sheet, editing);
    SheetSelection& s = editing.selection;
    QByteArray pixels(qsizetype(newWidth) * newHeight, '\0');
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x)
            pixels[qsizetype(y) * newWidth + x] = s.pixels[source(x, y)];
    s.pixels = pixels;
    // setSize keeps the top-left corner, so the result grows or shrinks from there.
    s.rect.setSize({newWidth, newHeight});
    // Held for the rest of the function, so the stamp's write happens while it exists.
    const SheetStep step(sheet, editing);
    stampSelection(sheet, editing);
}

} // namespace

// Mirrors left to right: new (x, y) takes old (w - 1 - x, y). Example: w = 4, x = 0 reads index y
// * 4 + 3.
void flipSelectionV(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int w = editing.selection.rect.width();
    const int h = editing.selection.rect.height();
    transformSelection(sheet, editing, w, h, [w](int x, int y) { return y * w + (w - 1 - x); });
}

// Turns upside down: new row y takes old row h - 1 - y, with columns unchanged.
void flipSelectionH(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int w = editing.selection.rect.width();
    const int h = editing.selection.rect.height();
    transformSelection(sheet, editing, w, h, [w, h](int x, int y) { return (h - 1 - y) * w + x; });
}

bool rotateSelection(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int n = editing.selection.rect.width();
    // Example: n = 3, new (0, 0) reads index 0 * 3 + 2, which is old (2, 0), so the top-right
    // pixel becomes the top-left one. A non-square selection returns before anything is lifted or
    // stamped.
    if (n != editing.selection.rect.height())
        return false;
    // A quarter turn anticlockwise, as the whole cell turns.
    transformSelection(sheet, editing, n, n, [n](int x, int y) { return x * n + (n - 1 - y); });
    return true;
}

void eraseSelection(SpriteSheet& sheet, SpriteEditing& editing)
{
    // Read before lifting; lifting does not change the rect.
    const int w = editing.selection.rect.width();
    const int h = editing.selection.rect.height();
    liftSelection(sheet, editing);
    editing.selection.pixels.fill('\0');
    // The identity mapping keeps the zeroed pixels. Its lift is a no-op, because they are already
    // lifted, and its stamp writes the cleared area inside one step.
    transformSelection(sheet, editing, w, h, [w](int x, int y) { return y * w + x; });
}

// An empty selection leaves copiedSelection as it was. A lifted one is copied as it is held,
// including any part moved past the edge; otherwise each pixel is read from the current cell. The
// rect is kept too, so a paste returns to the same place.
void copySelection(const SpriteSheet& sheet, SpriteEditing& editing)
{
    const SheetSelection& s = editing.selection;
    if (!s.exists())
        return;
    if (s.lifted) {
        editing.copiedSelection = CopiedSelection{s.rect, s.pixels};
        return;
    }
    CopiedSelection copied{s.rect, QByteArray(qsizetype(s.rect.width()) * s.rect.height(), '\0')};
    for (int y = 0; y < s.rect.height(); ++y)
        for (int x = 0; x < s.rect.width(); ++x)
            copied.pixels[qsizetype(y) * s.rect.width() + x] =
                char(sheet.pixel(editing.currentCell, s.rect.left() + x, s.rect.top() + y));
    editing.copiedSelection = copied;
}

bool pasteSelection(SpriteSheet& sheet, SpriteEditing& editing)
{
    if (editing.copiedSelection.rect.isEmpty())
        return false;
    // Nothing copied means no step is opened.
    const SheetStep step(sheet, editing);
    SheetSelection& s = editing.selection;
    const QByteArrayView cell = sheet.cellData(editing.currentCell);
    // Under is the cell as shown now, so a previously lifted selection stays stamped where it was,
    // which sets it down.
    s.under = QByteArray(cell.data(), cell.size());
    s.rect = editing.copiedSelection.rect;
    s.pixels = editing.copiedSelection.pixels;
    s.lifted = true;
    // Pixels copied from a larger cell (another sheet opened since) do not all fit.
    cropSelection(sheet, editing);
    // Draws the pasted pixels over the cell inside the step opened above.
    stampSelection(sheet, editing);
    return true;
}
