/*
 * Runs SQL for the program over SQLite, with each table file attached to one connection as its own
 * schema next to an otherwise unused main database file. A statement goes through `prepare`, where
 * the authorizer records which attached files it names, then through a cache of at most 128
 * prepared texts. `Binder` fills its parameters, and a failure becomes a `DbError`; a "no such
 * table" failure attaches that file and runs the text again. Transactions nest as BEGIN plus
 * numbered savepoints counted in `m_txDepth`. Read scopes keep an implicit read transaction open,
 * which is ended before writes, detaches and busy checks. Writes bump per-file serials, and a
 * rollback makes every registered dataset resync.
 */
#include "platform/db/DbInternal.h"
#include "platform/system/Files.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cstring>

namespace pf::db {

using detail::columnValue;
using detail::fieldValue;
using detail::quoteId;

namespace {

// SQLite attaches at most ten files to one connection.
constexpr int kMaxAttached = 10;
// Engine steps between two calls of the progress handler.
constexpr int kProgressSteps = 4000;
// The connection's main database in the data folder.
const char kMainFileName[] = "~brvlink.tmp";

// Set by `Session::addPassword` for any non-empty password and checked by `attachPath`. The
// password text itself is never kept.
bool g_password = false;

// The engine's message for the latest failure on this connection, decoded from UTF-8.
QString engineText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Maps a QVariant to a SQLite storage class. Invalid or null values become NULL, integer types go
// through toLongLong, and bools become 0 or 1. Byte arrays are bound as blobs and anything else as
// its string form in UTF-8. SQLITE_TRANSIENT makes the engine copy the bytes, so the temporary
// QByteArray may go away right after the call.
void bindValue(sqlite3_stmt *st, int n, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, n);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, n, v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(st, n, v.toLongLong());
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(st, n, v.toBool() ? 1 : 0);
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, n, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

// Statement guard: finalized on every path.
struct Stmt {
    sqlite3_stmt *st = nullptr;
    Stmt() = default;
    // Moving hands the handle over and empties the source, so a `std::vector<Stmt>` finalizes each
    // statement exactly once.
    Stmt(Stmt &&o) noexcept : st(o.st) { o.st = nullptr; }
    Stmt(const Stmt &) = delete;
    ~Stmt() { sqlite3_finalize(st); }
};

// A statement from the cache: reset (so it holds no read or lock) and
// handed back on every path.
struct CachedStmt {
    sqlite3_stmt *st = nullptr;
    // Reset and cleared but not finalized: the cache still owns the statement, and the next user
    // finds it ready to bind.
    ~CachedStmt()
    {
        if (st) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
};

DbFault faultOf(int extended) { return faultOfEngineCode(extended); }

QString fileNameOf(const QString &path) { return QFileInfo(path).fileName(); }

// Whether another program holds the table file: it cannot be taken for
// writing at once.
bool heldByAnother(const QString &path)
{
    sqlite3 *db = nullptr;
    bool held = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 0);
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return held;
}

// What stands at the main database's name in the data folder when it is
// none of the program's (a link, a folder, a pipe): refused by name, so
// nothing is read, written or removed through it.
void refuseForeignMainFile(const QString &dir)
{
    // Without a data folder a file in the temporary folder is used, so there is nothing to check.
    if (dir.isEmpty())
        return;
    const QString name = QString::fromLatin1(kMainFileName);
    switch (pf::sys::entryKind(QDir(dir).filePath(name))) {
    case pf::sys::EntryKind::Link:
        throw DbError(QStringLiteral("پرونده %1 در پوشه داده ها پيوندي به جاي ديگر است و برنامه آن را به كار نمي برد؛ "
                                     "آن را برداريد و دوباره سعي كنيد")
                          .arg(name));
    case pf::sys::EntryKind::Folder:
        throw DbError(QStringLiteral("پوشه اي به نام %1 در پوشه داده ها هست و برنامه پرونده خود را در جاي آن مي خواهد؛ "
                                     "آن را برداريد و دوباره سعي كنيد")
                          .arg(name));
    case pf::sys::EntryKind::Other:
        throw DbError(QStringLiteral("پرونده %1 در پوشه داده ها يك پرونده معمولي نيست و برنامه آن را به كار نمي برد؛ "
                                     "آن را برداريد و دوباره سعي كنيد")
                          .arg(name));
    case pf::sys::EntryKind::None:
    case pf::sys::EntryKind::File:
    case pf::sys::EntryKind::Unknown:
        break;
    }
}

// Creating a missing main file as the probe leaves an empty file behind. SQLite opens an empty
// file as a new database, so `open` can use it as is.
bool writableFolder(const QString &dir)
{
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    // Permissions can say yes where the file system says no: try it.
    QFile probe(QDir(dir).filePath(QString::fromLatin1(kMainFileName)));
    if (probe.exists())
        return probe.open(QIODevice::ReadWrite);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    return true;
}

} // namespace

// Positional and named values for the parameters of one or more statements.
struct Database::Binder {
    const QVariantList *positional = nullptr;
    const ParamValues *named = nullptr;
    // Lets one positional list feed several statements in a row. `bind` advances it past the
    // positional parameters each statement took.
    int next = 0; // positional values used by earlier statements

