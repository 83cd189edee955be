#pragma once
// The standard report preview: shows rendered pages one at a time with page
// navigation and zoom, prints them (through the print dialog), saves them to
// a report file and loads a report file in their place. It is modal; the
// preview functions return when it is closed.
//
// The window never waits on a page (WorkBeside.h). What it shows of a page is
// painted into a picture beside it and shown when ready; until then the
// page says that it is being drawn, and a page that takes longer than its
// budget is given up and said to be too costly to show, the other pages
// staying as usable. A file opened is read, and the pages printed, beside
// the window likewise: the print with its progress and a button that stops
// it. Turning the page, zooming, opening another file, closing the preview
// or stopping the print stops the work no longer wanted.
#include "platform/report/Document.h"
#include "platform/ui/WorkBeside.h"

#include <QDialog>
#include <QImage>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace pf::report {

class Report;
class CompositeReport;

// The widget that shows the current page at the current zoom: paper on
// grey, the page painted on it beside the window's thread. It paints the
// part of the page the window shows, and half as much again on each side,
// into a picture (the whole page while that takes little memory); until the
// picture is ready the part drawn before at another zoom stands in.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // A part of the view as it shows a page: which page at which zoom, and
    // which pixels of the view.
    struct Part {
        std::shared_ptr<const Document> doc;
        int index = -1;
        double zoom = 1.0;
        qreal ratio = 1.0; // device pixels to a pixel of the view
        QRect rect;
        bool sameView(const Part &o) const
        {
            return doc == o.doc && index == o.index && zoom == o.zoom && ratio == o.ratio;
        }
    };
    // A drawing of a part beside the window, as it comes back.
    struct Drawn {
        Part part;
        std::shared_ptr<const Page> page; // the page unpacked
        QImage image;                     // null unless drawn whole
        bool late = false;                // given up past the budget
        quint64 serial = 0;
    };

    // The page `index` (from 0; -1: none) of the document, at the zoom.
    void setPage(std::shared_ptr<const Document> doc, int index, double zoom);
    QSize sizeHint() const override;

    enum class Showing { Nothing, Drawing, Drawn, TooCostly };
    Showing showing() const { return m_showing; }

    // How long drawing a page may take before it is given up.
    static constexpr int kBudgetMs = 3000;
    // For tests: the budget from now on (0: kBudgetMs again).
    static void setBudgetForTest(int ms);
    // For tests: how the drawings of every view have ended so far.
    struct Ends {
        int drawn = 0;   // whole
        int stopped = 0; // no longer wanted
        int givenUp = 0; // past the budget
    };
    static Ends endsForTest();

