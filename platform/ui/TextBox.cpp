#include "platform/ui/TextBox.h"

#include "platform/ui/TextDirection.h"
#include "platform/ui/TextRuns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace pf::ui {

namespace {

constexpr const char *kRuleName = "pf_ui_textRule";
// The room Qt's line edit leaves around its line.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Qt's line edit takes the direction of its line from its text's first
// letter, or from the direction keys a keyboard may send
// (Qt::Key_Direction_L, Qt::Key_Direction_R); the widget's layout direction
// does not reach it. The key goes straight to the box's key handler: past
// the filters of its page, which would take it for typing, and whether the
// box is enabled or not.
struct DirectionKey : QLineEdit {
    static void press(QLineEdit *box, Qt::LayoutDirection d)
    {
        QKeyEvent key(QEvent::KeyPress, d == Qt::RightToLeft ? Qt::Key_Direction_R : Qt::Key_Direction_L,
                      Qt::NoModifier);
        const auto handle = &DirectionKey::keyPressEvent;
        (box->*handle)(&key);
    }
};

bool inWord(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QChar(0x200C) || c == QChar(0x200D) || c == QLatin1Char('_');
}

class TextRule : public QObject {
public:
    explicit TextRule(QLineEdit *box)
        : QObject(box), m_box(box),
          m_own(box->layoutDirection() == Qt::LayoutDirectionAuto ? QGuiApplication::layoutDirection()
                                                                   : box->layoutDirection())
    {
        setObjectName(QLatin1String(kRuleName));
        box->setAlignment(QStyle::visualAlignment(m_own, box->alignment()));
        connect(box, &QLineEdit::textChanged, this, &TextRule::follow);
        connect(box, &QLineEdit::cursorPositionChanged, this, &TextRule::repaint);
        connect(box, &QLineEdit::selectionChanged, this, &TextRule::repaint);
        box->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *, QEvent *ev) override
    {
        switch (ev->type()) {
        case QEvent::FontChange:
            follow();
            return false;
        case QEvent::Paint:
            return m_paints && paint();
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return m_paints && mouse(static_cast<QMouseEvent *>(ev));
        default:
            return false;
        }
    }

private:
    // The direction of the line and the line itself, after each change.
    void follow()
    {
        const QString text = m_box->text();
        const Qt::LayoutDirection d = textDirection(text, m_own);
        if (d != m_direction) {
            m_direction = d;
            DirectionKey::press(m_box, d);
        }
        const QString laid = m_box->echoMode() == QLineEdit::Normal ? laidOutText(text, d) : text;
        // A box with buttons of its own is painted by Qt.
        m_paints = laid != text && m_box->actions().isEmpty();
        if (m_paints)
            layOut(text, laid);
        m_box->update();
    }

    void repaint()
    {
        if (m_paints)
            m_box->update();
    }

    void layOut(const QString &text, const QString &laid)
    {
        m_layout.setText(laid);
        m_layout.setFont(m_box->font());
        QTextOption option;
        option.setTextDirection(m_direction);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        m_layout.createLine();
        m_layout.endLayout();
        // Where each place of the text stands in the line, which only adds
        // marks that steer the order.
        m_at.resize(text.size() + 1);
        qsizetype j = 0;
        for (qsizetype i = 0; i < text.size(); ++i, ++j) {
            while (j < laid.size() && laid[j] != text[i])
                ++j;
            m_at[i] = int(j);
        }
        m_at[text.size()] = text.isEmpty() ? 0 : m_at[text.size() - 1] + 1;
    }

    int laidAt(int position) const { return m_at[std::clamp(position, 0, int(m_at.size()) - 1)]; }

    // The place in the text of a point on the line as last painted.
    int positionAt(const QPointF &point) const
    {
        const int laid = m_layout.lineAt(0).xToCursor(point.x() - m_origin.x());
        return int(std::lower_bound(m_at.begin(), m_at.end() - 1, laid) - m_at.begin());
    }

    QStyleOptionFrame frameOption() const
    {
        // As QLineEdit::initStyleOption fills it.
        QStyleOptionFrame o;
        o.initFrom(m_box);
        o.rect = m_box->contentsRect();
        o.lineWidth = m_box->hasFrame() ? m_box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, m_box) : 0;
        o.midLineWidth = 0;
        o.state |= QStyle::State_Sunken;
        if (m_box->isReadOnly())
            o.state |= QStyle::State_ReadOnly;
        o.features = QStyleOptionFrame::None;
        return o;
    }