    // Positional parameters take values from `next + i - 1`, and a value past the end of the list
    // binds NULL. For example, with [a, b, c], "INSERT ... VALUES (?, ?)" binds a and b and sets
    // `next` to 2, so a following "UPDATE ... WHERE x = ?" binds c. Named parameters skip their
    // one-character prefix and are looked up in lowercase, so ":Qty" finds "qty". A named
    // parameter with no value throws before the statement runs.
    void bind(sqlite3_stmt *st)
    {
        const int n = sqlite3_bind_parameter_count(st);
        int used = 0;
        for (int i = 1; i <= n; ++i) {
            const char *name = sqlite3_bind_parameter_name(st, i);
            if (!name || name[0] == '?') {
                // "?" or "?NNN": in order from the positional values.
                const int at = next + i - 1;
                used = i;
                bindValue(st, i, positional && at < positional->size() ? positional->at(at) : QVariant());
                continue;
            }
            const QString key = QString::fromUtf8(name + 1).toLower();
            const auto it = named ? named->constFind(key) : ParamValues::const_iterator();
            if (!named || it == named->constEnd())
                throw DbError(DbFault::Other, {}, QStringLiteral("No value for parameter '%1'").arg(QString::fromUtf8(name + 1)));
            bindValue(st, i, it.value());
        }
        next += used;
    }
};

// The name up to the last dot: "Stock.db" gives "Stock" and "a.b.db" gives "a.b". Also used as the
// schema base and the preferred table name.
QString tableNameOf(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

// An empty password changes nothing; a non-empty one marks the whole process as having a password.
void Session::addPassword(const QString &password)
{
    if (!password.isEmpty())
        g_password = true;
}
bool Session::hasPassword() { return g_password; }
void Session::clearPasswords() { g_password = false; }

Database::Database(QObject *parent) : QObject(parent) {}

// Cached statements are finalized first, because `sqlite3_close_v2` leaves the connection alive
// while any statement of it remains. Unlike `close`, this neither signals nor closes datasets.
Database::~Database()
{
    if (m_db) {
        clearStatementCache();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        QFile::remove(m_mainFile);
    }
}

// Trailing separators are trimmed, but a lone "/" is kept, so "C:/data//" becomes "C:/data". A
// different folder lifts any `holdClosed` reason, and a connection to the old folder is closed
// because its attached files belong there.
void Database::setDirectory(const QString &dir)
{
    QString d = dir;
    while (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))))
        d.chop(1);
    if (d != m_dir)
        m_heldClosed.clear();
    if (d != m_dir && connected()) {
        // A new folder: what is attached belongs to the old one.
        close();
        m_dir = d;
        return;
    }
    m_dir = d;
}

// Always ends in '/' (or is empty), so callers can append a file name, as the "does not exist"
// messages do.
QString Database::directory() const
{
    if (m_dir.isEmpty())
        return QString();
    if (m_dir.endsWith(QLatin1Char('/')))
        return m_dir;
    return m_dir + QLatin1Char('/');
}

