#pragma once
// What painting a page costs, told from its items before any is drawn, as
// Qt spends it, in layers: a layer is what filling what is shown once with
// a see-through colour takes (about a millisecond for a window). Two things
// are counted:
//
// - Where the items land. The page is cut into a grid of parts (kCells by
//   kCells, each at least kMinCell pixels a side), and each part adds up
//   what drawing the items costs within it: a pixel of a filled rectangle
//   kFill, of a picture kPicture (it is smoothed as it is scaled), of where
//   a text's glyphs reach kText (its box, widened by about what its
//   characters take where they run out of it; large type at a high zoom is
//   drawn as outlines), and of a line's stroke (each side of a frame, the
//   chords of an arc) kFill. This grows and shrinks with what is shown.
// - Work paid whenever the page is painted, and so counted in every part:
//   what Qt does for an item or a character whatever its size, beyond the
//   share of a plain one (which the page's bounds on its items and
//   characters keep): an outline stroked as a path round a rectangle, an
//   arc cut to what is shown and stroked as a curve, a line break laid
//   out, a mark or format character shaped onto the letter before it, a
//   run of paragraph separators resolved again for each one of it; a layer
//   for each kWorkPerLayer microseconds. And a stroke's length: a thin line
//   is drawn pixel by pixel where the page is shown whole (at a high zoom
//   it is a filled band), each pixel of what of it lies on the page costing
//   kStroke pixels of a layer level or upright, kSlant slanting (its
//   outline filled row by row); an arc in chords, each within kChordGap of
//   the curve, with the caps of one line. Lines stacked on one spot cost
//   what lines spread over the page do.
//
// A page's layers are those of its deepest part, its own and the work's;
// items that draw nothing and what lies off the page count for nothing.
// Whatever the zoom and however little of the page is shown, painting what
// is shown then costs at most about what filling it as often does: a page
// of the booklets counts up to some 50 layers, a page of 250,000 rectangles
// over the whole of it millions. Counting stops at the first item that
// takes the page past the most it may.
//
// A page is bounded by blocks of parts first, each a row of parts kBlocks
// wide at most: each item raises every block it spans by the most it may
// raise a part, and is kept as it came. A page of a booklet (a table's
// columns side by side, its rows one under another) stays far below the
// most so, and is counted by its blocks alone, a few dozen instructions an
// item; a page that may pass the most, or that holds a slanting line, an
// arc or more items than are kept, is counted part by part. The deepest
// block, once counted the deepest part, is kept as they are raised.
#include "platform/report/Document.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace pf::report {

// What a text asks of Qt beyond its letters: the breaks it is laid out in
// lines at ("\n", "\r", a "\r\n" pair once, U+2028; U+2029 too, which Qt
// keeps on its line), and the work of laying it out and drawing it beyond
// what its characters take as plain letters, in microseconds.
struct TextWeight {
    int lineBreaks = 0;
    double work = 0;
};
TextWeight weighText(const QString &text);

// Where the glyphs of a text may reach: its box, widened by its line's
// natural width (`perCharacter` of the font's size `em` a character) on the
// side its alignment lets it run out of the box, as tall as its lines
// (`perLine` of the size each) and `margin` sizes more all round.
inline QRectF textReach(const QRectF &box, qsizetype characters, int lineBreaks, double em, Qt::Alignment alignment,
                        double perCharacter, double perLine, double margin)
{
    double left = box.left(), right = box.right();
    const double over = double(characters) * em * perCharacter - box.width();
    if (over > 0) {
        if (alignment & Qt::AlignRight)
            left -= over;
        else if (alignment & Qt::AlignHCenter)
            left -= over / 2, right += over / 2;
        else
            right += over;
    }
    const double height = std::max(box.height(), double(lineBreaks + 1) * em * perLine);
    return QRectF(left - margin * em, box.top() - margin * em, right - left + 2 * margin * em,
                  height + 2 * margin * em);
}

// The same generously, for passing over a text that is not shown: no glyph
// takes eight times its font's size, nor a line three times.
QRectF textOuterReach(const TextRun &run);

class PaintCover {
public:
    static constexpr int kCells = 64;
    static constexpr double kMinCell = 8.0;
    static constexpr double kFill = 1.0;
    static constexpr double kText = 16.0;
    static constexpr double kPicture = 50.0;
    static constexpr double kStroke = 130.0;
    static constexpr double kSlant = 420.0;
    static constexpr double kWorkPerLayer = 1000.0;
    // A rectangle's outline, stroked as a path wherever its pen is wider
    // than a pixel on the device (at a zoom, on paper): some 8 microseconds
    // a rectangle, however small.
    static constexpr double kFrameWork = 10.0;
    // An arc: cut to what is shown and stroked as a curve, whatever its
    // size.
    static constexpr double kArcWork = 10.0;
    static constexpr double kChordGap = 2.0;

    // `most`: the layers past which counting stops.
    explicit PaintCover(QSizeF pageSizePx = QSizeF(793.7, 1122.5),
                        double most = std::numeric_limits<double>::infinity());
    void clear(); // for the next page

    // Coordinates as the items give them; a text by its box, its characters
    // and what it weighs, its font's size in pixels and its alignment.
    void addText(const QRectF &box, qsizetype characters, const TextWeight &weight, double pixelSize,
                 Qt::Alignment alignment);
    void addLine(double x1, double y1, double x2, double y2, double width);
    void addRect(const QRectF &rect, double penWidth, bool filled);
    void addImage(const QRectF &rect);
    void addArc(const ArcItem &arc);
    void add(const DrawItem &item);

