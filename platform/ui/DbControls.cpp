/*
 * Binds Qt widgets to fields of a pf::db dataset through a DataSource: FieldLink looks up the
 * source, dataset and field afresh on every call, and DBEdit, DBText and DBComboBox follow the
 * source's recordChanged, dataChanged and stateChanged signals to show the field again. The edit
 * and the combo write what the user types back into the field after startEditing has put the
 * record into edit. Their m_writing flags keep that write from refreshing over the text being
 * typed. DatasetTableModel serves the dataset's rows to DBGrid and remembers enough to tell a full
 * reset from a repaint of the current row. DBGrid keeps its selection and the dataset's cursor in
 * step both ways, with m_syncing guarding against echo, and also holds the save-time checks for
 * boxes that should hold numbers.
 */
#include "platform/ui/DbControls.h"

#include "platform/common/Numbers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Keys.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace pf::ui {

using pf::db::DatasetState;

// ---------------------------------------------------------------- FieldLink

pf::db::Dataset *FieldLink::dataset() const
{
    // m_src is a QPointer, so a source that has been destroyed reads as null here and every
    // control then acts as unbound.
    return m_src ? m_src->dataSet() : nullptr;
}

pf::db::Field *FieldLink::field() const
{
    pf::db::Dataset *ds = dataset();
    // An inactive dataset or an empty field name gives no field, so a control on a closed dataset
    // shows nothing and stays read-only.
    if (!ds || !ds->active() || m_field.isEmpty())
        return nullptr;
    return ds->findField(m_field);
}

bool FieldLink::editing() const
{
    pf::db::Dataset *ds = dataset();
    return ds && (ds->state() == DatasetState::Edit || ds->state() == DatasetState::Insert);
}

bool FieldLink::editsAsTyped() const
{
    pf::db::Dataset *ds = dataset();
    // recNo() is 1-based (row recNo()-1 elsewhere), so recNo() > 0 demands a current record; on an
    // empty dataset typing never starts an edit.
    return m_src && m_src->autoEdit() && ds && ds->active() && ds->recNo() > 0 && ds->modifiable();
}

bool FieldLink::startEditing(QWidget *control)
{
    if (editing())
        return true;
    // Already editing or inserting needs nothing. Otherwise only a source that edits as it is
    // typed into may start the edit.
    if (!editsAsTyped())
        return false;
    try {
        dataset()->edit();
    } catch (const pf::db::DbError &e) {
        showMessage(e.message(), control);
        return false;
    }
    // The answer is the state after edit(), not merely that it did not throw.
    return editing();
}

namespace {

bool numberField(const pf::db::Field *f)
{
    switch (f->dataType()) {
    case pf::db::FieldType::Float:
    case pf::db::FieldType::Integer:
    case pf::db::FieldType::SmallInt:
        return true;
    default:
        return false;
    }
}

int stringSize(const pf::db::Field *f)
{
    if (!f || f->dataType() != pf::db::FieldType::String)
        return 32767; // QLineEdit's default: no limit of its own
    // A String field whose size is 0 or less gets a limit of 20 characters.
    return f->size() > 0 ? f->size() : 20;
}

} // namespace

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    // textEdited fires only for the user's typing, not for setText, so refresh never writes its
    // own text back into the field.
    connect(this, &QLineEdit::textEdited, this, &DBEdit::writeText);
    connect(this, &QLineEdit::editingFinished, this, &DBEdit::finishEditing);
}

void DBEdit::setDataSource(pf::db::DataSource *src)
{
    // The read-only flag set at design time is taken only on the first bind, because
    // updateReadOnly overwrites the widget's flag afterwards.
    if (!m_boundOnce) {
        m_fieldReadOnly = isReadOnly();
        m_boundOnce = true;
    }
    m_src = src;
    connectSource();
    refresh();
}

void DBEdit::setDataField(const QString &name)
{
    m_field = name;
    refresh();
}

void DBEdit::setMinusAfterDigits()
{
    m_minusAfterDigits = true;
    showMinusAfterDigits(this);
    // Before the edit is bound its own read-only flag is still the designed one.
    if (m_src)
        refresh();
}