// Kept for connections opened later and applied at once to an open one.
void Database::setBusyTimeout(int ms)
{
    m_busyMs = ms;
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

// A non-empty reason closes the connection and makes each later `open` throw that reason. An empty
// reason, or a change of folder, allows opening again.
void Database::holdClosed(const QString &reason)
{
    m_heldClosed = reason;
    if (!reason.isEmpty())
        close();
}

void Database::open()
{
    // Opening is lazy and happens once. Every member below is set only after every step has
    // succeeded, so a throw leaves the object closed.
    if (m_db)
        return;
    if (!m_heldClosed.isEmpty())
        throw DbError(m_heldClosed);
    // The main database is a file beside the table files, so that SQLite
    // keeps a commit over several of them atomic: its super-journal goes
    // where the main database is, on the same disk, and survives a restart.
    // It is never written and may be shared by several programs. A data
    // folder that cannot be written takes no writes at all (the table files
    // need their journals beside them), so a file in the temporary folder
    // serves then.
    refuseForeignMainFile(m_dir);
    // A folder whose lock cannot be looked at (or a file system without
    // such locks) is opened as before; one a restore holds is not.
    auto shared = std::make_unique<pf::sys::Folder>(pf::sys::Folder::open(m_dir, true));
    // If the folder could be opened and its lock could not be taken, the connection is refused as
    // Busy. The Folder object is kept in `m_shared` for as long as the connection lives, and the
    // lock with it.
    if (shared->isOpen() && !shared->lock(false))
        throw DbError(DbFault::Busy, {}, QStringLiteral("Data folder held alone by another program: %1").arg(m_dir));
    QString mainFile;
    if (writableFolder(m_dir)) {
        mainFile = QDir(m_dir).filePath(QString::fromLatin1(kMainFileName));
    } else {
        // The process id keeps names apart between programs, and this counter keeps them apart
        // between Database objects of one process.
        static std::atomic<int> serial{0};
        mainFile = QDir(QDir::tempPath())
                       .filePath(QStringLiteral("brvlink-%1-%2.tmp")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(++serial));
    }
    sqlite3 *db = nullptr;
    // A connection is used by one thread only: the engine need not lock
    // around each call (every column of every row read would take a lock).
    if (sqlite3_open_v2(mainFile.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite leaves `db` null only when it could not allocate the connection; otherwise the
        // handle must still be closed, as the next lines do.
        QString msg = db ? engineText(db) : QStringLiteral("out of memory");
        const int rc = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        sqlite3_close_v2(db);
        // A failure with no more specific fault is reported as Missing, since the folder or file
        // could not be reached.
        throw DbError(faultOf(rc) == DbFault::Other ? DbFault::Missing : faultOf(rc), {},
                      QStringLiteral("Cannot open database %1: %2").arg(m_name, msg));
    }
    // Registered on each new connection, so every attached file's queries can sort with it.
    registerPersianCollation(db);
    sqlite3_busy_timeout(db, m_busyMs);
    // The engine's limit equals `kMaxAttached`, so `attachPath` evicts a file before the engine
    // would refuse an eleventh.
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, kMaxAttached);
    // The authorizer only records names, during `prepare`; it never denies anything.
    sqlite3_set_authorizer(db, &Database::authorize, this);
    if (m_progress)
        sqlite3_progress_handler(db, kProgressSteps, &Database::progress, this);
    // Rollback journals (never WAL, never in memory): each file's journal
    // names the super-journal, so a crash leaves every file before or after.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // What the engine keeps only while a statement or a savepoint runs (the
    // pages a savepoint changed, the rows of a table copied into itself, a
    // large sort) is held in memory up to a bound, the temporary cache's
    // size (about 2 MB) or 64 KiB of a statement's journal, and goes to a
    // temporary file beyond it: a floor plan of 900,000 surfaces copied
    // holds some 5 MB of the engine's memory, where all in memory it held
    // more than 100 MB; the copy takes no longer.
    sqlite3_exec(db, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
    m_db = db;
    m_mainFile = mainFile;
    m_shared = std::move(shared);
}

// A statement started from inside the progress callback would run on a connection that is in the
// middle of a step, so it is refused.
void Database::ensureOpen()
{
    if (m_inProgress)
        throw DbError(DbFault::Other, {}, QStringLiteral("A statement was started while another one runs"));
    if (!m_db)
        open();
}

// Zero steps with a null callback removes the handler from an open connection; a connection opened
// later installs it only when `fn` is set.
void Database::setProgressHandler(std::function<void()> fn)
{
    m_progress = std::move(fn);
    if (m_db)
        sqlite3_progress_handler(m_db, m_progress ? kProgressSteps : 0, m_progress ? &Database::progress : nullptr,
                                 this);
}

// `m_inProgress` keeps the callback from nesting and makes `ensureOpen` refuse statements
// meanwhile. Exceptions are swallowed because they cannot cross the engine's C frames. Returning 0
// never interrupts the running statement.
int Database::progress(void *self)
{
    auto *d = static_cast<Database *>(self);
    if (d->m_inProgress || !d->m_progress)
        return 0;
    d->m_inProgress = true;
    try {
        d->m_progress();
    } catch (...) {
    }
    d->m_inProgress = false;
    return 0;
}

// The engine calls this for each access while a statement is prepared, with the schema name as the
// fifth argument. Each attached file it touches is added once to `m_collect`, in the order first
// met.
int Database::authorize(void *self, int, const char *, const char *, const char *schema, const char *)
{
    auto *d = static_cast<Database *>(self);
    if (!d->m_collect || !schema)
        return SQLITE_OK;
    for (const Attached &a : std::as_const(d->m_attached))
        if (a.schema == QLatin1String(schema)) {
            const QString name = fileNameOf(a.fileName);
            if (!d->m_collect->contains(name))
                d->m_collect->append(name);
            break;
        }
    return SQLITE_OK;
}

// The authorizer fills `seen` while the text is compiled, and the list is handed out even when
// preparing fails, so error reports can name the files involved. `tail` receives the position
// after the first statement.
int Database::prepare(const char *sql, int bytes, sqlite3_stmt **st, const char **tail, QStringList *files)
{
    QStringList seen;
    m_collect = &seen;
    const int rc = sqlite3_prepare_v2(m_db, sql, bytes, st, tail);
    m_collect = nullptr;
    if (files)
        *files = seen;
    return rc;
}

// The extended code is used only when its primary part matches `rc`, since it may belong to a
// later call. For example, rc 5 (SQLITE_BUSY) with extended 517 gives 517 & 0xff = 5, so 517 is
// used.
void Database::fail(int rc, const QStringList &files)
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
    throw DbError(faultOf((extended & 0xff) == (rc & 0xff) ? extended : rc), files, m_db ? engineText(m_db) : QString());
}

// Only a Busy failure outside any transaction is looked into. The read transaction is ended first,
// and each attached file is then probed with `heldByAnother`, limited to the files the error names
// if it names any. The result names only the files another program actually holds; when none is
// found, the original error is kept.
DbError Database::namingHolder(const DbError &e)
{
    if (e.fault() != DbFault::Busy || m_txDepth > 0)
        return e;
    // Our own read locks would name every file we read.
    endRead();
    QStringList held;
    for (const Attached &a : std::as_const(m_attached)) {
        const QString name = fileNameOf(a.fileName);
        if ((e.tables().isEmpty() || e.tables().contains(name)) && heldByAnother(a.fileName))
            held << name;
    }
    if (held.isEmpty())
        return e;
    return DbError(DbFault::Busy, held, e.detail());
}

// Inside a transaction the connection's own locks must stay, so naming holders is left to the
// outermost call.
template <class Fn>
auto Database::outermost(Fn fn) -> decltype(fn())
{
    try {
        return fn();
    } catch (const DbError &e) {
        if (e.fault() == DbFault::Busy && m_txDepth == 0)
            throw namingHolder(e);
        throw;
    }
}

void Database::close()
{
    if (!m_db)
        return;
    // Datasets are closed from a copy of the list, since closing one may unregister it. An open
    // transaction is rolled back, and the cache is cleared before the engine closes, so the close
    // is not deferred. `m_closing` is set for as long as datasets and the engine are being closed.
    Q_EMIT aboutToClose();
    endRead();
    m_closing = true;
    const auto datasets = m_datasets;
    for (Dataset *ds : datasets)
        ds->close();
    if (m_txDepth > 0) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_txDepth = 0;
    }
    clearStatementCache();
    sqlite3_close_v2(m_db);
    m_closing = false;
    m_db = nullptr;
    // Nothing is ever written to it; another connection that still has it
    // open keeps working, as the super-journal goes by name.
    QFile::remove(m_mainFile);
    m_mainFile.clear();
    m_shared.reset();
    m_attached.clear();
    m_attachedByName.clear();
    m_multiStatement.clear();
}

// An absolute name is split into folder and file name; a relative one is looked up in `m_dir`. A
// name without a dot gets ".db". The exact name is tried first, then a case-insensitive match
// among all files, hidden and system ones included. For example, "stock" becomes "stock.db" and
// finds "STOCK.DB". The result is empty when there is no folder or no match.
QString Database::findTableFile(const QString &fileName) const
{
    QFileInfo given(fileName);
    QString dirPath = given.isAbsolute() ? given.absolutePath() : m_dir;
    QString name = given.isAbsolute() ? given.fileName() : fileName;
    if (dirPath.isEmpty())
        return QString();
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".db");
    QDir dir(dirPath);
    if (!dir.exists())
        return QString();
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return QString();
}

