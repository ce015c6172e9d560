// SPDX-License-Identifier: MIT
// The journal: a couple of seconds after the last edit the code buffer and the settings that
// go with it (the file name, the buffer's encoding) are written again, so a program killed
// at any moment loses at most those seconds. The lines are a snapshot the edits never change
// (the document replaces lines, it never changes one in place), so the write runs away from
// the window's thread and typing never waits for it, however large the program.

#include "core/editor/codebuffer.h"
#include "ui/app/mainwindow.h"

#include <QFutureWatcher>
#include <QLineEdit>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What one journal write was given, all of it copied on the window's thread.
struct JournalJob {
    QString codePath;
    QStringList lines;
    TextEncoding readIn = TextEncoding::Utf8;
    QString settingsPath; // empty: the settings file is left alone
    SettingsList settings;
    TextEncoding settingsEncoding = TextEncoding::Utf8;
};

JournalOutcome runJournalJob(const JournalJob& job)
{
    JournalOutcome outcome;
    const Result<CodeBufferWritten> code = writeCodeBufferLines(job.codePath, job.lines, job.readIn);
    if (!code) {
        outcome.problem = code.message();
        return outcome;
    }
    outcome.code = *code;
    if (job.settingsPath.isEmpty())
        return outcome;
    SettingsList settings = job.settings;
    rememberCodeBufferEncoding(settings, *code);
    if (const Result<> written = writeTextFile(job.settingsPath, settings.lines, job.settingsEncoding);
        !written)
        outcome.problem = written.message();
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
    if (text.codeLines.revision() != journaledCodeRevision)
        journalTimer->start();
}

void TfrmMain::writeJournal()
{
    // One write at a time; the one under way calls again when it is done.
    if (journalWatcher->isRunning())
        return;
    if (text.codeLines.revision() == journaledCodeRevision)
        return;
    JournalJob job;
    job.codePath = workspace.codeBufferPath;
    job.lines = text.codeLines.toList();
    job.readIn = text.encoding;
    settingsList.setValue(QStringLiteral("code"), edtFile->text());
    if (!keepSettingsFile) {
        job.settingsPath = workspace.settingsPath;
        job.settings = settingsList;
        job.settingsEncoding = settingsEncoding;
    }
    journalingRevision = text.codeLines.revision();
    journalWatcher->setFuture(QtConcurrent::run(runJournalJob, std::move(job)));
}

void TfrmMain::journalWritten()
{
    const JournalOutcome outcome = journalWatcher->result();
    if (outcome.code) {
        rememberCodeBufferEncoding(settingsList, *outcome.code);
        journaledCodeRevision = journalingRevision;
    }
    // A disk that stays full would say so every two seconds: each problem is said once,
    // and again only after a write went through.
    if (outcome.problem.isEmpty())
        journalProblem.clear();
    else if (outcome.problem != journalProblem)
        showMessage(journalProblem = outcome.problem);
    // Edits made while it was written go in the next one.
    noteEdit();
}

void TfrmMain::finishJournal()
{
    journalTimer->stop();
    journalWatcher->waitForFinished();
}