void DBEdit::setFieldReadOnly(bool on)
{
    m_fieldReadOnly = on;
    // Counts as bound, so a later setDataSource keeps this value instead of reading back a flag
    // that updateReadOnly set.
    m_boundOnce = true;
    updateReadOnly();
}

void DBEdit::connectSource()
{
    // The old source's connections are dropped first, so a rebind never leaves two sources
    // refreshing the edit.
    disconnect(m_c1);
    disconnect(m_c2);
    disconnect(m_c3);
    if (!m_src)
        return;
    // A recordChanged raised by the edit's own write is ignored; refreshing would replace a
    // half-typed number with the field's text and forget the refused text.
    m_c1 = connect(m_src, &pf::db::DataSource::recordChanged, this, [this] {
        if (!m_writing)
            refresh();
    });
    m_c2 = connect(m_src, &pf::db::DataSource::dataChanged, this, &DBEdit::refresh);
    // The edit its own typing began keeps what was typed.
    m_c3 = connect(m_src, &pf::db::DataSource::stateChanged, this, [this] {
        // During its own write the state change that startEditing caused only updates read-only,
        // keeping what was typed.
        if (m_writing)
            updateReadOnly();
        else
            refresh();
    });
}

void DBEdit::updateReadOnly()
{
    // Writable only when the flag allows it, a field is bound, and the dataset is being edited or
    // can be put into edit by typing.
    setReadOnly(m_fieldReadOnly || !field() || !(editing() || editsAsTyped()));
}

void DBEdit::refresh()
{
    // Dropping the refused text makes textReachedField true again and lets the same text be told
    // afresh later.
    m_badText.clear();
    m_toldBadText.clear();
    pf::db::Field *f = field();
    setMaxLength(stringSize(f));
    QString text = f ? f->displayText() : QString();
    // A number the user can type is shown as typed, never with an exponent.
    if (f && f->dataType() == pf::db::FieldType::Float && !f->isNull())
        text = pf::plainNumberText(f->asFloat());
    if (m_minusAfterDigits)
        text = pf::minusToEnd(text);
    // Setting even the same text would move the cursor to the end under the user's typing.
    if (text != this->text())
        setText(text);
    updateReadOnly();
}

void DBEdit::writeText(const QString &text)
{
    if (!field())
        return;
    // Set before startEditing, whose edit() raises state and record signals that would otherwise
    // refresh over the keystroke.
    m_writing = true;
    if (!startEditing(this)) {
        m_writing = false;
        // When the edit cannot start, refresh puts back the field's text, undoing the keystroke.
        refresh();
        return;
    }
    pf::db::Field *f = field();
    try {
        // A number field gets numberText's reading of the box rather than the raw text, so a minus
        // typed after the digits reaches the field in front.
        f->setAsString(numberField(f) ? numberText(this) : text);
        m_badText.clear();
        // An accepted text clears both marks, so a later refusal of the same text is told again.
        m_toldBadText.clear();
    } catch (const pf::db::DbError &) {
        // Half-typed numbers ("-", "1.") are kept on screen; the field keeps
        // its last good value until the text becomes valid.
        m_badText = text;
    }
    m_writing = false;
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    // Decided before the base call because QLineEdit emits editingFinished from its focus-out,
    // which also lands in finishEditing. Focus going to a message box or popup must say nothing.
    m_leavingWindow = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(e);
    // Focus moving within the window tells the refusal here; the second call, from
    // editingFinished, is stopped by m_toldBadText.
    if (!m_leavingWindow)
        finishEditing();
    m_leavingWindow = false;
}

void DBEdit::finishEditing()
{
    // Each refused text is told once: after telling, m_toldBadText equals m_badText until the text
    // changes or a refresh clears both.
    if (m_badText.isEmpty() || m_leavingWindow || m_badText == m_toldBadText)
        return;
    pf::db::Field *f = field();
    // Once the dataset is no longer in edit or insert, the refused text no longer matters and is
    // forgotten.
    if (!f || !editing()) {
        m_badText.clear();
        return;
    }
    m_toldBadText = m_badText;
    const QString refusal = boxRefusal(this);
    showMessage(refusal.isEmpty() ? QStringLiteral(" عدد معتبر است") : refusal, this);
}