QString Database::attachPath(const QString &path, bool checkPassword)
{
    ensureOpen();
    const QString canon = QFileInfo(path).absoluteFilePath();
    // Files are matched by absolute path. A hit only refreshes its place in the least-used order.
    for (Attached &a : m_attached) {
        if (a.fileName == canon) {
            a.lastUse = ++m_useClock;
            return a.schema + QLatin1Char('.') + quoteId(a.table);
        }
    }
    // Makes room before the ATTACH; throws when every attached file is held by the open
    // transaction.
    if (m_attached.size() >= kMaxAttached)
        detachLeastUsed();

    // Schema name from the base name, made unique.
    QString base = tableNameOf(canon).toLower();
    static const QRegularExpression other(QStringLiteral("[^a-z0-9_]"));
    base.replace(other, QStringLiteral("_"));
    QString schema = QStringLiteral("f_") + base;
    int n = 1;
    auto taken = [&](const QString &s) {
        for (const Attached &a : m_attached)
            if (a.schema == s)
                return true;
        return false;
    };
    while (taken(schema))
        schema = QStringLiteral("f_%1_%2").arg(base).arg(++n);

    {
        // The path is bound, never pasted; the schema name is our own.
        Stmt s;
        const QByteArray attachSql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema).toUtf8();
        int rc = sqlite3_prepare_v2(m_db, attachSql.constData(), -1, &s.st, nullptr);
        if (rc == SQLITE_OK) {
            bindValue(s.st, 1, canon);
            rc = sqlite3_step(s.st);
        }
        if (rc != SQLITE_DONE) {
            const DbFault f = faultOf(sqlite3_extended_errcode(m_db));
            throw DbError(f == DbFault::Other ? DbFault::Damaged : f, {fileNameOf(canon)},
                          QStringLiteral("Cannot open table file %1: %2").arg(QDir::toNativeSeparators(canon), engineText(m_db)));
        }
    }
    // Statements in the cache may name the new schema, and DETACH would fail while they exist, so
    // the cache is cleared first.
    auto fail = [&](DbFault fault, const QString &msg) {
        clearStatementCache();
        sqlite3_exec(m_db, QStringLiteral("DETACH DATABASE %1").arg(schema).toUtf8().constData(), nullptr, nullptr,
                     nullptr);
        throw DbError(fault, {fileNameOf(canon)}, msg);
    };
    // Read the header: a foreign or damaged file fails here.
    int userVersion = 0;
    QString table;
    {
        Stmt s;
        // Picks the first table in the file, unless a table named like the file, in any case,
        // comes along. For example, "Stock.db" holding "aux" and "stock" gives "stock".
        const QString q = QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'").arg(schema);
        int rc = sqlite3_prepare_v2(m_db, q.toUtf8().constData(), -1, &s.st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
                const QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 0)));
                if (table.isEmpty() || t.compare(tableNameOf(canon), Qt::CaseInsensitive) == 0)
                    table = t;
            }
        }
        if (rc != SQLITE_DONE) {
            const QString msg = engineText(m_db);
            const DbFault f = faultOf(sqlite3_extended_errcode(m_db));
            fail(f == DbFault::Other ? DbFault::Damaged : f,
                 QStringLiteral("Table file is damaged, busy or not a table: %1 (%2)").arg(QDir::toNativeSeparators(canon), msg));
        }
    }
    {
        Stmt s;
        const QString q = QStringLiteral("PRAGMA %1.user_version").arg(schema);
        if (sqlite3_prepare_v2(m_db, q.toUtf8().constData(), -1, &s.st, nullptr) == SQLITE_OK &&
            sqlite3_step(s.st) == SQLITE_ROW)
            userVersion = sqlite3_column_int(s.st, 0);
    }
    if (table.isEmpty())
        fail(DbFault::Damaged, QStringLiteral("Table file holds no table: %1").arg(QDir::toNativeSeparators(canon)));
    // Bit 0 of user_version marks a file that needs a password; any non-empty password given this
    // session lets it open.
    if (checkPassword && (userVersion & 1) && !Session::hasPassword())
        fail(DbFault::Other, QStringLiteral("Password required to open table %1").arg(QDir::toNativeSeparators(canon)));
    {
        // A file left in WAL mode would commit on its own: back to a
        // rollback journal.
        Stmt s;
        const QString q = QStringLiteral("PRAGMA %1.journal_mode").arg(schema);
        QByteArray mode;
        if (sqlite3_prepare_v2(m_db, q.toUtf8().constData(), -1, &s.st, nullptr) == SQLITE_OK &&
            sqlite3_step(s.st) == SQLITE_ROW)
            mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 0))).toLower();
        if (mode == "wal") {
            sqlite3_finalize(s.st);
            s.st = nullptr;
            const QString set = QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema);
            if (sqlite3_exec(m_db, set.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(DbFault::Busy, QStringLiteral("Table is busy: %1 (%2)").arg(QDir::toNativeSeparators(canon), engineText(m_db)));
        }
    }

    // Recorded only once every check has passed; each failure above detaches the schema again
    // through `fail`.
    Attached a;
    a.fileName = canon;
    a.schema = schema;
    a.table = table;
    a.lastUse = ++m_useClock;
    m_attached.push_back(a);
    return schema + QLatin1Char('.') + quoteId(table);
}

// Returns false, leaving the entry in place, when the engine refuses. The name cache is cleared
// whole, because its values name schemas and may now point at one that is gone.
bool Database::detachAt(int i)
{
    // A file read in the read transaction cannot be detached while it runs.
    endRead();
    clearStatementCache();
    const QString sql = QStringLiteral("DETACH DATABASE %1").arg(m_attached[i].schema);
    // Inside a transaction a file the transaction has read or written
    // cannot be detached; SQLite refuses it.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    m_attached.remove(i);
    m_attachedByName.clear();
    return true;
}

