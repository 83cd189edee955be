#include "boravest/data/BackupStore.h"

#include "boravest/data/TableSchemas.h"
#include "platform/system/Files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The rule a backup takes its place by, the one recovery and what a restore
// reads are stated at the top of BackupStore.h; the code below is written
// in its terms: the new backup (`incoming`, its list in ~BackubData.new),
// the backup in place (`inPlace`, its list at the top), what is set aside
// (~BackubData.old).

namespace bv::data::backup {

namespace {

using pf::db::DbError;
using pf::db::DbFault;
using pf::sys::EntryKind;
using pf::sys::Folder;
using pf::sys::NewFile;
using pf::sys::PlainFile;
using pf::sys::entryKind;
using pf::sys::targetKind;

// In the data folder: the restore's staged tables, and the live ones it set
// aside with the marker of its swap.
const char kStageFolder[] = "~brvrestore.new";
const char kPreviousFolder[] = "~brvrestore.old";
const char kSwapMarker[] = "~swapping"; // in the previous-data folder
const char *const kCompanions[] = {"-journal", "-wal", "-shm"};
// The list as the program wrote it before the list had an identity and a
// sum of its own: its lines are still read, each file checked by its sum.
const char kEarlierHeader[] = "Boravest backup 1";
const char kIdentityKey[] = "backup";
const char kSumKey[] = "sum";
// How an identity begins: when the backup was made, in UTC.
const char kMadeFormat[] = "yyyyMMdd'T'HHmmss'Z'";
// A longer list is none of ours: it is not read at all.
constexpr qint64 kMaxListBytes = 1 << 20;
// Files are copied and summed in pieces of this size.
constexpr qint64 kPiece = 1 << 20;

const QString kNoBackupPath = QStringLiteral(".مسير جديد براي پشتيبان مشخص نشده است دوباره سعي كنيد");
const QString kBackupDone = QStringLiteral(".ايجاد پشتيبان غير فشرده با موفقيت انجام شد");
const QString kBackupFailed = QStringLiteral("تهيه پشتيبان موفقيت آميز نبود - مسير را بررسي كنيد");
// A backup stopped by what the data folder holds, not by the chosen path.
const QString kBackupDataFailed = QStringLiteral("تهيه پشتيبان موفقيت آميز نبود - داده ها را بررسي كنيد");
const QString kNoRestorePath = QStringLiteral(".مسير جديد براي بازيابي داده ها مشخص نشده است دوباره سعي كنيد");
const QString kRestoreDone = QStringLiteral("بازيابي داده ها با موفقيت انجام شد");
const QString kRestoreFailed = QStringLiteral("بازيابي انجام نشد -مسير داده ها را تصحيح كنيد");

// Why a backup was not made or a restore was refused: the second line of
// the message.
const QString kNotWhole = QStringLiteral("اين پوشه پشتيبان كامل اين برنامه نيست: فهرست پشتيبان در آن پيدا نشد");
const QString kOtherFormat =
    QStringLiteral("فهرست پشتيبان اين پوشه خوانده نمي شود؛ پشتيبان با نسخه ديگري از برنامه تهيه شده است");
const QString kListAltered =
    QStringLiteral("فهرست پشتيبان اين پوشه ناقص است يا پس از تهيه پشتيبان تغيير كرده است");
const QString kNotListed = QStringLiteral("جدول %1 در فهرست پشتيبان نيست");
const QString kNotInBackup = QStringLiteral("جدول %1 در پوشه پشتيبان نيست");
const QString kChanged =
    QStringLiteral("جدول %1 با فهرست پشتيبان نمي خواند: ناقص است يا پس از تهيه پشتيبان تغيير كرده است");
const QString kNotRead = QStringLiteral("جدول %1 در پوشه پشتيبان خوانده نمي شود");
const QString kNotInData = QStringLiteral("جدول %1 در پوشه داده ها نيست");
const QString kNotWritten = QStringLiteral("رونوشت جدول %1 در پوشه پشتيبان نوشته نشد");
const QString kListNotWritten = QStringLiteral("فهرست پشتيبان نوشته نشد");
const QString kNotPlaced = QStringLiteral("پوشه پشتيبان تازه در جاي پوشه %1 گذاشته نشد");
const QString kNotStaged = QStringLiteral("جدول %1 در پوشه داده ها نوشته نشد");
const QString kSameAsData = QStringLiteral("پوشه انتخاب شده همان پوشه داده ها است");
const QString kIntoData = QStringLiteral("پوشه پشتيبان نمي تواند درون پوشه داده ها باشد");
const QString kHoldsData = QStringLiteral("پوشه داده ها درون پوشه پشتيبان است");
const QString kNotAFolder = QStringLiteral("مسير انتخاب شده پوشه نيست؛ يك پرونده است");
const QString kTargetIsFile = QStringLiteral("در مسير انتخاب شده پرونده اي به نام %1 هست؛ پوشه پشتيبان ساخته نمي شود");
const QString kOrphans = QStringLiteral("%1 رديف جدول %2 به هيچ %3 تعلق ندارد");
const QString kNoMemory = QStringLiteral("حافظه براي اين كار كافي نيست");
const QString kLinkNotFolder =
    QStringLiteral("در مسير انتخاب شده %1 پيوندي است كه به پوشه اي نمي رسد؛ پشتيبان در آن تهيه نمي شود");
const QString kPlacedNotSynced =
    QStringLiteral("پشتيبان تازه در جاي پوشه %1 گذاشته شد اما ماندن آن بر ديسك تاييد نشد");
const QString kEarlierKept = QStringLiteral("جداول پشتيبان پيشين در پوشه %1 تا پشتيبان بعدي نگه داشته شد");
const QString kFinishedLater =
    QStringLiteral("پشتيبان تازه در پوشه %1 نگه داشته شد و پشتيبان بعدي در اين پوشه آن را به جاي خود مي برد");
const QString kPreviousWaits =
    QStringLiteral("پوشه %1 از بازيابي ناتمام پيشين مانده است و پرونده هاي آن هنوز برگردانده نشده است؛ %2");
const QString kNoNewRestore = QStringLiteral("بازيابي تازه انجام نمي شود");
const QString kNoNewBackup = QStringLiteral("پشتيبان تازه تهيه نمي شود");
const QString kFileNotRead = QStringLiteral("%1 در پوشه داده ها خوانده نمي شود");
const QString kEarlierNotRemoved = QStringLiteral("پوشه پشتيبان پيشين (%1) پاك نشد؛ مي توانيد آن را خودتان پاك كنيد");
const QString kMadeNotRemoved = QStringLiteral("پوشه %1 كه اين پشتيبان ساخته بود پاك نشد؛ مي توانيد آن را خودتان پاك كنيد");
const QString kLeftoverBlocks =
    QStringLiteral("پوشه %1 از پشتيبان پيشين مانده است و پاك نمي شود؛ پشتيبان تازه تهيه نمي شود");
const QString kStoppedKept = QStringLiteral(
    "پشتيبان ناتمام پيشين در پوشه %1 به پايان نمي رسد: %2\nاين پوشه و پوشه %3 نگه داشته شد و پشتيبان تازه تهيه نمي شود");
const QString kFolderBusy =
    QStringLiteral("پوشه %1 هم اكنون در دست پشتيبان يا بازيابي ديگري است؛ پس از پايان آن دوباره سعي كنيد");
const QString kDataFolderBusy =
    QStringLiteral("پوشه داده ها هم اكنون در دست بازيابي ديگري است؛ پس از پايان آن دوباره سعي كنيد");
const QString kDataFolderInUse =
    QStringLiteral("پوشه داده ها هم اكنون در برنامه ديگري باز است يا بازيابي مي شود؛ آن را ببنديد و دوباره سعي كنيد");
const QString kLiveNotRead = QStringLiteral("جدول %1 در پوشه داده ها خوانده نمي شود");
const QString kNotPlainInData = QStringLiteral("پرونده %1 در پوشه داده ها يك پرونده معمولي نيست و خوانده نمي شود");
const QString kNotPlainInBackup = QStringLiteral("پرونده %1 در پوشه پشتيبان يك پرونده معمولي نيست و خوانده نمي شود");
const QString kLinkInBackup =
    QStringLiteral("پرونده %1 در پوشه پشتيبان پيوندي به پرونده ديگري است و خوانده نمي شود");
const QString kTwoCases = QStringLiteral(
    "پرونده هاي %1 و %2 در پوشه پشتيبان نام يك جدول را دارند (تنها در كوچكي و بزرگي حروف فرق دارند)");
const QString kListedTwice = QStringLiteral(
    "فهرست پشتيبان از %1 و %2 نام مي برد كه نام يك جدول است (تنها در كوچكي و بزرگي حروف فرق دارند)");
const QString kFolderForTable =
    QStringLiteral("پوشه اي به نام %1 در پوشه داده ها هست؛ جدول در جاي آن گذاشته نمي شود");
const QString kFolderInBackup =
    QStringLiteral("پوشه اي به نام %1 در پوشه پشتيبان هست؛ جدول در جاي آن گذاشته نمي شود");
const QString kFolderNotRead = QStringLiteral("پوشه %1 خوانده نمي شود: اجازه باز كردن آن نيست");
const QString kFolderNotListed = QStringLiteral("پرونده هاي پوشه %1 فهرست نمي شوند: اجازه ديدن فهرست آن نيست");
const QString kListNotRead = QStringLiteral("فهرست پشتيبان %1 در اين پوشه خوانده نمي شود");
const QString kListEmpty = QStringLiteral("فهرست پشتيبان %1 در اين پوشه خالي است");
const QString kListBadName = QStringLiteral("فهرست پشتيبان از %1 نام مي برد كه نام جدولي از اين برنامه نيست");
const QString kNotOurs = QStringLiteral("اين موارد در پوشه داده ها ساخته اين برنامه نيست و به كار نرفت: %1");
const QString kPlantedRemoved =
    QStringLiteral("اين موارد به جاي پوشه هاي اين برنامه در پوشه داده ها بود و برداشته شد: %1");
const QString kHalfRestored = QStringLiteral(
    "پوشه داده ها نيمه بازيابي شده است و بسته مي ماند؛ جداول پيشين در پوشه %1 است و در اجراي بعدي برنامه برگردانده مي شود");
const QString kPutBack = QStringLiteral("بازيابي پيشين داده ها نيمه كاره مانده بود؛ جداول پيش از آن برگردانده شد");
const QString kStillAside = QStringLiteral(
    "بازيابي پيشين داده ها نيمه كاره مانده است و جداول پيش از آن در پوشه %1 برگردانده نشد؛ تا برگردانده نشوند پوشه "
    "داده ها باز نمي شود");
// The places a failure happened in, for the messages below.
const QString kBackupPlace = QStringLiteral("پوشه پشتيبان");
const QString kDataPlace = QStringLiteral("پوشه داده ها");
const QString kCannotWrite = QStringLiteral("در %1 نمي توان نوشت");
const QString kDiskFull = QStringLiteral("در %1 نمي توان نوشت: جاي خالي ديسك تمام شده است");
const QString kDiskError = QStringLiteral("خواندن يا نوشتن در %1 با خطاي ديسك روبرو شد");

// The names the program's own folders hold: its table files (with the
// engine's companions of a table file), the list in a backup and the marker
// of a restore's swap. Nothing else in them is the program's.
bool isTableName(const QString &name) { return schema::tableDef(name) != nullptr; }
bool isTableOrCompanion(const QString &name)
{
    if (isTableName(name))
        return true;
    for (const char *c : kCompanions)
        if (name.endsWith(QLatin1String(c), Qt::CaseInsensitive) && isTableName(name.chopped(int(qstrlen(c)))))
            return true;
    return false;
}
bool ownInBackup(const QString &name) { return isTableOrCompanion(name) || name == QLatin1String(kManifestName); }
bool ownInStage(const QString &name) { return isTableOrCompanion(name); }
bool ownInPrevious(const QString &name) { return isTableOrCompanion(name) || name == QLatin1String(kSwapMarker); }
// Whether `name` is the table file `file` or one of its companions, in any case.
bool isCopyOf(const QString &name, const QString &file)
{
    if (name.compare(file, Qt::CaseInsensitive) == 0)
        return true;
    for (const char *c : kCompanions)
        if (name.compare(file + QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A name as a message shows it: no control character breaks the line.
QString shown(QString name)
{
    for (QChar &ch : name)
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char('?');
    return name;
}

QString joined(const QStringList &names) { return names.join(QStringLiteral("، ")); }

// A file, a link, a pipe: an entry renamed or removed as the entry itself.
bool isEntry(EntryKind k) { return k != EntryKind::None && k != EntryKind::Folder; }

std::error_code systemError(int error) { return {error ? error : EIO, std::system_category()}; }

struct Conn {
    sqlite3 *db = nullptr;
    ~Conn() { sqlite3_close_v2(db); }
};

void step(const Tick &tick)
{
    if (tick)
        tick();
}

// Creates the folder and those above it; the system's error, if any.
std::error_code makeFolders(const QString &path)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path.toStdU16String()), ec);
    return ec;
}

void removeWithCompanions(const Folder &folder, const QString &name)
{
    for (const QString &n : {name, name + QLatin1String("-journal"), name + QLatin1String("-wal"),
                             name + QLatin1String("-shm")})
        if (isEntry(folder.kind(n)))
            folder.remove(n);
}

// Makes `name` in `parent` a folder of the program's own and opens it:
// what an earlier run left there of its own goes first (a link or file in
// its place goes as the entry it is); a folder that keeps entries of
// someone else's is used as it is, those entries left.
Folder ownFolder(const Folder &parent, const QString &name, pf::sys::OwnName own, int *error)
{
    parent.removeOwnFolder(name, own);
    const EntryKind kind = parent.kind(name);
    if (kind != EntryKind::Folder && kind != EntryKind::None) {
        *error = EEXIST;
        return Folder();
    }
    if (kind == EntryKind::None && !parent.makeFolder(name, error))
        return Folder();
    return parent.folder(name, error);
}

// Whether the folder can be entered (its files reached by name).
bool canEnter(const QString &folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), X_OK, AT_EACCESS) == 0;
}

QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

bool samePath(const QString &a, const QString &b) { return !a.isEmpty() && !b.isEmpty() && a == b; }

// Whether canonical path `inner` lies in canonical folder `outer`, at any depth.
bool liesIn(const QString &inner, const QString &outer)
{
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix);
}

bool openFile(Conn &c, const QString &path, int flags)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &c.db, flags, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(c.db, 2000);
    return true;
}

// Puts a table file in the program's journal mode: a copy left in
// write-ahead-log mode gets its rollback journal back (and no -wal or -shm
// file stays beside it). The engine's result code.
int toRollbackJournal(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    QByteArray mode;
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower();
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
        return rc;
    return mode == "wal" ? sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) : SQLITE_OK;
}

int toRollbackJournal(const QString &path)
{
    Conn c;
    if (!openFile(c, path, SQLITE_OPEN_READWRITE))
        return c.db ? sqlite3_extended_errcode(c.db) : SQLITE_CANTOPEN;
    return toRollbackJournal(c.db);
}

DbFault faultOf(int error) { return pf::db::faultOfSystemError(error); }

// What stopped a read or a copy of one file.
enum class Copy { Done, NotRead, NotPlain, Link, TooLong, NotWritten };

// Reads the opened file in pieces, at most `limit` bytes (a longer file
// stops the read), into the sum (after `salt`) and, unless `to` is null,
// into `to`.
Copy copySummed(const PlainFile &opened, qint64 limit, const QByteArray &salt, NewFile *to, QByteArray *sum,
                qint64 *size)
{
    if (opened.link)
        return Copy::Link;
    if (opened.notPlain)
        return Copy::NotPlain;
    QFile in;
    if (!opened.ok() || !in.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Copy::NotRead;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    std::vector<char> piece(static_cast<size_t>(kPiece));
    qint64 total = 0;
    for (;;) {
        const qint64 n = in.read(piece.data(), kPiece);
        if (n < 0)
            return Copy::NotRead;
        if (n == 0)
            break;
        total += n;
        if (total > limit)
            return Copy::TooLong;
        hash.addData(QByteArrayView(piece.data(), n));
        if (to && !to->write(piece.data(), n))
            return Copy::NotWritten;
    }
    *sum = hash.result().toHex();
    *size = total;
    return Copy::Done;
}

// Why a write (or the engine, code `rc`) failed in `place`, the backup or
// the data folder, for the user; `otherwise` when nothing more is known.
QString placeWhy(DbFault fault, const QString &place, const QString &otherwise)
{
    switch (fault) {
    case DbFault::DiskFull:
        return kDiskFull.arg(place);
    case DbFault::ReadOnly:
    case DbFault::Missing:
        return kCannotWrite.arg(place);
    default:
        return otherwise;
    }
}
QString backupWriteWhy(DbFault fault, const QString &notWritten) { return placeWhy(fault, kBackupPlace, notWritten); }
QString dataWriteWhy(DbFault fault, const QString &notWritten)
{
    return fault == DbFault::Other ? notWritten : DbError(fault, {}, QString()).message();
}

// What an engine failure outside the file (see pf::db::engineFailure) was,
// in `place`.
QString engineWhy(int rc, const QString &place)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return kDiskFull.arg(place);
    case SQLITE_NOMEM:
        return kNoMemory;
    case SQLITE_IOERR:
        return kDiskError.arg(place);
    default:
        return kCannotWrite.arg(place);
    }
}

