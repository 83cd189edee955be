#include "platform/report/PaintCover.h"

#include <algorithm>
#include <cmath>
#include <numbers>


namespace pf::report {

namespace {

// What Qt spends on a character beyond a plain letter's share, measured
// laying out and painting texts of thousands of them: a line break is a
// line laid out (4 to 5 microseconds); a mark or a format character
// (joiners, direction marks) is shaped onto the letter before it and drawn
// there, 5 to 20 microseconds whatever the face; in a right-to-left text
// each paragraph separator has the bidi algorithm resolve the whole run of
// separators and of characters it passes over (BN) that it stands in again,
// about a nanosecond for each of them (100,000 in a row take 11 seconds).
constexpr double kBreakWork = 5.0;
constexpr double kStackedWork = 25.0;
constexpr double kSeparatorRunWork = 0.0015;

bool stacked(char32_t c)
{
    // Arabic and Persian letters, the most a report holds, are plain.
    if (c >= 0x0621 && c <= 0x064A)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

} // namespace

TextWeight weighText(const QString &text)
{
    TextWeight w;
    qsizetype stacks = 0;
    // The run of paragraph separators and of characters the bidi algorithm
    // passes over that the last separator stands in.
    qsizetype run = 0, separators = 0;
    const auto endRun = [&] {
        w.work += double(separators) * double(run) * kSeparatorRunWork;
        run = separators = 0;
    };
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p + text.size();
    char16_t before = 0;
    for (; p < end; ++p) {
        char32_t c = *p;
        if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1]))
            c = QChar::surrogateToUcs4(char16_t(c), *++p);
        if (c == u'\n' ? before != u'\r' : c == u'\r' || c == 0x2028 || c == 0x2029)
            ++w.lineBreaks;
        before = char16_t(c);
        if (c == 0x2029) {
            ++separators;
            ++run;
        } else if (run > 0) {
            if (QChar::direction(c) == QChar::DirBN)
                ++run;
            else
                endRun();
        }
        if (c >= 0x0300 && stacked(c))
            ++stacks;
    }
    endRun();
    w.work += double(w.lineBreaks) * kBreakWork + double(stacks) * kStackedWork;
    return w;
}

QRectF textOuterReach(const TextRun &run)
{
    return textReach(run.rect, run.text.size(), weighText(run.text).lineBreaks, run.font.pixelSize(), run.alignment,
                     8.0, 3.0, 2.0);
}

PaintCover::PaintCover(QSizeF pageSizePx, double most)
    : m_width(std::max(1.0, pageSizePx.width())), m_height(std::max(1.0, pageSizePx.height())), m_most(most),
      m_kept(std::make_unique_for_overwrite<Item[]>(kKept))
{
    m_columns = std::clamp(int(m_width / kMinCell), 1, kCells);
    m_rows = std::clamp(int(m_height / kMinCell), 1, kCells);
    m_columnsPerPixel = m_columns / m_width;
    m_rowsPerPixel = m_rows / m_height;
    m_blocks = (m_columns + kBlocks - 1) / kBlocks;
    m_blockLayers.assign(size_t(m_rows) * size_t(m_blocks), 0.0);
}

void PaintCover::clear()
{
    m_counted = false;
    m_keptCount = 0;
    std::fill(m_blockLayers.begin(), m_blockLayers.end(), 0.0);
    m_deepest = m_workLayers = 0;
}

void PaintCover::addRect(const QRectF &rect, double penWidth, bool filled)
{
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    if (penWidth > 0)
        m_workLayers += kFrameWork / kWorkPerLayer;
    if (penWidth > 0)
        m_workLayers += strokeWork(l, t, r, t, penWidth, penWidth) + strokeWork(l, b, r, b, penWidth, penWidth) +
                        strokeWork(l, t, l, b, penWidth, penWidth) + strokeWork(r, t, r, b, penWidth, penWidth);
    const Item item{Item::Rect, filled, 0, 0, 0, {l, t, rect.width(), rect.height(), penWidth}};
    Item *kept = keep();
    if (!kept)
        return count(item);
    *kept = item;
    if (filled)
        raise(l, t, r, b, kFill);
    if (penWidth > 0) {
        // Its outline: two level lines and two upright ones, whichever way
        // the box runs.
        const double h = penWidth * 0.71 + 0.5;
        const double x0 = std::min(l, r) - h, x1 = std::max(l, r) + h, y0 = std::min(t, b) - h,
                     y1 = std::max(t, b) + h;
        raise(x0, t - h, x1, t + h, kFill);
        raise(x0, b - h, x1, b + h, kFill);
        raise(l - h, y0, l + h, y1, kFill);
        raise(r - h, y0, r + h, y1, kFill);
    }
}