// Tries files from the least recently used up; the first that detaches ends the search. Indices
// shift after a removal, which is harmless because the loop returns at once.
void Database::detachLeastUsed()
{
    QVector<int> order;
    for (int i = 0; i < m_attached.size(); ++i)
        order << i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return m_attached[a].lastUse < m_attached[b].lastUse; });
    for (int i : std::as_const(order))
        if (detachAt(i))
            return;
    throw DbError(DbFault::Other, {}, QStringLiteral("Too many tables in one transaction"));
}

// Runs from the end, so a removal does not shift entries still to visit. `keep` holds absolute
// paths, as `fileName` does. Files the engine refuses to detach stay attached without error.
void Database::detachIdle(const QStringList &keep)
{
    if (!m_db)
        return;
    for (int i = int(m_attached.size()) - 1; i >= 0; --i)
        if (!keep.contains(m_attached[i].fileName))
            detachAt(i);
}

// Remembers the qualified name under the lowercased given name. The cache is emptied by every
// detach and by `close`, so a hit is used only while the connection is open.
QString Database::attachTable(const QString &fileName)
{
    const auto hit = m_attachedByName.constFind(fileName.toLower());
    if (hit != m_attachedByName.constEnd() && m_db)
        return hit.value();
    const QString path = findTableFile(fileName);
    if (path.isEmpty())
        throw DbError(DbFault::Missing, {fileNameOf(fileName)},
                      QStringLiteral("Table does not exist: %1")
                          .arg(QDir::toNativeSeparators(QFileInfo(fileName).isAbsolute() ? fileName
                                                                                          : directory() + fileName)));
    const QString name = attachPath(path, true);
    m_attachedByName.insert(fileName.toLower(), name);
    return name;
}

// Each round attaches one missing file, so a statement naming several unattached tables succeeds
// after several rounds. Attempts 0 to 21 are allowed, so 22 tries in all; the 22nd failure is
// thrown as is. The capture skips any schema prefix, so "no such table: main.stock" looks for
// "stock".
template <class Fn>
auto Database::withRetry(Fn fn) -> decltype(fn())
{
    // A statement that names a table not yet attached: attach its file and
    // try again. Nothing of the text has run when preparing fails.
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:[A-Za-z0-9_]+\\.)?(\\S+)$"));
    for (int attempt = 0;; ++attempt) {
        try {
            return fn();
        } catch (const DbError &e) {
            const auto m = noTable.match(e.detail());
            if (!m.hasMatch() || attempt > 20)
                throw;
            const QString name = m.captured(1);
            const QString path = findTableFile(name);
            if (path.isEmpty())
                throw DbError(DbFault::Missing, {name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".DB")},
                              QStringLiteral("Table does not exist: %1").arg(QDir::toNativeSeparators(directory() + name)));
            attachPath(path, true);
        }
    }
}

// The cache is keyed by the exact text. Texts of several statements, or of none, are remembered in
// `m_multiStatement`, so they are not parsed again; `*more` sends them to the caller's
// statement-by-statement path. The remainder after the first statement is prepared only to see
// whether it holds another one: comments alone give OK with no statement, while a remainder that
// fails to prepare is treated as a further statement. At 128 entries the whole cache is dropped.
sqlite3_stmt *Database::prepareCached(const QString &sql, bool *more)
{
    *more = false;
    auto it = m_stmtCache.constFind(sql);
    if (it != m_stmtCache.constEnd())
        return it.value();
    if (m_multiStatement.contains(sql)) {
        *more = true;
        return nullptr;
    }
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    const char *tail = nullptr;
    QStringList files;
    if (const int rc = prepare(u.constData(), int(u.size()), &st, &tail, &files); rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc, files);
    }
    // Anything after the first statement but blanks and comments is a
    // further statement.
    if (tail && *tail) {
        sqlite3_stmt *next = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, -1, &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) {
            sqlite3_finalize(st);
            m_multiStatement.insert(sql);
            *more = true;
            return nullptr;
        }
    }
    if (!st) {
        // Blanks or comments only.
        *more = true;
        m_multiStatement.insert(sql);
        return nullptr;
    }
    if (m_stmtCache.size() >= 128)
        clearStatementCache();
    m_stmtCache.insert(sql, st);
    m_stmtFiles.insert(st, files);
    return st;
}

// Must come before any DETACH or close, which the engine refuses or defers while statements of the
// connection exist.
void Database::clearStatementCache()
{
    for (sqlite3_stmt *st : std::as_const(m_stmtCache))
        sqlite3_finalize(st);
    m_stmtCache.clear();
    m_stmtFiles.clear();
}

// Scopes nest by count; only the outermost end lets go of the read transaction.
ReadScope::ReadScope(Database *db) : m_db(db)
{
    if (m_db)
        ++m_db->m_readScopes;
}

ReadScope::~ReadScope()
{
    if (m_db && --m_db->m_readScopes == 0)
        m_db->endRead();
}

// A read transaction starts only inside a scope, when none is open yet, outside any write
// transaction, and while the engine is in autocommit. Under a rollback journal its shared lock is
// then kept between statements, so reads within one scope see one state of the files.
void Database::beginRead()
{
    if (m_readScopes == 0 || m_readTx || m_txDepth > 0 || !m_db || !sqlite3_get_autocommit(m_db))
        return;
    if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
        m_readTx = true;
}

