// The standard preview: modal through the platform hook, page navigation,
// zoom, save and load of report files, print.
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WorkBeside.h"

#include "ReportTestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QApplication>
#include <QTimer>
#include <QAction>
#include <QToolBar>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace pf::report;
using namespace reporttest;

namespace {

// Builds n pages, each with one right-to-left text in the same box, numbered from 1. For example,
// pages(3, "first ") gives "first 1", "first 2" and "first 3". n of 0 gives a document with no
// pages.
Document pages(int n, const QString &prefix = QStringLiteral("page "))
{
    Document doc;
    for (int i = 0; i < n; ++i) {
        Page p;
        p.items.push_back(TextRun{prefix + QString::number(i + 1), ReportFont{}, Qt::RightToLeft, Qt::AlignLeft,
                                  QRectF(100, 100, 200, 20)});
        doc.pages.push_back(p);
    }
    return doc;
}

// A page that takes a while to paint (250,000 see-through frames), then a
// page of one text.
Document costlyThenPlain()
{
    Document doc;
    Page costly;
    // Lays 250,000 rectangles of 1 x 1 in rows of 500, 1.4 apart across and 2.0 down. For example,
    // i = 501 lands at (39.4, 40). Pen and fill are both half see-through.
    for (int i = 0; i < 250000; ++i)
        costly.items.push_back(RectItem{QRectF(38 + i % 500 * 1.4, 38 + i / 500 * 2.0, 1, 1), 2.0, QColor(0, 0, 0, 128),
                                        QColor(200, 0, 0, 128)});
    doc.pages.push_back(costly);
    // The second page is the cheap one, so a test that turns to it can wait for Drawn.
    doc.pages.push_back(pages(1).pages[0]);
    return doc;
}

// Work beside the window: each test ends with none of it left running.
class ReportPreviewBeside : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Puts the page-drawing budget back to 0, since a test may have changed it (one sets 1).
        // Then it waits until all work beside the window has ended, so no drawing runs on into the
        // next test.
        PageView::setBudgetForTest(0);
        pf::ui::waitForWorkBeside();
    }
    // qWaitFor keeps handling events until the condition holds or 60,000 ms pass. It returns false
    // on a timeout, so an ASSERT fails rather than hanging.
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 60000); }
};

} // namespace

TEST(ReportPreview, NavigatesAndZoomsWithinBounds)
{
    ReportPreview pv;
    // With no document the current page is 0, and turning pages leaves it there. A document is
    // needed before pages count from 1.
    EXPECT_EQ(pv.currentPage(), 0);
    pv.nextPage();
    EXPECT_EQ(pv.currentPage(), 0);
    pv.setDocument(pages(4));
    EXPECT_EQ(pv.currentPage(), 1);
    pv.previousPage();
    EXPECT_EQ(pv.currentPage(), 1);
    pv.nextPage();
    pv.nextPage();
    EXPECT_EQ(pv.currentPage(), 3);
    // The page counter reads "page 3 of 4" in Persian, so its wording and its 1-based numbering
    // are both checked exactly.
    EXPECT_EQ(pv.pageLabel()->text(), QStringLiteral("صفحه 3 از 4"));
    pv.lastPage();
    pv.nextPage();
    EXPECT_EQ(pv.currentPage(), 4);
    pv.firstPage();
    EXPECT_EQ(pv.currentPage(), 1);
    // Out-of-range pages are clamped to the last page, just as nextPage stops at the last page.
    pv.setCurrentPage(99);
    EXPECT_EQ(pv.currentPage(), 4);

    // zoomIn from 1.0 gives 1.25, and setZoom clamps to the range 0.1 to 5.0 whatever it is given.
    pv.setZoom(1.0);
    pv.zoomIn();
    EXPECT_DOUBLE_EQ(pv.zoom(), 1.25);
    pv.setZoom(100);
    EXPECT_DOUBLE_EQ(pv.zoom(), 5.0);
    pv.setZoom(0);
    EXPECT_DOUBLE_EQ(pv.zoom(), 0.1);
    EXPECT_EQ(pv.layoutDirection(), Qt::RightToLeft);
}

