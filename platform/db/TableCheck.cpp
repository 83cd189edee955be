/*
 * Checks whether a table file on disk can stand in for the table `def` describes, using only the
 * file itself. The checks run in a fixed order and each returns at its first failure: open the
 * file, check the application mark and integrity, check the schema in sqlite_master, then the
 * columns, then the declared indexes. Last, it tries building every index of `def` inside a
 * transaction that is rolled back. Every failure goes through `problem`, which reads the shared
 * `rc` that `stepRows` and the open call last set. An engine-side cause then outranks the fault of
 * the file.
 */
#include "platform/db/TableCheck.h"

#include "platform/db/DbInternal.h"

#include <QFileInfo>
#include <QSet>

namespace pf::db {

using detail::quoteId;

namespace {

// Closes the connection on every return path. `sqlite3_close_v2` on a null handle does nothing, so
// a failed open is covered too.
struct Conn {
    sqlite3 *db = nullptr;
    ~Conn() { sqlite3_close_v2(db); }
};

// Rows of a statement without parameters; false when it fails, `*rc`
// then the engine's result code.
bool stepRows(sqlite3 *db, const QString &sql, QVector<QVector<QVariant>> *rows, int *rc)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        *rc = sqlite3_extended_errcode(db);
        sqlite3_finalize(st);
        return false;
    }
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row << detail::columnValue(st, c);
        rows->push_back(row);
    }
    *rc = step == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return step == SQLITE_DONE;
}

bool isNumber(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::Boolean ||
           t == FieldType::AutoInc;
}

// Whether a column of type `have` serves a field of type `want`.
bool serves(FieldType want, FieldType have)
{
    // AutoInc, String and Blob fields need exactly that column type. Any other wanted type takes
    // any numeric column; for example, wanting Integer with a Float column passes.
    if (want == FieldType::AutoInc || want == FieldType::String || want == FieldType::Blob)
        return have == want;
    return isNumber(have);
}

} // namespace

bool engineFailure(int code)
{
    // Masks an extended code down to its primary code, so an extended I/O error still counts as
    // SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
        return true;
    default:
        return false;
    }
}

