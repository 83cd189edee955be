/*
 * Builds schematic drawings on a Sheet as an ordered list of line, rectangle, arc and text items,
 * beside a piping model of runs, chambers, joints, parts and shafts that callers link through the
 * integer indices that pipe, chamber and part return. Helpers turn a centre and an axis or side
 * into a local frame, so each symbol (valves, pumps, gauges, coils, tube bundles) is written once
 * in frame coordinates and comes out turned to fit its pipe. Many symbols first paint their box
 * white so the pipe under them seems to end at the outline, which means pipes are drawn before the
 * symbols that sit on them. Text is measured with the same layoutParagraph call the page uses, and
 * the legends fill their columns from the right edge of their box.
 */
#include "boravest/eqbook/drawings/Kit.h"

#include "boravest/eqbook/PageLayout.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace pf::report;

namespace bv::eqbook::kit {

namespace {

constexpr double kPi = std::numbers::pi;

double rad(double deg) { return deg * kPi / 180.0; }

// Angles run anticlockwise on screen because the sine term is subtracted and screen y grows
// downward: deg 90 gives (c.x, c.y - ry), the top of the ellipse.
QPointF onEllipse(QPointF c, double rx, double ry, double deg)
{
    return {c.x() + rx * std::cos(rad(deg)), c.y() - ry * std::sin(rad(deg))};
}

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

// A zero vector yields (1, 0) rather than dividing by zero, so callers always get a usable
// direction.
QPointF unit(QPointF v)
{
    const double l = length(v);
    return l > 0 ? v / l : QPointF(1, 0);
}

// A single character in the Unicode Arabic block U+0600..U+06FF makes the whole string lay out
// right to left, both when measured and when painted.
bool isArabic(const QString &t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

ReportFont fontOf(double px, bool bold) { return ReportFont::fromPixels(kReportFamily, px, bold); }

struct Measured {
    double width = 0;
    double height = 0;
};

// Uses the same layoutParagraph call that inkBox uses, but with a width argument of -1 where
// inkBox passes the box width. The width is the widest line and the height is the sum of all line
// heights.
Measured measure(const QString &t, double px, bool bold)
{
    QTextLayout layout;
    layoutParagraph(layout, t, fontOf(px, bold), isArabic(t) ? Qt::RightToLeft : Qt::LeftToRight, Qt::AlignLeft,
                    false, -1);
    Measured m;
    for (int i = 0; i < layout.lineCount(); ++i) {
        m.width = std::max(m.width, layout.lineAt(i).naturalTextWidth());
        m.height += layout.lineAt(i).height();
    }
    return m;
}

// Where a symbol is drawn: its origin, the direction along its pipe and the
// one across it (the along direction turned a quarter anticlockwise).
struct Local {
    // o is the origin, u the along direction and v the across direction; at(a, b) steps a along
    // and b across. With along(c, false), at(2, 3) is c + (2, -3), so a positive b goes up the
    // screen.
    QPointF o, u, v;
    QPointF at(double a, double b) const { return o + u * a + v * b; }
};

// A vertical pipe runs downward with across pointing right; a horizontal one runs rightward with
// across pointing up. In both cases v is u turned a quarter anticlockwise on screen.
Local along(QPointF c, bool vertical) { return vertical ? Local{c, {0, 1}, {1, 0}} : Local{c, {1, 0}, {0, -1}}; }

// u points toward the given side, so anything drawn at positive a faces that side. The final
// return is only reached by a value outside the four cases.
Local towards(QPointF c, Side s)
{
    switch (s) {
    case Side::Right:
        return {c, {1, 0}, {0, -1}};
    case Side::Left:
        return {c, {-1, 0}, {0, 1}};
    case Side::Up:
        return {c, {0, -1}, {-1, 0}};
    case Side::Down:
        return {c, {0, 1}, {1, 0}};
    }
    return {c, {1, 0}, {0, -1}};
}

// Clears the box of a symbol, so the pipe it sits on ends at its outline.
void clear(Sheet &g, QPointF a, QPointF b)
{
    // normalized() is needed because frame corners can arrive in any order once u or v is
    // negative.
    g.fill(QRectF(a, b).normalized(), Qt::white);
}

// A balloon's radius, round its number with a margin.
double balloonRadius(int n) { return n >= 10 ? 7.8 : 6.4; }

// Two triangles meet at the origin, with their bases across the pipe at -s and +s and a height of
// 1.5s; their box is cleared first.
void bowTie(Sheet &g, const Local &l, double s)
{
    const double h = 0.75 * s;
    clear(g, l.at(-s, -h), l.at(s, h));
    g.triangle(l.at(-s, h), l.at(-s, -h), l.at(0, 0), kPipe * 0.8);
    g.triangle(l.at(s, h), l.at(s, -h), l.at(0, 0), kPipe * 0.8);
}

} // namespace

// Both endpoints are included, so n chords give n + 1 points, and a negative span runs clockwise.
// For rx = ry = 10 and span 90, the arc length is 15.7, which gives 7 chords by length and 3 by
// angle, so n = 7 and there are 8 points.
std::vector<QPointF> arcPoints(QPointF c, double rx, double ry, double fromDeg, double spanDeg)
{
    // Short chords: about 2.5 pixels each, at least one per 30 degrees.
    const double arcLength = std::abs(rad(spanDeg)) * std::max(rx, ry);
    const int n = std::max({2, int(std::ceil(arcLength / 2.5)), int(std::ceil(std::abs(spanDeg) / 30.0))});
    std::vector<QPointF> pts;
    for (int i = 0; i <= n; ++i)
        pts.push_back(onEllipse(c, rx, ry, fromDeg + spanDeg * i / n));
    return pts;
}

// ---------------------------------------------------------------- sheet

void Sheet::line(QPointF a, QPointF b, double w)
{
    m_items.push_back(LineItem{a, b, w, Qt::black});
}

// Fewer than two points draws nothing. Closing needs three or more points so a two-point line is
// not drawn twice.
void Sheet::polyline(const std::vector<QPointF> &pts, double w, bool closed)
{
    for (std::size_t i = 1; i < pts.size(); ++i)
        line(pts[i - 1], pts[i], w);
    if (closed && pts.size() > 2)
        line(pts.back(), pts.front(), w);
}

// Dashes start at a, and the last dash is cut at b. For l = 10, dash 3 and gap 2, the dashes run
// 0..3 and 5..8. A zero length draws nothing.
void Sheet::dashed(QPointF a, QPointF b, double w, double dash, double gap)
{
    const double l = length(b - a);
    const QPointF d = unit(b - a);
    for (double s = 0; s < l; s += dash + gap)
        line(a + d * s, a + d * std::min(l, s + dash), w);
}

void Sheet::rect(const QRectF &r, double w)
{
    m_items.push_back(RectItem{r, w, Qt::black, Qt::transparent});
}

void Sheet::fill(const QRectF &r, const QColor &c)
{
    m_items.push_back(RectItem{r, 0, Qt::transparent, c});
}

// k is held to half the shorter side. An edge shorter than 0.01 is skipped, so when k reaches half
// the height, as for a 20x10 rect with radius 8 (k = 5), no vertical sides are drawn. The corners
// go anticlockwise from the top right.
void Sheet::roundedRect(const QRectF &r, double radius, double w)
{
    const double k = std::min({radius, r.width() / 2, r.height() / 2});
    if (r.width() - 2 * k > 0.01) {
        line({r.left() + k, r.top()}, {r.right() - k, r.top()}, w);
        line({r.left() + k, r.bottom()}, {r.right() - k, r.bottom()}, w);
    }
    if (r.height() - 2 * k > 0.01) {
        line({r.left(), r.top() + k}, {r.left(), r.bottom() - k}, w);
        line({r.right(), r.top() + k}, {r.right(), r.bottom() - k}, w);
    }
    arc({r.right() - k, r.top() + k}, k, k, 0, 90, w);
    arc({r.left() + k, r.top() + k}, k, k, 90, 90, w);
    arc({r.left() + k, r.bottom() - k}, k, k, 180, 90, w);
    arc({r.right() - k, r.bottom() - k}, k, k, 270, 90, w);
}

// Half the shorter side makes both ends fully round. The same rounded outline is registered as a
// part, and its part index is returned.
int Sheet::capsule(const QRectF &r, double w)
{
    const double radius = std::min(r.width(), r.height()) / 2;
    roundedRect(r, radius, w);
    return part(r, radius);
}

// head is the depth of each dished end along the long axis, and a square counts as lying. The
// part's outline joins two half ellipses: lying, the right head goes top to bottom through the
// right side and the left head bottom to top, so consecutive points trace one closed loop. The
// drawing adds the straight shell and thin seams where each head meets it.
int Sheet::dishedTank(const QRectF &r, double head, double w)
{
    std::vector<QPointF> outline;
    auto add = [&](const std::vector<QPointF> &pts) { outline.insert(outline.end(), pts.begin(), pts.end()); };
    if (r.width() >= r.height()) { // lying: the heads left and right
        add(arcPoints({r.right() - head, r.center().y()}, head, r.height() / 2, 90, -180));
        add(arcPoints({r.left() + head, r.center().y()}, head, r.height() / 2, 270, -180));
    } else {
        add(arcPoints({r.center().x(), r.top() + head}, r.width() / 2, head, 0, 180));
        add(arcPoints({r.center().x(), r.bottom() - head}, r.width() / 2, head, 180, 180));
    }
    if (r.width() >= r.height()) {
        line(r.topLeft() + QPointF(head, 0), r.topRight() - QPointF(head, 0), w);
        line(r.bottomLeft() + QPointF(head, 0), r.bottomRight() - QPointF(head, 0), w);
        arc({r.left() + head, r.center().y()}, head, r.height() / 2, 90, 180, w);
        arc({r.right() - head, r.center().y()}, head, r.height() / 2, -90, 180, w);
        line(r.topLeft() + QPointF(head, 0), r.bottomLeft() + QPointF(head, 0), kThin);
        line(r.topRight() - QPointF(head, 0), r.bottomRight() - QPointF(head, 0), kThin);
    } else { // standing: the heads above and below
        line(r.topLeft() + QPointF(0, head), r.bottomLeft() - QPointF(0, head), w);
        line(r.topRight() + QPointF(0, head), r.bottomRight() - QPointF(0, head), w);
        arc({r.center().x(), r.top() + head}, r.width() / 2, head, 0, 180, w);
        arc({r.center().x(), r.bottom() - head}, r.width() / 2, head, 180, 180, w);
        line(r.topLeft() + QPointF(0, head), r.topRight() + QPointF(0, head), kThin);
        line(r.bottomLeft() - QPointF(0, head), r.bottomRight() - QPointF(0, head), kThin);
    }
    return part(outline);
}

void Sheet::circle(QPointF c, double r, double w) { ellipse(c, r, r, w); }

void Sheet::ellipse(QPointF c, double rx, double ry, double w) { arc(c, rx, ry, 0, 360, w); }

// Only the start is wrapped, since % keeps the sign in C++: fromDeg -90 gives -1440, which is
// stored as kWholeTurn - 1440. The span is left as it is, so 360 still gives a whole circle.
void Sheet::arc(QPointF c, double rx, double ry, double fromDeg, double spanDeg, double w)
{
    // In sixteenths of a degree, the start within a turn.
    const int turn = ArcItem::kWholeTurn;
    const int from = int(std::lround(fromDeg * 16)) % turn;
    m_items.push_back(ArcItem{c, rx, ry, from < 0 ? from + turn : from, int(std::lround(spanDeg * 16)), w, Qt::black});
}

// A stroke of width r on a circle of radius r/2 covers everything from 0 to r, so r is the disc's
// outer radius.
void Sheet::disc(QPointF c, double r)
{
    // A circle whose stroke reaches from its centre to the rim.
    arc(c, r / 2, r / 2, 0, 360, r);
}

void Sheet::triangle(QPointF a, QPointF b, QPointF c, double w, bool filled)
{
    if (filled) {
        // A fan of lines from the apex `c` across the base a..b, each
        // ending half its width short, where its square cap ends.
        const int n = std::max(3, int(std::ceil(length(b - a) / 0.6)));
        for (int i = 0; i <= n; ++i) {
            const QPointF e = a + (b - a) * (double(i) / n), cap = unit(e - c) * 0.35;
            line(c + cap, e - cap, 0.7);
        }
    }
    polyline({a, b, c}, w, true);
}

// d runs toward the tip and n is d turned a quarter. The base sits len behind the tip, with
// corners halfWidth to either side.
void Sheet::arrowHead(QPointF tip, QPointF from, double len, double halfWidth)
{
    const QPointF d = unit(tip - from);
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * len;
    triangle(base + n * halfWidth, base - n * halfWidth, tip, 0.5, true);
}

// The shaft stops 4 pixels short of the tip, inside the head, so its end does not show past the
// point.
void Sheet::arrow(QPointF from, QPointF to, double w)
{
    line(from, to - unit(to - from) * 4, w);
    arrowHead(to, from);
}

// k starts one spacing past the top-left corner and stays below the bottom-right sum, so no
// single-point corner lines are drawn. For a 10x10 rect at the origin with spacing 5: k = 5 clips
// a to (0, 5) against (5, 0); k = 10 runs corner to corner; k = 15 clips b to (10, 5).
void Sheet::hatch(const QRectF &r, double spacing, double w)
{
    // Lines x + y = k crossing the rectangle.
    for (double k = r.left() + r.top() + spacing; k < r.right() + r.bottom(); k += spacing) {
        QPointF a(k - r.bottom(), r.bottom()), b(k - r.top(), r.top());
        if (a.x() < r.left())
            a = QPointF(r.left(), k - r.left());
        if (b.x() > r.right())
            b = QPointF(r.right(), k - r.right());
        line(a, b, w);
    }
}

// n is the perpendicular scaled to amplitude, and the max() guards a zero-length axis. Each tooth
// peaks on one side at a quarter of its segment and on the other side at three quarters, and both
// ends stay on the axis. Zero teeth gives a straight line.
void Sheet::zigzag(QPointF a, QPointF b, int teeth, double amplitude, double w)
{
    const QPointF d = b - a;
    const QPointF n = QPointF(-d.y(), d.x()) / std::max(1e-9, length(d)) * amplitude;
    std::vector<QPointF> pts{a};
    for (int i = 0; i < teeth; ++i) {
        pts.push_back(a + d * ((i + 0.25) / teeth) + n);
        pts.push_back(a + d * ((i + 0.75) / teeth) - n);
    }
    pts.push_back(b);
    polyline(pts, w);
}

// The box is one line's height, centred on the anchor's y. Its width is the rounded-up text width
// plus 1, placed by align: left edge at the anchor, right edge at the anchor, or centred
// otherwise. The run is always right-aligned within the box. The mask is 1 wider on each side and
// 1 shorter at top and bottom.
QRectF Sheet::text(QPointF anchor, const QString &t, Qt::Alignment align, double px, bool bold, bool mask)
{
    const Measured m = measure(t, px, bold);
    const double w = std::ceil(m.width) + 1;
    double left = anchor.x() - w / 2;
    if (align & Qt::AlignLeft)
        left = anchor.x();
    else if (align & Qt::AlignRight)
        left = anchor.x() - w;
    const QRectF box(left, anchor.y() - m.height / 2, w, m.height);
    if (mask)
        fill(box.adjusted(-1, 1, 1, -1), Qt::white);
    m_items.push_back(TextRun{t, fontOf(px, bold), isArabic(t) ? Qt::RightToLeft : Qt::LeftToRight,
                              Qt::AlignRight, box});
    return box;
}

// Rounds the same way text() does, so callers can predict the widths of the boxes it returns.
double Sheet::textWidth(const QString &t, double px, bool bold) { return std::ceil(measure(t, px, bold).width) + 1; }

// The union of the glyph runs' bounding rects is the painted ink, tighter than the line box. It is
// relative to the layout and then moved to the box's corner.
QRectF Sheet::inkBox(const QString &t, const QRectF &box, double px, bool bold)
{
    // Laid out as the page paints it: in the box's width, against its right.
    QTextLayout layout;
    layoutParagraph(layout, t, fontOf(px, bold), isArabic(t) ? Qt::RightToLeft : Qt::LeftToRight, Qt::AlignRight,
                    false, box.width());
    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns())
        ink |= run.boundingRect();
    return ink.translated(box.topLeft());
}

double Sheet::textHeight(double px, bool bold) { return measure(QStringLiteral("0"), px, bold).height; }

// The ink is found for a box centred on the point, and the anchor is then moved by the gap between
// the point and the ink's centre. If the ink sits 1 pixel low, the anchor rises 1, so the glyphs
// rather than the line box end up centred.
QRectF Sheet::letter(QPointF at, const QString &t, bool mask, double px)
{
    // The glyphs themselves centred on the point.
    const double w = textWidth(t, px), h = measure(t, px, true).height;
    const QRectF ink = inkBox(t, QRectF(at.x() - w / 2, at.y() - h / 2, w, h), px);
    return text(at + (at - ink.center()), t, Qt::AlignHCenter, px, true, mask);
}

void Sheet::dimension(QPointF a, QPointF b, Side side, double offset, const QString &label)
{
    const double gap = 1.5, over = 2.5;
    const double lw = textWidth(label, kLetterPx), lh = textHeight(kLetterPx) * 0.75;
    // For a=(0,50), b=(100,50), Up and offset 10: y = 40 and s = -1, so each extension line runs
    // from 48.5 up to 37.5.
    if (side == Side::Up || side == Side::Down) {
        const double y = side == Side::Up ? std::min(a.y(), b.y()) - offset : std::max(a.y(), b.y()) + offset;
        const double s = side == Side::Up ? -1 : 1;
        if (offset > 0) { // no extension lines for a measure across a part
            line({a.x(), a.y() + s * gap}, {a.x(), y + s * over}, kThin);
            line({b.x(), b.y() + s * gap}, {b.x(), y + s * over}, kThin);
        }
        const double l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
        const double mid = (l + r) / 2;
        // An empty label gives a plain line; a span wider than the label plus 14 breaks the line
        // round the label; otherwise the label is placed off the line on the offset side. Both
        // arrowheads point outward to the ends.
        if (label.isEmpty()) {
            line({l, y}, {r, y}, kThin);
        } else if (r - l > lw + 14) { // the letter in a break of the line
            line({l, y}, {mid - lw / 2 - 1.5, y}, kThin);
            line({mid + lw / 2 + 1.5, y}, {r, y}, kThin);
            letter({mid, y}, label, false);
        } else { // the letter above or below the line
            line({l, y}, {r, y}, kThin);
            letter({mid, y + s * (lh / 2 + 2.5)}, label, false);
        }
        arrowHead({l, y}, {r, y});
        arrowHead({r, y}, {l, y});
    } else {
        const double x = side == Side::Left ? std::min(a.x(), b.x()) - offset : std::max(a.x(), b.x()) + offset;
        const double s = side == Side::Left ? -1 : 1;
        if (offset > 0) {
            line({a.x() + s * gap, a.y()}, {x + s * over, a.y()}, kThin);
            line({b.x() + s * gap, b.y()}, {x + s * over, b.y()}, kThin);
        }
        const double t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
        const double mid = (t + bt) / 2;
        if (label.isEmpty()) {
            line({x, t}, {x, bt}, kThin);
        } else if (bt - t > lh + 16) { // the letter in a break of the line
            line({x, t}, {x, mid - lh / 2 - 2}, kThin);
            line({x, mid + lh / 2 + 2}, {x, bt}, kThin);
            letter({x, mid}, label, false);
        } else { // the letter beside the line
            line({x, t}, {x, bt}, kThin);
            letter({x + s * (lw / 2 + 2.5), mid}, label, false);
        }
        arrowHead({x, t}, {x, bt});
        arrowHead({x, bt}, {x, t});
    }
}

// The run's empty box marks it as a pipe, not a chamber. Runs from pipe and chamber share one
// index space, so join can link either kind.
int Sheet::pipe(const std::vector<QPointF> &path, double w, bool coil)
{
    polyline(path, w);
    m_piping.runs.push_back({path, QRectF(), w, coil});
    return int(m_piping.runs.size()) - 1;
}

Track &Track::to(QPointF p)
{
    m_points.push_back(p);
    return *this;
}

// Expects the track to hold at least one point, as the constructor gives. The arc's first point is
// taken to be the current last point and is not repeated. With 3 points and an 8-point arc, first
// = 2 and last = 9, and points 3..9 are appended.
Track &Track::arc(QPointF c, double rx, double ry, double fromDeg, double spanDeg)
{
    const std::vector<QPointF> pts = arcPoints(c, rx, ry, fromDeg, spanDeg);
    m_arcs.push_back({m_points.size() - 1, m_points.size() - 2 + pts.size(), c, rx, ry, fromDeg, spanDeg});
    m_points.insert(m_points.end(), pts.begin() + 1, pts.end());
    return *this;
}

// Lines run up to each arc's first index, then the arc becomes one curve and the walk jumps to its
// last index. The piping model keeps the chord points, while the sheet draws true curves.
int Sheet::pipe(const Track &track, double w, bool coil)
{
    // The straight lengths between the arcs as lines, each arc a curve.
    const std::vector<QPointF> &pts = track.points();
    std::size_t at = 0;
    for (const Track::Arc &a : track.m_arcs) {
        for (; at < a.first; ++at)
            line(pts[at], pts[at + 1], w);
        arc(a.c, a.rx, a.ry, a.fromDeg, a.spanDeg, w);
        at = a.last;
    }
    for (; at + 1 < pts.size(); ++at)
        line(pts[at], pts[at + 1], w);
    m_piping.runs.push_back({pts, QRectF(), w, coil});
    return int(m_piping.runs.size()) - 1;
}

// An empty path, the box and a width of 0 make the run a chamber.
int Sheet::chamber(const QRectF &box)
{
    m_piping.runs.push_back({{}, box, 0, false});
    return int(m_piping.runs.size()) - 1;
}

void Sheet::join(int a, int b) { m_piping.joints.emplace_back(a, b); }

// Parts have their own index space, separate from runs.
int Sheet::part(const std::vector<QPointF> &outline)
{
    m_piping.parts.push_back({outline});
    return int(m_piping.parts.size()) - 1;
}

int Sheet::part(const QRectF &r, double radius) { return part(roundedOutline(r, radius)); }

// run must be an index from pipe or chamber, and part an index from part.
void Sheet::within(int run, int part) { m_piping.runs[std::size_t(run)].within = part; }

void Sheet::bed(int part, double top, double bottom)
{
    m_piping.parts[std::size_t(part)].bedTop = top;
    m_piping.parts[std::size_t(part)].bedBottom = bottom;
}

// The motor and driven values are stored exactly as given.
void Sheet::shaft(QPointF from, QPointF to, int motor, int driven)
{
    line(from, to, kOutline);
    m_piping.shafts.push_back({from, to, motor, driven});
}

// Four quarter arcs go anticlockwise from the top right, matching what roundedRect draws. The
// straight edges are the gaps between consecutive arcs' endpoints, and k ≤ 0 falls back to the
// four corners.
std::vector<QPointF> roundedOutline(const QRectF &r, double radius)
{
    const double k = std::min({radius, r.width() / 2, r.height() / 2});
    if (k <= 0)
        return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    std::vector<QPointF> out;
    for (const auto &[c, from] : {std::pair{QPointF(r.right() - k, r.top() + k), 0.0},
                                  {QPointF(r.left() + k, r.top() + k), 90.0},
                                  {QPointF(r.left() + k, r.bottom() - k), 180.0},
                                  {QPointF(r.right() - k, r.bottom() - k), 270.0}}) {
        const std::vector<QPointF> a = arcPoints(c, k, k, from, 90);
        out.insert(out.end(), a.begin(), a.end());
    }
    return out;
}

std::vector<QPointF> ellipseOutline(QPointF c, double rx, double ry)
{
    // A full turn ends on its first point, so the duplicate is dropped.
    std::vector<QPointF> out = arcPoints(c, rx, ry, 0, 360);
    out.pop_back();
    return out;
}

// off is the vector from the measured points to the dimension line. The label is pushed outward
// along it by 0.45 of a line plus 2, and sideways by 0.4 of its width times n.x, so a wide label
// clears a sloping line.
void Sheet::dimensionAligned(QPointF a, QPointF b, QPointF off, const QString &label)
{
    const QPointF n = unit(off);
    line(a + n * 1.5, a + off + n * 2.5, kThin);
    line(b + n * 1.5, b + off + n * 2.5, kThin);
    line(a + off, b + off, kThin);
    arrowHead(a + off, b + off);
    arrowHead(b + off, a + off);
    const QPointF mid = (a + b) / 2 + off;
    letter(mid + n * (textHeight(kLetterPx) * 0.45 + 2) + QPointF(n.x() * textWidth(label, kLetterPx) * 0.4, 0),
           label, false);
}

void Sheet::balloon(QPointF at, int n)
{
    const double r = balloonRadius(n);
    fill(QRectF(at - QPointF(r, r), at + QPointF(r, r)), Qt::white);
    circle(at, r, kThin);
    letter(at, QString::number(n), false, kBalloonPx);
}

void Sheet::balloon(QPointF at, int n, QPointF to) { balloon(at, n, {to}); }

// Leaders start at the balloon's rim and end in a dot at each target; the balloon is drawn after
// them.
void Sheet::balloon(QPointF at, int n, std::initializer_list<QPointF> to)
{
    const double r = balloonRadius(n);
    for (QPointF t : to) {
        line(at + unit(t - at) * r, t, kThin);
        disc(t, 1.3);
    }
    balloon(at, n);
}

void Sheet::leader(QPointF from, QPointF to)
{
    line(from, to, kThin);
    disc(to, 1.3);
}

// Leaves the glyph box, grown by 1.5, from the right edge or the left edge at the target's clamped
// y when the target lies beyond that side. Otherwise it leaves from the top or bottom edge at the
// target's x.
QRectF Sheet::label(QPointF at, const QString &t, QPointF to, Qt::Alignment align, double px)
{
    const QRectF box = text(at, t, align, px);
    // The leader starts just off the glyphs.
    const QRectF ink = inkBox(t, box, px).adjusted(-1.5, -1.5, 1.5, 1.5);
    QPointF from;
    if (to.x() > ink.right())
        from = QPointF(ink.right(), std::clamp(to.y(), ink.top(), ink.bottom()));
    else if (to.x() < ink.left())
        from = QPointF(ink.left(), std::clamp(to.y(), ink.top(), ink.bottom()));
    else
        from = QPointF(to.x(), to.y() < ink.top() ? ink.top() : ink.bottom());
    leader(from, to);
    return box;
}

// ---------------------------------------------------------------- symbols

void gateValve(Sheet &g, QPointF c, bool vertical, double s) { bowTie(g, along(c, vertical), s); }

// A filled triangle points with the flow, and its apex at 0.6s meets a bar across the pipe.
void checkValve(Sheet &g, QPointF c, Side flow, double s)
{
    const Local l = towards(c, flow);
    const double h = 0.75 * s;
    clear(g, l.at(-s, -h), l.at(s, h));
    g.triangle(l.at(-s, h), l.at(-s, -h), l.at(s * 0.6, 0), kThin, true);
    g.line(l.at(s * 0.6, h), l.at(s * 0.6, -h), kPipe);
}

// A stem runs across the pipe to 1.7s, where a 1.4s square with one diagonal sits.
void motorValve(Sheet &g, QPointF c, bool vertical, double s)
{
    const Local l = along(c, vertical);
    bowTie(g, l, s);
    g.line(l.at(0, 0), l.at(0, 1.7 * s), kThin);
    const QRectF box = QRectF(l.at(-0.7 * s, 1.7 * s), l.at(0.7 * s, 3.1 * s)).normalized();
    g.fill(box, Qt::white);
    g.rect(box, kThin);
    g.line(box.topLeft(), box.bottomRight(), kThin);
}

// The main valve lies across the branch axis. A third triangle points into the branch, and the
// actuator box sits 1.7s to 3.1s on the opposite side.
void threeWayValve(Sheet &g, QPointF c, Side branch, double s)
{
    const bool vertical = branch == Side::Left || branch == Side::Right;
    const Local l = along(c, vertical);
    bowTie(g, l, s);
    const Local b = towards(c, branch);
    const double h = 0.75 * s;
    clear(g, b.at(0, -h), b.at(s, h));
    g.triangle(b.at(s, h), b.at(s, -h), b.at(0, 0), kPipe * 0.8);
    // The actuator opposite the branch.
    g.line(c, b.at(-1.7 * s, 0), kThin);
    const QRectF box = QRectF(b.at(-1.7 * s, -0.7 * s), b.at(-3.1 * s, 0.7 * s)).normalized();
    g.fill(box, Qt::white);
    g.rect(box, kThin);
    g.line(box.topLeft(), box.bottomRight(), kThin);
}

void safetyValve(Sheet &g, QPointF base, double s)
{
    // The body's centre is 2s above base. The inlet pipe reaches up to its lower triangle, and the
    // outlet pipe runs from s to 2s to the right.
    const QPointF c = base - QPointF(0, 2 * s);
    g.line(base, c + QPointF(0, s), kPipe);
    const double h = 0.75 * s;
    clear(g, c + QPointF(-h, 0), c + QPointF(s + 2, s));
    g.triangle(c + QPointF(-h, s), c + QPointF(h, s), c, kPipe * 0.8); // inlet from below
    g.triangle(c + QPointF(s, -h), c + QPointF(s, h), c, kPipe * 0.8); // outlet to the right
    g.line(c + QPointF(s, 0), c + QPointF(2 * s, 0), kPipe);
    g.zigzag(c, c - QPointF(0, 2.2 * s), 3, 0.55 * s, kThin); // the spring
    g.line(c - QPointF(0.6 * s, 2.2 * s), c - QPointF(-0.6 * s, 2.2 * s), kThin);
}

void strainer(Sheet &g, QPointF c, bool vertical, double s)
{
    const Local l = along(c, vertical);
    // The body along the pipe and the screen leg slanting down from it.
    clear(g, l.at(-s, -0.6 * s), l.at(s, 0.6 * s));
    g.rect(QRectF(l.at(-s, -0.6 * s), l.at(s, 0.6 * s)).normalized(), kPipe * 0.8);
    const QPointF a = l.at(-0.3 * s, -0.6 * s), b = l.at(0.5 * s, -0.6 * s);
    // d is the leg's offset, (0.8s, -1.4s) in frame terms, and it moves both a and b so that the
    // leg's sides stay parallel.
    const QPointF d = l.at(0.9 * s, -2.0 * s) - l.at(0.1 * s, -0.6 * s);
    g.polyline({a, a + d, b + d, b}, kPipe * 0.8);
    g.dashed((a + b) / 2, (a + b) / 2 + d, kThin, 1.5, 1.2);
}

void unionJoint(Sheet &g, QPointF c, bool vertical, double s)
{
    const Local l = along(c, vertical);
    // The two pipe-weight bars are a fixed 1.6 pixels apart whatever s is. The thin, shorter bars
    // sit 2 pixels further out on each side.
    g.line(l.at(-0.8, -s), l.at(-0.8, s), kPipe);
    g.line(l.at(0.8, -s), l.at(0.8, s), kPipe);
    g.line(l.at(-0.8 - 2, -0.55 * s), l.at(-0.8 - 2, 0.55 * s), kThin);
    g.line(l.at(0.8 + 2, -0.55 * s), l.at(0.8 + 2, 0.55 * s), kThin);
}

void pump(Sheet &g, QPointF c, Side flow, double r)
{
    const Local l = towards(c, flow);
    g.fill(QRectF(c - QPointF(r, r), c + QPointF(r, r)), Qt::white);
    g.circle(c, r, kPipe);
    // The triangle's apex points toward the flow side.
    g.triangle(l.at(-0.5 * r, 0.62 * r), l.at(-0.5 * r, -0.62 * r), l.at(0.8 * r, 0), kThin);
}

void thermometer(Sheet &g, QPointF base, double s)
{
    g.line(base, base - QPointF(0, s), kThin);
    g.disc(base - QPointF(0, s + 1.4), 1.7);
    // The tube is 2.4 wide and 2.2s tall, with its bottom 1.5 above the stem's top. The bulb, of
    // radius 1.7 centred 1.4 above the stem's top, overlaps the tube's lower end.
    g.roundedRect(QRectF(base.x() - 1.2, base.y() - s - 2.2 * s - 1.5, 2.4, 2.2 * s), 1.2, kThin);
}

void pressureGauge(Sheet &g, QPointF base, double s)
{
    g.line(base, base - QPointF(0, s), kThin);
    // The dial's centre is 2s above base and its radius is s, so it sits on the stem's end; the
    // needle points up and to the right at 45 degrees.
    const QPointF c = base - QPointF(0, 2 * s);
    g.fill(QRectF(c - QPointF(s, s), c + QPointF(s, s)), Qt::white);
    g.circle(c, s, kThin);
    g.line(c, c + QPointF(0.6 * s, -0.6 * s), kThin);
}

void airVent(Sheet &g, QPointF base, double s)
{
    g.line(base, base - QPointF(0, s), kPipe);
    const QRectF body(base.x() - s * 0.7, base.y() - 2.4 * s, 1.4 * s, 1.4 * s);
    g.fill(body, Qt::white);
    g.rect(body, kThin);
    g.triangle(body.topLeft(), body.topRight(), QPointF(body.center().x(), body.top() - 0.8 * s), kThin);
}

void thermostat(Sheet &g, QPointF c, double s)
{
    const QRectF box(c - QPointF(s, s), c + QPointF(s, s));
    g.fill(box, Qt::white);
    g.rect(box, kThin);
    // A two-tooth zigzag crosses the box 0.3s below its centre.
    g.zigzag(c - QPointF(0.7 * s, -0.3 * s), c + QPointF(0.7 * s, -0.3 * s), 2, 0.45 * s, kThin);
}

void trap(Sheet &g, QPointF c, double s)
{
    const QRectF box(c - QPointF(s, s), c + QPointF(s, s));
    g.fill(box, Qt::white);
    g.rect(box, kPipe * 0.8);
    g.circle(c + QPointF(0, 0.15 * s), 0.55 * s, kThin);
}

void tee(Sheet &g, QPointF c) { g.disc(c, 1.6); }

void flowArrow(Sheet &g, QPointF c, Side to)
{
    const Local l = towards(c, to);
    // With a length of 6, the base falls at -3 and the tip at +3, so the head is centred on c.
    g.arrowHead(l.at(3, 0), l.at(-3, 0), 6, 2.3);
}

void controller(Sheet &g, const QRectF &box, QPointF to)
{
    // A target below or above the box links at the bottom or top edge on the centre's x; otherwise
    // it links at the nearer side edge at the target's y. The dashed line is drawn before the box
    // fill, so any part of it inside the box is covered.
    QPointF from = box.center();
    if (to.y() > box.bottom())
        from.setY(box.bottom());
    else if (to.y() < box.top())
        from.setY(box.top());
    else
        from = QPointF(to.x() < box.left() ? box.left() : box.right(), to.y());
    g.dashed(from, to, kThin, 2.5, 1.8);
    g.fill(box, Qt::white);
    g.rect(box, kThin);
    // The inner square is 0.4 of the box on each axis and uses fill's default colour.
    g.fill(QRectF(box.center() - QPointF(box.width() * 0.2, box.height() * 0.2),
                  box.center() + QPointF(box.width() * 0.2, box.height() * 0.2)));
}

int coilInBox(Sheet &g, const QRectF &box, int turns, bool outletsRight, double w, double lead)
{
    // A serpentine of straight runs joined by half loops, alternately at the
    // far side and the outlet side; an even count brings the tube back to
    // the outlet side, where the first and the last run leave the box.
    turns = std::max(2, turns + turns % 2);
    const double step = box.height() / turns, r = step / 2;
    const double edge = outletsRight ? box.right() + lead : box.left() - lead;
    const double nearX = outletsRight ? box.right() - r : box.left() + r;
    const double farX = outletsRight ? box.left() + r : box.right() - r;
    Track path({edge, box.top() + r});
    for (int i = 0; i < turns; ++i) {
        // Along the run to the far side, or back to the outlet side (and
        // out, the last).
        const double y = box.top() + step * (i + 0.5);
        path.to({i % 2 == 0 ? farX : i == turns - 1 ? edge : nearX, y});
        if (i + 1 < turns) {
            // The half loop down to the next run, round the side it ends at.
            if ((i % 2 == 0) != outletsRight)
                path.arc({box.right() - r, y + r}, r, r, 90, -180);
            else
                path.arc({box.left() + r, y + r}, r, r, 90, 180);
        }
    }
    return g.pipe(path, w, true);
}

int serpentineCoil(Sheet &g, const QRectF &box, int passes, double lead, double w)
{
    // Passes are vertical columns. Each one but the last ends r short of the box edge and bends
    // through a half circle centred r to its right; the last leaves by lead. Three passes go down,
    // up and down, so the coil exits at the bottom.
    passes = std::max(1, passes);
    const double step = box.width() / passes, r = step / 2;
    Track path({box.left() + r, box.top() - lead});
    for (int i = 0; i < passes; ++i) {
        const double x = box.left() + step * (i + 0.5);
        const bool down = i % 2 == 0;
        if (i + 1 == passes) {
            path.to({x, down ? box.bottom() + lead : box.top() - lead});
            break;
        }
        // Along the run, then the half bend to the next one.
        if (down)
            path.to({x, box.bottom() - r}).arc({x + r, box.bottom() - r}, r, r, 180, 180);
        else
            path.to({x, box.top() + r}).arc({x + r, box.top() + r}, r, r, 180, -180);
    }
    return g.pipe(path, w, true);
}

namespace {

// The bundle's tubes: U's bent round one centre, the outermost this far
// from the axis for each pixel of the bundle's length, the inner ones
// evenly within.
constexpr double kBundleSpread = 0.15;
constexpr int kBundleTubes = 2;

} // namespace

// Twice the outer tube's offset, plus 7 on each side: a length of 100 gives 2*(15 + 7) = 44.
double tubePlateLength(double bundleLength) { return 2 * (kBundleSpread * bundleLength + 7); }

// Every bend shares one centre, so the outermost tube, with r = spread, reaches exactly face.x +
// length and the inner ones turn short of it. Each tube leaves above the axis and returns below
// it, and the run indices come back outermost first.
std::vector<int> uTubeBundle(Sheet &g, QPointF face, double length, double w)
{
    std::vector<int> tubes;
    const double spread = kBundleSpread * length;
    for (int i = 0; i < kBundleTubes; ++i) {
        const double r = spread * (kBundleTubes - i) / kBundleTubes;
        const double bend = face.x() + length - spread;
        Track path({face.x(), face.y() - r});
        path.to({bend, face.y() - r}).arc({bend, face.y()}, r, r, 90, -180).to({face.x(), face.y() + r});
        tubes.push_back(g.pipe(path, w, true));
    }
    return tubes;
}

QRectF keyedLegend(Sheet &g, const QRectF &box, const std::vector<std::pair<QString, QString>> &entries, int columns,
                   double px)
{
    // Rows closer than the font's own line height: the legends' short
    // lines have no marks reaching into the next.
    const int rows = int(entries.size() + columns - 1) / columns;
    const double lh = std::ceil(px * 1.4);
    const double cw = box.width() / columns;
    QRectF used;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = int(i) / rows, row = int(i) % rows;
        const QPointF at(box.right() - col * cw, box.top() + lh * (row + 0.5));
        // The key and value are joined with "- " and right-aligned at the column's right edge. The
        // result is the union of all text boxes.
        used |= g.text(at, entries[i].first + QStringLiteral("- ") + entries[i].second, Qt::AlignRight, px);
    }
    return used;
}