bool boxHoldsItsNumber(const QLineEdit *box)
{
    // A null box counts as holding its number.
    if (!box)
        return true;
    const auto *bound = qobject_cast<const DBEdit *>(box);
    const pf::db::Field *f = bound ? bound->field() : nullptr;
    // A bound edit takes a number when its field does (a date or a text
    // field keeps its text as it is); any other edit when it has a number
    // filter.
    const bool numberBound = f && numberField(f);
    // A bound edit is judged by its field's type and an unbound one by whether it has a refusal
    // text, so an edit bound to a String field always passes.
    if (f ? !numberBound : boxRefusal(box).isEmpty())
        return true;
    // A bound number edit in edit whose last text the field refused fails, e.g. "1." left on
    // screen.
    if (numberBound && bound->editing() && !bound->textReachedField())
        return false;
    const QString text = numberText(box).trimmed();
    if (text.isEmpty())
        return true;
    double v = 0;
    // At least one digit is required, so "-" or "." alone fails whatever strToFloat makes of it.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) && pf::strToFloat(text, &v);
}

namespace {
QLineEdit *firstNotANumber(const QWidget *page, const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *box : boxes) {
        // Read-only, disabled or hidden boxes are skipped, since Save stores nothing from them.
        if (!box || box->isReadOnly() || !box->isEnabled() || !box->isVisibleTo(page))
            continue;
        if (!boxHoldsItsNumber(box))
            return box;
    }
    return nullptr;
}
} // namespace

QLineEdit *firstBoxNotANumber(const QWidget *area)
{
    // findChildren searches recursively, so boxes inside nested widgets of the area are checked
    // too.
    return area ? firstNotANumber(area, area->findChildren<QLineEdit *>()) : nullptr;
}

bool boxesHoldTheirNumbers(QWidget *area)
{
    return boxesHoldTheirNumbers(area, area ? area->findChildren<QLineEdit *>() : QList<QLineEdit *>());
}

bool boxesHoldTheirNumbers(QWidget *page, const QList<QLineEdit *> &boxes)
{
    QLineEdit *box = page ? firstNotANumber(page, boxes) : nullptr;
    if (!box)
        return true;
    const QString refusal = boxRefusal(box);
    showMessage(refusal.isEmpty() ? QStringLiteral(" عدد معتبر است") : refusal, page);
    // The focus goes to the box so that the user can correct it at once.
    box->setFocus();
    return false;
}

// ---------------------------------------------------------------- DBText

DBText::DBText(QWidget *parent) : QLabel(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    // Plain text, so a field's value is never read as rich-text markup.
    setTextFormat(Qt::PlainText);
}

void DBText::setDataSource(pf::db::DataSource *src)
{
    // DBText writes nothing, so each of its three signals simply refreshes it.
    disconnect(m_c1);
    disconnect(m_c2);
    disconnect(m_c3);
    m_src = src;
    if (m_src) {
        m_c1 = connect(m_src, &pf::db::DataSource::recordChanged, this, &DBText::refresh);
        m_c2 = connect(m_src, &pf::db::DataSource::dataChanged, this, &DBText::refresh);
        m_c3 = connect(m_src, &pf::db::DataSource::stateChanged, this, &DBText::refresh);
    }
    refresh();
}

void DBText::setDataField(const QString &name)
{
    m_field = name;
    refresh();
}

void DBText::refresh()
{
    pf::db::Field *f = field();
    setText(f ? f->displayText() : QString());
}

// ---------------------------------------------------------------- DBComboBox

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    // textActivated fires only when the user chooses an item, not when refresh sets the index.
    connect(this, &QComboBox::textActivated, this, &DBComboBox::writeText);
    hookLineEdit();
}

void DBComboBox::hookLineEdit()
{
    if (QLineEdit *le = lineEdit())
        connect(le, &QLineEdit::textEdited, this, &DBComboBox::writeText, Qt::UniqueConnection);
}