void PaintCover::addImage(const QRectF &rect)
{
    const Item item{Item::Image, false, 0, 0, 0, {rect.x(), rect.y(), rect.width(), rect.height(), 0}};
    Item *kept = keep();
    if (!kept)
        return count(item);
    *kept = item;
    raise(rect.left(), rect.top(), rect.right(), rect.bottom(), kPicture);
}

void PaintCover::addArc(const ArcItem &a)
{
    if (!(a.width > 0 && a.rx > 0 && a.ry > 0))
        return;
    m_workLayers += kArcWork / kWorkPerLayer;
    countAll();
    // What of it lies on the page, in chords: a chord an angle dt long
    // stands at most dt * dt / 8 of the larger radius off the curve.
    const double h = a.width * 0.71 + 0.5;
    const double dt = std::min(std::sqrt(8 * kChordGap / std::max(a.rx, a.ry)), std::numbers::pi / 4);
    const auto at = [&](double t) {
        return QPointF(a.centre.x() + a.rx * std::cos(t), a.centre.y() - a.ry * std::sin(t));
    };
    double caps = a.width;
    arcStretches(a, QRectF(-h, -h, m_width + 2 * h, m_height + 2 * h), [&](double t0, double t1, bool) {
        const int n = int(std::clamp(std::ceil(std::abs(t1 - t0) / dt), 1.0, 256.0));
        QPointF from = at(t0);
        for (int i = 1; i <= n && !over(); ++i) {
            const QPointF to = at(t0 + (t1 - t0) * i / n);
            m_workLayers += strokeWork(from.x(), from.y(), to.x(), to.y(), a.width, caps);
            countLine(from.x(), from.y(), to.x(), to.y(), a.width);
            from = to;
            caps = 0;
        }
    });
}

void PaintCover::count(const Item &item)
{
    const double *v = item.v;
    switch (item.kind) {
    case Item::Text: {
        const QRectF r = textReach(QRectF(v[0], v[1], v[2], v[3]), item.characters, item.lineBreaks, v[4],
                                   Qt::Alignment(item.alignment), 0.5, 1.5, 0.0);
        countBox(r.left(), r.top(), r.right(), r.bottom(), kText);
        break;
    }
    case Item::Line:
        countLine(v[0], v[1], v[2], v[3], v[4]);
        break;
    case Item::Rect: {
        const double l = v[0], t = v[1], r = v[0] + v[2], b = v[1] + v[3];
        if (item.filled)
            countBox(l, t, r, b, kFill);
        if (v[4] > 0) {
            countLine(l, t, r, t, v[4]);
            countLine(l, b, r, b, v[4]);
            countLine(l, t, l, b, v[4]);
            countLine(r, t, r, b, v[4]);
        }
        break;
    }
    case Item::Image:
        countBox(v[0], v[1], v[0] + v[2], v[1] + v[3], kPicture);
        break;
    }
}

double PaintCover::strokeWork(double x1, double y1, double x2, double y2, double width, double caps) const
{
    const double h = width * 0.71 + 0.5;
    const auto along = [h](double from, double to, double across, double end, double acrossEnd) {
        if (across < -h || across > acrossEnd + h)
            return -1.0;
        return std::max(0.0, std::min(std::max(from, to), end + h) - std::max(std::min(from, to), -h));
    };
    double length;
    if (y1 == y2)
        length = along(x1, x2, y1, m_width, m_height);
    else if (x1 == x2)
        length = along(y1, y2, x1, m_height, m_width);
    else {
        QPointF a(x1, y1), b(x2, y2);
        if (!clipSegment(a, b, QRectF(-h, -h, m_width + 2 * h, m_height + 2 * h)))
            return 0;
        return (std::hypot(b.x() - a.x(), b.y() - a.y()) + caps) * (width + kSlant) / (m_width * m_height);
    }
    return length < 0 ? 0 : (length + caps) * (width + kStroke) / (m_width * m_height);
}