    // The frame as the box draws it, the line laid out by the rule, placed,
    // scrolled and selected as the box would place, scroll and select its
    // own.
    bool paint()
    {
        QPainter p(m_box);
        QStyle *style = m_box->style();
        const QStyleOptionFrame panel = frameOption();
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, m_box);
        const QRect r =
            style->subElementRect(QStyle::SE_LineEditContents, &panel, m_box).marginsRemoved(m_box->textMargins());
        p.setClipRect(r);

        const QFontMetrics fm = m_box->fontMetrics();
        const int height = std::max(fm.height(), fm.boundingRect(m_box->text()).height());
        const Qt::Alignment align = QStyle::visualAlignment(m_direction, m_box->alignment());
        int top = r.y() + (r.height() - height + 1) / 2;
        if (align & Qt::AlignTop)
            top = r.y() + kVerticalMargin;
        else if (align & Qt::AlignBottom)
            top = r.y() + r.height() - height - kVerticalMargin;
        const QRect lineRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, height);

        const QTextLine line = m_layout.lineAt(0);
        const int cursor = laidAt(m_box->cursorPosition());
        const int cx = qRound(line.cursorToX(cursor));
        const int used = qRound(line.naturalTextWidth()) + 1;
        if (used <= lineRect.width()) {
            if (align & Qt::AlignRight)
                m_scroll = used - lineRect.width() + 1;
            else if (align & Qt::AlignHCenter)
                m_scroll = (used - lineRect.width()) / 2;
            else
                m_scroll = 0;
        } else if (cx - m_scroll >= lineRect.width()) {
            m_scroll = cx - lineRect.width() + 1;
        } else if (cx - m_scroll < 0 && m_scroll < used) {
            m_scroll = cx;
        } else if (used - m_scroll < lineRect.width()) {
            m_scroll = used - lineRect.width() + 1;
        } else {
            m_scroll = std::max(0, m_scroll);
        }
        m_origin = QPointF(lineRect.topLeft() - QPoint(m_scroll, qRound(line.ascent()) - fm.ascent()));

        QPalette pal = m_box->palette();
        pal.setCurrentColorGroup(!m_box->isEnabled()        ? QPalette::Disabled
                                 : m_box->isActiveWindow() ? QPalette::Active
                                                           : QPalette::Inactive);
        p.setPen(pal.text().color());
        QList<QTextLayout::FormatRange> selection;
        if (m_box->hasSelectedText()) {
            QTextLayout::FormatRange range;
            range.start = laidAt(m_box->selectionStart());
            range.length = laidAt(m_box->selectionEnd()) - range.start;
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selection << range;
        }
        m_layout.draw(&p, m_origin, selection, r);
        if (m_box->hasFocus() && !m_box->isReadOnly())
            m_layout.drawCursor(&p, m_origin, cursor, style->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, m_box));
        return true;
    }

    // A click places the cursor where it lands on the line, a drag or a
    // shifted click selects up to there, a double click the word there.
    bool mouse(QMouseEvent *e)
    {
        const bool left = e->type() == QEvent::MouseMove ? bool(e->buttons() & Qt::LeftButton)
                                                          : e->button() == Qt::LeftButton;
        if (!left)
            return false;
        const int at = positionAt(e->position());
        if (e->type() == QEvent::MouseButtonDblClick) {
            const QString text = m_box->text();
            int from = at, to = at;
            while (from > 0 && inWord(text[from - 1]))
                --from;
            while (to < text.size() && inWord(text[to]))
                ++to;
            m_anchor = from;
            m_box->setSelection(from, to - from);
        } else if (e->type() == QEvent::MouseMove) {
            m_box->setSelection(m_anchor, at - m_anchor);
        } else if (e->modifiers() & Qt::ShiftModifier) {
            const int cursor = m_box->cursorPosition();
            const int start = m_box->selectionStart();
            m_anchor = start < 0 ? cursor : start == cursor ? m_box->selectionEnd() : start;
            m_box->setSelection(m_anchor, at - m_anchor);
        } else {
            m_anchor = at;
            m_box->setCursorPosition(at);
        }
        return true;
    }

    QLineEdit *m_box;
    const Qt::LayoutDirection m_own;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto; // none sent yet
    bool m_paints = false;
    QTextLayout m_layout;
    QVector<int> m_at;
    QPointF m_origin;
    int m_scroll = 0;
    int m_anchor = 0;
};

} // namespace

void followTextRule(QLineEdit *box)
{
    if (box && !box->findChild<QObject *>(QLatin1String(kRuleName), Qt::FindDirectChildrenOnly))
        new TextRule(box);
}

} // namespace pf::ui