void DBComboBox::setDataSource(pf::db::DataSource *src)
{
    disconnect(m_c1);
    disconnect(m_c2);
    disconnect(m_c3);
    m_src = src;
    hookLineEdit();
    if (m_src) {
        m_c1 = connect(m_src, &pf::db::DataSource::recordChanged, this, [this] {
            if (!m_writing)
                refresh();
        });
        m_c2 = connect(m_src, &pf::db::DataSource::dataChanged, this, &DBComboBox::refresh);
        m_c3 = connect(m_src, &pf::db::DataSource::stateChanged, this, [this] {
            if (!m_writing)
                refresh();
        });
    }
    refresh();
}

void DBComboBox::setDataField(const QString &name)
{
    m_field = name;
    refresh();
}

void DBComboBox::refresh()
{
    pf::db::Field *f = field();
    const QString text = f ? f->displayText() : QString();
    // findText gives -1 for a text that is not an item, and setCurrentIndex(-1) then shows no
    // item. An editable combo shows the text as it is.
    const int i = findText(text, Qt::MatchExactly);
    if (isEditable()) {
        setEditText(text);
    } else {
        setCurrentIndex(i);
    }
}

void DBComboBox::writeText(const QString &text)
{
    m_writing = true;
    pf::db::Field *f = field();
    // With no field, or no edit allowed, refresh undoes the user's choice.
    if (!f || !startEditing(this)) {
        m_writing = false;
        refresh();
        return;
    }
    try {
        f->setAsString(text);
    } catch (const pf::db::DbError &e) {
        m_writing = false;
        showMessage(e.message(), this);
        return;
    }
    m_writing = false;
}

// ---------------------------------------------------------------- model

DatasetTableModel::DatasetTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetTableModel::setDataSource(pf::db::DataSource *src)
{
    // The reset makes attached views drop their indexes; remember() runs afterwards so
    // rowsOutOfDate compares against this state.
    beginResetModel();
    m_src = src;
    endResetModel();
    remember();
}

pf::db::Dataset *DatasetTableModel::dataset() const
{
    return m_src ? m_src->dataSet() : nullptr;
}

void DatasetTableModel::setColumns(const QVector<DBGridColumn> &cols)
{
    beginResetModel();
    m_cols = cols;
    endResetModel();
    remember();
}

QString DatasetTableModel::columnField(int column) const
{
    // With explicit columns an index out of range gives no field; without them the dataset's
    // fields are used in order.
    if (!m_cols.isEmpty())
        return (column >= 0 && column < m_cols.size()) ? m_cols[column].fieldName : QString();
    pf::db::Dataset *ds = dataset();
    if (!ds || column < 0 || column >= ds->fieldCount())
        return QString();
    return ds->fields(column).fieldName();
}

int DatasetTableModel::fieldIndex(int column) const
{
    pf::db::Dataset *ds = dataset();
    if (!ds || !ds->active())
        return -1;
    if (m_cols.isEmpty())
        return column < ds->fieldCount() ? column : -1;
    if (column < 0 || column >= m_cols.size())
        return -1;
    pf::db::Field *f = ds->findField(m_cols[column].fieldName);
    // A column naming a field that the dataset lacks gives -1, and its cells stay empty.
    return f ? f->index() : -1;
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    pf::db::Dataset *ds = dataset();
    // An inactive dataset shows no rows even when it has fields.
    return (ds && ds->active()) ? ds->recordCount() : 0;
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_cols.isEmpty())
        return int(m_cols.size());
    pf::db::Dataset *ds = dataset();
    return ds ? ds->fieldCount() : 0;
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    pf::db::Dataset *ds = dataset();
    const int fi = fieldIndex(index.column());
    if (!ds || fi < 0)
        return QVariant();
    if (role == Qt::ToolTipRole) {
        const QString whole = wholeText(index);
        return whole.isEmpty() ? QVariant() : QVariant(whole);
    }
    // The record being edited shows its new values.
    const bool isCurrent = index.row() == ds->recNo() - 1 && ds->state() == DatasetState::Edit;
    const QString text = ds->rowText(isCurrent ? -1 : index.row(), fi);
    // A field that keeps only the start of a longer text says so.
    if (m_whole && !text.isEmpty()) {
        const QString whole = m_whole(index.row(), index.column());
        // The ellipsis is added only when the whole text is longer and starts with the shown text:
        // with "abc" shown and "abcdef" whole, the cell shows "abc…".
        if (whole.size() > text.size() && whole.startsWith(text))
            return QString(text + QChar(0x2026));
    }
    return text;
}

