// SPDX-License-Identifier: MIT
#pragma once
// The one window: its four pages and their controls, the state of the whole run as plain
// data, and the event handlers that turn clicks, keys and pointer events into calls on the
// core. Handlers are grouped by page in their own files (ui/editor, ui/sprite, ui/app).

#include "core/base/textfile.h"
#include "core/commands/commandstate.h"
#include "core/config/settingslist.h"
#include "core/config/targets.h"
#include "core/config/workspace.h"
#include "core/editor/syntax.h"
#include "core/editor/textmodel.h"
#include "core/features/codebuffer.h"
#include "core/sprite/canvasview.h"
#include "core/sprite/spriteediting.h"
#include "core/sprite/spritesheet.h"
#include "ui/app/windowsinks.h"
#include "ui/editor/coderenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class PaintSurface;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class SelectList;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTouchEvent;
class QWheelEvent;
class QTimer;
template <typename T> class QFutureWatcher;
struct WindowLayout;

// What one write of the journal did: how the code buffer went out, whether the sheet
// buffer did, and what went wrong.
struct JournalOutcome {
    std::optional<CodeBufferWritten> code;
    bool sheetWritten = false;
    QStringList problems;
};

class TfrmMain : public QWidget {
    Q_OBJECT

public:
    // Runs the whole start-up sequence; the window is ready to show when this returns.
    // Its messages, web addresses and program starts go to sinks (desktopSinks() in main).
    explicit TfrmMain(WindowSinks sinks, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The one path of every modal message: the window's message sink.
    void showMessage(const QString& message);

    // One step of the sprite sheet's history back or forth, shown at once; nothing when
    // there is none ("Un", a long press on it, and the hardware shortcuts on the Sprite page).
    void undoSheet();
    void redoSheet();

    // Where messages, web addresses and program starts go; fixed at construction.
    const WindowSinks sinks;

    // ---- State of the run (plain data; painting reads it and changes nothing) ----
    Workspace workspace;
    SettingsList settingsList;
    TextEncoding settingsEncoding = TextEncoding::Utf8;
    bool keepSettingsFile = false; // it was there but could not be read: never written over
    QStringList keywordList;
    TextModel text;        // codeLines (with its history), cursor, view, selection mark, modified
    QStringList clipLines; // the internal clipboard
    CommandState commands; // findText, replaceText, functionRows, selectMode, prefixLength
    SpriteSheet sheet;     // the document: pixels, cell size and count, its history
    SpriteEditing sprite;  // current cell, colour, tool, direction, copied cell, zoom, palette
    // Two fingers on the canvas: the view when the second one landed. Until the last finger
    // lifts, the touch only moves the view.
    std::optional<CanvasPinch> canvasPinch;
    // Two fingers on the code view: the columns and their distance when the second landed.
    struct CodePinch {
        int columns = 32;
        double distance = 0;
    };
    std::optional<CodePinch> codePinch;
    qint64 sheetBufferRevision = -1; // the sheet's revision the sheet buffer holds
    int pageWidth = 0;
    int pageHeight = 0;
    int stripHeight = 0;

    // Keyboard state.
    std::array<QPushButton*, 80> keys{};
    bool shiftOn = false;
    int labelCycle = 0;
    int keyWidth = 0;
    int keyHeight = 0;

    // Code view drag state.
    ViewDrag drag;
    // A press held still this long on a word selects it.
    static constexpr int longPressMs = 500;
    QTimer* longPress = nullptr;
    QPointF longPressAt;
    bool longPressed = false; // the press selected a word: its moves do not scroll
    // The steady clock of the edits: a pause in typing starts a new step of the history.
    QElapsedTimer editClock;

    // ---- Controls (public so that tests can drive the real widgets) ----
    QTabBar* TabControl1 = nullptr;
    QWidget* TabItem1 = nullptr; // Code
    QWidget* TabItem2 = nullptr; // Sprite
    QWidget* TabItem3 = nullptr; // Help
    QWidget* TabItem4 = nullptr; // System

    // Code page.
    QWidget* pnlBasMenu = nullptr;
    QPushButton* btTextNew = nullptr;
    QPushButton* btTextOpen = nullptr;
    QPushButton* btTextSave = nullptr;
    QLineEdit* edtFile = nullptr;
    QLabel* lblLine = nullptr;
    QPushButton* btRun = nullptr;
    PaintSurface* pntProg = nullptr;
    QImage imgFonts;         // the 160 x 160 font atlas
    SyntaxAtlases imgSyntax; // the atlas tinted once per syntax class
    SyntaxLines syntax;      // the code's line states, learnt as rows are shown
    // Each target's prelude function names, read from its prelude file the first time the
    // colours need them.
    std::array<std::optional<QStringList>, consoleTargets.size()> preludeNames;
    QWidget* pnlBasfiles = nullptr;
    QListWidget* lstBasfiles = nullptr;
    QWidget* pnlBasfilesBt = nullptr;
    QPushButton* btTextOk = nullptr;
    QPushButton* btTextCancel = nullptr;
    QPushButton* btTextDelete = nullptr;
    QPushButton* btTextArchive = nullptr;
    QWidget* pnlKeys = nullptr;

    // Sprite page.
    QWidget* pnlGraMenu = nullptr;
    QPushButton* btGraNew = nullptr;
    QPushButton* btGraOpen = nullptr;
    QPushButton* btGraSave = nullptr;
    QLineEdit* edtGraFile = nullptr;
    QLabel* lblCel = nullptr;
    QWidget* pnlGraFiles = nullptr;
    QListWidget* lstGrafiles = nullptr;
    QWidget* pnlGrafileBt = nullptr;
    QPushButton* btGraOk = nullptr;
    QPushButton* btGraCancel = nullptr;
    QPushButton* btGraArchive = nullptr;
    PaintSurface* pntMain = nullptr;
    QWidget* pnlGraTools = nullptr;
    PaintSurface* pntColor = nullptr;
    PaintSurface* pntView = nullptr;
    QPushButton* btGraAdd = nullptr;
    QPushButton* btGraDel = nullptr;
    QPushButton* btGraBack = nullptr;
    QPushButton* btGraNext = nullptr;
    QPushButton* btGraCopy = nullptr;
    QPushButton* btGraPaste = nullptr;
    QPushButton* btGraPaint = nullptr;
    QPushButton* btGraRotate = nullptr;
    QPushButton* btGraFlipV = nullptr;
    QPushButton* btGraFlipH = nullptr;
    QPushButton* btGraShiftU = nullptr;
    QPushButton* btGraShiftR = nullptr;
    QPushButton* btGraShiftD = nullptr;
    QPushButton* btGraShiftL = nullptr; // "Un"; held for redoHoldMs it reads "Rd" and redoes
    static constexpr int redoHoldMs = 500;
    QTimer* redoHold = nullptr;
    bool redoHeld = false; // the press on "Un" was held long enough to redo
    QPushButton* btGraData = nullptr;

    // Help page.
    QPlainTextEdit* Memo1 = nullptr;

    // System page.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* edtWidth = nullptr;
    QLineEdit* edtKeyHeight = nullptr;
    QLineEdit* edtCommand = nullptr;
    QLineEdit* edtSpriteSize = nullptr;
    QLineEdit* edtOpenmsxdir = nullptr;
    QComboBox* cmbLang = nullptr;
    QCheckBox* chkGfx9000 = nullptr;
    QCheckBox* chkSyntax = nullptr; // "Syntax colours", the setting "syntax"
    QComboBox* cmbColor = nullptr;
    QPushButton* btDefault = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btWebsite = nullptr;
    QPushButton* btExportAll = nullptr;
    QPushButton* btExport = nullptr;
    QPushButton* btQuit = nullptr;

    // The floating selection list.
    QWidget* pnlSelect = nullptr;
    SelectList* lstSelect = nullptr;
    QWidget* pnlSelButton = nullptr;
    QPushButton* btnSelCancel = nullptr;

    // ---- Window (ui/app/mainwindow.cpp) ----
    void layoutControls();
    void showPage(int index); // the tab control's page switch
    void btQuitClick();

    // ---- Journal (ui/app/journal.cpp) ----
    // The code and sheet buffers go to disk this long after the last edit, away from the
    // window's thread; closing writes them at once.
    static constexpr int journalDelayMs = 2000;
    QTimer* journalTimer = nullptr;
    QFutureWatcher<JournalOutcome>* journalWatcher = nullptr;
    bool journalPending = false;      // a write was started and its outcome not yet taken
    qint64 journaledCodeRevision = 0; // the text as the code buffer on disk holds it
    qint64 journalingCodeRevision = 0;
    qint64 journalingSheetRevision = 0;
    QString journalingSheetName; // the name and cell that go with the sheet being written
    int journalingSheetCell = 0;
    QString journalProblem; // the last failure said, so it is said once
    void createJournal();
    // Every edit ends here: the journal's timer starts again when a buffer is behind.
    void noteEdit();
    // Starts a write of the buffers that are behind (none: nothing); false when nothing
    // was behind or a write is still under way.
    bool writeJournal();
    void journalWritten();
    // Waits for a write under way and takes its outcome, so nothing else writes the
    // buffers at the same time.
    void finishJournal();

    // ---- Keyboard (ui/editor/keyboard.cpp) ----
    void layoutKeys(const WindowLayout& layout);
    void captionPass(int page);
    void resetKeyboardPage();

    // ---- Code page (ui/editor) ----
    void dispatchKey(const QString& caption);
    CommandContext commandContext();
    void applyCommandEffects(const CommandEffects& fx);
    bool keysGoToCode() const;
    void repaintCode();
    void applyEditEffects(const EditEffects& fx);
    void pntProgPaint(QPainter& painter);
    // What the code view paints with: no colours when the setting "syntax" is "0".
    CodeColours codeColours();
    void pntProgMouseDown(QMouseEvent* event);
    void pntProgMouseMove(QMouseEvent* event);
    void pntProgMouseUp(QMouseEvent* event);
    void pntProgLongPress();
    // One finger taps and drags as the mouse does; two pinch the "width" setting.
    void pntProgTouch(QTouchEvent* event);
    void btTextNewClick();
    void btTextOpenClick();
    void btTextSaveClick();
    void btTextOkClick();
    // Ends the step of New or Open and shows its file name and text.
    void closeFileStep();
    void btTextCancelClick();
    void btTextDeleteClick();
    void btRunClick();
    void btnSelCancelClick();
    void lstSelectClick();
    void showSelectList(const QStringList& items);
    void hideSelectList();

    // ---- Sprite page (ui/sprite) ----
    void refreshCellLabel();
    void pntMainPaint(QPainter& painter);
    void pntMainMouseDown(QMouseEvent* event);
    void pntMainMouseMove(QMouseEvent* event);
    void pntMainMouseUp(QMouseEvent* event);
    void pntMainTouch(QTouchEvent* event);
    void pntMainWheel(QWheelEvent* event);
    // One pointer on the canvas, from the mouse or one finger.
    void canvasPress(QPointF at);
    void canvasMove(QPointF at);
    void canvasRelease();
    void repaintCanvas();
    void pntColorPaint(QPainter& painter);
    void pntColorMouseDown(QMouseEvent* event);
    void pntViewPaint(QPainter& painter);
    void pntViewMouseDown(QMouseEvent* event);
    void btGraNewClick();
    void btGraOpenClick();
    void btGraSaveClick();
    void btGraOkClick();
    void btGraCancelClick();
    void btGraToolClick(QPushButton* button);
    void btGraUndoClick();
    void endUndoHold();
    void btGraDataClick();

    // ---- System and Help pages (ui/app/systempage.cpp) ----
    void showSettings();
    void fillHelpPage();
    void cmbLangChange(int index);
    void btApplyClick();
    void btDefaultClick();
    void btWebsiteClick();
    void btExportAllClick();
    void btTextArchiveClick();
    void btGraArchiveClick();

protected:
    void closeEvent(QCloseEvent* event) override;    // FormClose
    void resizeEvent(QResizeEvent* event) override;  // FormResize
    void keyPressEvent(QKeyEvent* event) override;   // FormKeyDown
    void keyReleaseEvent(QKeyEvent* event) override; // FormKeyUp
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void FormCreate();
    void FormClose();
    void FormResize();
    // The first size and place: the designed size where the screen holds it, else smaller.
    void placeOnScreen();
    // "Sh" looks pressed while the second keyboard page is up.
    void showShiftLatch();
    void loadSettingsAndKeywords();
    void loadCodeBuffer();
    void loadSheetBufferAtStart();
};