void PaintCover::countLine(double x1, double y1, double x2, double y2, double width)
{
    const double h = width * 0.71 + 0.5;
    if (x1 == x2 || y1 == y2) {
        // Level or upright: its stroke is its box.
        countBox(std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + h, std::max(y1, y2) + h, kFill);
        return;
    }
    QPointF a(x1, y1), b(x2, y2);
    if (!clipSegment(a, b, QRectF(-h, -h, m_width + 2 * h, m_height + 2 * h)))
        return;
    // In pieces, each crossing about one part across the line's way, or
    // the line's own breadth where that is more, so that a slanting line
    // fills the parts it passes through. Counting stops within the line
    // once the page is past the most.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double columns = std::abs(dx) * m_columnsPerPixel, rows = std::abs(dy) * m_rowsPerPixel;
    const double across = std::min(columns, rows);
    const double breadth = 2 * h * (columns >= rows ? m_rowsPerPixel : m_columnsPerPixel);
    const int pieces = int(std::clamp(std::ceil(across / std::max(1.0, breadth)), 1.0, 2.0 * kCells));
    for (int i = 0; i < pieces && !over(); ++i) {
        const double t0 = double(i) / pieces, t1 = double(i + 1) / pieces;
        const double xa = a.x() + t0 * dx, xb = a.x() + t1 * dx, ya = a.y() + t0 * dy, yb = a.y() + t1 * dy;
        countBox(std::min(xa, xb) - h, std::min(ya, yb) - h, std::max(xa, xb) + h, std::max(ya, yb) + h, kFill);
    }
}

void PaintCover::countBox(double x0, double y0, double x1, double y1, double density)
{
    // In parts, what lies on the page: the first and the last covered in
    // part, those between whole; the deepest kept as they are raised.
    const double l = std::max(x0, 0.0) * m_columnsPerPixel, r = std::min(x1, m_width) * m_columnsPerPixel;
    const double t = std::max(y0, 0.0) * m_rowsPerPixel, b = std::min(y1, m_height) * m_rowsPerPixel;
    if (!(r > l && b > t && density > 0))
        return;
    const int i0 = std::min(int(l), m_columns - 1), i1 = std::min(int(r), m_columns - 1);
    const int j0 = std::min(int(t), m_rows - 1), j1 = std::min(int(b), m_rows - 1);
    const float firstX = float(i0 == i1 ? r - l : i0 + 1 - l), lastX = float(r - i1);
    float deepest = float(m_deepest);
    for (int j = j0; j <= j1; ++j) {
        const double down = j0 == j1 ? b - t : j == j0 ? j0 + 1 - t : j == j1 ? b - j1 : 1.0;
        const float v = float(density * down);
        float *row = m_parts.data() + qsizetype(j) * m_columns;
        deepest = std::max(deepest, row[i0] += v * firstX);
        if (i1 == i0)
            continue;
        for (int i = i0 + 1; i < i1; ++i)
            deepest = std::max(deepest, row[i] += v);
        deepest = std::max(deepest, row[i1] += v * lastX);
    }
    m_deepest = deepest;
}

void PaintCover::countAll()
{
    if (m_counted)
        return;
    m_counted = true;
    m_parts.assign(size_t(m_columns) * size_t(m_rows), 0.0f);
    m_deepest = 0; // the blocks' bound gives way to the parts themselves
    for (size_t i = 0; i < m_keptCount; ++i)
        count(m_kept[i]);
    m_keptCount = kKept; // none kept from now on
}

bool PaintCover::overCounted()
{
    countAll();
    return m_deepest + m_workLayers > m_most;
}

void PaintCover::add(const DrawItem &item)
{
    if (const auto *t = std::get_if<TextRun>(&item))
        addText(t->rect, t->text.size(), weighText(t->text), t->font.pixelSize(), t->alignment);
    else if (const auto *l = std::get_if<LineItem>(&item))
        addLine(l->p1.x(), l->p1.y(), l->p2.x(), l->p2.y(), l->width);
    else if (const auto *r = std::get_if<RectItem>(&item))
        addRect(r->rect, r->penWidth, r->fill.alpha() > 0);
    else if (const auto *i = std::get_if<ImageItem>(&item); i && !i->image.isNull())
        addImage(i->rect);
    else if (const auto *a = std::get_if<ArcItem>(&item))
        addArc(*a);
}

} // namespace pf::report