signals:
    void showingChanged();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Part wantedView() const;
    QRect seen() const;
    void want();
    void wantSoon();
    void stopDrawing();
    void took(Drawn &drawn);
    void giveUp(int index);
    void setShowing(Showing s);

    std::shared_ptr<const Document> m_doc;
    int m_index = -1;
    double m_zoom = 1.0;
    QSizeF m_pageSize{793.7, 1122.5};
    Showing m_showing = Showing::Nothing;
    Drawn m_drawn;                     // the last picture drawn whole
    std::shared_ptr<const Page> m_unpacked; // the page shown, once unpacked
    QSet<int> m_tooCostly;             // pages given up, of this document
    Part m_asked;                      // what is being drawn
    std::shared_ptr<pf::ui::StopSign> m_drawing;
    quint64 m_serial = 0;
    bool m_wantSoon = false;
    QTimer m_late; // gives up a drawing that has not answered well past its budget
    pf::ui::WorkBeside *m_work = nullptr;
};

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);

    void setDocument(Document doc);
    const Document &document() const { return *m_doc; }

    // The name of the pages shown (a booklet's name; a loaded file's own
    // name): the window's title shows it, and a print to a file is offered
    // under it.
    void setDocumentName(const QString &name);
    QString documentName() const { return m_name; }

    int pageCount() const { return int(m_doc->pages.size()); }
    int currentPage() const { return m_page; } // 1-based; 0 when there are no pages
    void setCurrentPage(int page);             // clamped to the pages there are
    void firstPage() { setCurrentPage(1); }
    void previousPage() { setCurrentPage(m_page - 1); }
    void nextPage() { setCurrentPage(m_page + 1); }
    void lastPage() { setCurrentPage(pageCount()); }

    double zoom() const { return m_zoom; } // 1.0: 96 layout pixels to 96 screen pixels
    void setZoom(double zoom);             // clamped to 0.1 .. 5
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }
    void zoomToWidth();

    // The actions of the tool bar without their dialogs, done before they
    // return. save and load throw ReportFileError; a failed load leaves the
    // pages shown as they were.
    void save(const QString &path) const;
    void load(const QString &path);
    bool print(QPrinter *printer) const;

    // The tool bar's actions: ask for a file or a printer first and report a
    // failure in a message box. They return whether the action was done
    // (saveWithDialog) or begun (printWithDialog, loadWithDialog: the file
    // is read, and the pages printed, beside the window; readEnded and
    // printEnded tell when they end).
    bool printWithDialog();
    bool saveWithDialog();
    bool loadWithDialog();
    // Reads the file beside the window and shows its pages in place of
    // these, or tells why it could not; a file read before and not yet
    // shown is no longer wanted.
    void read(const QString &path);
    bool reading() const { return bool(m_reading); }
    bool printing() const { return bool(m_printing); }
    // Stops the print under way: pages given to the printer may still come
    // out of it, a file printed to stays as it was before.
    void stopPrinting();

    QLabel *pageLabel() const { return m_pageLabel; }
    PageView *pageView() const { return m_view; }
    // What the preview says over the page (being drawn, too costly, being
    // read); empty when it says nothing.
    QString notice() const;

signals:
    void readEnded(bool shown);
    void printEnded(bool printed);

private:
    void setDocument(std::shared_ptr<const Document> doc);
    void updateView();
    void updateNotice();
    void placeNotice();
    void startPrinting(std::shared_ptr<QPrinter> printer);
    void showPrintProgress();
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::shared_ptr<const Document> m_doc;
    QString m_name;
    int m_page = 0;
    double m_zoom = 1.0;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageLabel = nullptr;
    QAction *m_first = nullptr;
    QAction *m_prev = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_print = nullptr;
    QAction *m_save = nullptr;
    QLabel *m_notice = nullptr;
    QTimer m_noticeDelay; // a page being drawn says so once it has taken a moment
    pf::ui::WorkBeside *m_work = nullptr;
    std::shared_ptr<pf::ui::StopSign> m_reading;
    quint64 m_readSerial = 0;
    // The print under way, and how far it has come (PrintStep).
    struct PrintProgress {
        std::atomic<int> sheet{0}, sheets{0}, itemsDone{0}, items{0};
    };
    std::shared_ptr<pf::ui::StopSign> m_printing;
    std::shared_ptr<PrintProgress> m_printProgress;
    QWidget *m_printBar = nullptr;
    QLabel *m_printLabel = nullptr;
    QProgressBar *m_printBarProgress = nullptr;
    QPushButton *m_printStop = nullptr;
    QTimer m_printTimer;
};

// Lays the report out and shows it in the preview; returns when the preview
// is closed, after running the report's afterPreview event. Errors raised
// while the report is laid out (a dataset failing) pass to the caller.
void preview(Report &report, QWidget *parent = nullptr);
void preview(CompositeReport &composite, QWidget *parent = nullptr);
void previewDocument(Document doc, QWidget *parent = nullptr, const QString &name = QString());

// A page painted into a picture, scale 1.0 being 96 pixels to the inch.
QImage renderPageImage(const Document &doc, int pageIndex, double scale = 1.0);

} // namespace pf::report