QString DatasetTableModel::wholeText(const QModelIndex &index) const
{
    pf::db::Dataset *ds = dataset();
    const int fi = fieldIndex(index.column());
    if (!m_whole || !ds || fi < 0)
        return QString();
    // Reads the stored row, never the edit buffer, so the tooltip matches the whole text the cell
    // was cut from.
    const QString text = ds->rowText(index.row(), fi);
    const QString whole = m_whole(index.row(), index.column());
    return !text.isEmpty() && whole.size() > text.size() && whole.startsWith(text) ? whole : QString();
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Only horizontal display titles are answered here; the rest go to the base class.
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    if (!m_cols.isEmpty()) {
        if (section < 0 || section >= m_cols.size())
            return QVariant();
        return m_cols[section].title.isEmpty() ? m_cols[section].fieldName : m_cols[section].title;
    }
    return columnField(section);
}

// A reset with nothing changed makes views read every row again.
void DatasetTableModel::reload()
{
    beginResetModel();
    endResetModel();
    remember();
}

void DatasetTableModel::remember()
{
    const pf::db::Dataset *ds = dataset();
    m_knownRows = rowCount();
    m_knownDataset = ds;
    // The selection serial is kept so that rows read again with the same count are still caught.
    m_knownSelection = ds ? ds->selectionSerial() : 0;
}

bool DatasetTableModel::rowsOutOfDate() const
{
    const pf::db::Dataset *ds = dataset();
    // Any of three differences counts: the row count, the dataset object, or its selection serial.
    return rowCount() != m_knownRows || ds != m_knownDataset || (ds && ds->selectionSerial() != m_knownSelection);
}

void DatasetTableModel::currentRowChanged()
{
    pf::db::Dataset *ds = dataset();
    if (!ds || !ds->active())
        return;
    // recNo 0, no current record, gives row -1 and emits nothing.
    const int row = ds->recNo() - 1;
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// ---------------------------------------------------------------- DBGrid

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new DatasetTableModel(this))
{
    setLayoutDirection(Qt::RightToLeft);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab is not used inside the grid, so it moves to the next control.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A current index changed by the user moves the dataset's cursor through onCurrentChanged.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DBGrid::onCurrentChanged);
}

void DBGrid::setDataSource(pf::db::DataSource *src)
{
    // The reset moves the view's current index; m_syncing keeps that from moving the dataset's
    // cursor.
    m_syncing = true;
    m_model->setDataSource(src);
    m_syncing = false;
    connectSource();
    applyWidths();
    syncToCursor();
}

void DBGrid::setColumns(const QVector<DBGridColumn> &cols)
{
    m_syncing = true;
    m_model->setColumns(cols);
    m_syncing = false;
    applyWidths();
    syncToCursor();
}

void DBGrid::applyWidths()
{
    // After the first fit, set widths are no longer applied: the columns are fitted again instead.
    if (m_fitted) {
        // Measuring every cell is work for a grid on screen only.
        if (isVisible())
            fitColumnsToWidth();
        else
            m_fitDue = true;
        return;
    }
    const QVector<DBGridColumn> cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].width >= 0)
            setColumnWidth(i, cols[i].width);
}