// Copies the open source into `name` (made anew) in `folder` through the
// online backup, in the program's journal mode; the engine's result code.
int backupInto(sqlite3 *src, const Folder &folder, const QString &name)
{
    removeWithCompanions(folder, name);
    Conn out;
    if (!openFile(out, folder.filePath(name), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return out.db ? sqlite3_extended_errcode(out.db) : SQLITE_CANTOPEN;
    sqlite3_backup *b = sqlite3_backup_init(out.db, "main", src, "main");
    if (!b)
        return sqlite3_extended_errcode(out.db);
    int rc;
    int waits = 0;
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (++waits > 40)
            break;
        sqlite3_sleep(50);
    }
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        return rc;
    return finish != SQLITE_OK ? finish : toRollbackJournal(out.db);
}

// The entry among `names` that is `name` (an exact match wins), or one
// that differs from it only in letter case; empty when there is none.
QString findName(const QStringList &names, const QString &name)
{
    if (names.contains(name))
        return name;
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

// A second entry among `names` that differs from `name` only in letter case.
QString otherCase(const QStringList &names, const QString &name)
{
    for (const QString &n : names)
        if (n != name && n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

// What is wrong with a table file checked in `place`, for the user.
QString problemText(const QString &file, const pf::db::TableCheck &c, const QString &place)
{
    using P = pf::db::TableCheck::Problem;
    switch (c.problem) {
    case P::None:
        break;
    case P::Engine:
        return engineWhy(c.code, place);
    case P::Unreadable:
        return QStringLiteral("جدول %1 باز نمي شود").arg(file);
    case P::Damaged:
        return DbError(DbFault::Damaged, {file}, QString()).message();
    case P::Foreign:
        return QStringLiteral("پرونده %1 جدول اين برنامه نيست").arg(file);
    case P::NoTable:
        return QStringLiteral("در %1 جدول %2 نيست").arg(file, c.name);
    case P::MissingField:
        return QStringLiteral("جدول %1 فيلد %2 را ندارد").arg(file, c.name);
    case P::WrongType:
        return QStringLiteral("فيلد %2 در جدول %1 از نوع ديگري است").arg(file, c.name);
    case P::Index:
        return QStringLiteral("شاخص %2 جدول %1 ساخته نمي شود").arg(file, c.name);
    case P::Trigger:
        return QStringLiteral("جدول %1 تريگر %2 دارد كه اين برنامه نمي سازد").arg(file, shown(c.name));
    case P::View:
        return QStringLiteral("پرونده %1 نماي %2 را دارد كه اين برنامه نمي سازد").arg(file, shown(c.name));
    case P::ExtraTable:
        return QStringLiteral("پرونده %1 جدول ديگري به نام %2 دارد كه اين برنامه نمي سازد").arg(file, shown(c.name));
    case P::ExtraField:
        return QStringLiteral("جدول %1 فيلد %2 را دارد كه اين برنامه نمي سازد").arg(file, shown(c.name));
    case P::ExtraIndex:
        return QStringLiteral("جدول %1 شاخص %2 را دارد كه اين برنامه نمي سازد").arg(file, shown(c.name));
    }
    return QString();
}

// The joins the program walks: every row of a table belongs to a row of
// its owner with the same key.
struct Join {
    const char *file;
    const char *owner;
    QString ownerKind; // what the owner's rows are, for the message
    QStringList keys;  // the same names in both tables
};

const std::vector<Join> &joins()
{
    static const QStringList unit = {QStringLiteral("Shproje"), QStringLiteral("Shsk"), QStringLiteral("Tabage"),
                                     QStringLiteral("Shvahed")};
    static const std::vector<Join> all = {
        {"bankvh.DB", "Bank1.DB", QStringLiteral("پروژه اي"), {QStringLiteral("Shproje")}},
        {"bankfz.DB", "bankvh.DB", QStringLiteral("واحدي"), unit},
        {"bankjd.DB", "bankfz.DB", QStringLiteral("فضايي"), unit + QStringList{QStringLiteral("Codefaza")}},
        {"TypMas.DB", "Bank1.DB", QStringLiteral("پروژه اي"), {QStringLiteral("Shproje")}},
        {"Tajhizat.DB", "Bank1.DB", QStringLiteral("پروژه اي"), {QStringLiteral("Shproje")}},
    };
    return all;
}

QString quoted(const QString &id) { return QLatin1Char('"') + QString(id).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// The rows of the tables in `folder` (each checked on its own already) that
// belong to nothing: the first table with any, as the message's second line
// (`file` names it); empty when every row has its owner. What the engine
// could not do there (`engine` set) is told for `place`.
QString rowsWithoutOwner(const QString &folder, const QString &place, QString *file, bool *engine)
{
    *engine = false;
    Conn c;
    if (sqlite3_open_v2(":memory:", &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *engine = true;
        return kNoMemory;
    }
    pf::db::registerPersianCollation(c.db);
    QHash<QString, QString> schemaOf; // file name -> schema name
    auto attach = [&](const char *name) -> int {
        const QString fileName = QLatin1String(name);
        if (schemaOf.contains(fileName))
            return SQLITE_OK;
        const QString schemaName = QStringLiteral("s%1").arg(schemaOf.size());
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QStringLiteral("ATTACH ? AS %1").arg(schemaName).toUtf8();
        int rc = sqlite3_prepare_v2(c.db, sql.constData(), -1, &st, nullptr);
        const QByteArray path = QDir(folder).filePath(fileName).toUtf8();
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(c.db);
        }
        sqlite3_finalize(st);
        if (rc == SQLITE_OK)
            schemaOf.insert(fileName, schemaName);
        return rc;
    };
    for (const Join &j : joins()) {
        int rc = attach(j.file);
        const char *failed = j.file;
        if (rc == SQLITE_OK) {
            rc = attach(j.owner);
            failed = j.owner;
        }
        if (rc == SQLITE_OK) {
            // Each row of the table against every row of its owner: a row no
            // owner row matches is counted (a key left empty matches an empty
            // key, as the program's links take it).
            QStringList on;
            QStringList ownerKeys;
            for (int i = 0; i < j.keys.size(); ++i) {
                ownerKeys << QStringLiteral("%1 AS k%2").arg(quoted(j.keys[i])).arg(i);
                on << QStringLiteral("o.k%1 IS t.%2").arg(i).arg(quoted(j.keys[i]));
            }
            const QString sql =
                QStringLiteral("SELECT count(*) FROM %1.%2 AS t LEFT JOIN (SELECT %3, 1 AS found FROM %4.%5) AS o "
                               "ON %6 WHERE o.found IS NULL")
                    .arg(schemaOf.value(QLatin1String(j.file)), quoted(pf::db::tableNameOf(QLatin1String(j.file))),
                         ownerKeys.join(QStringLiteral(", ")), schemaOf.value(QLatin1String(j.owner)),
                         quoted(pf::db::tableNameOf(QLatin1String(j.owner))), on.join(QStringLiteral(" AND ")));
            sqlite3_stmt *st = nullptr;
            rc = sqlite3_prepare_v2(c.db, sql.toUtf8().constData(), -1, &st, nullptr);
            qint64 count = 0;
            if (rc == SQLITE_OK) {
                if (sqlite3_step(st) == SQLITE_ROW)
                    count = sqlite3_column_int64(st, 0);
                else
                    rc = sqlite3_extended_errcode(c.db);
            }
            sqlite3_finalize(st);
            failed = j.file;
            if (rc == SQLITE_OK && count > 0) {
                *file = QLatin1String(j.file);
                return kOrphans.arg(count).arg(QLatin1String(j.file), j.ownerKind);
            }
        }
        if (rc != SQLITE_OK) {
            *file = QLatin1String(failed);
            *engine = pf::db::engineFailure(rc);
            if (*engine)
                return engineWhy(rc, place);
            const DbFault f = pf::db::faultOfEngineCode(rc);
            return DbError(f == DbFault::Other ? DbFault::Damaged : f, {*file}, QString()).message();
        }
    }
    return QString();
}

struct Listed {
    qint64 size = -1;
    QByteArray sum; // SHA-256, hex
};

struct Manifest {
    QByteArray salt;              // read into each file's sum before its bytes: the backup's identity
    QByteArray fingerprint;       // what tells this backup from others: its identity, or the list's sum
    QHash<QString, Listed> files; // by file name in lower case
    QStringList names;            // as listed
    QString badName;              // a name that is no table of the program
    QString twice;                // a name listed before in another letter case
};

enum class ListState { Read, Missing, NotRead, NotPlain, Empty, BadName, Twice, OtherFormat, Altered };

QByteArray sumOf(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The list of a backup folder. Its lines end with a line feed, a carriage
// return before it being no part of the line. A list of the present format
// names its backup's identity first and ends with the sum of every line
// above: no line is taken before that sum is checked.
ListState readManifest(const Folder &folder, Manifest *out)
{
    const pf::sys::WholeFile read = folder.readWhole(QLatin1String(kManifestName), kMaxListBytes);
    if (read.notPlain)
        return ListState::NotPlain;
    if (read.error == EFBIG)
        return ListState::OtherFormat;
    if (!read.ok())
        return read.error == ENOENT || read.error == ENOTDIR ? ListState::Missing : ListState::NotRead;
    QList<QByteArray> lines;
    const QByteArray &bytes = read.bytes;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    if (lines.isEmpty())
        return ListState::Empty;
    out->fingerprint = sumOf(bytes);
    qsizetype first = 1;
    qsizetype end = lines.size();
    if (lines.first() == kManifestHeader) {
        const QList<QByteArray> identity = lines.value(1).split('\t');
        const QList<QByteArray> sum = lines.last().split('\t');
        if (lines.size() < 3 || sum.size() != 2 || sum[0] != kSumKey)
            return ListState::Altered;
        QByteArray body;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            body += lines[i] + '\n';
        if (sumOf(body) != sum[1])
            return ListState::Altered;
        if (identity.size() != 2 || identity[0] != kIdentityKey || identity[1].isEmpty())
            return ListState::OtherFormat;
        out->salt = identity[1];
        out->fingerprint = identity[1];
        first = 2;
        end = lines.size() - 1;
    } else if (lines.first() != kEarlierHeader) {
        return ListState::OtherFormat;
    }
    for (qsizetype i = first; i < end; ++i) {
        const QList<QByteArray> parts = lines[i].split('\t');
        bool ok = false;
        const qint64 size = parts.value(1).toLongLong(&ok);
        const QString name = QString::fromUtf8(parts.value(0));
        if (parts.size() != 3 || !ok || size < 0)
            return ListState::OtherFormat;
        // A plain name of one of the program's tables: no folder, no way
        // up, no character a name of ours never has.
        if (!isTableName(name)) {
            out->badName = name;
            return ListState::BadName;
        }
        // One table named twice: which of the two is meant cannot be told.
        if (out->files.contains(name.toLower())) {
            out->badName = findName(out->names, name);
            out->twice = name;
            return ListState::Twice;
        }
        out->files.insert(name.toLower(), {size, parts[2]});
        out->names << name;
    }
    return ListState::Read;
}

// A folder among `there`, the entries of `into`, that stands in the place
// of one of `files` (in any letter case) or of the list; empty when none.
QString folderInPlace(const Folder &into, const QStringList &there, const QStringList &files)
{
    for (const QString &entry : there)
        if (into.kind(entry) == EntryKind::Folder &&
            (entry == QLatin1String(kManifestName) ||
             std::any_of(files.begin(), files.end(), [&](const QString &f) { return isCopyOf(entry, f); })))
            return entry;
    return QString();
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// ---- The backup folder: where each backup stands, the one way in, the one
// recovery. Every look at ~BackubData.new and ~BackubData.old goes through
// the functions of this section.

// The folder of the program's own `name` in `top`, opened; not open when
// there is no folder of that name.
Folder ownSub(const Folder &top, const char *name)
{
    return top.kind(QLatin1String(name)) == EntryKind::Folder ? top.folder(QLatin1String(name)) : Folder();
}

// Whether the folder holds a file of a backup (a table or a list).
bool holdsBackupFiles(const Folder &folder)
{
    const QStringList names = folder.entries();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString &e) { return ownInBackup(e) && folder.kind(e) == EntryKind::File; });
}

// A backup as its list has it, and the folders its tables are looked for
// in, in order: a table is taken from the first where its size and sum are
// as listed.
struct Candidate {
    Manifest list;
    Folder listFolder;
    std::vector<Folder> places;
    bool stopped = false; // the incoming backup: its making stopped before it took its place
};

// The two backups a backup folder may hold, as far as their lists read.
struct Held {
    std::optional<Candidate> incoming; // its list in ~BackubData.new: tables there, then at the top
    std::optional<Candidate> inPlace;  // its list at the top: tables there, then in ~BackubData.old
    ListState incomingList = ListState::Missing;
    ListState inPlaceList = ListState::Missing;
    Manifest inPlaceRead; // the list at the top as far as it was read (for what it names wrongly)
};

Held backupsIn(const Folder &top)
{
    Held h;
    if (const Folder fresh = ownSub(top, kNewFolderName); fresh.isOpen()) {
        Candidate c;
        h.incomingList = readManifest(fresh, &c.list);
        if (h.incomingList == ListState::Read) {
            c.listFolder = fresh;
            c.places = {fresh, top};
            c.stopped = true;
            h.incoming = std::move(c);
        }
    }
    Candidate c;
    h.inPlaceList = readManifest(top, &c.list);
    h.inPlaceRead = c.list;
    if (h.inPlaceList == ListState::Read) {
        c.listFolder = top;
        c.places = {top};
        if (const Folder aside = ownSub(top, kAsideFolderName); aside.isOpen())
            c.places.push_back(aside);
        h.inPlace = std::move(c);
    }
    return h;
}

// Why a backup's list cannot be taken, for the user (`file`: the file named).
QString listWhy(ListState state, const Manifest &m, QString *file)
{
    switch (state) {
    case ListState::Missing:
        return kNotWhole;
    case ListState::OtherFormat:
        return kOtherFormat;
    case ListState::NotRead:
        *file = QLatin1String(kManifestName);
        return kListNotRead.arg(QLatin1String(kManifestName));
    case ListState::NotPlain:
        *file = QLatin1String(kManifestName);
        return kNotPlainInBackup.arg(QLatin1String(kManifestName));
    case ListState::Empty:
        *file = QLatin1String(kManifestName);
        return kListEmpty.arg(QLatin1String(kManifestName));
    case ListState::BadName:
        return kListBadName.arg(shown(m.badName));
    case ListState::Twice:
        *file = m.badName;
        return kListedTwice.arg(shown(m.badName), shown(m.twice));
    case ListState::Altered:
        return kListAltered;
    case ListState::Read:
        break;
    }
    return QString();
}

// Reads every table of `c` from the first of its places where its size and
// sum are as listed: into `stage` when that is open (each copy then checked
// as a table of the program and put in its journal mode), else only summed.
// Empty when every table is there whole; else why not, `file` naming the
// table, and `unread` set when it may be whole where it could not be read
// (a place not listed, a file not read). Nothing is written where the
// backup stands.
QString readBackup(const Candidate &c, const Folder &stage, const Tick &tick, QString *file, bool *unread = nullptr)
{
    const auto &tables = schema::dataFolderTables();
    for (const auto &t : tables)
        if (!c.list.files.contains(t.fileName.toLower())) {
            *file = t.fileName;
            return kNotListed.arg(t.fileName);
        }
    std::vector<QStringList> entries;
    bool notRead = false;
    for (const Folder &place : c.places) {
        int error = 0;
        entries.push_back(place.entries(&error));
        notRead = notRead || error != 0;
    }
    if (unread)
        *unread = notRead;
    for (const auto &t : tables) {
        *file = t.fileName;
        const Listed want = c.list.files.value(t.fileName.toLower());
        QString why; // what the first place holding the table said against it
        bool taken = false;
        for (size_t p = 0; p < c.places.size() && !taken; ++p) {
            const Folder &place = c.places[p];
            const QString entry = findName(entries[p], t.fileName);
            if (entry.isEmpty())
                continue;
            QString against;
            // Only plain files are read, never through a link, and one of
            // a size other than listed not at all.
            const EntryKind kind = place.kind(entry);
            if (const QString other = otherCase(entries[p], entry); !other.isEmpty())
                against = kTwoCases.arg(shown(entry), shown(other));
            else if (kind == EntryKind::Link)
                against = kLinkInBackup.arg(t.fileName);
            else if (kind != EntryKind::File)
                against = kNotPlainInBackup.arg(t.fileName);
            else if (place.size(entry) != want.size)
                against = kChanged.arg(t.fileName);
            else {
                std::optional<NewFile> out;
                if (stage.isOpen())
                    out.emplace(stage, t.fileName);
                QByteArray sum;
                qint64 size = 0;
                const Copy copied = copySummed(place.openPlain(entry), want.size, c.list.salt, out ? &*out : nullptr,
                                               &sum, &size);
                const bool written = !out || out->finish();
                if (copied == Copy::NotWritten || !written)
                    return dataWriteWhy(faultOf(out->error()), kNotStaged.arg(t.fileName));
                if (copied == Copy::NotRead) {
                    against = kNotRead.arg(t.fileName);
                    if (unread)
                        *unread = true;
                }
                else if (copied == Copy::Link)
                    against = kLinkInBackup.arg(t.fileName);
                else if (copied == Copy::NotPlain)
                    against = kNotPlainInBackup.arg(t.fileName);
                else if (copied == Copy::TooLong || size != want.size || sum != want.sum)
                    against = kChanged.arg(t.fileName);
                else
                    taken = true;
            }
            if (why.isEmpty())
                why = against;
        }
        if (!taken)
            return why.isEmpty() ? kNotInBackup.arg(t.fileName) : why;
        step(tick);
        if (!stage.isOpen())
            continue;
        const QString staged = stage.filePath(t.fileName);
        const pf::db::TableCheck check = pf::db::checkTableFile(staged, t);
        if (!check.ok())
            return problemText(t.fileName, check, kDataPlace);
        // A table kept in write-ahead-log mode is put in the program's own
        // journal mode before it takes its place.
        if (const int rc = toRollbackJournal(staged); rc != SQLITE_OK)
            return dataWriteWhy(pf::db::faultOfEngineCode(rc), kNotStaged.arg(t.fileName));
        step(tick);
    }
    file->clear();
    return QString();
}

// Moves the incoming backup of `top` up into its place, table by table,
// each copy it replaces (in any letter case, its companions too) set aside
// in ~BackubData.old, and its list last, over the earlier list. Taken up
// where it stopped: a table still in ~BackubData.new has not moved yet.
std::error_code moveUp(const Folder &top, const Folder &fresh, const QStringList &files, const Tick &tick)
{
    int error = 0;
    // What is set aside there may be the only copy of those tables of the
    // earlier backup: taken on, never emptied here.
    const QString asideName = QLatin1String(kAsideFolderName);
    if (top.kind(asideName) != EntryKind::Folder) {
        if (isEntry(top.kind(asideName)) && !top.remove(asideName, &error))
            return systemError(error);
        if (!top.makeFolder(asideName, &error))
            return systemError(error);
    }
    const Folder aside = top.folder(asideName, &error);
    if (!aside.isOpen())
        return systemError(error);
    const QStringList there = top.entries(&error);
    if (error != 0)
        return systemError(error);
    // A folder in the place of a table (or of the list) would stop it half
    // way: nothing is moved then.
    if (!folderInPlace(top, there, files).isEmpty())
        return std::make_error_code(std::errc::is_a_directory);
    for (const QString &file : files) {
        if (fresh.kind(file) != EntryKind::File)
            continue; // up already
        for (const QString &earlier : there)
            if (isCopyOf(earlier, file) && isEntry(top.kind(earlier)) && !top.rename(earlier, aside, earlier, &error))
                return systemError(error);
        if (!fresh.rename(file, top, file, &error))
            return systemError(error);
        step(tick);
    }
    if (!fresh.rename(QLatin1String(kManifestName), top, QLatin1String(kManifestName), &error))
        return systemError(error);
    step(tick);
    return {};
}

// Why a change in `place`, the backup or the data folder, failed with the
// system's `error`, for the user.
QString systemWhy(int error, const QString &place = kBackupPlace)
{
    switch (error) {
    case EIO:
        return kDiskError.arg(place);
    case ENOMEM:
        return kNoMemory;
    default:
        return placeWhy(faultOf(error) == DbFault::Other ? DbFault::ReadOnly : faultOf(error), place, QString());
    }
}
QString systemWhy(const std::error_code &ec) { return systemWhy(ec.value()); }

// The one recovery, before a new backup is made in `top`: an incoming
// backup whose list is there and whose tables are whole where they stand is
// moved up; one that never began to move (nothing set aside) goes, unless
// its list or a table of it cannot be read, and so does one with no list at
// all; then what is set aside goes. Empty when nothing of a stopped backup
// is left; else why not, naming what it keeps.
QString settle(const Folder &top)
{
    const QString freshName = QLatin1String(kNewFolderName);
    const QString asideName = QLatin1String(kAsideFolderName);
    if (isEntry(top.kind(freshName)))
        top.remove(freshName); // a link or file of that name is no folder of ours
    if (const Folder fresh = ownSub(top, kNewFolderName); fresh.isOpen()) {
        const Held held = backupsIn(top);
        const Folder aside = ownSub(top, kAsideFolderName);
        const bool begun = aside.isOpen() && holdsBackupFiles(aside);
        QString why;
        QString file;
        if (held.incoming) {
            // Whole where it stands: moved up to the end.
            bool unread = false;
            why = readBackup(*held.incoming, Folder(), {}, &file, &unread);
            if (why.isEmpty()) {
                int error = 0;
                if (const std::error_code ec = moveUp(top, fresh, held.incoming->list.names, {}))
                    why = systemWhy(ec);
                else if (!top.sync(&error))
                    why = systemWhy(systemError(error));
            } else if (!begun && !unread) {
                why.clear(); // not whole, and nothing of it moved: it goes
            }
        } else if (held.incomingList == ListState::NotRead || held.incomingList == ListState::NotPlain) {
            why = listWhy(held.incomingList, Manifest(), &file);
        } else if (held.incomingList != ListState::Missing && begun) {
            why = kListAltered;
        }
        if (!why.isEmpty())
            return kStoppedKept.arg(native(fresh.path()), why, native(top.filePath(asideName)));
    }
    // Nothing stands half way now: the copies set aside, and what is left
    // of a backup being made, go; one that cannot is not mixed with a new
    // backup.
    for (const QString &name : {asideName, freshName})
        if (!top.removeOwnFolder(name, ownInBackup))
            return kLeftoverBlocks.arg(native(top.filePath(name)));
    return QString();
}

// The backup a restore found, as the user is asked about it.
FoundBackup foundOf(const Candidate &c)
{
    FoundBackup f;
    f.folder = native(c.listFolder.path());
    f.identity = QString::fromLatin1(sumOf(c.list.fingerprint).left(8));
    f.made = QDateTime::fromString(QString::fromLatin1(c.list.salt.split('-').value(0)), QLatin1String(kMadeFormat));
    f.made.setTimeSpec(Qt::UTC);
    if (!f.made.isValid()) // a list that does not say: when it was written
        f.made = QFileInfo(c.listFolder.filePath(QLatin1String(kManifestName))).lastModified();
    f.stopped = c.stopped;
    return f;
}

// A new backup's identity: when it is made, and a random part.
QByteArray newIdentity()
{
    return QDateTime::currentDateTimeUtc().toString(QLatin1String(kMadeFormat)).toLatin1() + '-' +
           QUuid::createUuid().toByteArray(QUuid::Id128);
}

// Why the engine could not open or read a table file of the data folder.
QString sourceWhy(sqlite3 *db, int rc, const QString &file)
{
    DbFault f = pf::db::faultOfEngineCode(rc);
    if ((rc & 0xff) == SQLITE_CANTOPEN && db) {
        const int error = sqlite3_system_errno(db);
        if (error == EACCES || error == EPERM)
            return kLiveNotRead.arg(file);
        const DbFault system = faultOf(error);
        if (system != DbFault::Other)
            f = system;
    }
    return DbError(f == DbFault::Other ? DbFault::Damaged : f, {file}, QString()).message();
}

// Why a table file of the data folder cannot be read, before the engine
// opens it; empty when it can be.
QString liveFileWhy(const QString &path, const QString &file)
{
    const PlainFile opened = pf::sys::openPlainFile(path);
    if (opened.ok()) {
        ::close(opened.fd);
        return QString();
    }
    if (opened.notPlain)
        return kNotPlainInData.arg(file);
    if (opened.error == EACCES || opened.error == EPERM)
        return kLiveNotRead.arg(file);
    return QString(); // the engine says why
}


// What the data folder holds of a restore stopped half way: its
// previous-data folder (not open when there is none, or a link or file
// stands in its place) and whether the marker of its swap is there. A
// folder or marker that cannot be looked at may hold what the data folder
// lacks: it is taken as there.
struct StoppedRestore {
    Folder previous;
    bool marker = false;
    bool unreadable = false;
    // Whether the data folder may hold tables of two kinds until a start
    // puts the previous ones back: no restore and no backup works on it.
    bool waits() const { return marker || unreadable; }
};

StoppedRestore stoppedRestoreIn(const Folder &data)
{
    StoppedRestore s;
    const QString previousName = QLatin1String(kPreviousFolder);
    const EntryKind kind = data.kind(previousName);
    if (kind == EntryKind::None || isEntry(kind))
        return s;
    if (kind == EntryKind::Folder)
        s.previous = data.folder(previousName);
    const EntryKind marker = s.previous.kind(QLatin1String(kSwapMarker));
    s.unreadable = !s.previous.isOpen() || marker == EntryKind::Unknown;
    s.marker = marker != EntryKind::None;
    return s;
}

// A backup on its way: the folder it goes into and what it made there.
struct Making {
    Folder data;          // the data folder, held under a shared lock: no restore swaps meanwhile
    Folder parent;        // the folder "BackubData" stands in
    Folder top;           // "BackubData" (the folder a link there names), locked while the backup runs
    bool madeTop = false; // "BackubData" was made by this backup
    bool madeFresh = false; // ~BackubData.new was made by this backup
    bool whole = false;   // its list is written: from then on it is the next backup's to move up, never removed
};

BackupResult makeBackup(const QString &dataFolder, const QString &chosen, const Tick &tick, Making *m)
{
    BackupResult r;
    r.target = backupTarget(chosen);
    r.message = kBackupFailed;
    auto fail = [&](const QString &why, Outcome outcome = Outcome::Failed, const QString &first = kBackupFailed) {
        r.outcome = outcome;
        r.message = first + QLatin1Char('\n') + why;
        return r;
    };
    const QString targetName = QLatin1String(kBackupFolderName);
    const QString notPlaced = kNotPlaced.arg(targetName);
    if (dataFolder.isEmpty() || !QFileInfo(dataFolder).isDir())
        return fail(DbError(DbFault::Missing, {}, QString()).message(), Outcome::Failed, kBackupDataFailed);
    // The tables are copied as of one moment of one data folder: not while
    // a restore swaps them, nor while a stopped one's are still set aside.
    int error = 0;
    m->data = Folder::open(dataFolder, true, &error);
    if (!m->data.isOpen())
        return fail(error == EACCES || error == EPERM ? kFolderNotRead.arg(native(dataFolder))
                                                      : DbError(faultOf(error), {}, QString()).message(),
                    Outcome::Failed, kBackupDataFailed);
    if (!m->data.lock(false))
        return fail(kDataFolderBusy, Outcome::Failed, kBackupDataFailed);
    if (stoppedRestoreIn(m->data).waits())
        return fail(kPreviousWaits.arg(native(m->data.filePath(QLatin1String(kPreviousFolder))), kNoNewBackup),
                    Outcome::Failed, kBackupDataFailed);
    if (QFileInfo(chosen).exists() && !QFileInfo(chosen).isDir())
        return fail(kNotAFolder);
    const QString parentPath = QFileInfo(r.target).absolutePath();
    // The folders the backup makes, each to be synced in the one above it.
    QStringList made;
    for (QString p = parentPath; entryKind(p) == EntryKind::None;) {
        made.prepend(p);
        const QString up = QFileInfo(p).absolutePath();
        if (up == p)
            break;
        p = up;
    }
    if (const std::error_code ec = makeFolders(parentPath)) {
        return fail(ec == std::errc::not_a_directory || ec == std::errc::file_exists
                        ? kNotAFolder
                        : backupWriteWhy(faultOf(ec.value()), notPlaced));
    }
    m->parent = Folder::open(parentPath, true, &error);
    if (!m->parent.isOpen())
        return fail(backupWriteWhy(faultOf(error), notPlaced));
    const Folder &parent = m->parent;

    // "BackubData" as it stands: a link is followed to the folder it names
    // (never a link in it), a file takes no backup.
    const EntryKind kind = parent.kind(targetName);
    if (kind == EntryKind::File || kind == EntryKind::Other)
        return fail(kTargetIsFile.arg(targetName));
    if (kind == EntryKind::Link && targetKind(parent.filePath(targetName)) != EntryKind::Folder)
        return fail(kLinkNotFolder.arg(targetName));
    // Its place against the data folder, links resolved.
    const QString data = canonical(dataFolder);
    const QString target = kind == EntryKind::None ? canonical(parentPath) + QLatin1Char('/') + targetName
                                                   : canonical(parent.filePath(targetName));
    if (samePath(target, data))
        return fail(kSameAsData, Outcome::SameFolder);
    if (liesIn(target, data))
        return fail(kIntoData, Outcome::SameFolder);
    if (liesIn(data, target))
        return fail(kHoldsData, Outcome::SameFolder);
    if (kind == EntryKind::None) {
        if (!parent.makeFolder(targetName, &error))
            return fail(backupWriteWhy(faultOf(error), notPlaced));
        m->madeTop = true;
    }
    m->top = kind == EntryKind::Link ? Folder::open(parent.filePath(targetName), true, &error)
                                     : parent.folder(targetName, &error);
    if (!m->top.isOpen())
        return fail(kind == EntryKind::Link ? kLinkNotFolder.arg(targetName) : backupWriteWhy(faultOf(error), notPlaced));
    const Folder &top = m->top;
    // One job at a time in a backup folder.
    if (!top.lock(true))
        return fail(kFolderBusy.arg(native(r.target)));
    QStringList names;
    for (const auto &t : schema::dataFolderTables())
        names << t.fileName;
    if (const QString folder = folderInPlace(top, top.entries(), names); !folder.isEmpty())
        return fail(kFolderInBackup.arg(shown(folder)));
    // What a backup stopped there left is finished (or goes) first; one that
    // cannot be is not mixed with a new one.
    if (const QString why = settle(top); !why.isEmpty())
        return fail(why);
    const QString freshName = QLatin1String(kNewFolderName);
    if (!top.makeFolder(freshName, &error))
        return fail(backupWriteWhy(faultOf(error), notPlaced));
    m->madeFresh = true;
    const Folder copies = top.folder(freshName, &error);
    if (!copies.isOpen())
        return fail(backupWriteWhy(faultOf(error), notPlaced));

    const auto &tables = schema::dataFolderTables();
    const QStringList live = tableFilesOf(dataFolder);
    QString why;
    bool inData = false; // what stops the backup is in the data folder
    auto failed = [&](const QString &file, const QString &text, bool ofData) {
        r.failed << file;
        if (why.isEmpty()) {
            why = text;
            inData = ofData;
        }
    };
    // Every source is opened and read first: while these reads hold, no
    // write commits, so the copies show the data folder as of one moment.
    std::vector<std::unique_ptr<Conn>> sources;
    for (const auto &t : tables) {
        const QString name = findName(live, t.fileName);
        auto c = std::make_unique<Conn>();
        const QString path = QDir(dataFolder).filePath(name.isEmpty() ? t.fileName : name);
        const QString unreadable = liveFileWhy(path, t.fileName);
        if (!unreadable.isEmpty()) {
            failed(t.fileName, unreadable, true);
            c.reset();
        } else if (name.isEmpty()) {
            failed(t.fileName, kNotInData.arg(t.fileName), true);
            c.reset();
        } else if (!openFile(*c, path, SQLITE_OPEN_READONLY) ||
                   sqlite3_exec(c->db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
                       SQLITE_OK) {
            failed(t.fileName, sourceWhy(c->db, c->db ? sqlite3_extended_errcode(c->db) : SQLITE_CANTOPEN, t.fileName),
                   true);
            c.reset();
        }
        sources.push_back(std::move(c));
    }
    const QByteArray identity = newIdentity();
    QByteArray manifest = QByteArray(kManifestHeader) + '\n' + kIdentityKey + '\t' + identity + '\n';
    QStringList files;
    for (int i = 0; i < tables.size() && r.failed.isEmpty(); ++i) {
        const QString file = tables[i].fileName;
        const int rc = backupInto(sources[i]->db, copies, file);
        if (rc != SQLITE_OK) {
            const DbFault f = pf::db::faultOfEngineCode(rc);
            const bool ofData = f == DbFault::Damaged || f == DbFault::Busy;
            failed(file, ofData ? DbError(f, {file}, QString()).message() : backupWriteWhy(f, kNotWritten.arg(file)),
                   ofData);
            break;
        }
        sources[i].reset();
        step(tick);
        // What a restore would refuse is no backup; what the engine could
        // not do in the backup folder is that folder's fault.
        const pf::db::TableCheck check = pf::db::checkTableFile(copies.filePath(file), tables[i]);
        if (!check.ok()) {
            failed(file, problemText(file, check, kBackupPlace), check.problem != pf::db::TableCheck::Problem::Engine);
            break;
        }
        // Summed as it stands in the folder held open: a copy the engine
        // was led to write elsewhere is not there.
        QByteArray sum;
        qint64 size = 0;
        if (copySummed(copies.openPlain(file), std::numeric_limits<qint64>::max(), identity, nullptr, &sum, &size) !=
            Copy::Done) {
            failed(file, kNotWritten.arg(file), false);
            break;
        }
        manifest += file.toUtf8() + '\t' + QByteArray::number(size) + '\t' + sum + '\n';
        files << file;
        ++r.copied;
    }
    sources.clear();
    if (r.failed.isEmpty()) {
        QString file;
        bool engine = false;
        const QString orphans = rowsWithoutOwner(copies.path(), kBackupPlace, &file, &engine);
        if (!orphans.isEmpty())
            failed(file, orphans, !engine);
    }
    if (!r.failed.isEmpty())
        return fail(why, Outcome::Failed, inData ? kBackupDataFailed : kBackupFailed);
    // The list last, with the sum of all it says: a folder without it, or
    // with a list cut short, is no backup.
    manifest += QByteArray(kSumKey) + '\t' + sumOf(manifest) + '\n';
    NewFile list(copies, QLatin1String(kManifestName));
    list.write(manifest.constData(), manifest.size());
    if (!list.finish())
        return fail(backupWriteWhy(faultOf(list.error()), kListNotWritten));
    step(tick);
    if (!copies.sync(&error))
        return fail(backupWriteWhy(faultOf(error), kListNotWritten));
    step(tick);
    m->whole = true;
    if (const std::error_code ec = moveUp(top, copies, files, tick))
        return fail(systemWhy(ec) + QLatin1Char('\n') + kFinishedLater.arg(native(copies.path())));
    // The renames last through a power cut before the backup is said made,
    // and so do the folders the backup made.
    bool synced = top.sync() && (!m->madeTop || parent.sync());
    for (const QString &folder : std::as_const(made))
        synced = synced && Folder::open(QFileInfo(folder).absolutePath(), true).sync();
    step(tick);
    r.outcome = Outcome::Done;
    r.message = kBackupDone;
    const QString aside = native(top.filePath(QLatin1String(kAsideFolderName)));
    if (!synced) {
        // In place, yet a power cut may still undo some of its moves: what
        // it set aside stays until a later backup.
        r.message += QLatin1Char('\n') + kPlacedNotSynced.arg(targetName) + QLatin1Char('\n') + kEarlierKept.arg(aside);
        return r;
    }
    if (!top.removeOwnFolder(QLatin1String(kAsideFolderName), ownInBackup))
        r.message += QLatin1Char('\n') + kEarlierNotRemoved.arg(aside);
    if (!top.removeOwnFolder(freshName, ownInBackup))
        r.message += QLatin1Char('\n') + kMadeNotRemoved.arg(native(copies.path()));
    top.sync();
    return r;
}

} // namespace

QString backupTarget(const QString &chosenFolder)
{
    QString p = chosenFolder;
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    if (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char(':')))
        return p + QLatin1String(kBackupFolderName);
    return p + QLatin1Char('/') + QLatin1String(kBackupFolderName);
}

QStringList tableFilesOf(const QString &folder)
{
    QDir dir(folder);
    QStringList out;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &e : entries)
        if (e.isFile() && e.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0)
            out << e.fileName();
    return out;
}

BackupResult backupDataFolder(const QString &dataFolder, const QString &chosenFolder, const Tick &tick)
{
    const QString chosen = chosenFolder.trimmed();
    if (chosen.isEmpty()) {
        BackupResult r;
        r.outcome = Outcome::NoPath;
        r.message = kNoBackupPath;
        return r;
    }
    Making m;
    BackupResult r;
    try {
        r = makeBackup(dataFolder, chosen, tick, &m);
    } catch (const std::bad_alloc &) {
        r = BackupResult();
        r.target = backupTarget(chosen);
        r.message = kBackupFailed + QLatin1Char('\n') + kNoMemory;
    }
    // Nothing this backup made stays unless it is whole: then the next
    // backup moves it up.
    if (!m.whole) {
        if (m.madeFresh)
            m.top.removeOwnFolder(QLatin1String(kNewFolderName), ownInBackup);
        if (m.madeTop)
            m.parent.removeOwnFolder(QLatin1String(kBackupFolderName), ownInBackup);
    }
    return r;
}

namespace {

// What a restore stopped half way left in the data folder `data` (held
// open and locked by the caller): its previous files put back, its folders
// removed.
Recovery putBackStoppedRestore(const Folder &data)
{
    Recovery rec;
    const QString previousName = QLatin1String(kPreviousFolder);
    const QString stageName = QLatin1String(kStageFolder);
    auto relative = [](const QString &folder, const QString &name) { return folder + QLatin1Char('/') + shown(name); };
    const QString markerPath = relative(previousName, QLatin1String(kSwapMarker));
    auto said = [&rec] {
        QStringList lines;
        if (rec.putBack)
            lines << kPutBack;
        if (!rec.removed.isEmpty())
            lines << kPlantedRemoved.arg(joined(rec.removed));
        if (!rec.ignored.isEmpty())
            lines << kNotOurs.arg(joined(rec.ignored));
        rec.message = lines.join(QLatin1Char('\n'));
        return rec;
    };
    // The previous files could not all be put back, or what says which they
    // are cannot be read: they stay where they are, and so does the marker,
    // for the next start.
    auto pending = [&](const QString &why = QString()) {
        rec.pending = true;
        rec.putBack = false;
        said();
        QStringList lines{rec.message, why, kStillAside.arg(native(data.filePath(previousName)))};
        lines.removeAll(QString());
        rec.message = lines.join(QLatin1Char('\n'));
        return rec;
    };
    // Only the program's own folders are walked: anything else of those
    // names (a link, a file) goes as the entry it is, never followed.
    for (const QString &name : {previousName, stageName}) {
        if (isEntry(data.kind(name)) && data.remove(name))
            rec.removed << name;
    }
    const StoppedRestore stopped = stoppedRestoreIn(data);
    if (stopped.unreadable)
        return pending(kFileNotRead.arg(stopped.previous.isOpen() ? markerPath : previousName));
    const Folder &previous = stopped.previous;
    bool trusted = true;
    if (stopped.marker) {
        // The marker names every file the restore was putting in place,
        // each with "1" when a live file of that name was being replaced.
        // One that is no plain file, or a line of any other kind (a path, a
        // name that is none of the program's tables), is no marker of the
        // program: then nothing is done by it. One that cannot be read
        // waits.
        const pf::sys::WholeFile read = previous.readWhole(QLatin1String(kSwapMarker), kMaxListBytes);
        if (!read.ok() && !read.notPlain && read.error != EFBIG)
            return pending(kFileNotRead.arg(markerPath));
        trusted = read.ok();
        struct Line {
            QString name;
            bool replaced;
        };
        std::vector<Line> plan;
        QSet<QString> seen;
        for (const QByteArray &line : read.bytes.split('\n')) {
            if (!trusted || line.isEmpty())
                continue;
            const QList<QByteArray> parts = line.split('\t');
            const QString name = QString::fromUtf8(parts.value(0));
            if (parts.size() != 2 || (parts[1] != "0" && parts[1] != "1") || !isTableName(name) ||
                seen.contains(name.toLower())) {
                trusted = false;
                break;
            }
            seen.insert(name.toLower());
            plan.push_back({name, parts[1] == "1"});
        }
        for (size_t i = 0; trusted && i < plan.size(); ++i) {
            const QString &name = plan[i].name;
            if (!plan[i].replaced) {
                removeWithCompanions(data, name);
                if (isEntry(data.kind(name)))
                    return pending();
                continue;
            }
            // The swap moved the file's companions aside before it: with
            // the file aside, a companion in the data folder that has none
            // aside is the restore's and goes; the file goes back, then
            // what is aside of its companions. Stopped anywhere, this is
            // done again from where it stopped.
            if (isEntry(previous.kind(name))) {
                for (const char *c : kCompanions)
                    if (const QString companion = name + QLatin1String(c);
                        !isEntry(previous.kind(companion)) && !data.remove(companion))
                        return pending();
                if (!previous.rename(name, data, name))
                    return pending();
            }
            for (const char *c : kCompanions)
                if (const QString companion = name + QLatin1String(c);
                    isEntry(previous.kind(companion)) && !previous.rename(companion, data, companion))
                    return pending();
        }
        if (trusted) {
            // The previous files are back for good before the marker goes.
            data.sync();
            previous.remove(QLatin1String(kSwapMarker));
            previous.sync();
            rec.putBack = true;
        } else {
            rec.ignored << markerPath;
        }
    }
    // A marker that is not the program's leaves its folder as it is.
    for (const QString &name : trusted ? QStringList{previousName, stageName} : QStringList{stageName}) {
        QStringList left;
        data.removeOwnFolder(name, name == previousName ? ownInPrevious : ownInStage, &left);
        for (const QString &entry : std::as_const(left))
            rec.ignored << relative(name, entry);
    }
    return said();
}

} // namespace

Recovery recoverInterruptedRestore(const QString &dataFolder)
{
    const Folder data = Folder::open(dataFolder, true);
    if (!data.isOpen())
        return Recovery();
    // Files a stopped restore set aside are put back only while no other
    // program has the data folder open or restores into it; until then it
    // stays closed. With nothing waiting, another program's hold is no
    // matter here (opening the folder says whether a restore holds it).
    if (!data.lock(true)) {
        Recovery busy;
        if (stoppedRestoreIn(data).waits()) {
            busy.pending = true;
            busy.message = kDataFolderInUse + QLatin1Char('\n') +
                           kStillAside.arg(native(data.filePath(QLatin1String(kPreviousFolder))));
        }
        return busy;
    }
    return putBackStoppedRestore(data);
}

namespace {

// The restore up to the swap and the swap itself; `closed` is set once the
// database is closed.
RestoreResult restoreFrom(pf::db::Database &db, const QString &source, const Confirm &confirm, const Tick &tick,
                          bool *closed)
{
    RestoreResult r;
    Folder src;
    // A folder that cannot be read is said to be so, not taken for one
    // without tables.
    if (targetKind(source) == EntryKind::Folder) {
        int error = 0;
        src = Folder::open(source, true, &error);
        int listing = error;
        if (src.isOpen())
            src.entries(&listing);
        if (listing != 0) {
            r.outcome = Outcome::Refused;
            r.message = kRestoreFailed + QLatin1Char('\n') +
                        (listing == EACCES && canEnter(source) ? kFolderNotListed : kFolderNotRead).arg(native(source));
            return r;
        }
    }
    if (!src.isOpen() || (tableFilesOf(source).isEmpty() && src.kind(QLatin1String(kManifestName)) == EntryKind::None)) {
        r.outcome = Outcome::NoTables;
        r.message = kNoRestorePath;
        return r;
    }
    r.message = kRestoreFailed;
    QString dataFolder = db.directory();
    while (dataFolder.size() > 1 && dataFolder.endsWith(QLatin1Char('/')))
        dataFolder.chop(1);
    const Folder data = dataFolder.isEmpty() ? Folder() : Folder::open(dataFolder, true);
    if (!data.isOpen()) {
        r.message += QLatin1Char('\n') + DbError(DbFault::Missing, {}, QString()).message();
        return r;
    }
    // The data folder alone: this program's database closes, and no other
    // program may have it open or restore into it.
    db.close();
    *closed = true;
    if (!data.lock(true)) {
        r.message += QLatin1Char('\n') + kDataFolderInUse;
        return r;
    }
    const QString stageName = QLatin1String(kStageFolder);
    const QString previousName = QLatin1String(kPreviousFolder);
    // The data folder itself, or a folder of a restore's own, which the
    // restore empties.
    const QString from = canonical(source);
    const QString stagePath = canonical(data.filePath(stageName));
    const QString previousPath = canonical(data.filePath(previousName));
    if (samePath(from, canonical(dataFolder)) || samePath(from, stagePath) || liesIn(from, stagePath) ||
        samePath(from, previousPath) || liesIn(from, previousPath)) {
        r.outcome = Outcome::SameFolder;
        r.message += QLatin1Char('\n') + kSameAsData;
        return r;
    }
    auto refuse = [&](const QString &file, const QString &why) {
        data.removeOwnFolder(stageName, ownInStage);
        r.outcome = Outcome::Refused;
        if (!file.isEmpty())
            r.damaged << file;
        r.message = kRestoreFailed + QLatin1Char('\n') + why;
        return r;
    };
    // The files a stopped restore set aside wait for a start to put them
    // back (and say so); until then the data folder is not restored over.
    if (stoppedRestoreIn(data).waits())
        return refuse(QString(), kPreviousWaits.arg(native(data.filePath(previousName)), kNoNewRestore));

    // Stage: the newest whole backup of the folder copied beside the data,
    // as its list has it, and checked, before anything of the data changes.
    int error = 0;
    const Folder stage = ownFolder(data, stageName, ownInStage, &error);
    if (!stage.isOpen())
        return refuse(QString(), dataWriteWhy(faultOf(error), kNotStaged.arg(schema::dataFolderTables().first().fileName)));
    {
        // Read under a shared lock: no backup moves files there meanwhile.
        if (!src.lock(false))
            return refuse(QString(), kFolderBusy.arg(native(source)));
        // The newest whole one is taken; failing all, the last one tried
        // (the one in place) says why, or its list does.
        const Held held = backupsIn(src);
        QString file;
        QString why = listWhy(held.inPlaceList, held.inPlaceRead, &file);
        const Candidate *taken = nullptr;
        bool engine = false;
        for (const auto *c : {&held.incoming, &held.inPlace}) {
            if (!*c)
                continue;
            why = readBackup(**c, stage, tick, &file);
            if (why.isEmpty())
                why = rowsWithoutOwner(stage.path(), kDataPlace, &file, &engine);
            if (why.isEmpty()) {
                taken = &**c;
                break;
            }
        }
        if (!taken)
            return refuse(file, why);
        r.backup = foundOf(*taken);
        src = Folder();
    }
    if (!stage.sync(&error))
        return refuse(QString(), systemWhy(error, kDataPlace));

    // The live names the restored files take; a folder standing in the
    // place of a table (or of its journal) is no file to be moved aside.
    const auto &tables = schema::dataFolderTables();
    const QStringList live = tableFilesOf(dataFolder);
    QStringList staged; // the staged files, in the order of `names`
    QStringList names;  // live names the restored files take
    for (const auto &t : tables) {
        const QString existing = findName(live, t.fileName);
        staged << t.fileName;
        names << (existing.isEmpty() ? t.fileName : existing);
        for (const char *c : {"", "-journal", "-wal", "-shm"})
            if (data.kind(names.last() + QLatin1String(c)) == EntryKind::Folder)
                return refuse(t.fileName, kFolderForTable.arg(shown(names.last() + QLatin1String(c))));
    }
    // The question, about the backup staged: nothing of the data has
    // changed before the yes.
    if (confirm && !confirm(r.backup)) {
        data.removeOwnFolder(stageName, ownInStage);
        r.outcome = Outcome::Declined;
        r.message.clear();
        return r;
    }

    // Swap: the live files move aside (kept to roll back to), the staged
    // ones take their names. The live files are replaced whatever they hold;
    // only one another program holds stops the restore.
    QStringList plan; // the marker's lines
    for (const QString &n : std::as_const(names))
        // Whatever entry has the name (a file, a link, a pipe) is moved aside
        // and put back, as the entry it is.
        plan << n + (isEntry(data.kind(n)) ? QLatin1String("\t1") : QLatin1String("\t0"));
    std::vector<std::unique_ptr<pf::db::FileLock>> locks;
    QStringList held;
    for (const QString &n : std::as_const(names)) {
        if (data.kind(n) != EntryKind::File)
            continue;
        auto lock = std::make_unique<pf::db::FileLock>();
        switch (lock->take(data.filePath(n), db.busyTimeout())) {
        case pf::db::FileLock::Result::Held:
            held << n;
            break;
        case pf::db::FileLock::Result::Taken:
            locks.push_back(std::move(lock));
            break;
        case pf::db::FileLock::Result::NotTaken:
            break;
        }
    }
    if (!held.isEmpty())
        return refuse(QString(), DbError(DbFault::Busy, held, QString()).message());
    // Each step of the swap, the first one that fails saying why.
    QString why;
    auto noted = [&](bool ok) {
        if (!ok && why.isEmpty())
            why = systemWhy(error, kDataPlace);
        return ok;
    };
    const Folder previous = ownFolder(data, previousName, ownInPrevious, &error);
    bool ok = noted(previous.isOpen());
    if (ok) {
        NewFile marker(previous, QLatin1String(kSwapMarker));
        const QByteArray text = plan.join(QLatin1Char('\n')).toUtf8();
        marker.write(text.constData(), text.size());
        const bool written = marker.finish();
        error = marker.error();
        ok = noted(written && previous.sync(&error) && data.sync(&error));
    }
    // A live file's companions move aside before it: once it is aside,
    // whatever the data folder holds of its name is the restore's.
    for (int i = 0; ok && i < staged.size(); ++i) {
        const QString &name = names[i];
        for (const char *c : kCompanions) {
            const QString companion = name + QLatin1String(c);
            if (ok && isEntry(data.kind(companion)))
                ok = noted(data.rename(companion, previous, companion, &error));
        }
        if (ok && isEntry(data.kind(name)))
            ok = noted(data.rename(name, previous, name, &error));
        ok = ok && noted(stage.rename(staged[i], data, name, &error));
        step(tick);
    }
    // The renames last through a power cut; then the marker goes, and with
    // it the way back: the restore is whole.
    ok = ok && noted(data.sync(&error) && previous.sync(&error));
    ok = ok && noted(previous.remove(QLatin1String(kSwapMarker), &error));
    if (!ok) {
        const Recovery back = putBackStoppedRestore(data);
        locks.clear();
        data.removeOwnFolder(stageName, ownInStage);
        r.message = kRestoreFailed + (why.isEmpty() ? QString() : QLatin1Char('\n') + why);
        r.outcome = back.pending ? Outcome::HalfRestored : Outcome::SwapFailed;
        // Where the previous files cannot be put back either, the data
        // folder holds some of each: it stays closed until a start puts
        // them back.
        if (back.pending)
            r.message += QLatin1Char('\n') + kHalfRestored.arg(native(data.filePath(previousName)));
        return r;
    }
    // The marker's going lasts too (were it lost, the next start would put
    // the previous data back, whole).
    previous.sync();
    locks.clear();
    data.removeOwnFolder(previousName, ownInPrevious);
    data.removeOwnFolder(stageName, ownInStage);
    data.sync();
    r.outcome = Outcome::Done;
    r.message = kRestoreDone;
    return r;
}

} // namespace

RestoreResult restoreDataFolder(pf::db::Database &db, const QString &backupFolder, const Confirm &confirm,
                                const Tick &tick)
{
    const QString source = backupFolder.trimmed();
    if (source.isEmpty()) {
        RestoreResult r;
        r.outcome = Outcome::NoPath;
        return r;
    }
    bool closed = false;
    RestoreResult r;
    try {
        r = restoreFrom(db, source, confirm, tick, &closed);
    } catch (const std::bad_alloc &) {
        // Whatever had been done is undone: the previous files put back, the
        // staged ones removed.
        const QString dataFolder = db.directory();
        const bool pending = !dataFolder.isEmpty() && recoverInterruptedRestore(dataFolder).pending;
        r = RestoreResult();
        r.outcome = !closed ? Outcome::Refused : pending ? Outcome::HalfRestored : Outcome::SwapFailed;
        r.message = kRestoreFailed + QLatin1Char('\n') + kNoMemory;
        if (pending)
            r.message += QLatin1Char('\n') + kHalfRestored.arg(native(QDir(dataFolder).filePath(QLatin1String(kPreviousFolder))));
    }
    if (r.outcome == Outcome::HalfRestored) {
        db.holdClosed(r.message.section(QLatin1Char('\n'), -1));
    } else if (closed) {
        // A swap whole or undone began with no stopped restore waiting:
        // nothing is mixed now.
        if (r.outcome == Outcome::Done || r.outcome == Outcome::SwapFailed)
            db.holdClosed(QString());
        try {
            db.open();
        } catch (const DbError &) {
            // The caller opens it again and says why it cannot.
        }
    }
    return r;
}

} // namespace bv::data::backup