QRectF numberedLegend(Sheet &g, const QRectF &box, const std::vector<QString> &entries, int columns, double px,
                      int first)
{
    std::vector<std::pair<QString, QString>> keyed;
    for (std::size_t i = 0; i < entries.size(); ++i)
        keyed.emplace_back(QString::number(first + int(i)), entries[i]);
    return keyedLegend(g, box, keyed, columns, px);
}

QRectF symbolLegend(Sheet &g, const QRectF &box, const std::vector<LegendSymbol> &entries, int columns, double px)
{
    const int rows = int(entries.size() + columns - 1) / columns;
    // Rows are at least 15 tall. Each symbol is centred 9 in from its column's right edge within
    // an 18-wide slot, and its name ends 21 in, leaving a 3-pixel gap.
    const double lh = std::max(std::ceil(px * 1.6), 15.0);
    const double cw = box.width() / columns;
    QRectF used;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = int(i) / rows, row = int(i) % rows;
        const double right = box.right() - col * cw, y = box.top() + lh * (row + 0.5);
        const QPointF c(right - 9, y);
        // The stub is drawn before the symbol so the symbol's clearing cuts it, and it is also
        // recorded as a run in the piping model.
        if (entries[i].onPipe)
            g.pipe({c - QPointF(8, 0), c + QPointF(8, 0)});
        entries[i].draw(g, c);
        used |= QRectF(right - 18, y - lh / 2, 18, lh);
        used |= g.text({right - 21, y}, entries[i].name, Qt::AlignRight, px);
    }
    return used;
}

} // namespace bv::eqbook::kit
