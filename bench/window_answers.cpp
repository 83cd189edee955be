// How the report preview's window answers while a page is drawn, or
// printed, beside it, and what printing a page costs, for a page of the
// booklet and for pages that cost much to paint:
//   K 0 the first page of the heating-load booklet of 50 floors
//     1 250,000 frames of a pixel with a see-through pen 2 pixels wide and
//       a see-through fill, strewn over the page
//     2 32 texts, each in a style whose family no installed font has, each
//       holding 15 scripts
//     3 250,000 short see-through lines strewn over the page
//     4 250,000 frames of a pixel, each of its own opaque colour
//   BM_AnswerWhileDrawn/K  the preview shown (offscreen) with the page: an
//                          event posted to the window again and again while
//                          the page is drawn; answer_ms the longest wait of
//                          one for the window, answers how many were
//                          answered, drawn_ms until the page showed;
//                          paint_ms what painting the page on the window's
//                          thread takes (what the window waited for before)
//   BM_PrintPage/K         the page printed to a PDF file from the preview,
//                          beside its window, in a process of its own:
//                          print_s, pdf_MB, task_MiB (the peak resident
//                          size above that before the print) and
//                          answer_ms, the longest wait of an event posted
//                          to the window again and again meanwhile
#include "BookletProject.h"
#include "PeakMemory.h"
#include "WidgetBench.h"
#include "platform/report/Preview.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace pf::report;

namespace {

Document page(int k)
{
    if (k == 0) {
        const Document booklet = benchbooklet::layBooklet(benchbooklet::project(50));
        Document first;
        first.pageSizeMm = booklet.pageSizeMm;
        first.pages.push_back(booklet.pages[0]);
        return first;
    }
    Document doc;
    Page p;
    quint32 r = 12345;
    auto next = [&] {
        r = r * 1103515245u + 12345u;
        return (r >> 8) & 0xffff;
    };
    if (k == 2) {
        const QString scripts = QStringLiteral("Latin عربي עברית हिन्दी ไทย 漢字 한글 ግዕዝ Հայ ქართ தமிழ் ಕನ್ನಡ မြန်မာ བོད ខ្មែរ");
        for (int i = 0; i < 32; ++i)
            p.items.push_back(TextRun{scripts, ReportFont{QStringLiteral("NoSuchFamily%1").arg(i), 10.0},
                                      Qt::LeftToRight, Qt::AlignLeft, QRectF(40, 40 + i * 30, 700, 20)});
    } else {
        for (int i = 0; i < 250000; ++i) {
            const double x = 38 + next() % 7180 / 10.0, y = 38 + next() % 10470 / 10.0;
            const QColor c(next() % 256, next() % 256, next() % 256, k == 4 ? 255 : 128);
            if (k == 3)
                p.items.push_back(LineItem{QPointF(x, y), QPointF(x + next() % 30 / 10.0, y + next() % 30 / 10.0), 1.5, c});
            else
                p.items.push_back(RectItem{QRectF(x, y, 1, 1), k == 4 ? 1.0 : 2.0, c,
                                           k == 4 ? QColor(Qt::transparent) : QColor(next() % 256, next() % 256, 0, 128)});
        }
    }
    doc.pages.push_back(p);
    return doc;
}

// The longest the window took to answer an event posted to it again and
// again while `busy`, and how many it answered.
std::pair<double, int> answersWhile(QObject *window, const std::function<bool()> &busy)
{
    double longest = 0;
    int answers = 0;
    QElapsedTimer posted;
    std::function<void()> ask = [&] {
        longest = std::max(longest, posted.nsecsElapsed() / 1e6);
        ++answers;
        if (busy()) {
            posted.start();
            QTimer::singleShot(0, window, ask);
        }
    };
    posted.start();
    QTimer::singleShot(0, window, ask);
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return {longest, answers};
}

void BM_AnswerWhileDrawn(benchmark::State &state)
{
    const Document doc = page(int(state.range(0)));
    double longest = 0, drawn = 0, paint = 0;
    int answers = 0;
    for (auto _ : state) {
        ReportPreview preview;
        preview.resize(1000, 800);
        preview.show();
        QCoreApplication::processEvents();
        PageView *view = preview.pageView();
        QElapsedTimer clock;
        clock.start();
        preview.setDocument(doc);
        std::tie(longest, answers) =
            answersWhile(&preview, [&] { return view->showing() == PageView::Showing::Drawing; });
        drawn = clock.nsecsElapsed() / 1e6;
    }
    // The page painted on the window's thread, as the window painted it
    // before.
    {
        QImage image(QSize(818, 1147), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(12, 12);
        PaintCache cache;
        QElapsedTimer clock;
        clock.start();
        paintPage(p, doc.pages[0], doc.pageSizePx(), &cache);
        paint = clock.nsecsElapsed() / 1e6;
    }
    state.counters["answer_ms"] = longest;
    state.counters["answers"] = answers;
    state.counters["drawn_ms"] = drawn;
    state.counters["paint_ms"] = paint;
}
BENCHMARK(BM_AnswerWhileDrawn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The child: prints the page K to a PDF file from the preview, beside its
// window; prints "peak-before peak-after seconds bytes printed answer-ms".
int printChild(int k, const QString &pdf)
{
    const Document doc = page(k);
    ReportPreview preview;
    preview.setDocument(doc);
    preview.show();
    pf::ui::ScopedModalHook modal([&](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    bool printed = false;
    QObject::connect(&preview, &ReportPreview::printEnded, [&](bool done) { printed = done; });
    const double before = peakKiB();
    QElapsedTimer clock;
    clock.start();
    preview.printWithDialog();
    const auto [longest, answers] = answersWhile(&preview, [&] { return preview.printing(); });
    std::printf("%.0f %.0f %.3f %lld %d %.3f\n", before, peakKiB(), clock.nsecsElapsed() / 1e9,
                (long long)QFileInfo(pdf).size(), int(printed), longest);
    return 0;
}

void BM_PrintPage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    double values[6] = {};
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--print"), QString::number(state.range(0)), pdf});
        child.waitForFinished(-1);
        std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf %lf", &values[0], &values[1],
                    &values[2], &values[3], &values[4], &values[5]);
    }
    state.counters["print_s"] = values[2];
    state.counters["pdf_MB"] = values[3] / 1e6;
    state.counters["task_MiB"] = (values[1] - values[0]) / 1024;
    state.counters["printed"] = values[4];
    state.counters["answer_ms"] = values[5];
}
BENCHMARK(BM_PrintPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [&] {
        if (argc == 4 && QByteArray(argv[1]) == "--print") {
            printChild(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
            return;
        }
        benchmark::RunSpecifiedBenchmarks();
    });
}