// The tool bar's buttons stand where they stood whatever page the counter
// names.
TEST(ReportPreview, ToolBarButtonsKeepTheirPlacesFromPageToPage)
{
    ReportPreview pv;
    pv.setDocument(pages(12));
    pv.show();
    auto *zoomOutAction = pv.findChild<QAction *>(QStringLiteral("actZoomOut"));
    QWidget *zoomOut = pv.findChild<QToolBar *>()->widgetForAction(zoomOutAction);
    // The first geometry is taken at page 1 of 12. Pages 11 and 12 give a counter with more
    // digits, which must not shift the zoom-out button.
    const QRect first = zoomOut->geometry();
    for (int page : {11, 12}) {
        pv.setCurrentPage(page);
        // Lets the tool bar lay itself out again before its geometry is read.
        QApplication::processEvents();
        EXPECT_EQ(zoomOut->geometry(), first) << page;
    }
}

TEST(ReportPreview, SavesLoadsAndKeepsItsPagesWhenALoadFails)
{
    QTemporaryDir tmp;
    ReportPreview pv;
    pv.setDocument(pages(3, QStringLiteral("first ")));
    const QString file = tmp.filePath(QStringLiteral("x.QRP"));
    pv.save(file);

    // Load replaces the current pages and goes back to page 1, whatever was shown before.
    pv.setDocument(pages(1));
    pv.load(file);
    EXPECT_EQ(pv.pageCount(), 3);
    EXPECT_EQ(pv.currentPage(), 1);
    EXPECT_EQ(texts(pv.document().pages[2]), QStringList{"first 3"});

    QFile bad(tmp.filePath(QStringLiteral("bad.QRP")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // A 19-byte file the decoder refuses. It is used first directly, then through the file dialog.
    bad.write("BRVQRPZ1\x00\x00\x10\x00garbage", 19);
    bad.close();
    pv.setCurrentPage(2);
    EXPECT_THROW(pv.load(bad.fileName()), ReportFileError);
    EXPECT_EQ(pv.pageCount(), 3);
    // A failed load throws, and it keeps both the pages and the page the user was on.
    EXPECT_EQ(pv.currentPage(), 2);

    // Through the tool bar: the file dialog answers with the damaged file and
    // the refusal is shown as a message.
    QStringList shown;
    pf::ui::ScopedMessageHook messages([&](const QString &t) { shown << t; });
    // Answers a file dialog by choosing the damaged file and accepting. Any other dialog is
    // rejected.
    pf::ui::ScopedModalHook modal([&](QWidget *w) {
        if (auto *fd = qobject_cast<QFileDialog *>(w)) {
            fd->selectFile(bad.fileName());
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    QSignalSpy read(&pv, &ReportPreview::readEnded);
    // True only means the dialog was accepted. The read ends later, and readEnded carries false
    // for the refusal.
    EXPECT_TRUE(pv.loadWithDialog());
    ASSERT_TRUE(read.wait(10000));
    EXPECT_FALSE(read.at(0).at(0).toBool());
    ASSERT_EQ(shown.size(), 1);
    // The one message shown must begin with the Persian "report file is damaged or incomplete".
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("فايل گزارش خراب يا ناقص است"))) << shown[0].toStdString();
    EXPECT_EQ(pv.pageCount(), 3);
}

TEST(ReportPreview, PrintGoesThroughThePrintDialog)
{
    QTemporaryDir tmp;
    ReportPreview pv;
    pv.setDocument(pages(2));
    const QString pdf = tmp.filePath(QStringLiteral("out.pdf"));
    int dialogs = 0;
    pf::ui::ScopedModalHook modal([&](QWidget *w) {
        auto *pd = qobject_cast<QPrintDialog *>(w);
        if (!pd)
            return int(QDialog::Rejected);
        ++dialogs;
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(pdf);
        // Accepts only the first print dialog. The second call then counts as cancelled, and
        // printWithDialog returns false.
        return dialogs == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    QSignalSpy printed(&pv, &ReportPreview::printEnded);
    EXPECT_TRUE(pv.printWithDialog());
    ASSERT_TRUE(printed.wait(10000));
    EXPECT_TRUE(printed.at(0).at(0).toBool());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(pv.printWithDialog()); // cancelled
    EXPECT_EQ(dialogs, 2);

    // print(QPrinter*) prints without asking.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.filePath(QStringLiteral("direct.pdf")));
    // Printing straight to a printer opens no dialog, so the count stays at 2.
    EXPECT_TRUE(pv.print(&printer));
    EXPECT_EQ(dialogs, 2);
}

TEST(ReportPreview, PrintToAFileIsOfferedUnderTheDocumentsName)
{
    QTemporaryDir tmp;
    ReportPreview pv;
    pv.setDocument(pages(1));
    QString offered;
    pf::ui::ScopedModalHook modal([&](QWidget *w) {
        if (auto *pd = qobject_cast<QPrintDialog *>(w))
            offered = pd->printer()->docName();
        return int(QDialog::Rejected);
    });
    const struct {
        QString name, offered;
    } cases[] = {
        {QStringLiteral("دفترچه محاسبات - ساختمان مسكوني"), QStringLiteral("دفترچه محاسبات - ساختمان مسكوني")},
        // No character that would make it a path.
        {QStringLiteral("دفترچه تجهيزات - بلوك 2/3"), QStringLiteral("دفترچه تجهيزات - بلوك 2-3")},
    };
    for (const auto &c : cases) {
        // The name offered to the print dialog has its slash turned into a hyphen. The window
        // title keeps the name as given.
        pv.setDocumentName(c.name);
        pv.printWithDialog();
        EXPECT_EQ(offered, c.offered);
        EXPECT_TRUE(pv.windowTitle().endsWith(c.name));
    }
    // A loaded file goes by its own name.
    const QString path = tmp.filePath(QStringLiteral("ويلا.QRP"));
    pv.save(path);
    pv.load(path);
    // After a load, the offered name is the file's base name without its ".QRP" suffix.
    pv.printWithDialog();
    EXPECT_EQ(offered, QStringLiteral("ويلا"));
}

TEST(ReportPreview, PreviewIsModalAndRunsAfterPreview)
{
    Report rep;
    rep.addBand(BandType::Title, QStringLiteral("TitleBand1"), 40)
        ->addLabel(QStringLiteral("QRLabel1"), 10, 10, QStringLiteral("رادياتور"));
    int afterPreview = 0;
    // The hook runs while the preview is shown, and must see afterPreview not yet called. It is
    // called only once preview() returns.
    rep.afterPreview = [&](Report &) { ++afterPreview; };
    int shownPages = -1;
    int expectedAfterPreview = 0;
    QStringList shownTexts;
    // Stands in for the modal loop. It reads the shown preview's pages and texts, then rejects to
    // close it.
    pf::ui::ScopedModalHook modal([&](QWidget *w) {
        auto *pv = qobject_cast<ReportPreview *>(w);
        EXPECT_TRUE(pv);
        if (pv) {
            shownPages = pv->pageCount();
            shownTexts = allTexts(pv->document());
        }
        EXPECT_EQ(afterPreview, expectedAfterPreview); // not before it closes
        return int(QDialog::Rejected);
    });
    preview(rep);
    EXPECT_EQ(shownPages, 1);
    EXPECT_EQ(shownTexts, QStringList{"رادياتور"});
    EXPECT_EQ(afterPreview, 1);

    // A composite preview runs the event of every report it joined.
    Report other;
    other.addBand(BandType::Title, QStringLiteral("T"), 40)->addLabel(QStringLiteral("L"), 0, 0, QStringLiteral("b"));
    CompositeReport comp;
    comp.onAddReports = [&](CompositeReport &c) {
        c.add(&rep);
        c.add(&other);
    };
    // The first preview already ran the event once. During the composite preview the count must
    // still be 1; it reaches 2 afterwards. Only rep has an afterPreview, so other adds nothing to
    // the count.
    expectedAfterPreview = 1;
    preview(comp);
    EXPECT_EQ(shownPages, 2);
    EXPECT_EQ(afterPreview, 2);
}

TEST(ReportPreview, RealDialogClosesWithEscape)
{
    // Without a hook the preview runs its own modal loop until closed.
    Report rep;
    rep.addBand(BandType::Title, QStringLiteral("TitleBand1"), 40)
        ->addLabel(QStringLiteral("QRLabel1"), 10, 10, QStringLiteral("x"));
    bool sawPreview = false;
    // A zero-delay timer fires once the preview's own modal loop is running, so activeModalWidget
    // is the preview.
    QTimer::singleShot(0, [&] {
        auto *pv = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        sawPreview = pv != nullptr;
        if (pv) {
            pv->zoomToWidth();
            // Forces the page to paint at width zoom before the dialog is closed.
            pv->grab(); // paints the page
            pv->reject();
        }
    });
    preview(rep);
    EXPECT_TRUE(sawPreview);
}

// The window answers while a costly page is drawn beside it; turning the
// page, or closing the preview, stops the drawing no longer wanted.
TEST_F(ReportPreviewBeside, TheWindowAnswersWhileAPageIsDrawnAndStopsWhatIsNoLongerWanted)
{
    // Counters are read before and after, and only their differences are checked.
    const PageView::Ends before = PageView::endsForTest();
    auto pv = std::make_unique<ReportPreview>();
    pv->setDocument(costlyThenPlain());
    pv->show();
    PageView *view = pv->pageView();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // A zero-interval timer counts turns of the event loop. Twenty turns while the costly page is
    // still Drawing shows the window kept answering.
    tick.start(0);
    ASSERT_TRUE(waitFor([&] { return ticks >= 20 || view->showing() != PageView::Showing::Drawing; }));
    EXPECT_EQ(view->showing(), PageView::Showing::Drawing) << "ticks answered: " << ticks;

    // Turning to the plain page stops the costly drawing (first stop), and the plain page is
    // drawn.
    pv->nextPage();
    ASSERT_TRUE(waitFor([&] { return view->showing() == PageView::Showing::Drawn; }));
    pv->previousPage();
    // Going back starts the costly drawing again at once.
    EXPECT_EQ(view->showing(), PageView::Showing::Drawing);
    // Destroying the preview stops that second drawing. The test waits for work beside the window
    // before reading the counters. That gives drawn 1, stopped 2 and givenUp unchanged.
    pv.reset();
    pf::ui::waitForWorkBeside();
    const PageView::Ends after = PageView::endsForTest();
    EXPECT_EQ(after.drawn - before.drawn, 1); // the plain page only
    EXPECT_EQ(after.stopped - before.stopped, 2);
    EXPECT_EQ(after.givenUp, before.givenUp);
}

TEST_F(ReportPreviewBeside, APagePastItsBudgetIsGivenUpAndTheOthersStayUsable)
{
    // With a budget of 1 the costly page is given up as TooCostly, and a Persian notice says the
    // other pages can still be viewed and printed.
    PageView::setBudgetForTest(1);
    ReportPreview pv;
    pv.setDocument(costlyThenPlain());
    pv.show();
    ASSERT_TRUE(waitFor([&] { return pv.pageView()->showing() == PageView::Showing::TooCostly; }));
    EXPECT_EQ(pv.notice(), QStringLiteral("اين صفحه براي نمايش بيش از حد سنگين است و نمايش داده نمي شود.\n"
                                          "صفحه هاي ديگر گزارش را مي توانيد ببينيد و چاپ كنيد."));
    // The budget goes back to 0 before turning, so the plain page is drawn and its notice is
    // empty.
    PageView::setBudgetForTest(0);
    pv.nextPage();
    ASSERT_TRUE(waitFor([&] { return pv.pageView()->showing() == PageView::Showing::Drawn; }));
    EXPECT_EQ(pv.notice(), QString());
    pv.previousPage();
    // Checked with no wait, so the costly page shows TooCostly again at once.
    EXPECT_EQ(pv.pageView()->showing(), PageView::Showing::TooCostly);
}

// A print runs beside the window with its progress shown; one stopped leaves
// the file printed to as it was.
TEST_F(ReportPreviewBeside, APrintStoppedLeavesTheFileAsItWas)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("out.pdf"));
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // A file already at the print path. A stopped print must leave its contents untouched.
    earlier.write("earlier");
    earlier.close();
    ReportPreview pv;
    pv.setDocument(costlyThenPlain());
    pv.show();
    pf::ui::ScopedModalHook modal([&](QWidget *w) {
        auto *pd = qobject_cast<QPrintDialog *>(w);
        if (!pd)
            return int(QDialog::Rejected);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    QSignalSpy printed(&pv, &ReportPreview::printEnded);
    // Once the dialog is accepted, printing runs beside the window, with the PrintBar shown and
    // its stop button available.
    ASSERT_TRUE(pv.printWithDialog());
    EXPECT_TRUE(pv.findChild<QWidget *>(QStringLiteral("PrintBar"))->isVisible());
    pv.findChild<QPushButton *>(QStringLiteral("StopPrinting"))->click();
    ASSERT_TRUE(printed.wait(60000));
    // A stopped print ends with printEnded(false) and hides the bar.
    EXPECT_FALSE(printed.at(0).at(0).toBool());
    EXPECT_FALSE(pv.findChild<QWidget *>(QStringLiteral("PrintBar"))->isVisible());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    // Only out.pdf is in the folder afterwards, so the stopped print left no other file behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"out.pdf"});
}
