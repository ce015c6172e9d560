// SPDX-License-Identifier: MIT
// The Sprite page: canvas, palette strip, preview, cell buttons and sprite files. The rules
// are in core/sprite; these handlers turn events into calls there and repaint.

#include "core/base/filelist.h"
#include "core/sprite/celloperations.h"
#include "core/sprite/spritefile.h"
#include "core/sprite/spritetools.h"
#include "ui/app/look.h"
#include "ui/app/mainwindow.h"
#include "ui/app/paintsurface.h"
#include "ui/sprite/spriterender.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <utility>

void TfrmMain::refreshCellLabel()
{
    lblCel->setText(QStringLiteral("%1/%2").arg(sprite.currentCell).arg(sheet.cellCount() - 1));
    // New, Open and their undo change the name with the sheet.
    if (edtGraFile->text() != sprite.fileName)
        edtGraFile->setText(sprite.fileName);
    pntMain->update();
    pntView->update();
    noteEdit();
}

void TfrmMain::pntMainPaint(QPainter& painter)
{
    // The gaps between the pixel squares show a ground that keeps the squares apart.
    painter.fillRect(pntMain->rect(), canvasGround(pntMain->palette()));
    paintSpriteCanvas(painter, sheet, sprite);
}

void TfrmMain::pntMainMouseDown(QMouseEvent* event)
{
    const auto pixel = canvasPixelAt(sheet, sprite, event->position().x(), event->position().y());
    if (!pixel)
        return;
    const bool changed = pressCanvas(sheet, sprite, pixel->x(), pixel->y());
    btGraPaint->setText(penKindCaption(sprite.penKind));
    if (changed) {
        pntMain->update();
        pntView->update();
        noteEdit();
    }
}

void TfrmMain::pntMainMouseMove(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const auto pixel = canvasPixelAt(sheet, sprite, event->position().x(), event->position().y());
    if (pixel && dragCanvas(sheet, sprite, pixel->x(), pixel->y())) {
        pntMain->update();
        pntView->update();
    }
}

void TfrmMain::pntMainMouseUp(QMouseEvent*)
{
    endStroke(sheet, sprite);
    noteEdit();
}

void TfrmMain::pntColorPaint(QPainter& painter)
{
    painter.fillRect(pntColor->rect(), canvasGround(pntColor->palette()));
    paintPaletteStrip(painter, sprite, stripHeight);
}

void TfrmMain::pntColorMouseDown(QMouseEvent* event)
{
    // Past the sixteenth swatch (the strip is as wide as the page) a press selects nothing.
    if (const auto colour = stripColourAt(event->position().x(), stripHeight)) {
        sprite.currentColour = *colour;
        pntColor->update();
    }
}

void TfrmMain::pntViewPaint(QPainter& painter)
{
    painter.fillRect(pntView->rect(), pntView->palette().color(QPalette::Window));
    painter.scale(2, 2);
    paintSpritePreview(painter, sheet, sprite);
}

void TfrmMain::pntViewMouseDown(QMouseEvent*)
{
    sprite.currentColour = 0;
    pntColor->update();
}

void TfrmMain::btGraNewClick()
{
    clearSheet(sheet, sprite);
    refreshCellLabel();
}

void TfrmMain::btGraOpenClick()
{
    pnlGraTools->hide();
    pntMain->hide();
    lstGrafiles->clear();
    lstGrafiles->addItems(listFiles(workspace.spriteFilesDir));
    pnlGraFiles->show();
}

void TfrmMain::btGraSaveClick()
{
    const Result<> saved = saveSprite(sheet, workspace.spriteFilesDir, edtGraFile->text());
    showMessage(saved ? QStringLiteral("Saved.") : saved.message());
}

void TfrmMain::btGraOkClick()
{
    const QList<QListWidgetItem*> selected = lstGrafiles->selectedItems();
    if (selected.isEmpty())
        return;
    const QString name = selected.first()->text();
    // A file that went away or cannot be read is reported and the chooser stays open, so
    // another file can be picked; the sheet and the name for Save stay as they were.
    const Result<SpriteFileLoad> load = loadSpriteFile(sheet, sprite, workspace.spriteFilesDir + name);
    if (!load) {
        showMessage(load.message());
        return;
    }
    if (load->resized)
        layoutControls();
    pnlGraFiles->hide();
    pnlGraTools->show();
    pntMain->show();
    refreshCellLabel();
}

void TfrmMain::btGraCancelClick()
{
    pnlGraFiles->hide();
    pnlGraTools->show();
    pntMain->show();
}

void TfrmMain::btGraToolClick(QPushButton* button)
{
    if (button == btGraPaint) {
        nextPenKind(sprite);
        btGraPaint->setText(penKindCaption(sprite.penKind));
        return;
    }
    if (button == btGraShiftR) {
        // Only the caption changes; the cell is shifted by "Sh".
        nextShiftDirection(sprite);
        btGraShiftR->setText(shiftDirectionCaption(sprite.shiftDirection));
        return;
    }
    using Operation = void (*)(SpriteSheet&, SpriteEditing&);
    const std::array<std::pair<QPushButton*, Operation>, 11> operations{{
        {btGraAdd, addCell},                                                          // "Ad"
        {btGraDel, deleteCell},                                                       // "Dl"
        {btGraBack, [](SpriteSheet& s, SpriteEditing& e) { previousCell(s, e); }},    // "<-"
        {btGraNext, [](SpriteSheet& s, SpriteEditing& e) { nextCell(s, e); }},        // "->"
        {btGraCopy, [](SpriteSheet& s, SpriteEditing& e) { copyCurrentCell(s, e); }}, // "Cp"
        {btGraPaste, pasteCell},                                                      // "Ps"
        {btGraRotate, [](SpriteSheet& s, SpriteEditing& e) { rotateCell(s, e); }},    // "Rt"
        {btGraFlipV, flipCellV},                                                      // "Fv"
        {btGraFlipH, flipCellH},                                                      // "Fh"
        {btGraShiftU, shiftCell},                                                     // "Sh"
        {btGraShiftD, eraseCell},                                                     // "Er"
    }};
    for (const auto& [control, operation] : operations) {
        if (control == button) {
            operation(sheet, sprite);
            refreshCellLabel();
            return;
        }
    }
}

void TfrmMain::endUndoHold()
{
    redoHold->stop();
    btGraShiftL->setText(QStringLiteral("Un"));
}

void TfrmMain::btGraUndoClick()
{
    if (redoHeld)
        redoSheet();
    else
        undoSheet();
}

void TfrmMain::undoSheet()
{
    if (undoSheetStep(sheet, sprite))
        refreshCellLabel();
}

void TfrmMain::redoSheet()
{
    if (redoSheetStep(sheet, sprite))
        refreshCellLabel();
}
