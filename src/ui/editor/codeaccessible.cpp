// SPDX-License-Identifier: MIT
#include "ui/editor/codeaccessible.h"

#include "core/editor/textmodel.h"
#include "ui/app/mainwindow.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {

// The rows in view, first and past-the-last.
std::pair<int, int> rowsInView(const TextModel& t)
{
    // Both ends are clamped into [0, lineCount], and the end is never before the start. For
    // example, 10 lines with topRow 8 and viewRows 5 give {8, 10}, and a topRow past the end gives
    // an empty range.
    const int first = std::clamp(t.topRow, 0, t.lineCount());
    return {first, std::clamp(t.topRow + t.viewRows, first, t.lineCount())};
}

// Where (row, col) falls in the text of the rows in view; rows above the view give 0,
// rows below it the text's end.
int offsetOf(const TextModel& t, int row, int col)
{
    const auto [first, last] = rowsInView(t);
    int offset = 0;
    // Each row adds its length plus one for the '\n' that shown() joins rows with, so these
    // offsets index the same string text() returns. For example, rows "ab" and "cde" in view put
    // (second row, col 2) at 3 + 2 = 5.
    for (int r = first; r < last; ++r) {
        const int length = int(t.codeLines[r].size());
        if (r == row)
            return offset + std::clamp(col, 0, length);
        offset += length + 1;
    }
    // A row below the view takes the offset - 1 that undoes the last separator, which is the shown
    // text's length. The max gives 0 when no rows are in view.
    return row < first ? 0 : std::max(0, offset - 1);
}

// Stands for the painted code view as an editable multi-line text. Every answer is worked out
// afresh from the window's TextModel and covers only the rows in view. The setters do nothing.
class CodeViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CodeViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Code");
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    // ---- QAccessibleTextInterface ----
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const TextModel* t = model();
        // Only selection index 0 exists, and only while selecting. The mark gives the start, and
        // the end is never reported before the start.
        if (selectionIndex != 0 || !t || !t->selecting)
            return;
        *startOffset = offsetOf(*t, t->markRow, t->markCol);
        *endOffset = std::max(*startOffset, offsetOf(*t, t->cursorRow, t->cursorCol));
    }
    int selectionCount() const override
    {
        int start = 0;
        int end = 0;
        selection(0, &start, &end);
        // Counted as one selection only when its range is non-empty.
        return end > start ? 1 : 0;
    }
    // The selection and the cursor change only through the keys and taps, which also
    // repaint; a screen reader reads them.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override
    {
        const TextModel* t = model();
        return t ? offsetOf(*t, t->cursorRow, t->cursorCol) : 0;
    }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        // Out-of-range offsets are clamped into the shown text, so a request past its end returns
        // a shorter or empty string.
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        const TextModel* t = model();
        if (!t)
            return {};
        const auto [first, last] = rowsInView(*t);
        for (int r = first; r < last; ++r) {
            const int length = int(t->codeLines[r].size());
            // An offset equal to the row's length is the place past its last character, where the
            // '\n' sits. For example, with cellSize 20 and leftCol 0, offset 3 on the second row
            // in view is at (60, 20) in widget coordinates before mapToGlobal.
            if (offset <= length) {
                const QPoint cell((offset - t->leftCol) * t->cellSize, (r - t->topRow) * t->cellSize);
                return {widget()->mapToGlobal(cell), QSize(t->cellSize, t->cellSize)};
            }
            offset -= length + 1;
        }
        // An offset past the end of the shown text gets an empty rectangle.
        return {};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const TextModel* t = model();
        if (!t)
            return -1;
        const QPoint p = widget()->mapFromGlobal(point);
        // At least 1, so a zero cellSize cannot divide by zero.
        const int cell = std::max(1, t->cellSize);
        const int row = p.y() / cell + t->topRow;
        const auto [first, last] = rowsInView(*t);
        // Points above or below the rows in view give -1; a column beyond a row's end is clamped
        // to that end by offsetOf.
        if (row < first || row >= last)
            return -1;
        return offsetOf(*t, row, p.x() / cell + t->leftCol);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    const TextModel* model() const
    {
        // The model is reached through the view's top-level window; null when that window is not a
        // TfrmMain.
        const auto* w = qobject_cast<const TfrmMain*>(widget()->window());
        return w ? &w->text : nullptr;
    }
    QString shown() const
    {
        const TextModel* t = model();
        if (!t)
            return {};
        const auto [first, last] = rowsInView(*t);
        return t->codeLines.mid(first, last - first).join(u'\n');
    }
};

QAccessibleInterface* codeViewFactory(const QString&, QObject* object)
{
    // The view is recognised by its object name, not by its class name.
    if (object && object->isWidgetType() && object->objectName() == QLatin1StringView(codeViewObjectName))
        return new CodeViewAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installCodeViewAccessibility()
{
    // The static initializer runs once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(codeViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCodeCursor(QWidget* codeView, const TextModel& text)
{
    // Nothing is computed or sent while no assistive technology is listening.
    if (!QAccessible::isActive())
        return;
    // The offset counts from the first row in view, so a cursor above the view is announced at 0.
    QAccessibleTextCursorEvent event(codeView, offsetOf(text, text.cursorRow, text.cursorCol));
    QAccessible::updateAccessibility(&event);
}
