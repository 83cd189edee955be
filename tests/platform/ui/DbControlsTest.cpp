/*
 * Exercises the data-aware grid, edit, text and combo box over a real table of rooms and
 * temperatures in a temporary database. The fixture creates a table with an eight-character string
 * field and a float field, appends three rows, moves to the first and binds a DataSource. Every
 * widget reads and writes through that source, so moving the table's cursor, editing, posting and
 * cancelling show up in the widgets, and the widgets' actions show up in the table. The tests
 * cover row tracking, column fitting, highlighting, tips for cut text, focus handling and number
 * entry, with a message hook catching refusals.
 */
#include "platform/db/Db.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace pf::db;
using namespace pf::ui;

namespace {

class BoundControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Called first, so each test starts from the same shared state before the database is
        // built.
        testsupport::resetSharedState();
        ASSERT_TRUE(dir.isValid());
        db.setDirectory(dir.path());
        db.open();
        TableDef def;
        def.fileName = QStringLiteral("faza.DB");
        // Faza keeps at most 8 characters, which is why the edit's maxLength is 8 and longer names
        // are cut; Ti_ is a float with width 0.
        def.fields = {{QStringLiteral("Faza"), FieldType::String, 8}, {QStringLiteral("Ti_"), FieldType::Float, 0}};
        def.passwordProtected = false;
        db.createTable(def);
        table.setDatabase(&db);
        table.setTableName(QStringLiteral("faza.DB"));
        table.open();
        // The three rows in this order: the grid addresses them as rows 0 to 2, the table as
        // record numbers 1 to 3.
        add(QStringLiteral("اتاق"), 70);
        add(QStringLiteral("آشپزخانه"), 68);
        add(QStringLiteral("حمام"), 75.5);
        // Puts the cursor on record 1 before the source is bound, so every widget starts on that
        // row.
        table.first();
        src.setDataSet(&table);
    }

    void add(const QString &name, double t)
    {
        // Each call appends, fills both fields and posts at once, so the row is stored and bound
        // widgets see it straight away.
        table.append();
        table.fieldByName(QStringLiteral("Faza")).setAsString(name);
        table.fieldByName(QStringLiteral("Ti_")).setAsFloat(t);
        table.post();
    }

    QTemporaryDir dir;
    Database db;
    Table table;
    DataSource src;
};

