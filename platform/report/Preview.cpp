/*
 * Shows a report document in a dialog one page at a time, zoomable and scrollable, and prints,
 * saves and reads it. PageView keeps one picture of part of its page and draws new ones beside the
 * window's thread through drawPart, each within a time budget. want() decides whether the held
 * picture covers what the window shows, whether a drawing under way will, or else stops it and
 * starts another; took() takes each result, and a drawing that runs late marks its page too
 * costly, so that page is not drawn again while the document is kept. ReportPreview holds the
 * document, its current page and zoom, and passes them to the view through updateView(). It shows
 * notices driven by the view's showingChanged and by reading, and runs reading and printing beside
 * the window, each with its own stop sign.
 */
#include "platform/report/Preview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportFile.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

namespace pf::report {

namespace {

// Bounds that setZoom() clamps every zoom to, from the buttons and from zoomToWidth() alike.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 5.0;
constexpr int kPageMargin = 12; // grey border around the page on screen
const QColor kViewColor(128, 128, 128);
const QColor kShadowColor(64, 64, 64);
// The picture of a part of a page takes at most this much: the part the
// window shows and as much again around it, the whole page at the zooms
// a page is read at.
constexpr qint64 kMaxPictureBytes = qint64(48) << 20;
// A drawing that has not answered this long past its budget (it is inside
// one item) is given up without it.
constexpr int kLateMs = 1000;
// A page being drawn says so once it has taken this long.
constexpr int kNoticeDelayMs = 150;

// The budget of each drawing, read once when want() starts it, so a change takes effect from the
// next drawing; setBudgetForTest() sets it, and a value of zero or less restores kBudgetMs.
std::atomic<int> g_budgetMs{PageView::kBudgetMs};
// How drawings ended (with a picture, stopped, or given up as late), counted for endsForTest().
std::atomic<int> g_drawn{0}, g_stopped{0}, g_givenUp{0};

// The paper in the view's coordinates: the page scaled by the zoom and set in by the margin; an
// 793.7 by 1122.5 page at zoom 0.5 gives (12, 12) and 396.85 by 561.25.
QRectF paperOf(const QSizeF &pageSizePx, double zoom)
{
    return QRectF(kPageMargin, kPageMargin, pageSizePx.width() * zoom, pageSizePx.height() * zoom);
}

void paintPaper(QPainter &p, const QRectF &paper)
{
    // The shadow goes first, 3 pixels down and right, so the paper covers all of it but a strip
    // along its right and bottom.
    p.fillRect(paper.translated(3, 3), kShadowColor);
    p.fillRect(paper, Qt::white);
}

// Paints the part of the view beside the window's thread: the paper and
// the page as the view would paint them itself, over nothing (the view's
// own background shows where they leave it bare).
PageView::Drawn drawPart(PageView::Drawn d, const pf::ui::StopSign &stop, int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    // goOn checks the stop sign first and only then the clock, so a stopped drawing is not marked
    // late; `late` is what tells took() to give the page up rather than draw it again.
    const auto goOn = [&](int) {
        if (stop.load(std::memory_order_relaxed))
            return false;
        d.late = clock.elapsed() > budgetMs;
        return !d.late;
    };
    try {
        // Checked before the page is unpacked, so a drawing stopped while it waited does no work.
        if (!goOn(0))
            return d;
        const Document &doc = *d.part.doc;
        // The page is copied out of the document only when the view has not kept one from an
        // earlier drawing; took() keeps this copy for the next drawing of the same page.
        if (!d.page)
            d.page = std::make_shared<const Page>(doc.pages.at(d.part.index));
        if (!goOn(0))
            return d;
        const QRect &r = d.part.rect;
        // The picture is in device pixels: the rectangle's size times the ratio, rounded up, so
        // 400 by 300 at a ratio of 1.5 takes 600 by 450.
        QImage image(QSize(int(std::ceil(r.width() * d.part.ratio)), int(std::ceil(r.height() * d.part.ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        // A picture that could not be made is treated as late, so the page is given up instead of
        // being asked for again and again.
        if (image.isNull()) {
            d.late = true;
            return d;
        }
        // With the ratio set, the painter works in the view's logical pixels while the picture
        // holds device pixels.
        image.setDevicePixelRatio(d.part.ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Moves the view's point at the rectangle's top left to the picture's origin, so the paper
        // and page below are painted at their places in the view.
        p.translate(-r.topLeft());
        const QRectF paper = paperOf(doc.pageSizePx(), d.part.zoom);
        paintPaper(p, paper);
        // From here on the painter works in the page's own pixels: origin at the paper's corner,
        // scaled by the zoom.
        p.translate(paper.topLeft());
        p.scale(d.part.zoom, d.part.zoom);
        PaintCache cache;
        // The picture is kept only when the page was painted to its end; otherwise d.image stays
        // null and d.late tells a stop from running out of time.
        if (paintPage(p, *d.page, doc.pageSizePx(), &cache, goOn)) {
            p.end();
            d.image = std::move(image);
        }
    } catch (const std::bad_alloc &) {
        d.late = true;
    } catch (...) {
        d.late = true;
    }
    return d;
}

} // namespace

// ---------------------------------------------------------------- page view

PageView::PageView(QWidget *parent) : QWidget(parent), m_work(new pf::ui::WorkBeside(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kViewColor);
    setPalette(pal);
    // The page is drawn as on paper, never mirrored.
    setLayoutDirection(Qt::LeftToRight);
    // Fires kLateMs after the budget if the drawing has not answered: the worker is then inside
    // one item and not checking goOn, so the page is given up without waiting for it.
    m_late.setSingleShot(true);
    connect(&m_late, &QTimer::timeout, this, [this] {
        if (m_drawing) {
            ++g_givenUp;
            giveUp(m_asked.index);
        }
    });
}

void PageView::setBudgetForTest(int ms) { g_budgetMs = ms > 0 ? ms : kBudgetMs; }

PageView::Ends PageView::endsForTest() { return Ends{g_drawn, g_stopped, g_givenUp}; }

// A new document drops the pages known to be too costly and the held picture; a new page or
// document drops the unpacked page. The held picture otherwise stays, as paintEvent() checks its
// document and page before use.
void PageView::setPage(std::shared_ptr<const Document> doc, int index, double zoom)
{
    if (doc != m_doc) {
        m_tooCostly.clear();
        m_drawn = Drawn();
    }
    if (doc != m_doc || index != m_index)
        m_unpacked.reset();
    m_doc = std::move(doc);
    m_index = m_doc ? index : -1;
    m_zoom = zoom;
    m_pageSize = m_doc ? m_doc->pageSizePx() : QSizeF(793.7, 1122.5);
    // The scroll area does not resize its widget, so the view sets its own size from sizeHint().
    resize(sizeHint());
    updateGeometry();
    update();
    // Where the window then shows the page is known once the scroll area
    // has placed it; a drawing of another view is no longer wanted now.
    if (m_drawing && !m_asked.sameView(wantedView()))
        stopDrawing();
    // want() now, and again once queued events have run and the scroll area has placed the view,
    // since what it shows is known only then.
    want();
    wantSoon();
}

QSize PageView::sizeHint() const
{
    // The page at its zoom, rounded up, with the margin on each side: 793.7 pixels wide at zoom 1
    // gives 794 plus 24.
    return QSize(int(std::ceil(m_pageSize.width() * m_zoom)) + 2 * kPageMargin,
                 int(std::ceil(m_pageSize.height() * m_zoom)) + 2 * kPageMargin);
}

// The view as it is now with no rectangle yet; want() fills in the part to draw.
PageView::Part PageView::wantedView() const { return Part{m_doc, m_index, m_zoom, devicePixelRatioF(), QRect()}; }

QRect PageView::seen() const
{
    // A view not on the screen (printed to a picture, say) shows all of it.
    const QRect shown = visibleRegion().boundingRect();
    return shown.isEmpty() ? rect() : shown;
}

// Any number of calls before the queued one runs make a single want(); the flag is cleared before
// want() so that it may ask again.
void PageView::wantSoon()
{
    if (m_wantSoon)
        return;
    m_wantSoon = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_wantSoon = false;
            want();
        },
        Qt::QueuedConnection);
}

void PageView::want()
{
    // No page: nothing is drawn and nothing is to be shown.
    if (m_index < 0) {
        stopDrawing();
        setShowing(Showing::Nothing);
        return;
    }
    // A page given up once is not tried again until another document is set.
    if (m_tooCostly.contains(m_index)) {
        stopDrawing();
        setShowing(Showing::TooCostly);
        return;
    }
    // What is shown, past the memory a picture may take the middle of it,
    // is needed; what is drawn is that and half as much again on each side
    // within the view, while it stays within that memory.
    Part part = wantedView();
    const QRect view = rect();
    // Bytes of a picture of the rectangle: 4 a device pixel.
    auto bytes = [&](const QRect &q) {
        return qint64(std::ceil(q.width() * part.ratio)) * qint64(std::ceil(q.height() * part.ratio)) * 4;
    };
    QRect needed = seen() & view;
    // Scales both sides by the square root so the area shrinks to the limit around the middle:
    // 4000 by 4000 at ratio 2 takes 256 MiB, k is about 0.433, and 1732 by 1732 takes about 48
    // MiB.
    if (const qint64 b = bytes(needed); b > kMaxPictureBytes) {
        const double k = std::sqrt(double(kMaxPictureBytes) / double(b));
        const QPoint middle = needed.center();
        needed.setSize(QSize(int(needed.width() * k), int(needed.height() * k)));
        needed.moveCenter(middle);
        needed &= view;
    }
    // The view is not on the window at all, so nothing needs drawing.
    if (needed.isEmpty()) {
        stopDrawing();
        setShowing(Showing::Drawn);
        return;
    }
    // The held picture is of this view and covers what is needed: no drawing is needed, and any
    // under way is stopped.
    if (!m_drawn.image.isNull() && m_drawn.part.sameView(part) && m_drawn.part.rect.contains(needed)) {
        stopDrawing();
        setShowing(Showing::Drawn);
        return;
    }
    // A drawing under way will cover what is needed: it is left to finish.
    if (m_drawing && m_asked.sameView(part) && m_asked.rect.contains(needed)) {
        setShowing(Showing::Drawing);
        return;
    }
    stopDrawing();
    // Grows what is needed by half its size on each side, clipped to the view; if that passes the
    // memory limit, only what is needed is drawn.
    part.rect = needed.adjusted(-needed.width() / 2, -needed.height() / 2, needed.width() / 2, needed.height() / 2) &
                view;
    if (bytes(part.rect) > kMaxPictureBytes)
        part.rect = needed;
    m_asked = part;
    // Each job takes a new serial so that took() can tell the latest drawing from results of
    // drawings already stopped; it carries the unpacked page if there is one.
    Drawn job{part, m_unpacked, QImage(), false, ++m_serial};
    const int budget = g_budgetMs;
    m_drawing = m_work->start<Drawn>(
        [job, budget](const pf::ui::StopSign &stop) {
            Drawn d = drawPart(job, stop, budget);
            // Counted by how it ended: with a picture drawn, else late as given up, else as
            // stopped.
            ++(!d.image.isNull() ? g_drawn : d.late ? g_givenUp : g_stopped);
            return d;
        },
        [this](Drawn &d) { took(d); });
    m_late.start(budget + kLateMs);
    setShowing(Showing::Drawing);
}

// Raises the stop sign the worker's goOn reads and forgets the drawing; a null m_drawing is what
// marks that no drawing is wanted.
void PageView::stopDrawing()
{
    if (m_drawing)
        m_drawing->store(true, std::memory_order_relaxed);
    m_drawing.reset();
    m_late.stop();
}

void PageView::took(Drawn &d)
{
    // The unpacked page is kept even from a result no longer wanted, as long as it is still of
    // this document and page, so the next drawing skips the copy.
    if (d.page && d.part.doc == m_doc && d.part.index == m_index)
        m_unpacked = d.page;
    // m_drawing is null once stopDrawing() ran, and the serial differs once another drawing was
    // started.
    if (!m_drawing || d.serial != m_serial)
        return; // no longer wanted
    m_drawing.reset();
    m_late.stop();
    if (!d.image.isNull()) {
        m_drawn = std::move(d);
        update();
        // The window may have scrolled or zoomed while the drawing ran.
        want(); // the window may have moved on meanwhile
    } else if (d.late) {
        giveUp(d.part.index);
    } else {
        // Ended without a picture and not late: asked for again.
        want();
    }
}

// Marks the page too costly, repaints so paintEvent() stops showing its old picture, and lets
// want() report TooCostly.
void PageView::giveUp(int index)
{
    stopDrawing();
    m_tooCostly.insert(index);
    update();
    want();
}

void PageView::setShowing(Showing s)
{
    // showingChanged is emitted only on a real change, so the preview's notice delay is not
    // restarted by repeats.
    if (s == m_showing)
        return;
    m_showing = s;
    emit showingChanged();
}

void PageView::paintEvent(QPaintEvent *)
{
    if (m_index < 0)
        return;
    QPainter p(this);
    const QRectF paper = paperOf(m_pageSize, m_zoom);
    paintPaper(p, paper);
    const Part view = wantedView();
    // The held picture is shown only when it is of this document and page and the page has not
    // been given up.
    if (!m_drawn.image.isNull() && m_drawn.part.doc == m_doc && m_drawn.part.index == m_index &&
        !m_tooCostly.contains(m_index)) {
        if (m_drawn.part.sameView(view)) {
            p.drawImage(m_drawn.part.rect.topLeft(), m_drawn.image);
        } else {
            // Drawn at another zoom: it stands in, stretched, until this
            // one is drawn.
            const double k = m_zoom / m_drawn.part.zoom;
            const QRectF r = m_drawn.part.rect;
            // Clipped to the paper so the stretched picture does not spill over the grey border.
            p.setClipRect(paper);
            p.drawImage(QRectF(kPageMargin + (r.left() - kPageMargin) * k, kPageMargin + (r.top() - kPageMargin) * k,
                               r.width() * k, r.height() * k),
                        m_drawn.image);
        }
    }
    // What the window shows now may be more than what was drawn (it has
    // scrolled, say).
    wantSoon();
}

// ---------------------------------------------------------------- preview

ReportPreview::ReportPreview(QWidget *parent)
    : QDialog(parent), m_doc(std::make_shared<const Document>()), m_work(new pf::ui::WorkBeside(this))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setDocumentName(QString());
    // The dialog is laid out right to left; the page view sets itself left to right in its own
    // constructor.
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);

    // Adds a toolbar action with its object name and, when given, its shortcut, connected to
    // `slot`.
    auto add = [&](const char *name, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_first = add("actFirst", QStringLiteral("اولين صفحه"), QKeySequence(Qt::Key_Home), [this] { firstPage(); });
    m_prev = add("actPrevious", QStringLiteral("صفحه قبل"), QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    m_next = add("actNext", QStringLiteral("صفحه بعد"), QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    m_last = add("actLast", QStringLiteral("آخرين صفحه"), QKeySequence(Qt::Key_End), [this] { lastPage(); });
    bar->addSeparator();
    add("actZoomIn", QStringLiteral("بزرگنمايي"), QKeySequence(Qt::Key_Plus), [this] { zoomIn(); });
    add("actZoomOut", QStringLiteral("كوچكنمايي"), QKeySequence(Qt::Key_Minus), [this] { zoomOut(); });
    add("actZoom100", QStringLiteral("اندازه واقعي"), QKeySequence(), [this] { setZoom(1.0); });
    add("actZoomWidth", QStringLiteral("عرض صفحه"), QKeySequence(), [this] { zoomToWidth(); });
    bar->addSeparator();
    m_print = add("actPrint", QStringLiteral("چاپ"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printWithDialog(); });
    m_save = add("actSave", QStringLiteral("ذخيره"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveWithDialog(); });
    add("actLoad", QStringLiteral("بازكردن"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { loadWithDialog(); });
    bar->addSeparator();
    add("actClose", QStringLiteral("بستن"), QKeySequence(), [this] { reject(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The scroll area takes the view as its widget; not being resizable, it keeps the view at its
    // own size and scrolls over it.
    m_view = new PageView;
    m_view->setObjectName(QStringLiteral("PageView"));
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);

    // What the preview says over the page stands at the top of the window's
    // part that shows it, whatever part of the page is scrolled to.
    m_notice = new QLabel(m_scroll->viewport());
    m_notice->setObjectName(QStringLiteral("PageNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->setMargin(10);
    QFont noticeFont = m_notice->font();
    noticeFont.setBold(true);
    m_notice->setFont(noticeFont);
    m_notice->setFrameShape(QFrame::Box);
    m_notice->setAutoFillBackground(true);
    m_notice->setBackgroundRole(QPalette::ToolTipBase);
    m_notice->setForegroundRole(QPalette::ToolTipText);
    m_notice->hide();
    // The viewport's resizes come through eventFilter() to place the notice again.
    m_scroll->viewport()->installEventFilter(this);
    m_noticeDelay.setSingleShot(true);
    m_noticeDelay.setInterval(kNoticeDelayMs);
    // Shown only if there is still a notice after the delay, so drawings that end quickly show
    // none.
    connect(&m_noticeDelay, &QTimer::timeout, this, [this] {
        if (!m_notice->text().isEmpty())
            m_notice->show();
    });
    connect(m_view, &PageView::showingChanged, this, &ReportPreview::updateNotice);

    // The print under way: how far it has come, and a button that stops it.
    m_printBar = new QWidget(this);
    m_printBar->setObjectName(QStringLiteral("PrintBar"));
    auto *printRow = new QHBoxLayout(m_printBar);
    printRow->setContentsMargins(8, 4, 8, 4);
    m_printLabel = new QLabel(m_printBar);
    m_printLabel->setObjectName(QStringLiteral("PrintLabel"));
    printRow->addWidget(m_printLabel);
    m_printBarProgress = new QProgressBar(m_printBar);
    m_printBarProgress->setObjectName(QStringLiteral("PrintProgress"));
    // Progress is shown in thousandths of the whole print.
    m_printBarProgress->setRange(0, 1000);
    m_printBarProgress->setTextVisible(false);
    printRow->addWidget(m_printBarProgress, 1);
    m_printStop = new QPushButton(QStringLiteral("انصراف"), m_printBar);
    m_printStop->setObjectName(QStringLiteral("StopPrinting"));
    connect(m_printStop, &QPushButton::clicked, this, &ReportPreview::stopPrinting);
    printRow->addWidget(m_printStop);
    // Between the toolbar and the scroll area.
    layout->insertWidget(1, m_printBar);
    m_printBar->hide();
    // The worker only writes the shared progress; this timer reads it on the window's thread.
    m_printTimer.setInterval(100);
    connect(&m_printTimer, &QTimer::timeout, this, &ReportPreview::showPrintProgress);

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // As large as 1000 by 800, but no larger than the screen's free area.
        resize(std::min(avail.width(), 1000), std::min(avail.height(), 800));
    } else {
        resize(1000, 800);
    }
    // Frame and title bar included.
    pf::ui::keepOnScreen(this);
    // The view starts on the empty document, with page 0, so it shows nothing.
    updateView();
}

void ReportPreview::setDocument(Document doc) { setDocument(std::make_shared<const Document>(std::move(doc))); }

void ReportPreview::setDocument(std::shared_ptr<const Document> doc)
{
    m_doc = std::move(doc);
    // m_page counts from 1, and 0 means no page; the view is given m_page - 1, so -1 when there is
    // none.
    m_page = m_doc->pages.isEmpty() ? 0 : 1;
    updateView();
}

void ReportPreview::setCurrentPage(int page)
{
    if (m_doc->pages.isEmpty()) {
        m_page = 0;
    } else {
        // Out of range pages are clamped: 0 becomes the first and too large the last.
        m_page = std::clamp(page, 1, pageCount());
    }
    updateView();
}

void ReportPreview::setZoom(double zoom)
{
    // Infinities and NaN are ignored; 7 becomes 5, and 0.01 becomes 0.1.
    if (!std::isfinite(zoom))
        return;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateView();
}

void ReportPreview::zoomToWidth()
{
    // The page's width at the zoom fits the viewport less both margins: a viewport 818 wide and a
    // page 793.7 wide give a zoom of about 1.0004.
    const double avail = m_scroll->viewport()->width() - 2 * kPageMargin;
    const double w = m_doc->pageSizePx().width();
    if (avail > 0 && w > 0)
        setZoom(avail / w);
}

void ReportPreview::updateView()
{
    m_view->setPage(m_doc, m_page - 1, m_zoom);
    const QString counter = QStringLiteral("صفحه %1 از %2");
    m_pageLabel->setText(counter.arg(m_page).arg(pageCount()));
    // The counter is as wide as its widest text for the pages there are
    // (three digits at least), so the buttons beside it keep their places
    // whatever page it names.
    const int digits = std::max<int>(3, int(QString::number(pageCount()).size()));
    const QFontMetrics fm(m_pageLabel->font());
    int widest = 0;
    // Tries each digit repeated, since digit widths differ by font: for 12 pages it measures "000"
    // to "999" in both places.
    for (char d = '0'; d <= '9'; ++d) {
        const QString n(digits, QLatin1Char(d));
        widest = std::max(widest, fm.horizontalAdvance(counter.arg(n, n)));
    }
    const QMargins margins = m_pageLabel->contentsMargins();
    m_pageLabel->setFixedWidth(widest + margins.left() + margins.right() + 2);
    m_first->setEnabled(m_page > 1);
    m_prev->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
    m_last->setEnabled(m_page < pageCount());
    // Printing is refused while a print runs; saving needs only pages.
    m_print->setEnabled(pageCount() > 0 && !m_printing);
    m_save->setEnabled(pageCount() > 0);
}

// Empty while a notice waits for its delay, since only one that is visible is returned.
QString ReportPreview::notice() const { return m_notice->isVisible() ? m_notice->text() : QString(); }

// Reading wins over drawing and drawing over a page too costly; only that last one is shown at
// once, the others after the delay unless a notice is already visible.
void ReportPreview::updateNotice()
{
    QString text;
    bool atOnce = false;
    if (m_reading) {
        text = QStringLiteral("در حال خواندن فايل گزارش ...");
    } else if (m_view->showing() == PageView::Showing::Drawing) {
        text = QStringLiteral("در حال ترسيم صفحه ...");
    } else if (m_view->showing() == PageView::Showing::TooCostly) {
        text = QStringLiteral("اين صفحه براي نمايش بيش از حد سنگين است و نمايش داده نمي شود.\n"
                              "صفحه هاي ديگر گزارش را مي توانيد ببينيد و چاپ كنيد.");
        atOnce = true;
    }
    m_notice->setText(text);
    if (text.isEmpty()) {
        m_noticeDelay.stop();
        m_notice->hide();
        return;
    }
    placeNotice();
    if (atOnce || m_notice->isVisible())
        m_notice->show();
    else if (!m_noticeDelay.isActive())
        m_noticeDelay.start();
}

void ReportPreview::placeNotice()
{
    const QWidget *area = m_scroll->viewport();
    // At most 520 wide, 20 less than the viewport, but no less than 100; centred, 24 pixels from
    // the top, and raised above the page.
    const int width = std::min(area->width() - 20, 520);
    m_notice->setFixedWidth(std::max(width, 100));
    m_notice->adjustSize();
    m_notice->move((area->width() - m_notice->width()) / 2, 24);
    m_notice->raise();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        placeNotice();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::save(const QString &path) const
{
    saveDocument(*m_doc, path);
}

// Reads the file on the window's thread; read() does it beside the window.
void ReportPreview::load(const QString &path)
{
    setDocument(loadDocument(path));
    setDocumentName(QFileInfo(path).completeBaseName());
}

void ReportPreview::read(const QString &path)
{
    // A read under way is told to stop; its result is dropped later by the serial check.
    if (m_reading)
        m_reading->store(true, std::memory_order_relaxed);
    struct Read {
        std::shared_ptr<const Document> doc;
        QString failure;
    };
    // Only the newest read is applied, whatever order the reads end in.
    const quint64 serial = ++m_readSerial;
    m_reading = m_work->start<Read>(
        [path](const pf::ui::StopSign &stop) {
            Read r;
            try {
                r.doc = std::make_shared<const Document>(loadDocument(path, &stop));
            } catch (const ReportFileError &e) {
                r.failure = e.message();
            } catch (const std::exception &e) {
                r.failure = reportFileFailure(false, path, &e);
            } catch (...) {
                r.failure = reportFileFailure(false, path, nullptr);
            }
            return r;
        },
        [this, path, serial](Read &r) {
            if (serial != m_readSerial)
                return; // another file is wanted now
            // The read has ended before the notice is updated, so the reading notice goes before
            // any message appears.
            m_reading.reset();
            updateNotice();
            if (!r.doc) {
                pf::ui::showMessage(r.failure, this);
                emit readEnded(false);
                return;
            }
            setDocument(std::move(r.doc));
            setDocumentName(QFileInfo(path).completeBaseName());
            emit readEnded(true);
        });
    // Shows the reading notice while the worker runs.
    updateNotice();
}

bool ReportPreview::print(QPrinter *printer) const
{
    return printDocument(*m_doc, printer);
}

void ReportPreview::setDocumentName(const QString &name)
{
    m_name = name;
    const QString title = QStringLiteral("پيش نمايش گزارش");
    setWindowTitle(name.isEmpty() ? title : title + QStringLiteral(" - ") + name);
}

bool ReportPreview::printWithDialog()
{
    // Refused while a print runs, so one print is under way at most.
    if (m_doc->pages.isEmpty() || m_printing)
        return false;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The print dialog offers the document's name as the file of a print
    // to a file: no character that would make it a path.
    QString file = m_name.isEmpty() ? QStringLiteral("گزارش") : m_name;
    // Each character that could make a path is replaced by '-'.
    for (QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                    QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        file.replace(c, QLatin1Char('-'));
    printer->setDocName(file.trimmed());
    // The dialog offers all pages, from 1 to the last.
    printer->setFromTo(1, pageCount());
    printer->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(printer.get(), this);
    dialog.setMinMax(1, pageCount());
    if (pf::ui::showModal(&dialog) != QDialog::Accepted)
        return false;
    startPrinting(std::move(printer));
    return true;
}

namespace {

// Prints beside the window. A print to a file is written beside the file
// and takes its place only once whole, so that a print stopped or failed
// leaves the file as it was.
bool printWhole(const Document &doc, QPrinter &printer, const PrintGoOn &goOn)
{
    // Only a print to a PDF file with a name goes through a part file; anything else is printed
    // directly.
    const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (target.isEmpty())
        return printDocument(doc, &printer, goOn);
    QString part;
    // The first name not yet in use: "a.pdf.1.part", then ".2.part" and so on.
    for (int i = 1; part.isEmpty() || QFileInfo::exists(part); ++i)
        part = target + QStringLiteral(".%1.part").arg(i);
    printer.setOutputFileName(part);
    bool printed = printDocument(doc, &printer, goOn);
    // The printer gets its own name back, whether the print went well or not.
    printer.setOutputFileName(target);
    // The part file takes the target's place only after a whole print, and is removed whenever the
    // print or the rename failed.
    printed = printed && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0;
    if (!printed)
        QFile::remove(part);
    return printed;
}

} // namespace

void ReportPreview::startPrinting(std::shared_ptr<QPrinter> printer)
{
    struct Printed {
        bool printed = false;
        bool stopped = false;
    };
    auto progress = std::make_shared<PrintProgress>();
    m_printProgress = progress;
    m_printing = m_work->start<Printed>(
        [doc = m_doc, printer, progress](const pf::ui::StopSign &stop) {
            Printed p;
            try {
                p.printed = printWhole(*doc, *printer, [&](const PrintStep &step) {
                    progress->sheet = step.sheet;
                    progress->sheets = step.sheets;
                    progress->itemsDone = step.itemsDone;
                    progress->items = step.items;
                    // Returning false asks the print to stop; the callback also records how far it
                    // has come.
                    return !stop.load(std::memory_order_relaxed);
                });
            } catch (...) {
                p.printed = false;
            }
            // Recorded so that a print the user stopped shows no failure message.
            p.stopped = stop.load(std::memory_order_relaxed);
            return p;
        },
        [this](Printed &p) {
            m_printing.reset();
            m_printTimer.stop();
            m_printBar->hide();
            updateView();
            if (!p.printed && !p.stopped)
                pf::ui::showMessage(QStringLiteral("چاپ گزارش انجام نشد"), this);
            emit printEnded(p.printed);
        });
    // The stop button is enabled again after an earlier stop disabled it.
    m_printStop->setEnabled(true);
    showPrintProgress();
    m_printBar->show();
    m_printTimer.start();
    updateView();
}

void ReportPreview::showPrintProgress()
{
    const PrintProgress &p = *m_printProgress;
    // Sheet and sheets are at least 1; the current sheet counts by its items done, so sheet 3 of
    // 10 with 50 of 200 items gives (2 + 0.25) / 10, 225 thousandths.
    const int sheet = std::max(1, p.sheet.load()), sheets = std::max(1, p.sheets.load());
    const double ofPage = p.items > 0 ? std::clamp(double(p.itemsDone) / p.items, 0.0, 1.0) : 0.0;
    m_printBarProgress->setValue(int(1000 * (sheet - 1 + ofPage) / sheets));
    // The label is left as it is once stopping began, so its stopping text stays.
    if (m_printStop->isEnabled())
        m_printLabel->setText(QStringLiteral("در حال چاپ صفحه %1 از %2").arg(sheet).arg(p.sheets > 0 ? sheets : pageCount()));
}

void ReportPreview::stopPrinting()
{
    if (!m_printing)
        return;
    // Only the stop sign is set; the print ends in its own time and startPrinting's ending runs as
    // usual.
    m_printing->store(true, std::memory_order_relaxed);
    m_printStop->setEnabled(false);
    m_printLabel->setText(QStringLiteral("در حال توقف چاپ ..."));
}

namespace {

QString askFile(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(reportFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("QRP"));
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Empty when the dialog is cancelled or nothing was chosen.
    if (pf::ui::showModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Runs a save of the file at `path`; whatever it throws is told
// in one message and answered false.
template <class Task> bool tellsFailure(QWidget *parent, bool saving, const QString &path, Task task)
{
    // True only if the task returned; each failure shows one message, from the file error itself
    // or built from the exception.
    try {
        task();
        return true;
    } catch (const ReportFileError &e) {
        pf::ui::showMessage(e.message(), parent);
    } catch (const std::exception &e) {
        pf::ui::showMessage(reportFileFailure(saving, path, &e), parent);
    } catch (...) {
        pf::ui::showMessage(reportFileFailure(saving, path, nullptr), parent);
    }
    return false;
}

} // namespace

bool ReportPreview::saveWithDialog()
{
    // An empty document is never saved.
    if (m_doc->pages.isEmpty())
        return false;
    const QString path = askFile(this, QFileDialog::AcceptSave, QStringLiteral("ذخيره گزارش"));
    if (path.isEmpty())
        return false;
    return tellsFailure(this, true, path, [&] { save(path); });
}

bool ReportPreview::loadWithDialog()
{
    const QString path = askFile(this, QFileDialog::AcceptOpen, QStringLiteral("بازكردن گزارش"));
    if (path.isEmpty())
        return false;
    // True once reading has started; how it ended comes through readEnded.
    read(path);
    return true;
}

// ---------------------------------------------------------------- entry points

void previewDocument(Document doc, QWidget *parent, const QString &name)
{
    ReportPreview dialog(parent);
    dialog.setDocument(std::move(doc));
    dialog.setDocumentName(name);
    // Returns only once the dialog is closed.
    pf::ui::showModal(&dialog);
}

void preview(Report &report, QWidget *parent)
{
    previewDocument(report.render(), parent, report.title);
    // Called once the preview has closed.
    if (report.afterPreview)
        report.afterPreview(report);
}

void preview(CompositeReport &composite, QWidget *parent)
{
    previewDocument(composite.render(), parent, composite.title);
    // Each report of the composite has its own afterPreview called, in the order reports() gives.
    for (Report *r : composite.reports())
        if (r->afterPreview)
            r->afterPreview(*r);
}

QImage renderPageImage(const Document &doc, int pageIndex, double scale)
{
    const QSizeF px = doc.pageSizePx() * scale;
    QImage img(QSize(int(std::ceil(px.width())), int(std::ceil(px.height()))), QImage::Format_ARGB32_Premultiplied);
    // The picture is white and as large as the page at the scale even for an index out of range,
    // which leaves it blank.
    img.fill(Qt::white);
    if (pageIndex < 0 || pageIndex >= doc.pages.size())
        return img;
    QPainter p(&img);
    p.scale(scale, scale);
    paintPage(p, doc.pages[pageIndex], doc.pageSizePx());
    return img;
}

} // namespace pf::report