void DBGrid::connectSource()
{
    disconnect(m_c1);
    disconnect(m_c2);
    disconnect(m_c3);
    pf::db::DataSource *src = m_model->dataSource();
    if (!src)
        return;
    m_c1 = connect(src, &pf::db::DataSource::dataChanged, this, [this] {
        pf::db::Dataset *ds = m_model->dataset();
        // While the dataset has its controls disabled, its signals change nothing on the grid.
        if (ds && ds->controlsDisabled())
            return;
        m_syncing = true;
        m_model->reload();
        m_syncing = false;
        applyWidths();
        syncToCursor();
    });
    m_c2 = connect(src, &pf::db::DataSource::recordChanged, this, [this] {
        pf::db::Dataset *ds = m_model->dataset();
        if (ds && ds->controlsDisabled())
            return;
        // Rows read anew since the last reset (a master moved, a refresh,
        // a delete) are shown whole, also when as many as before: a reset
        // repaints every row, not only the current one.
        if (m_model->rowsOutOfDate()) {
            m_syncing = true;
            m_model->reload();
            m_syncing = false;
            applyWidths();
        } else {
            m_model->currentRowChanged();
        }
        syncToCursor();
    });
    // A state change alters only the current row, e.g. entering Edit switches it to the values
    // being edited.
    m_c3 = connect(src, &pf::db::DataSource::stateChanged, this, [this] { m_model->currentRowChanged(); });
}

void DBGrid::syncToCursor()
{
    pf::db::Dataset *ds = m_model->dataset();
    if (!ds || !ds->active() || ds->recNo() <= 0) {
        m_syncing = true;
        // clearSelection is guarded as well, so nothing it emits moves the dataset.
        selectionModel()->clearSelection();
        m_syncing = false;
        return;
    }
    const int row = ds->recNo() - 1;
    // A record beyond the rows the model knows is left until the next reload.
    if (row >= m_model->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    const int col = cur.isValid() ? cur.column() : 0;
    // Already current and selected: returns early, keeping the user's column and the scroll
    // position.
    if (cur.isValid() && cur.row() == row && selectionModel()->isRowSelected(row, QModelIndex()))
        return;
    m_syncing = true;
    const QModelIndex idx = m_model->index(row, qMax(0, col));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Rows that moved under a press would have the click land on another
    // row than the one it chose: the row comes into view once it is let go.
    if (!m_pressed)
        scrollTo(idx);
    m_syncing = false;
}

bool DBGrid::secondClick(const QMouseEvent *e) const
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    // The timestamp comparison comes first so the unsigned subtraction cannot wrap. With a release
    // at 1000 ms, a press at 1300 ms and an interval of 400 ms, 300 <= 400 makes it a second
    // click.
    return !m_clickShift.isNull() && e->timestamp() >= m_shiftedTime
           && e->timestamp() - m_shiftedTime <= quint64(hints->mouseDoubleClickInterval())
           && (e->position().toPoint() - m_shiftedAt).manhattanLength() <= hints->mouseDoubleClickDistance();
}

std::unique_ptr<QMouseEvent> DBGrid::aimed(const QMouseEvent *e) const
{
    // The shift is added to all three positions. The timestamp is copied because secondClick and
    // Qt's double-click detection both read it.
    const QPointF d(m_pressShift);
    auto out = std::make_unique<QMouseEvent>(e->type(), e->position() + d, e->scenePosition() + d,
                                             e->globalPosition() + d, e->button(), e->buttons(), e->modifiers(),
                                             e->pointingDevice());
    out->setTimestamp(e->timestamp());
    return out;
}

void DBGrid::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    // A press arriving during mouseDoubleClickEvent's base call is already aimed and is not
    // shifted a second time.
    if (m_aiming) {
        QTableView::mousePressEvent(e);
        return;
    }
    m_pressShift = secondClick(e) ? m_clickShift : QPoint();
    // A press that is no second click forgets the earlier shift.
    if (m_pressShift.isNull())
        m_clickShift = QPoint();
    QTableView::mousePressEvent(aimed(e).get());
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    m_pressed = true;
    m_pressShift = secondClick(e) ? m_clickShift : QPoint();
    const auto a = aimed(e);
    m_aiming = true;
    QTableView::mouseDoubleClickEvent(a.get());
    m_aiming = false;
}

