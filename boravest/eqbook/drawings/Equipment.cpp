/*
 * Draws the pieces of equipment that several drawings share onto a Sheet: labels in the small
 * size, flanged nozzles, saddles, legs, motors and a boiler shell. Each helper only issues Sheet
 * drawing calls. The nozzle returns its end point and can report its pipe run. The motor and the
 * boiler body register a part and return its id, which callers pass on to shafts, joins or
 * containment.
 */
#include "boravest/eqbook/drawings/Equipment.h"

#include <algorithm>

namespace bv::eqbook::pictures {

using namespace kit;

QRectF label(Sheet &g, QPointF at, const char *t, QPointF to, Qt::Alignment a)
{
    return g.label(at, fa(t), to, a, kSmallPx);
}

QPointF nozzle(Sheet &g, QPointF from, Side out, double len, int *run)
{
    QPointF d;
    switch (out) {
    case Side::Left: d = {-1, 0}; break;
    case Side::Right: d = {1, 0}; break;
    case Side::Up: d = {0, -1}; break;
    case Side::Down: d = {0, 1}; break;
    }
    // `d` is the unit step towards `out`. For example, from (10,20) going Right with len 10, the
    // end is (20,20), and the flange below runs from (20,16.8) to (20,23.2).
    const QPointF end = from + d * len;
    const int r = g.pipe({from, end});
    if (run)
        *run = r;
    // `n` is `d` turned a quarter turn, so the flange lies across the nozzle's axis.
    const QPointF n(-d.y(), d.x());
    g.line(end - n * 3.2, end + n * 3.2, kOutline);
    return end;
}

void saddle(Sheet &g, double x, double y, double h, double w)
{
    // A trapezoid whose top is 3 narrower on each side. With w 16 at x 50, the top spans 45 to 55
    // and the foot spans 42 to 58.
    g.polyline({{x - w / 2 + 3, y}, {x - w / 2, y + h}, {x + w / 2, y + h}, {x + w / 2 - 3, y}}, kOutline);
}

void legs(Sheet &g, std::initializer_list<double> xs, double y1, double y2)
{
    for (double x : xs) {
        g.line({x, y1}, {x, y2}, kOutline);
        g.line({x - 4, y2}, {x + 4, y2}, kOutline);
    }
}

int motor(Sheet &g, const QRectF &r, Side shaft, double reach, int drives)
{
    // Drawn lying, the axis left-right, through `flip` (which swaps x and
    // y when it stands).
    const bool standing = shaft == Side::Up || shaft == Side::Down;
    const auto flip = [standing](QPointF p) { return standing ? p.transposed() : p; };
    // `l` is `r` in lying coordinates. When the motor stands, its corners are transposed, and
    // `flip` maps every point back.
    const QRectF l = standing ? QRectF(flip(r.topLeft()), flip(r.bottomRight())) : r;
    const auto box = [&](const QRectF &b) { g.rect(QRectF(flip(b.topLeft()), flip(b.bottomRight())), kOutline); };
    // The end shields are at most 6 wide. A 30-wide motor gets 5-wide shields and a 20-wide body.
    const double end = std::min(6.0, l.width() / 6);
    const QRectF body = l.adjusted(end, 0, -end, 0);
    box(body);
    for (double y = body.top() + 4; y < body.bottom() - 2; y += 4)
        g.line(flip({body.left() + 3, y}), flip({body.right() - 3, y}), kThin);
    box(QRectF(l.left(), l.top() + 3, end, l.height() - 6));
    box(QRectF(l.right() - end, l.top() + 3, end, l.height() - 6));
    // The part is registered on `r` itself, because `r` is already in sheet coordinates.
    const int part = g.part(r);
    const bool ahead = shaft == Side::Right || shaft == Side::Down;
    const QPointF from = flip({ahead ? l.right() : l.left(), l.center().y()});
    const QPointF to = flip({ahead ? l.right() + reach : l.left() - reach, l.center().y()});
    g.shaft(from, to, part, drives);
    return part;
}

int boilerBody(Sheet &g, const QRectF &body, double doorTop, double baseFront)
{
    g.roundedRect(body, 6);
    const int part = g.part(body, 6);
    // The furnace tube and the return tubes, hidden.
    const double cy = body.center().y();
    // Three hidden tubes, 12 below and 2 and 8 above the centre line, run from 6 inside the front
    // to 10 short of the back.
    g.dashed({body.left() + 6, cy + 12}, {body.right() - 10, cy + 12}, kThin, 4, 2.5);
    g.dashed({body.left() + 6, cy - 2}, {body.right() - 10, cy - 2}, kThin, 4, 2.5);
    g.dashed({body.left() + 6, cy - 8}, {body.right() - 10, cy - 8}, kThin, 4, 2.5);
    // Front door, base.
    g.rect(QRectF(body.left() - 5, body.top() + doorTop, 5, body.height() - doorTop - 6), kOutline);
    g.rect(QRectF(body.left() + baseFront, body.bottom(), body.width() - baseFront - 4, 7), kOutline);
    return part;
}

} // namespace bv::eqbook::pictures