// The flag is cleared first, so a failing COMMIT is not tried again. ROLLBACK is the fallback that
// still releases the locks.
void Database::endRead()
{
    if (!m_readTx)
        return;
    m_readTx = false;
    // Nothing was written in it: ending it only lets go of its locks.
    if (m_db && !sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::checkWritable()
{
    // A level whose transaction the engine already ended (a full disk, an
    // I/O error): later statements must not run on their own.
    if (m_txDepth > 0 && sqlite3_get_autocommit(m_db))
        throw DbError(DbFault::ReadOnly, m_txFiles,
                      QStringLiteral("The transaction was rolled back; the change was not saved"));
}

// After a statement stepped to its end or failed: a write is counted, and
// its files are those the transaction wrote.
#define PF_STEPPED(st, files)                                                                                          \
    do {                                                                                                               \
        if (!sqlite3_stmt_readonly(st)) {                                                                              \
            ++m_writeSerial;                                                                                           \
            for (const QString &f : files)                                                                             \
                m_fileWrites.insert(f.toLower(), m_writeSerial);                                                       \
            if (m_txDepth > 0)                                                                                         \
                for (const QString &f : files)                                                                         \
                    if (!m_txFiles.contains(f))                                                                        \
                        m_txFiles << f;                                                                                \
        }                                                                                                              \
    } while (0)

// The order matters: open, refuse a broken transaction, join a read scope, then retry and name
// holders. `b.next` is reset, because a retry runs the binding again.
Database::Result Database::selectWith(const QString &sql, Binder &b, const TypesOf *typesOf)
{
    ensureOpen();
    checkWritable();
    beginRead();
    return outermost([&] {
        return withRetry([&]() {
            Result r;
            CachedStmt s;
            bool more = false;
            s.st = prepareCached(sql, &more);
            if (more)
                throw DbError(DbFault::Other, {}, QStringLiteral("A query that returns rows holds exactly one statement"));
            const QStringList files = m_stmtFiles.value(s.st);
            b.next = 0;
            b.bind(s.st);
            const int nc = sqlite3_column_count(s.st);
            for (int c = 0; c < nc; ++c) {
                r.columns << QString::fromUtf8(sqlite3_column_name(s.st, c));
                const char *dt = sqlite3_column_decltype(s.st, c);
                r.declTypes << (dt ? QString::fromUtf8(dt) : QString());
            }
            // Typed reading is used only when the types given cover every column. `width` may
            // exceed the column count: for example, 3 columns and width 5 give rows of 5 with the
            // last two empty (invalid QVariant).
            const std::optional<RowTypes> typed = typesOf ? (*typesOf)(r.columns, r.declTypes) : std::nullopt;
            const FieldType *types = typed && typed->types.size() == nc ? typed->types.constData() : nullptr;
            const int width = types ? std::max(nc, typed->width) : nc;
            int rc;
            while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
                ++m_rowsRead;
                QVector<QVariant> row;
                row.reserve(width);
                if (types)
                    for (int c = 0; c < nc; ++c)
                        row.append(fieldValue(s.st, c, types[c]));
                else
                    for (int c = 0; c < nc; ++c)
                        row.append(columnValue(s.st, c));
                row.resize(width);
                r.rows.push_back(std::move(row));
            }
            PF_STEPPED(s.st, files);
            if (rc != SQLITE_DONE)
                fail(rc, files);
            return r;
        });
    });
}

// The three overloads differ only in where parameter values come from and whether column types are
// supplied.
Database::Result Database::select(const QString &sql, const QVariantList &binds)
{
    Binder b;
    b.positional = &binds;
    return selectWith(sql, b);
}

Database::Result Database::select(const QString &sql, const ParamValues &named)
{
    Binder b;
    b.named = &named;
    return selectWith(sql, b);
}

Database::Result Database::select(const QString &sql, const ParamValues &named, const TypesOf &typesOf)
{
    Binder b;
    b.named = &named;
    return selectWith(sql, b, &typesOf);
}

// The callback gets the live statement, valid only during that call, and nothing is copied into a
// result. Writes made through this path are not added to the per-file write serials.
void Database::eachRow(const QString &sql, const QVariantList &binds, const std::function<void(sqlite3_stmt *)> &onRow)
{
    ensureOpen();
    checkWritable();
    beginRead();
    outermost([&] {
        withRetry([&]() {
            CachedStmt s;
            bool more = false;
            s.st = prepareCached(sql, &more);
            if (more)
                throw DbError(DbFault::Other, {}, QStringLiteral("A query that returns rows holds exactly one statement"));
            Binder b;
            b.positional = &binds;
            b.bind(s.st);
            int rc;
            while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
                ++m_rowsRead;
                onRow(s.st);
            }
            if (rc != SQLITE_DONE)
                fail(rc, m_stmtFiles.value(s.st));
        });
    });
}

void Database::forEachRow(const QString &sql, const QVariantList &binds,
                          const std::function<void(const RowReader &)> &onRow)
{
    eachRow(sql, binds, [&](sqlite3_stmt *st) { onRow(RowReader(st)); });
}

// Each column is asked of the engine once: its value, whose type and
// number are then read without another call.
bool RowReader::isNull(int column) const
{
    return sqlite3_value_type(sqlite3_column_value(m_st, column)) == SQLITE_NULL;
}