// Types any text, Persian letters included, key by key.
void typeText(QWidget *w, const QString &text)
{
    // Each character goes as a click of Key_unknown that carries the character as its text, so
    // letters with no Qt key code can be typed.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

TEST_F(BoundControls, GridShowsRowsAndFollowsTheCursor)
{
    DBGrid grid;
    grid.setDataSource(&src);
    // The second column has an empty title, so its header shows the field name Ti_, as checked
    // below.
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 90}, {QStringLiteral("Ti_"), QString(), -1}});
    EXPECT_EQ(grid.layoutDirection(), Qt::RightToLeft);
    DatasetTableModel *m = grid.datasetModel();
    ASSERT_EQ(m->rowCount(), 3);
    ASSERT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("فضا"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ti_"));
    EXPECT_EQ(grid.columnWidth(0), 90);
    // Row 2, column 1 is the third row's Ti_ value, shown with its fraction as 75.5.
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), QStringLiteral("75.5"));

    // The cursor selects its row.
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // recNo counts from 1 while grid rows count from 0: record 3 is row 2.
    table.setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, QModelIndex()));

    // Choosing a row moves the cursor; so does the keyboard.
    grid.selectionModel()->setCurrentIndex(m->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Making index row 0 current moves the table to record 1.
    EXPECT_EQ(table.recNo(), 1);
    grid.show();
    grid.setFocus();
    // The grid must be shown and focused for the key press to reach it; Down then moves the table
    // from record 1 to 2.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.recNo(), 2);

    // New rows appear; a closed dataset shows none.
    add(QStringLiteral("راهرو"), 65);
    EXPECT_EQ(m->rowCount(), 4);
    // Closing the table empties the model instead of keeping the last rows.
    table.close();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST_F(BoundControls, FittedGridShowsEveryColumnAndWholeTitlesAtItsWidth)
{
    DBGrid grid;
    grid.setDataSource(&src);
    const QString title = QStringLiteral("بار حرارتي كل فضا");
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 300}, {QStringLiteral("Ti_"), title, 300}});
    // 160 pixels cannot hold two 300-pixel columns, so fitting has to shrink them.
    grid.resize(160, 140);
    grid.fitColumnsToWidth();
    // Both columns fit inside the frame with no sideways scroll range, and every Faza text is
    // narrower than its column. The long title, laid out centred with word wrap in its column,
    // takes more than one line, and the header is at least that tall.
    auto check = [&] {
        const QFontMetrics cells(grid.font()), titles(grid.horizontalHeader()->font());
        EXPECT_LE(grid.columnWidth(0) + grid.columnWidth(1), grid.contentsRect().width());
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        for (int r = 0; r < grid.datasetModel()->rowCount(); ++r)
            EXPECT_LT(cells.horizontalAdvance(grid.datasetModel()->index(r, 0).data().toString()), grid.columnWidth(0));
        const QRect wrapped =
            titles.boundingRect(QRect(0, 0, grid.columnWidth(1) - 4, 1000), Qt::AlignCenter | Qt::TextWordWrap, title);
        EXPECT_GT(wrapped.height(), titles.height()) << "the title wraps";
        EXPECT_GE(grid.horizontalHeader()->height(), wrapped.height());
    };
    check();
    // Rows written later keep the columns fitted.
    add(QStringLiteral("اتاق خواب اصلي"), 70);
    check();
    // So does another font: the texts are measured in it.
    QFont larger = grid.font();
    larger.setPointSizeF(larger.pointSizeF() + 3);
    grid.setFont(larger);
    grid.fitColumnsToWidth();
    check();
}

// A grid off screen measures nothing while its rows change, and fits them
// when it is shown.
TEST_F(BoundControls, FittedGridOffScreenFitsItsRowsWhenShown)
{
    DBGrid grid;
    grid.setDataSource(&src);
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 60}, {QStringLiteral("Ti_"), QStringLiteral("دما"), 60}});
    grid.resize(400, 140);
    grid.fitColumnsToWidth();
    const int before = grid.columnWidth(1);
    // 1234567890.125 is far wider than the other values, yet while the grid is hidden its column
    // must keep the width it had.
    add(QStringLiteral("حمام"), 1234567890.125);
    EXPECT_EQ(grid.columnWidth(1), before);
    grid.show();
    // Showing the grid runs the fit it put off, so column 1 grows.
    EXPECT_GT(grid.columnWidth(1), before);
}

TEST_F(BoundControls, FittedGridKeepsNoRoomForAScrollBarItsRowsDoNotNeed)
{
    DBGrid grid;
    grid.setDataSource(&src);
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 150}, {QStringLiteral("Ti_"), QStringLiteral("دما"), 150}});
    // For each height, the vertical scroll bar shows only when the rows overflow the viewport, and
    // the two columns fill the viewport width exactly, taking back the bar's room when the bar is
    // hidden.
    for (int height : {100, 85, 50}) {
        grid.resize(240, height);
        grid.fitColumnsToWidth();
        grid.show();
        // Lets pending layout and scroll bar updates run before measuring.
        QCoreApplication::processEvents();
        // Rows' total height is row count times default row height; for example 3 rows of 30
        // pixels need 90, more than a 50-pixel viewport, so that case scrolls.
        const int rowsHeight = grid.datasetModel()->rowCount() * grid.verticalHeader()->defaultSectionSize();
        const bool scrolls = rowsHeight > grid.viewport()->height();
        EXPECT_EQ(grid.verticalScrollBar()->isVisible(), scrolls) << height;
        EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width()) << height;
    }
}