void DBGrid::mouseMoveEvent(QMouseEvent *e)
{
    // Only moves while a button is down are shifted, so a drag follows the rows the press aimed
    // at.
    QTableView::mouseMoveEvent(m_pressed ? aimed(e).get() : e);
}

void DBGrid::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(aimed(e).get());
    m_pressed = false;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    const QRect before = visualRect(cur);
    scrollTo(cur);
    // How far scrolling moved the row: a row at y 300 that now sits at y 260 gives (0, -40), so a
    // second click at y 300 is aimed at 260.
    const QPoint moved = visualRect(cur).topLeft() - before.topLeft();
    if (moved.isNull())
        return;
    // Added to the press's own shift, so a row that moves again after an aimed click stays
    // tracked.
    m_clickShift = m_pressShift + moved;
    m_shiftedAt = e->position().toPoint();
    m_shiftedTime = e->timestamp();
}

void DBGrid::focusOutEvent(QFocusEvent *e)
{
    // A release lost to another window must not leave the rows held still.
    m_pressed = false;
    QTableView::focusOutEvent(e);
}

QItemSelectionModel::SelectionFlags DBGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags asked = QTableView::selectionCommand(index, event);
    if (asked == QItemSelectionModel::NoUpdate)
        return asked;
    // Every change of selection becomes a whole-row ClearAndSelect, so Ctrl-click can neither add
    // a row nor take the highlight away.
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void DBGrid::keyboardSearch(const QString &) {}

namespace {

int longestWord(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    // Titles wrap at blanks, so a column must fit only their longest word.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        w = std::max(w, fm.horizontalAdvance(word));
    return w;
}

// The room a cell's text leaves on either side.
int cellMargin(const QWidget *view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

} // namespace

int DBGrid::cellTextWidth(const QFont &font, const QFontMetrics &cells, const QString &text)
{
    // The cache is cleared when the font changes or when it grows past 4096 texts, which bounds
    // its size.
    if (m_measuredFont != font || m_measured.size() > 4096) {
        m_measured.clear();
        m_measuredFont = font;
    }
    auto it = m_measured.constFind(text);
    if (it == m_measured.constEnd())
        it = m_measured.insert(text, cells.horizontalAdvance(text));
    return it.value();
}

void DBGrid::showEvent(QShowEvent *e)
{
    // A fit put off while the grid was hidden is done before it is shown.
    if (m_fitDue)
        fitColumnsToWidth();
    QTableView::showEvent(e);
}

void DBGrid::fitColumnsToWidth()
{
    m_fitted = true;
    m_fitDue = false;
    const int n = m_model->columnCount();
    if (n == 0)
        return;
    QHeaderView *titles = horizontalHeader();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titles->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    const int titleMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) + 2;
    const int margin = cellMargin(this) + 2;
    // At most 1000 rows are measured, which bounds the work on large datasets.
    const int rows = std::min(m_model->rowCount(), 1000);
    const QVector<DBGridColumn> cols = m_model->columns();