bool RowReader::isNumber(int column) const
{
    const int type = sqlite3_value_type(sqlite3_column_value(m_st, column));
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Only values stored as numbers count; the text "12" gives false.
bool RowReader::storedNumber(int column, double *out) const
{
    sqlite3_value *v = sqlite3_column_value(m_st, column);
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return false;
    *out = sqlite3_value_double(v);
    return true;
}

// NULL gives false, and stored numbers are read directly. Text or blobs are converted as a Float
// field, and a null result from that conversion also gives false.
bool RowReader::number(int column, double *out) const
{
    sqlite3_value *v = sqlite3_column_value(m_st, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        *out = sqlite3_value_double(v);
        return true;
    default: {
        const QVariant value = detail::fieldValue(m_st, column, FieldType::Float);
        if (value.isNull())
            return false;
        *out = value.toDouble();
        return true;
    }
    }
}

// 0 for a value that is no number, as for a stored 0.
double RowReader::number(int column) const
{
    double v = 0;
    return number(column, &v) ? v : 0;
}

// Empty text for a value that is no number; otherwise written by `floatToStr`, e.g. "12.5".
QString RowReader::numberText(int column) const
{
    double v = 0;
    return number(column, &v) ? pf::floatToStr(v) : QString();
}

// NULL gives 0. A stored float is rounded half to even, so 2.5 gives 2 and 3.5 gives 4. Text goes
// through the Integer field conversion.
qint64 RowReader::whole(int column) const
{
    sqlite3_value *v = sqlite3_column_value(m_st, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT:
        return pf::roundToInt(sqlite3_value_double(v));
    default:
        return detail::fieldValue(m_st, column, FieldType::Integer).toLongLong();
    }
}

QString RowReader::text(int column) const
{
    sqlite3_value *v = sqlite3_column_value(m_st, column);
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    return detail::textOf(FieldType::String, detail::fieldValue(m_st, column, FieldType::String));
}

// Keeps the last `kKept` distinct texts in a ring, compared byte for byte, so a repeated value
// returns the same shared QString instead of decoding again. A new text overwrites the oldest
// slot. Unused slots have a null text and so never match.
QString RowReader::text(int column, SeenTexts &seen) const
{
    sqlite3_value *v = sqlite3_column_value(m_st, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return text(column);
    const char *chars = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int size = sqlite3_value_bytes(v);
    for (const SeenTexts::Seen &t : seen.m_texts)
        if (t.bytes.size() == size && !t.text.isNull() && std::memcmp(t.bytes.constData(), chars, size_t(size)) == 0)
            return t.text;
    SeenTexts::Seen &t = seen.m_texts[seen.m_next++ % SeenTexts::kKept];
    t.bytes = QByteArray(chars, size);
    t.text = QString::fromUtf8(t.bytes);
    return t.text;
}

// No `checkWritable` or read scope, since nothing runs. A text with no statement leaves `s.st`
// null and gives a result with no columns.
Database::Result Database::describe(const QString &sql)
{
    ensureOpen();
    return outermost([&] {
        return withRetry([&]() {
            // Prepared only: nothing of the statement runs.
            Stmt s;
            const QByteArray u = sql.toUtf8();
            QStringList files;
            if (const int rc = prepare(u.constData(), int(u.size()), &s.st, nullptr, &files); rc != SQLITE_OK)
                fail(rc, files);
            Result r;
            const int nc = s.st ? sqlite3_column_count(s.st) : 0;
            for (int c = 0; c < nc; ++c) {
                r.columns << QString::fromUtf8(sqlite3_column_name(s.st, c));
                const char *dt = sqlite3_column_decltype(s.st, c);
                r.declTypes << (dt ? QString::fromUtf8(dt) : QString());
            }
            return r;
        });
    });
}

qint64 Database::execWith(const QString &sql, Binder &b)
{
    ensureOpen();
    checkWritable();
    bool more = false;
    qint64 changed = outermost([&] {
        return withRetry([&]() -> qint64 {
            CachedStmt s;
            s.st = prepareCached(sql, &more);
            if (more)
                return 0;
            // A write ends the read transaction first, so it commits on its own instead of waiting
            // inside the read. A read joins the scope's transaction.
            if (sqlite3_stmt_readonly(s.st))
                beginRead();
            else
                endRead();
            const QStringList files = m_stmtFiles.value(s.st);
            b.next = 0;
            b.bind(s.st);
            int rc;
            while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            }
            PF_STEPPED(s.st, files);
            if (rc != SQLITE_DONE)
                fail(rc, files);
            // The count comes from the engine's last completed insert, update or delete.
            return sqlite3_changes(m_db);
        });
    });
    // `more` is set for texts of several statements and for blank texts. A blank text runs an
    // empty transaction and returns 0.
    if (!more)
        return changed;
    // A text of several statements: every one of them, in order, as one
    // level, so that a failing statement leaves none of them applied. All
    // are prepared before the first runs.
    transaction([&] {
        // Positional values carry on from statement to statement, through `b.next`. The count
        // returned is that of the last statement only.
        changed = withRetry([&]() -> qint64 {
            std::vector<Stmt> stmts;
            std::vector<QStringList> files;
            const QByteArray u = sql.toUtf8();
            const char *at = u.constData();
            while (at && *at) {
                Stmt s;
                const char *tail = nullptr;
                QStringList f;
                if (const int rc = prepare(at, -1, &s.st, &tail, &f); rc != SQLITE_OK)
                    fail(rc, f);
                at = tail;
                if (s.st) {
                    stmts.push_back(std::move(s));
                    files.push_back(f);
                }
            }
            b.next = 0;
            qint64 n = 0;
            for (size_t i = 0; i < stmts.size(); ++i) {
                sqlite3_stmt *st = stmts[i].st;
                b.bind(st);
                int rc;
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                }
                PF_STEPPED(st, files[i]);
                if (rc != SQLITE_DONE)
                    fail(rc, files[i]);
                n = sqlite3_changes(m_db);
            }
            return n;
        });
    });
    return changed;
}

#undef PF_STEPPED

qint64 Database::exec(const QString &sql, const QVariantList &binds)
{
    Binder b;
    b.positional = &binds;
    return execWith(sql, b);
}

qint64 Database::exec(const QString &sql, const ParamValues &named)
{
    Binder b;
    b.named = &named;
    return execWith(sql, b);
}

// 0 while no connection is open.
qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