TEST_F(BoundControls, FittedGridNeverScrollsSideways)
{
    // 15 rows in all, more than a 120-pixel-high grid shows, so row 14 can only be reached by
    // scrolling.
    for (int i = 0; i < 12; ++i)
        add(QStringLiteral("همكف %1").arg(i), 70 + i);
    DBGrid grid;
    grid.setDataSource(&src);
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 150}, {QStringLiteral("Ti_"), QStringLiteral("دما"), 150}});
    grid.resize(200, 120);
    grid.fitColumnsToWidth();
    grid.show();
    const QRect before = grid.visualRect(grid.datasetModel()->index(0, 0));
    // Rows further down come into view; the columns stay where they are,
    // the first one whole.
    for (int row : {14, 3, 10}) {
        const QModelIndex last = grid.datasetModel()->index(row, 1);
        grid.scrollTo(last);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(last).center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(last).center());
        const QRect first = grid.visualRect(grid.datasetModel()->index(row, 0));
        EXPECT_EQ(first.left(), before.left()) << row;
        EXPECT_LE(first.right(), grid.viewport()->width()) << row;
    }
}

// A click on a row only half in view takes that row, current and
// highlighted alike, and then shows it whole; the second click of a double
// click (press, release, press, double click, release) still means it.
TEST_F(BoundControls, ClickOnAHalfVisibleRowTakesThatRowAndShowsItWhole)
{
    // 12 rows in all, more than the shortened viewport shows.
    for (int i = 0; i < 9; ++i)
        add(QStringLiteral("راهرو %1").arg(i), 60 + i);
    table.first();
    DBGrid grid;
    grid.setDataSource(&src);
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 150}});
    grid.show();
    // Frame height plus seven halves of a row makes the viewport three and a half rows high, so
    // the row at the bottom edge is cut in half.
    grid.resize(200, grid.height() - grid.viewport()->height() + 7 * grid.rowHeight(0) / 2);
    QList<int> clicked;
    QObject::connect(&grid, &QAbstractItemView::clicked, [&](const QModelIndex &i) { clicked << i.row(); });
    // Double clicks are recorded negated, so one list tells them apart from single clicks.
    QObject::connect(&grid, &QAbstractItemView::doubleClicked, [&](const QModelIndex &i) { clicked << -i.row(); });
    const auto rect = [&](int row) { return grid.visualRect(grid.datasetModel()->index(row, 0)); };
    // Timestamps step by 40 ms per event, so two presses in a round count as a double click; the
    // 1000 ms added after each round keeps rounds from joining.
    ulong ms = 100000;
    for (int clicks : {1, 2}) {
        // The row under the viewport's last pixel line is the one cut by the bottom edge.
        const int row = grid.rowAt(grid.viewport()->height() - 1);
        ASSERT_GT(rect(row).bottom(), grid.viewport()->height()) << clicks;
        // 20 across and 2 down from the row's top corner lands inside the visible part of the cut
        // row.
        const QPointF at = rect(row).topLeft() + QPoint(20, 2);
        clicked.clear();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            e.setTimestamp(ms += 40);
            QApplication::sendEvent(grid.viewport(), &e);
            // A single click stops after the first release; a double click sends all five events.
            if (clicks == 1 && t == QEvent::MouseButtonRelease)
                break;
        }
        EXPECT_EQ(table.recNo(), row + 1) << clicks;
        EXPECT_EQ(grid.selectionModel()->selectedRows(), QModelIndexList{grid.datasetModel()->index(row, 0)});
        EXPECT_LT(rect(row).bottom(), grid.viewport()->height()) << clicks;
        // A double click must report the single click first, then the double click, both on the
        // same row.
        EXPECT_EQ(clicked, (clicks == 1 ? QList<int>{row} : QList<int>{row, -row})) << clicks;
        ms += 1000;
    }
}

