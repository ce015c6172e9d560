// SPDX-License-Identifier: MIT
// The Sprite page: canvas, palette strip, preview, cell buttons and sprite files. The rules
// are in core/sprite; these handlers turn events into calls there and repaint.

#include "core/base/filelist.h"
#include "core/formats/imagereader.h"
#include "core/sprite/canvasview.h"
#include "core/sprite/celloperations.h"
#include "core/sprite/sheetimport.h"
#include "core/sprite/spritefile.h"
#include "core/sprite/spriteselection.h"
#include "core/sprite/spritetools.h"
#include "ui/app/look.h"
#include "ui/app/mainwindow.h"
#include "ui/app/paintsurface.h"
#include "ui/sprite/spriterender.h"

#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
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
    const QColor ground = canvasGround(pntMain->palette());
    painter.fillRect(pntMain->rect(), ground);
    paintSpriteCanvas(painter, sheet, sprite, ground);
}

void TfrmMain::repaintCanvas()
{
    pntMain->update();
    pntView->update();
}

void TfrmMain::canvasPress(QPointF at)
{
    const auto pixel = canvasPixelAt(sheet, sprite, at.x(), at.y());
    if (!pixel)
        return;
    if (pressCanvas(sheet, sprite, pixel->x(), pixel->y())) {
        repaintCanvas();
        noteEdit();
    }
}

void TfrmMain::canvasMove(QPointF at)
{
    // Once a gesture is under way it follows the pointer past the edge (a shape keeps its
    // form, the pen line is cut there); before it, only a pixel of the grid starts one.
    bool changed = false;
    if (sprite.stroke.active) {
        const QPoint p = canvasPointAt(sprite, at.x(), at.y());
        changed = dragCanvas(sheet, sprite, p.x(), p.y());
    } else if (const auto pixel = canvasPixelAt(sheet, sprite, at.x(), at.y())) {
        changed = dragCanvas(sheet, sprite, pixel->x(), pixel->y());
    }
    if (changed)
        repaintCanvas();
}

void TfrmMain::canvasRelease()
{
    const bool wasActive = sprite.stroke.active;
    endStroke(sheet, sprite);
    btGraPaint->setText(penKindCaption(sprite.penKind));
    if (wasActive)
        repaintCanvas();
    noteEdit();
}

void TfrmMain::pntMainMouseDown(QMouseEvent* event)
{
    canvasPress(event->position());
}

void TfrmMain::pntMainMouseMove(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        canvasMove(event->position());
}

void TfrmMain::pntMainMouseUp(QMouseEvent*)
{
    canvasRelease();
}

void TfrmMain::pntMainTouch(QTouchEvent* event)
{
    const QList<QEventPoint>& points = event->points();
    QList<const QEventPoint*> down;
    for (const QEventPoint& p : points)
        if (p.state() != QEventPoint::Released)
            down.append(&p);
    const bool over = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;

    if (!canvasPinch && down.size() >= 2) {
        // A second finger: what the first one drew was no stroke, and from now on the
        // fingers move the view.
        if (cancelStroke(sheet, sprite))
            repaintCanvas();
        const QPointF a = down[0]->position();
        const QPointF b = down[1]->position();
        canvasPinch = CanvasPinch{sprite.pixelSize, sprite.viewOffset, (a + b) / 2, QLineF(a, b).length()};
    }
    if (canvasPinch) {
        if (over) {
            canvasPinch.reset();
        } else if (down.size() >= 2) {
            const QPointF a = down[0]->position();
            const QPointF b = down[1]->position();
            if (pinchView(sprite, sheet, *canvasPinch, (a + b) / 2, QLineF(a, b).length(), pntMain->size()))
                pntMain->update();
        }
        // One finger left of two pans nothing and never paints until the last one lifts.
        return;
    }

    if (points.isEmpty())
        return;
    const QEventPoint& finger = points.first();
    if (event->type() == QEvent::TouchCancel) {
        if (cancelStroke(sheet, sprite))
            repaintCanvas();
        return;
    }
    switch (finger.state()) {
    case QEventPoint::Pressed: canvasPress(finger.position()); break;
    case QEventPoint::Released:
        canvasMove(finger.position());
        canvasRelease();
        break;
    default: canvasMove(finger.position()); break;
    }
}

void TfrmMain::pntMainWheel(QWheelEvent* event)
{
    // Ctrl + wheel zooms about the pointer; the plain wheel is left to the page.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0 && zoomView(sprite, sheet, steps, event->position(), pntMain->size()))
        pntMain->update();
    event->accept();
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
    // Pictures are imported into cells of the current size; anything else is a sprite file.
    if (isImportableImageName(name)) {
        const Result<> imported = importImageFile(sheet, sprite, workspace.spriteFilesDir + name);
        if (!imported) {
            showMessage(imported.message());
            return;
        }
    } else {
        const Result<SpriteFileLoad> load = loadSpriteFile(sheet, sprite, workspace.spriteFilesDir + name);
        if (!load) {
            showMessage(load.message());
            return;
        }
        setDownSelection(sprite);
        if (load->resized)
            layoutControls();
    }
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
        pntMain->update();
        return;
    }
    // While there is a selection these act on it alone; "Ps" with the "Se" tool pastes
    // pixels copied from a selection as a new one even when none is marked.
    using SelectionOperation = void (*)(SpriteSheet&, SpriteEditing&);
    const std::array<std::pair<QPushButton*, SelectionOperation>, 6> selectionOperations{{
        {btGraFlipV, flipSelectionV},
        {btGraFlipH, flipSelectionH},
        {btGraRotate, [](SpriteSheet& s, SpriteEditing& e) { rotateSelection(s, e); }},
        {btGraShiftD, eraseSelection},
        {btGraCopy, [](SpriteSheet& s, SpriteEditing& e) { copySelection(s, e); }},
        {btGraPaste, [](SpriteSheet& s, SpriteEditing& e) { pasteSelection(s, e); }},
    }};
    const bool pastesSelection =
        button == btGraPaste && sprite.penKind == selectTool && !sprite.copiedSelection.rect.isEmpty();
    if (sprite.selection.exists() || pastesSelection) {
        for (const auto& [control, operation] : selectionOperations) {
            if (control == button) {
                operation(sheet, sprite);
                refreshCellLabel();
                return;
            }
        }
    }
    if (button == btGraShiftR) {
        // Only the caption changes; the cell is shifted by "Sh".
        nextShiftDirection(sprite);
        btGraShiftR->setText(shiftDirectionCaption(sprite.shiftDirection));
        return;
    }
    // Every other button sets the selection down first.
    setDownSelection(sprite);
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