    // The page's layers so far: its deepest part's and its work's.
    double layers()
    {
        countAll();
        return m_deepest + m_workLayers;
    }
    // Whether they passed the most given: counting stops there.
    bool over()
    {
        // The deepest block (once counted, the deepest part) is kept as
        // they are raised; past the most by the blocks, the parts are
        // counted.
        return m_deepest + m_workLayers > m_most && overCounted();
    }

private:
    // An item as it came: a text (its box, its font's size, characters,
    // line breaks and alignment), a line (its ends and width), a rectangle
    // (its box and pen, and whether it is filled) or a picture (its box).
    struct Item {
        enum Kind : quint8 { Text, Line, Rect, Image };
        Kind kind;
        bool filled;
        int alignment;
        int lineBreaks;
        qsizetype characters;
        double v[5];
    };
    // Items kept while the page is bounded by its blocks; one that has more
    // is counted part by part, and keeps none from then on.
    static constexpr size_t kKept = 8192;

    // The blocks of parts that the box from (x0, y0) to (x1, y1) touches
    // raised by `raised`.
    void raise(double x0, double y0, double x1, double y1, double raised);
    // Where the next item is kept; none once the page is counted part by
    // part (as it is when no room is left).
    Item *keep();
    // Counting part by part: each item, each box whose every pixel costs
    // `density`.
    void count(const Item &item);
    // The work of a line's stroke, `caps` longer than the line, in layers:
    // what of it lies on the page, kStroke or kSlant a pixel of its length.
    double strokeWork(double x1, double y1, double x2, double y2, double width, double caps) const;
    // The parts a line's stroke fills.
    void countLine(double x1, double y1, double x2, double y2, double width);
    void countBox(double x0, double y0, double x1, double y1, double density);
    void countAll();
    bool overCounted();

    double m_width, m_height, m_columnsPerPixel, m_rowsPerPixel;
    int m_columns, m_rows;
    static constexpr int kBlocks = 8; // parts a block is wide, at most
    int m_blocks; // blocks a row is cut into
    double m_most;
    std::vector<double> m_blockLayers; // what each block is raised by, row by row
    std::unique_ptr<Item[]> m_kept;
    size_t m_keptCount = 0;
    // Once counted part by part: the layers of each part, row by row.
    bool m_counted = false;
    std::vector<float> m_parts;
    // The deepest block's layers, once counted the deepest part's.
    double m_deepest = 0;
    double m_workLayers = 0; // the work, in layers
};

// Counting an item is on the way of every page a file holds: the items are
// bounded here, where their readers see them.

[[gnu::always_inline]] inline void PaintCover::raise(double x0, double y0, double x1, double y1, double raised)
{
    // The parts as countBox() finds them; what lies off the page costs
    // nothing.
    const double top = std::max(y0 * m_rowsPerPixel, 0.0), bottom = std::min(y1 * m_rowsPerPixel, double(m_rows));
    const double left = std::max(x0 * m_columnsPerPixel, 0.0),
                 right = std::min(x1 * m_columnsPerPixel, double(m_columns));
    if (!(bottom > top && right > left))
        return;
    const int first = int(top), last = std::min(int(bottom), m_rows - 1);
    const int from = std::min(int(left), m_columns - 1) / kBlocks, to = std::min(int(right), m_columns - 1) / kBlocks;
    double deepest = m_deepest; // kept apart from the blocks while they are raised
    for (int row = first; row <= last; ++row) {
        double *block = m_blockLayers.data() + qsizetype(row) * m_blocks;
        for (int b = from; b <= to; ++b)
            deepest = std::max(deepest, block[b] += raised);
    }
    m_deepest = deepest;
}

[[gnu::always_inline]] inline PaintCover::Item *PaintCover::keep()
{
    if (m_keptCount < kKept)
        return &m_kept[m_keptCount++];
    countAll();
    return nullptr;
}

[[gnu::always_inline]] inline void PaintCover::addText(const QRectF &box, qsizetype characters,
                                                       const TextWeight &weight, double pixelSize,
                                                       Qt::Alignment alignment)
{
    if (characters == 0)
        return;
    m_workLayers += weight.work * (1 / kWorkPerLayer);
    Item *item = keep();
    Item counted;
    if (!item)
        item = &counted;
    *item = Item{Item::Text, false, int(alignment), weight.lineBreaks, characters,
                 {box.x(), box.y(), box.width(), box.height(), pixelSize}};
    if (item == &counted)
        return count(counted);
    // Where count() finds its glyphs; no part is raised by more than kText.
    const QRectF reach = textReach(box, characters, weight.lineBreaks, pixelSize, alignment, 0.5, 1.5, 0.0);
    raise(reach.left(), reach.top(), reach.right(), reach.bottom(), kText);
}

[[gnu::always_inline]] inline void PaintCover::addLine(double x1, double y1, double x2, double y2, double width)
{
    if (!(width > 0))
        return;
    m_workLayers += strokeWork(x1, y1, x2, y2, width, width);
    if (x1 != x2 && y1 != y2)
        countAll();
    Item *item = keep();
    Item counted;
    if (!item)
        item = &counted;
    *item = Item{Item::Line, false, 0, 0, 0, {x1, y1, x2, y2, width}};
    if (item == &counted)
        return count(counted);
    // Level or upright (the lines of a table).
    const double h = width * 0.71 + 0.5;
    raise(std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + h, std::max(y1, y2) + h, kFill);
}

} // namespace pf::report