namespace {

// The rows the grid paints in the highlight colour (left of the cells'
// right-aligned texts).
QList<int> paintedHighlight(DBGrid &grid)
{
    const QImage shot = grid.viewport()->grab().toImage();
    QList<int> rows;
    for (int r = 0; r < grid.datasetModel()->rowCount(); ++r) {
        const QRect cell = grid.visualRect(grid.datasetModel()->index(r, 0));
        // A cell counts as highlighted when the pixel a quarter of the way in from its left edge,
        // at mid height, has the palette's highlight colour; right-aligned text leaves that spot
        // as background.
        if (QColor(shot.pixel(cell.left() + cell.width() / 4, cell.center().y())) == grid.palette().color(QPalette::Highlight))
            rows << r;
    }
    return rows;
}

} // namespace

// Whatever the user does on the grid, it highlights the row the dataset is
// on: Ctrl held on the highlighted row keeps the highlight, and a typed
// letter moves nothing.
TEST_F(BoundControls, GridAlwaysHighlightsTheCurrentRow)
{
    // Three acts that could change the selection without moving the cursor: Ctrl+click on the
    // current row, Ctrl+Space, and typing a Persian letter, which an item view may use for
    // keyboard search.
    const std::function<void(DBGrid &)> acts[] = {
        [](DBGrid &g) {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, g.visualRect(g.currentIndex()).center());
        },
        [](DBGrid &g) { QTest::keyClick(&g, Qt::Key_Space, Qt::ControlModifier); },
        [](DBGrid &g) { QTest::sendKeyEvent(QTest::Click, &g, Qt::Key(0x062D), QStringLiteral("ح"), {}); },
    };
    for (const auto &act : acts) {
        // The act's index in the array names the failing case.
        SCOPED_TRACE(&act - acts);
        DBGrid grid;
        grid.setDataSource(&src);
        grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 150}});
        grid.show();
        grid.setFocus();
        // Record 2 is grid row 1, so row 1 alone must be painted highlighted, before the act and
        // after it.
        table.setRecNo(2);
        ASSERT_EQ(paintedHighlight(grid), QList<int>{1});
        act(grid);
        EXPECT_EQ(table.recNo(), 2);
        EXPECT_EQ(paintedHighlight(grid), QList<int>{1});
    }
}

// Tab and Shift+Tab go on to the next and previous controls, from any row,
// the last included, and leave the row where it was.
TEST_F(BoundControls, TabLeavesTheGrid)
{
    QWidget page;
    auto *before = new QLineEdit(&page);
    auto *grid = new DBGrid(&page);
    auto *after = new QLineEdit(&page);
    grid->setDataSource(&src);
    page.show();
    // Rows 1 and 3 are the first and the last record; from each, Tab must reach the edit after the
    // grid and Backtab the one before, without moving the record.
    for (int row : {1, 3})
        for (const auto &[key, to] : {std::pair{Qt::Key_Tab, after}, std::pair{Qt::Key_Backtab, before}}) {
            table.setRecNo(row);
            grid->setFocus();
            QTest::keyClick(grid, key);
            EXPECT_EQ(page.focusWidget(), to) << row << " " << key;
            EXPECT_EQ(table.recNo(), row);
        }
}

TEST_F(BoundControls, CellOfAFieldThatKeepsOnlyPartOfATextSaysSoAndShowsItWhole)
{
    DBGrid grid;
    grid.setDataSource(&src);
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 150}});
    // The field holds eight letters of a longer name.
    grid.datasetModel()->setWholeText([&](int row, int) {
        return row == 1 ? QStringLiteral("آشپزخانه و ناهارخوري") : QString();
    });
    const QModelIndex cut = grid.datasetModel()->index(1, 0), whole = grid.datasetModel()->index(0, 0);
    // A cut cell shows its stored text followed by an ellipsis character; an uncut one shows as
    // stored.
    EXPECT_EQ(cut.data().toString(), QStringLiteral("آشپزخانه") + QChar(0x2026));
    EXPECT_EQ(whole.data().toString(), QStringLiteral("اتاق"));
    grid.resize(200, 120);
    grid.show();
    const QRect cell = grid.visualRect(cut);
    QHelpEvent e(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid.viewport(), &e);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("آشپزخانه و ناهارخوري"));
}

