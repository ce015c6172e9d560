// SPDX-License-Identifier: MIT
// The journal: a couple of seconds after the last edit the code buffer, the sheet buffer and
// the settings that go with them (the file names, the current cell, the code's encoding)
// are written again, so a program killed at any moment loses at most those seconds. What is
// written is a snapshot the edits never change (the text's lines are replaced, never changed
// in place; the sheet's bytes are copied), so the write runs away from the window's thread
// and typing or drawing never waits for it, however large the program.

#include "core/features/sheetbuffer.h"
#include "core/sprite/spritefile.h"
#include "ui/app/mainwindow.h"

#include "core/base/atomicfile.h"

#include <QFutureWatcher>
#include <QLineEdit>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What one journal write was given, all of it copied on the window's thread.
struct JournalJob {
    std::optional<QStringList> lines; // the code, when it is behind
    QString codePath;
    TextEncoding readIn = TextEncoding::Utf8;
    std::optional<QByteArray> sheetBytes; // the sheet, when it is behind
    QString sheetPath;
    QString settingsPath; // empty: the settings file is left alone
    SettingsList settings;
    TextEncoding settingsEncoding = TextEncoding::Utf8;
};

JournalOutcome runJournalJob(JournalJob job)
{
    JournalOutcome outcome;
    if (job.lines) {
        if (const auto code = writeCodeBufferLines(job.codePath, *job.lines, job.readIn)) {
            outcome.code = *code;
            rememberCodeBufferEncoding(job.settings, *code);
        } else {
            outcome.problems.append(code.message());
        }
    }
    if (job.sheetBytes) {
        if (const Result<> written = writeFileAtomically(job.sheetPath, *job.sheetBytes))
            outcome.sheetWritten = true;
        else
            outcome.problems.append(written.message());
    }
    // The settings name what the buffers now hold; after a failed write they name what the
    // old buffer held, which the window's own settings still do, so they wait for the next.
    if (!job.settingsPath.isEmpty() && outcome.problems.isEmpty())
        if (const Result<> written =
                writeTextFile(job.settingsPath, job.settings.lines, job.settingsEncoding);
            !written)
            outcome.problems.append(written.message());
    return outcome;
}

} // namespace

void TfrmMain::createJournal()
{
    journalTimer = new QTimer(this);
    journalTimer->setSingleShot(true);
    journalTimer->setInterval(journalDelayMs);
    connect(journalTimer, &QTimer::timeout, this, &TfrmMain::writeJournal);
    journalWatcher = new QFutureWatcher<JournalOutcome>(this);
    connect(journalWatcher, &QFutureWatcher<JournalOutcome>::finished, this, &TfrmMain::journalWritten);
    journaledCodeRevision = text.codeLines.revision();
}

void TfrmMain::noteEdit()
{
    // Start-up shows its sheet before the journal exists.
    if (journalTimer &&
        (text.codeLines.revision() != journaledCodeRevision || sheet.revision() != sheetBufferRevision))
        journalTimer->start();
}

bool TfrmMain::writeJournal()
{
    // One write at a time; the one under way looks again when it is done.
    if (journalPending)
        return false;
    JournalJob job;
    if (text.codeLines.revision() != journaledCodeRevision) {
        job.lines = text.codeLines.toList();
        job.codePath = workspace.codeBufferPath;
        job.readIn = text.encoding;
        settingsList.setValue(QStringLiteral("code"), edtFile->text());
    }
    if (sheet.revision() != sheetBufferRevision) {
        job.sheetBytes = spriteFileBytes(sheet);
        job.sheetPath = workspace.sheetBufferPath;
    }
    if (!job.lines && !job.sheetBytes)
        return false;
    job.settings = settingsList;
    if (job.sheetBytes) {
        journalingSheetName = sprite.fileName;
        journalingSheetCell = sprite.currentCell;
        setSheetBufferSettings(job.settings, journalingSheetName, journalingSheetCell);
    }
    if (!keepSettingsFile) {
        job.settingsPath = workspace.settingsPath;
        job.settingsEncoding = settingsEncoding;
    }
    journalingCodeRevision = text.codeLines.revision();
    journalingSheetRevision = sheet.revision();
    journalPending = true;
    journalWatcher->setFuture(QtConcurrent::run(runJournalJob, std::move(job)));
    return true;
}

void TfrmMain::journalWritten()
{
    if (!journalPending)
        return;
    journalPending = false;
    const JournalOutcome outcome = journalWatcher->result();
    if (outcome.code) {
        rememberCodeBufferEncoding(settingsList, *outcome.code);
        journaledCodeRevision = journalingCodeRevision;
    }
    if (outcome.sheetWritten) {
        setSheetBufferSettings(settingsList, journalingSheetName, journalingSheetCell);
        sheetBufferRevision = journalingSheetRevision;
    }
    // A disk that stays full would say so every two seconds: each problem is said once,
    // and again only after a write went through.
    const QString problem = outcome.problems.join(u'\n');
    if (problem.isEmpty())
        journalProblem.clear();
    else if (problem != journalProblem)
        showMessage(journalProblem = problem);
    // Edits made while it was written go in the next one.
    noteEdit();
}

void TfrmMain::finishJournal()
{
    if (!journalTimer)
        return;
    journalWatcher->waitForFinished();
    journalWritten();
    journalTimer->stop();
}