// The read transaction is ended first, because BEGIN cannot run inside one. The outermost level
// clears the touched files and snapshots the per-file write serials. Levels go BEGIN (depth 1),
// then "SAVEPOINT lv2" (depth 2), and so on; the depth rises only after the engine has accepted
// the statement.
void Database::startTransaction()
{
    ensureOpen();
    endRead();
    if (m_txDepth > 0) {
        checkWritable();
    } else {
        m_txFiles.clear();
        m_fileWritesAtTx = m_fileWrites;
    }
    const QString sql = m_txDepth == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT lv%1").arg(m_txDepth + 1);
    if (const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        fail(rc, {});
    ++m_txDepth;
}

// The depth drops before anything can throw, so a failing end still leaves the level closed. If
// the engine is back in autocommit while a level was open, it has already rolled back everything.
// Committing then throws ReadOnly with the touched files, and leaving the last level resyncs the
// datasets. An inner rollback needs both statements: ROLLBACK TO undoes the changes but keeps the
// savepoint, and RELEASE removes it.
void Database::endLevel(bool commitIt)
{
    if (m_txDepth <= 0)
        return;
    const int level = m_txDepth--;
    const bool engineEnded = sqlite3_get_autocommit(m_db);
    if (engineEnded) {
        // The engine rolled the whole transaction back already.
        if (m_txDepth == 0)
            resyncDatasets();
        if (commitIt)
            throw DbError(DbFault::ReadOnly, m_txFiles,
                          QStringLiteral("The transaction was rolled back; the change was not saved"));
        return;
    }
    if (level == 1) {
        if (!commitIt) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            resyncDatasets();
            return;
        }
        // A failed COMMIT is rolled back explicitly, so the connection never stays in a half-ended
        // transaction. The code and message are read before that ROLLBACK, which would overwrite
        // them.
        if (const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            const int extended = sqlite3_extended_errcode(m_db);
            const QString msg = engineText(m_db);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            resyncDatasets();
            throw DbError(faultOf(extended), m_txFiles, msg);
        }
        return;
    }
    const QByteArray name = "lv" + QByteArray::number(level);
    if (!commitIt) {
        sqlite3_exec(m_db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
        resyncDatasets();
        return;
    }
    if (const int rc = sqlite3_exec(m_db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        fail(rc, m_txFiles);
}

void Database::commit() { endLevel(true); }

// The serial of this connection's last write to the file, in lowercase as `PF_STEPPED` stores it,
// taken as of the transaction's start when one is open. Gives 0 when the file was never written.
quint64 Database::ownWriteBeforeTransaction(const QString &tableFile) const
{
    return (m_txDepth > 0 ? m_fileWritesAtTx : m_fileWrites).value(tableFile.toLower());
}

void Database::rollback() { endLevel(false); }

// `m_resyncing` stops a resync that causes another rollback from starting a second pass. The
// serial is raised so anything comparing serials sees a change. The list is copied because a
// dataset may unregister while resyncing, and its failures are dropped so every dataset gets its
// turn.
void Database::resyncDatasets()
{
    // Rows a dataset holds may be what the rollback took back.
    if (m_resyncing)
        return;
    m_resyncing = true;
    ++m_writeSerial;
    const auto datasets = m_datasets;
    for (Dataset *ds : datasets)
        if (ds->active())
            try {
                ds->resync();
            } catch (...) {
            }
    m_resyncing = false;
}

// Any exception from `fn` rolls back this level and is rethrown; `commit` may also throw.
// `outermost` names the holding program only when this was the outermost level, after the rollback
// has released every lock.
void Database::transaction(const std::function<void()> &fn)
{
    // A failure that leaves this connection without a transaction names
    // the file another program holds, now that none of its locks remain.
    outermost([&] {
        startTransaction();
        try {
            fn();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    });
}

// Every file is resolved first, so a missing one throws before anything is detached or begun.
// Duplicates count once, and more than ten files cannot be attached together. Files outside the
// list are detached to make room, then each file is attached before `fn` runs.
void Database::transaction(const QStringList &tableFiles, const std::function<void()> &fn)
{
    ensureOpen();
    QStringList paths;
    for (const QString &f : tableFiles) {
        const QString path = findTableFile(f);
        if (path.isEmpty())
            throw DbError(DbFault::Missing, {f},
                          QStringLiteral("Table does not exist: %1").arg(QDir::toNativeSeparators(directory() + f)));
        paths << QFileInfo(path).absoluteFilePath();
    }
    paths.removeDuplicates();
    if (paths.size() > kMaxAttached)
        throw DbError(DbFault::Other, {}, QStringLiteral("Too many tables in one transaction"));
    // Room first: files no statement of the write names go (inside an open
    // transaction only those it has not touched can).
    detachIdle(paths);
    outermost([&] {
        for (const QString &f : tableFiles)
            attachTable(f);
    });
    transaction(fn);
}

// The statement is prepared once, outside the cache, and is owned by this object until its
// destructor. Unattached tables are attached by `withRetry`, and any text after the first
// statement is not run. Preparing failures carry only the engine's message.
Statement::Statement(Database &db, const QString &sql) : m_db(&db)
{
    db.ensureOpen();
    const QByteArray u = sql.toUtf8();
    db.withRetry([&] {
        const char *tail = nullptr;
        if (db.prepare(u.constData(), int(u.size()), &m_st, &tail, &m_files) != SQLITE_OK) {
            sqlite3_finalize(m_st);
            m_st = nullptr;
            throw DbError(engineText(db.m_db));
        }
    });
    if (!m_st)
        throw DbError(QStringLiteral("The text holds no statement"));
}

Statement::~Statement() { sqlite3_finalize(m_st); }

// Values are bound by position, and parameters beyond `count` get NULL. A write ends the read
// transaction first and then counts toward each of its files' write serials. The statement is
// reset and cleared on both paths, so it can run again.
qint64 Statement::run(const QVariant *values, qsizetype count)
{
    m_db->checkWritable();
    if (!sqlite3_stmt_readonly(m_st))
        m_db->endRead();
    const int n = sqlite3_bind_parameter_count(m_st);
    for (int i = 1; i <= n; ++i)
        bindValue(m_st, i, i <= count ? values[i - 1] : QVariant());
    int rc;
    while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
    }
    if (!sqlite3_stmt_readonly(m_st)) {
        ++m_db->m_writeSerial;
        for (const QString &f : std::as_const(m_files))
            m_db->m_fileWrites.insert(f.toLower(), m_db->m_writeSerial);
    }
    if (rc != SQLITE_DONE) {
        const QString text = engineText(m_db->m_db);
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        throw DbError(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? QStringLiteral("Table is busy: %1").arg(text) : text);
    }
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    return sqlite3_changes(m_db->m_db);
}

// A dataset is registered once; registered datasets are closed by `close` and resynced after
// rollbacks.
void Database::registerDataset(Dataset *ds)
{
    if (!m_datasets.contains(ds))
        m_datasets.push_back(ds);
}

void Database::unregisterDataset(Dataset *ds)
{
    m_datasets.removeAll(ds);
}

} // namespace pf::db