TableCheck checkTableFile(const QString &path, const TableDef &def)
{
    using P = TableCheck::Problem;
    int rc = SQLITE_OK;
    // A step that fails names the file's fault, unless the engine names a
    // cause of its own.
    auto problem = [&rc](P p, const QString &name = QString()) {
        // `rc` is captured by reference, so the code in force when `problem` is called decides
        // between Engine and the given fault.
        return engineFailure(rc) ? TableCheck{P::Engine, QString(), rc} : TableCheck{p, name};
    };
    Conn c;
    // A path that is not a regular file fails with `rc` still OK, so it is Unreadable. Since the
    // flags do not include create, a failing open sets `rc`, and that code may make the result
    // Engine.
    if (!QFileInfo(path).isFile() ||
        (rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr)) !=
            SQLITE_OK)
        return problem(P::Unreadable);
    // Waits up to two seconds on a locked file before a step fails as busy.
    sqlite3_busy_timeout(c.db, 2000);
    // The trial indexes below name the PERSIAN collation, which must exist on this connection.
    registerPersianCollation(c.db);
    auto rowsOf = [&](const QString &sql, QVector<QVector<QVariant>> *rows) {
        return stepRows(c.db, sql, rows, &rc);
    };
    QVector<QVector<QVariant>> rows;
    if (!rowsOf(QStringLiteral("PRAGMA application_id"), &rows) || rows.isEmpty())
        return problem(P::Damaged);
    if (rows[0][0].toInt() != detail::kApplicationId)
        return problem(P::Foreign);
    rows.clear();
    // Anything other than a single row reading "ok" means the integrity check found faults.
    if (!rowsOf(QStringLiteral("PRAGMA integrity_check"), &rows) || rows.size() != 1 ||
        rows[0][0].toString() != QLatin1String("ok"))
        return problem(P::Damaged);

    rows.clear();
    if (!rowsOf(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master"), &rows))
        return problem(P::Damaged);
    auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    QString table;
    // The table name is matched without regard to case but kept as the file spells it, for quoting
    // later.
    for (const auto &r : std::as_const(rows))
        if (r[0].toString() == QLatin1String("table") && same(r[1].toString(), tableNameOf(def.fileName)))
            table = r[1].toString();
    if (table.isEmpty())
        return problem(P::NoTable, tableNameOf(def.fileName));
    // Nothing but the table, its indexes and the engine's counter of its
    // numbers: a trigger or a view would act on the rows the program writes.
    for (const auto &r : std::as_const(rows)) {
        const QString type = r[0].toString();
        const QString name = r[1].toString();
        if (type == QLatin1String("trigger"))
            return problem(P::Trigger, name);
        if (type == QLatin1String("view"))
            return problem(P::View, name);
        // sqlite_sequence is the engine's own counter table and is the only other table allowed.
        if (type == QLatin1String("table") && name != table && name != QLatin1String("sqlite_sequence"))
            return problem(P::ExtraTable, name);
        if (type == QLatin1String("index") && r[2].toString() != table)
            return problem(P::ExtraIndex, name);
        // Any schema object that is not a table or an index is rejected as extra.
        if (type != QLatin1String("table") && type != QLatin1String("index"))
            return problem(P::ExtraTable, name);
    }

    rows.clear();
    if (!rowsOf(QStringLiteral("PRAGMA table_xinfo(%1)").arg(quoteId(table)), &rows))
        return problem(P::Damaged);
    // table_xinfo: cid, name, type, notnull, dflt_value, pk, hidden
    QHash<QString, QPair<QString, FieldType>> columns; // by name in lower case
    QSet<QString> defined;
    for (const FieldDef &f : def.fields)
        defined.insert(f.name.toLower());
    for (const auto &r : std::as_const(rows)) {
        int size = 0;
        // A hidden column (nonzero in the last field) counts as extra even when its name is
        // defined.
        if (!defined.contains(r[1].toString().toLower()) || r[6].toInt() != 0)
            return problem(P::ExtraField, r[1].toString());
        columns.insert(r[1].toString().toLower(),
                       {r[1].toString(), detail::fieldTypeOfDecl(r[2].toString(), r[5].toInt() == 1, &size)});
    }
    for (const FieldDef &f : def.fields) {
        const auto it = columns.constFind(f.name.toLower());
        if (it == columns.constEnd())
            return problem(P::MissingField, f.name);
        if (!serves(f.type, it->second))
            return problem(P::WrongType, f.name);
    }
    // Its indexes: only those `def` names, each on its fields, whole.
    rows.clear();
    if (!rowsOf(QStringLiteral("PRAGMA index_list(%1)").arg(quoteId(table)), &rows))
        return problem(P::Damaged);
    // index_list: seq, name, unique, origin, partial
    for (const auto &r : std::as_const(rows)) {
        const QString name = r[1].toString();
        const IndexDef *ix = nullptr;
        for (const IndexDef &d : def.indexes)
            if (same(d.name, name))
                ix = &d;
        // Only indexes made by CREATE INDEX (origin "c") pass. Automatic indexes from a primary
        // key or UNIQUE, partial indexes, or a uniqueness that differs from `def` all count as
        // extra.
        if (!ix || r[3].toString() != QLatin1String("c") || r[4].toInt() != 0 || (r[2].toInt() != 0) != ix->unique)
            return problem(P::ExtraIndex, name);
        QVector<QVector<QVariant>> keys;
        if (!rowsOf(QStringLiteral("PRAGMA index_info(%1)").arg(quoteId(name)), &keys))
            return problem(P::Damaged);
        // index_info: seqno, cid, name (null for an expression)
        if (keys.size() != ix->fields.size())
            return problem(P::ExtraIndex, name);
        // Index fields are compared position by position, so the same fields in another order
        // fail. An expression key has a null name and fails too.
        for (int k = 0; k < keys.size(); ++k)
            if (keys[k][2].isNull() || !same(keys[k][2].toString(), ix->fields[k]))
                return problem(P::ExtraIndex, name);
    }

    // The indexes as the data rebuild makes them, under names of their own.
    sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr);
    TableCheck result;
    int n = 0;
    // Each index is built under a name of its own (~check1, ~check2, …). A UNIQUE index fails on
    // duplicate rows, and that failure sets `rc` before `problem`.
    for (const IndexDef &ix : def.indexes) {
        QStringList parts;
        for (const QString &fld : ix.fields) {
            // Every field of `def` is known to be in `columns` by now, so `first` is the column's
            // spelling in the file.
            const auto col = columns.value(fld.toLower());
            parts << quoteId(col.first) + (col.second == FieldType::String ? QStringLiteral(" COLLATE PERSIAN") : QString());
        }
        const QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                                     quoteId(QStringLiteral("~check%1").arg(++n)), quoteId(table),
                                     parts.join(QStringLiteral(", ")));
        if (sqlite3_exec(c.db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            rc = sqlite3_extended_errcode(c.db);
            result = problem(P::Index, ix.name);
            break;
        }
    }
    // Rolling back drops the trial indexes, leaving the file unchanged whether or not a build
    // failed.
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

} // namespace pf::db