TEST_F(BoundControls, GridCellCutShortShowsItsWholeTextOnHover)
{
    DBGrid grid;
    grid.setDataSource(&src);
    // At 24 pixels column 0 cannot show آشپزخانه whole, while 80 pixels leaves 68 whole in column
    // 1.
    grid.setColumns({{QStringLiteral("Faza"), QStringLiteral("فضا"), 24}, {QStringLiteral("Ti_"), QString(), 80}});
    grid.resize(200, 120);
    grid.show();
    auto hover = [&](int row, int column) {
        const QRect cell = grid.visualRect(grid.datasetModel()->index(row, column));
        QHelpEvent e(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &e);
        // Returns the tip only if one is actually up, so an earlier tip's text is not taken for
        // this one.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_NE(hover(1, 1), QStringLiteral("68")) << "a whole text needs no tip";
    EXPECT_EQ(hover(1, 0), QStringLiteral("آشپزخانه"));
}

TEST_F(BoundControls, EditShowsAndWritesTheCurrentRecord)
{
    DBEdit edit;
    DBText text;
    edit.bind(&src, QStringLiteral("Faza"));
    text.bind(&src, QStringLiteral("Ti_"));
    DBGrid grid;
    grid.setDataSource(&src);
    EXPECT_EQ(edit.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(edit.text(), QStringLiteral("اتاق"));
    EXPECT_EQ(text.text(), QStringLiteral("70"));
    // maxLength follows the Faza field's width of 8.
    EXPECT_EQ(edit.maxLength(), 8);

    // Browsing: typing changes nothing where the source does not let it
    // edit; where it does, the typing edits the current record.
    src.setAutoEdit(false);
    EXPECT_TRUE(edit.isReadOnly());
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("Faza")).asString(), QStringLiteral("اتاق"));
    src.setAutoEdit(true);
    EXPECT_FALSE(edit.isReadOnly());
    // Moves the caret to the end without selecting, so the x is appended to the existing text.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    // Typing into a browsing table with auto-edit on puts it in edit state and writes each key to
    // the field at once.
    EXPECT_EQ(table.state(), DatasetState::Edit);
    EXPECT_EQ(edit.text(), QStringLiteral("اتاقx"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("Faza")).asString(), QStringLiteral("اتاقx"));
    // Cancel drops the x before the cursor moves on.
    table.cancel();

    table.next();
    EXPECT_EQ(edit.text(), QStringLiteral("آشپزخانه"));
    EXPECT_EQ(text.text(), QStringLiteral("68"));

    table.edit();
    EXPECT_FALSE(edit.isReadOnly());
    edit.selectAll();
    // Replaces the selected text key by key; the field follows every keystroke, before any post.
    typeText(&edit, QStringLiteral("انبار"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("Faza")).asString(), QStringLiteral("انبار"));
    // The grid shows the record being edited.
    EXPECT_EQ(grid.datasetModel()->data(grid.datasetModel()->index(1, 0)).toString(), QStringLiteral("انبار"));
    table.post();
    EXPECT_EQ(edit.text(), QStringLiteral("انبار"));
    EXPECT_EQ(grid.datasetModel()->data(grid.datasetModel()->index(1, 0)).toString(), QStringLiteral("انبار"));

    // Cancel brings the stored text back.
    table.edit();
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("y"));
    // Cancel puts the stored text back into the edit as well, not only into the field.
    table.cancel();
    EXPECT_EQ(edit.text(), QStringLiteral("انبار"));
}

