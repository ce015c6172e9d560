// SPDX-License-Identifier: MIT
// The Code page's file handlers: New, Open, the file chooser, Save and Run.

#include "core/base/filelist.h"
#include "core/commands/finishedit.h"
#include "core/features/codefiles.h"
#include "core/features/runexport.h"
#include "ui/app/mainwindow.h"
#include "ui/app/paintsurface.h"

#include <QLineEdit>
#include <QListWidget>

void TfrmMain::btTextNewClick()
{
    // One step of the history, so an accidental New is taken back with "Un".
    text.fileName = edtFile->text();
    startEdit(text);
    edtFile->clear();
    text.fileName.clear();
    newCodeSkeleton(text, settingsList.value(u"lang"));
    resetCursor(text);
    closeFileStep();
}

void TfrmMain::btTextOpenClick()
{
    pntProg->hide();
    pnlKeys->hide();
    lstBasfiles->clear();
    lstBasfiles->addItems(listFiles(workspace.codeFilesDir));
    pnlBasfiles->show();
}

void TfrmMain::btTextSaveClick()
{
    const Result<> saved = saveCode(text, workspace, edtFile->text());
    showMessage(saved ? QStringLiteral("Saved.") : saved.message());
}

void TfrmMain::btTextOkClick()
{
    const QList<QListWidgetItem*> selected = lstBasfiles->selectedItems();
    if (selected.isEmpty())
        return;
    const QString name = selected.first()->text();
    // The name is taken only once the file is read, so name and text always belong
    // together; on failure the chooser stays open for another pick.
    text.fileName = edtFile->text();
    startEdit(text);
    const Result<> opened = openCode(text, workspace, name);
    if (opened)
        text.fileName = name;
    closeFileStep();
    if (!opened) {
        showMessage(opened.message());
        return;
    }
    pnlBasfiles->hide();
    pntProg->show();
    pnlKeys->show();
}

void TfrmMain::closeFileStep()
{
    EditClose close;
    close.followCursor = false;
    close.show = false;
    finishEdit(text, close);
    edtFile->setText(text.fileName);
    repaintCode();
    noteEdit();
}

void TfrmMain::btTextCancelClick()
{
    pnlBasfiles->hide();
    pnlKeys->show();
    pntProg->show();
}

// Delete stays hidden and does nothing: files leave the code folder only through Archive.
void TfrmMain::btTextDeleteClick() {}

void TfrmMain::btRunClick()
{
    const RunResult result =
        runProgram(text, edtFile->text(), workspace, settingsList, sheet, sprite.palette);
    if (!result.outcome)
        showMessage(result.outcome.message());
    if (const Result<> started = startRuntime(result, sinks.startProgram); !started)
        showMessage(started.message());
}