    QVector<int> set(n), need(n);
    for (int c = 0; c < n; ++c)
        set[c] = c < cols.size() && cols[c].width > 0 ? cols[c].width : titles->defaultSectionSize();
    // The vertical scroll bar takes its width from the columns only when the
    // rows do not fit below the titles as they come out: fitted first without
    // it, and again with it when they do not.
    const QFont startCells = font();
    const QFont startTitles = titles->font();
    int lineHeight = 0;
    // The first pass leaves no room for a vertical scroll bar; the second pass, run only when the
    // rows did not fit, reserves its width.
    for (bool scrolls : {false, true}) {
        QFont cellFont = startCells;
        QFont titleFont = startTitles;
        int room = 0, needed = 0;
        for (;;) {
            const QFontMetrics cells(cellFont), heads(titleFont);
            lineHeight = wholeLineHeight(cellFont) + 4;
            needed = 0;
            for (int c = 0; c < n; ++c) {
                int w = longestWord(heads, m_model->headerData(c, Qt::Horizontal).toString()) + titleMargin;
                for (int r = 0; r < rows; ++r)
                    w = std::max(w, cellTextWidth(cellFont, cells, m_model->index(r, c).data().toString()) + margin);
                need[c] = w;
                needed += w;
            }
            room = contentsRect().width() - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
            const bool smaller = cellFont.pointSizeF() > 6 || titleFont.pointSizeF() > 6;
            // The shrinking stops once the columns fit, when both fonts are at 6 points, or when a
            // font has no point size (Qt reports -1 for pixel-sized fonts).
            if (needed <= room || !smaller || cellFont.pointSizeF() <= 0 || titleFont.pointSizeF() <= 0)
                break;
            cellFont.setPointSizeF(std::max(6.0, cellFont.pointSizeF() - 1));
            titleFont.setPointSizeF(std::max(6.0, titleFont.pointSizeF() - 1));
        }
        setFont(cellFont);
        titles->setFont(titleFont);

        QVector<int> widths(n);
        int given = 0;
        const int setTotal = std::max(1, std::accumulate(set.begin(), set.end(), 0));
        for (int c = 0; c < n; ++c) {
            // When they fit, each column gets its need plus a weighted share: room 500, needed
            // 400, set 100 of 400, need 150 gives 175. Otherwise all are scaled: room 300, needed
            // 400, need 100 gives 75.
            widths[c] = needed <= room ? need[c] + (room - needed) * set[c] / setTotal : room * need[c] / needed;
            given += widths[c];
        }
        // The remainder of integer division goes to the last column, so the columns fill the room
        // exactly.
        widths[n - 1] += std::max(0, room - given);
        const QFontMetrics heads(titleFont);
        int titleHeight = 0;
        for (int c = 0; c < n; ++c) {
            setColumnWidth(c, widths[c]);
            const QRect r = heads.boundingRect(QRect(0, 0, std::max(1, widths[c] - titleMargin), 1000),
                                               Qt::AlignCenter | Qt::TextWordWrap,
                                               m_model->headerData(c, Qt::Horizontal).toString());
            titleHeight = std::max(titleHeight, r.height());
        }
        // The titles' lines, grown to hold the whole letters of their face.
        const int titleRow = titleHeight + std::max(0, wholeLineHeight(titleFont) - heads.height()) + titleMargin + 2;
        titles->setFixedHeight(titleRow);
        // Stops after the scroll-bar pass, or when every row fits under the titles.
        if (scrolls || rows * lineHeight <= contentsRect().height() - titleRow)
            break;
    }
    verticalHeader()->setMinimumSectionSize(lineHeight);
    verticalHeader()->setDefaultSectionSize(lineHeight);
}

void DBGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // Only the vertical position is allowed to follow the index.
    if (m_fitted)
        horizontalScrollBar()->setValue(sideways);
}

bool DBGrid::viewportEvent(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(e);
    const auto *help = static_cast<QHelpEvent *>(e);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data().toString() : QString();
    const QString whole = index.isValid() ? m_model->wholeText(index) : QString();
    const QRect cell = visualRect(index);
    // The field-cut whole text takes precedence; otherwise the cell's own text is shown only when
    // it is wider than the cell less its margins. Returning true consumes the event.
    if (!whole.isEmpty())
        QToolTip::showText(help->globalPos(), whole, viewport(), cell);
    else if (!text.isEmpty() && QFontMetrics(font()).horizontalAdvance(text) > cell.width() - cellMargin(this))
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

void DBGrid::onCurrentChanged(const QModelIndex &cur, const QModelIndex &prev)
{
    Q_UNUSED(prev);
    // Changes made by the grid itself under m_syncing never move the dataset.
    if (m_syncing || !cur.isValid())
        return;
    pf::db::Dataset *ds = m_model->dataset();
    if (!ds || !ds->active() || ds->recNo() == cur.row() + 1)
        return;
    try {
        ds->setRecNo(cur.row() + 1);
    } catch (const pf::db::DbError &e) {
        showMessage(e.message(), this);
        // When the move is refused, the selection goes back to the dataset's actual record.
        syncToCursor();
    }
}

} // namespace pf::ui