TEST_F(BoundControls, NumberEditKeepsHalfTypedTextUntilItIsANumber)
{
    QStringList messages;
    // The hook collects each message text, so no real box blocks the test.
    ScopedMessageHook hook([&](const QString &t) { messages << t; });
    DBEdit edit;
    edit.bind(&src, QStringLiteral("Ti_"));
    table.edit();
    edit.clear();
    // A lone minus is not yet a number: the edit keeps it and the field stays at 70.
    QTest::keyClicks(&edit, QStringLiteral("-"));
    EXPECT_EQ(edit.text(), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("Ti_")).asFloat(), 70.0);
    // Typing 4.5 after it makes -4.5, which is written.
    QTest::keyClicks(&edit, QStringLiteral("4.5"));
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("Ti_")).asFloat(), -4.5);
    EXPECT_TRUE(messages.isEmpty());

    // Leaving with text that is no number says so.
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("1.2.3"));
    // Emitting editingFinished stands for leaving the box. 1.2.3 is no number, so one message
    // follows, and the field keeps the last number parsed while typing: 1.2, from the first three
    // characters.
    Q_EMIT edit.editingFinished();
    EXPECT_EQ(messages.size(), 1);
    table.post();
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("Ti_")).asFloat(), 1.2);
}

// A number box over a number field: the sign the box shows after the
// digits, and Persian digits, reach the field as a number; a text that is no
// number never does, and leaving the box says so in the box's own words,
// once, never while another window (a message box) takes the focus.
TEST_F(BoundControls, NumberEditWritesNumbersOnlyAndRefusesInTheBoxsWords)
{
    QStringList messages;
    ScopedMessageHook hook([&](const QString &t) { messages << t; });
    const QString refusal = QStringLiteral(" عدد معتبر است");
    DBEdit edit;
    edit.bind(&src, QStringLiteral("Ti_"));
    // The refusal text given here is what a leave with no number must report.
    installSignedFilter(&edit, refusal, true);
    table.edit();
    auto leave = [&](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    };
    const struct {
        const char *typed;
        double stored;
    } cases[] = {{"5-", -5}, {"-2.5", -2.5}, {"۲۰", 20}, {"٢٠.٥-", -20.5}};
    for (const auto &c : cases) {
        edit.clear();
        // fromUtf8 turns the UTF-8 literals into characters, and each one goes to the filter as
        // its own key.
        for (QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("Ti_")).asFloat(), c.stored) << c.typed;
    }
    EXPECT_TRUE(messages.isEmpty());

    edit.selectAll();
    // A lone minus replacing -20.5 is no number, so the field keeps -20.5.
    QTest::keyClicks(&edit, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("Ti_")).asFloat(), -20.5);
    // Focus lost to another window, such as a message box, must bring no refusal.
    leave(Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(messages.isEmpty());
    leave(Qt::TabFocusReason);
    // The Tab leave reports the refusal; the mouse leave after it adds nothing, so exactly one
    // message is seen.
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(messages, QStringList{refusal});
    table.post();
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("Ti_")).asFloat(), -20.5);
}

TEST_F(BoundControls, ComboBoxWritesTheChosenText)
{
    DBComboBox combo;
    // Only the first and third names are items, matching records 1 and 3.
    combo.addItems({QStringLiteral("اتاق"), QStringLiteral("حمام")});
    combo.bind(&src, QStringLiteral("Faza"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("اتاق"));
    table.last();
    EXPECT_EQ(combo.currentText(), QStringLiteral("حمام"));
    table.edit();
    combo.setCurrentIndex(0);
    // setCurrentIndex alone is a change made by code, so textActivated is emitted by hand, as a
    // user's choice would emit it.
    Q_EMIT combo.textActivated(combo.currentText());
    table.post();
    EXPECT_EQ(table.fieldByName(QStringLiteral("Faza")).asString(), QStringLiteral("اتاق"));
}
