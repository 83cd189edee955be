// Backup and restore of the data folder: a round trip gives back every table,
// a damaged backup or a wrong folder changes nothing.
#include "boravest/data/BackupStore.h"
#include "boravest/data/TableSchemas.h"

#include "platform/db/TableCheck.h"
#include "platform/system/Files.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace backup = bv::data::backup;

namespace {

// Each test gets its own temporary root. The data folder under it holds every table the schema
// lists, with a few linked rows, and db is open on it. The helpers compare tables row by row
// (snapshot), files byte by byte (liveBytes, bytesUnder) and folders (foldersInData), and rewrite
// a backup's list the way the program writes it (reseal, writeList).
class BackupStoreTest : public ::testing::Test {
protected:
    // Every path a test builds lies under this folder: data, chosen, scratch, outside, world and
    // the rest. QTemporaryDir removes all of it when the fixture is destroyed, so no test sees
    // another's leftovers.
    QTemporaryDir root;
    // The live data folder, root/data. Backups read it, restores replace its table files, and the
    // fork tests reopen it in a child.
    QString data;
    // The live connection. Tests close it before damaging or planting files and reopen it
    // afterwards. A restore is handed this object and, as the first test shows, leaves it
    // connected when it succeeds.
    pf::db::Database db;

    // The order matters. The fault hook is cleared before anything touches the disk, the session
    // password is added before any table is opened, and the folder is created before the
    // connection is pointed at it and opened.
    void SetUp() override
    {
        // An empty hook injects no faults. Several tests install a hook and clear it again;
        // clearing it here keeps one that was left set from firing during setup.
        pf::sys::setFaultHook({});
        pf::db::Session::addPassword(QStringLiteral("38617"));
        data = root.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        // This creates a file for each table in schema::dataFolderTables(). That is why the first
        // test expects b.copied to equal that list's size, and why snapshot reads a table from
        // every file.
        schema::createDataFolder(data);
        db.setDirectory(data);
        db.open();
        // Projects 12 and 3 are the parents for the other tables' Shproje values. The refusal
        // tests rely on this link: one bankvh row of a project that Bank1 lacks is reported as a
        // row that belongs to no project.
        exec("insert into Bank1 (SHPROJE, NAME, SHAHR) values (12, 'a', 'تهران'), (3, 'b', 'يزد')");
        // Project 12 gets a unit on floor 1 and project 3 a unit on floor -2, so a negative value
        // also goes through each round trip.
        exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (12,12,1,1),(3,3,-2,1)");
        // Space 5 belongs to project 12 and space 6 to project 3. Ti_ holds 70 and 68.5, so a
        // fraction is compared too. Ti_ is also the field that one refusal case turns into a text
        // field.
        exec("insert into bankfz (Shproje,Shsk,Tabage,Shvahed,Faza,Codefaza,Ti_) values "
             "(12,12,1,1,'اتاق',5,70),(3,3,-2,1,'آشپزخانه',6,68.5)");
        // The one wall row points at space 5 of project 12. Deleting bankjd is the change most
        // tests make after a backup, so the restored snapshot must bring this row back. Setting
        // its CodeFaza to 9 leaves it with no space.
        exec("insert into bankjd (Shproje,Shsk,Tabage,Shvahed,CodeFaza,Jedare,Masa1) values (12,12,1,1,5,'ديوار',120.25)");
    }
    // The SQL literals hold Persian text, so they are read as UTF-8. A plain const char*
    // conversion could turn those names into different bytes.
    void exec(const char *sql) { db.exec(QString::fromUtf8(sql)); }
    // Every table of a data folder, row by row.
    QList<QVector<QVector<QVariant>>> snapshot() { return snapshotOf(db); }
    // The snapshot is static so that it can read a connection other than db, such as the fresh one
    // after a start puts a half-done restore back. The list has one entry per table, in schema
    // order.
    static QList<QVector<QVector<QVariant>>> snapshotOf(pf::db::Database &d)
    {
        QList<QVector<QVector<QVariant>>> all;
        // The table name is the file name without its extension, for example "bankfz.DB" gives
        // "bankfz". Ordering by rowid keeps the row order fixed, so two snapshots of the same data
        // compare equal.
        for (const auto &t : schema::dataFolderTables())
            all << d.select(QStringLiteral("select * from %1 order by rowid").arg(QFileInfo(t.fileName).completeBaseName()))
                       .rows;
        return all;
    }
    // Every file of the data folder, byte for byte.
    QMap<QString, QByteArray> liveBytes()
    {
        // The map is keyed by bare file name. QDir::Hidden lets dot-named files count too, and
        // QDir::Files leaves folders out; foldersInData checks those separately.
        QMap<QString, QByteArray> all;
        for (const QString &f : QDir(data).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(QDir(data).filePath(f));
            // An EXPECT is used because a gtest ASSERT returns from the function and so only
            // compiles in a function returning void. A file that fails to open gives an empty
            // entry and a failed test.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            all.insert(f, file.readAll());
        }
        return all;
    }
    // For root/chosen this is root/chosen/BackubData, as the first test checks. Restores read from
    // this folder, while backups are handed the folder above it.
    QString backupFolder() { return backup::backupTarget(root.filePath(QStringLiteral("chosen"))); }
    using Rows = QList<QVector<QVector<QVariant>>>;
    // Backs up into `chosen`, then changes the data and closes it: the data
    // as backed up, and as it is now.
    std::pair<Rows, Rows> backupThenChange(const QString &chosen)
    {
        // The rows are taken before the backup, so backedUp is what the backup holds.
        const Rows backedUp = snapshot();
        EXPECT_TRUE(backup::backupDataFolder(data, chosen).ok());
        // Adding project 40 and emptying bankjd makes the two snapshots differ in two tables, so a
        // restore of this backup can be told apart from the changed data.
        exec("insert into Bank1 (SHPROJE, NAME) values (40, 'c')");
        exec("delete from bankjd");
        const Rows changed = snapshot();
        // The connection is left closed. Callers that go on using db reopen it first, as the tests
        // after backupThenChange do with db.open().
        db.close();
        return {backedUp, changed};
    }
    // A data folder of its own, to try what a backup left.
    void openScratch(pf::db::Database &other)
    {
        // The scratch folder gets every table file of its own, apart from the live data. `other`
        // is only pointed at it and is not opened here.
        const QString scratch = root.filePath(QStringLiteral("scratch"));
        schema::createDataFolder(scratch);
        other.setDirectory(scratch);
    }
    // The identity the backup's list gives its backup.
    static QByteArray identityOf(const QString &folder)
    {
        // The list's second line reads "backup", a tab, then the identity. value(1) twice picks
        // that field. For a list of the earlier format, or one too short, value() yields an empty
        // array instead of going out of range.
        QFile f(QDir(folder).filePath(QLatin1String(backup::kManifestName)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().split('\n').value(1).split('\t').value(1);
    }
    // Writes the backup's list anew from the files it holds now, but those
    // named in `omit`, with `extra` lines, as the program writes it.
    static void reseal(const QString &folder, const QStringList &omit = {}, const QByteArray &extra = {})
    {
        // The identity is read from the list as it stands. The backup keeps its identity, so file
        // lines hashed with it match what the program checks.
        const QByteArray id = identityOf(folder);
        // The layout is the header line, then "backup\t<identity>", then one line per file as
        // "name\tsize\thash", then any extra lines, then a "sum" line.
        QByteArray list = QByteArray(backup::kManifestHeader) + "\nbackup\t" + id + '\n';
        for (const QString &f : backup::tableFilesOf(folder)) {
            if (omit.contains(f))
                continue;
            QFile file(QDir(folder).filePath(f));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Each file's hash is SHA-256 over the identity followed by the file's bytes. A line
            // copied from another backup, whose identity differs, therefore does not match a file
            // of this one even when the bytes are the same.
            list += f.toUtf8() + '\t' + QByteArray::number(bytes.size()) + '\t' +
                    QCryptographicHash::hash(id + bytes, QCryptographicHash::Sha256).toHex() + '\n';
        }
        // The extra lines are added before the sum, so the sum covers them. That is how the lines
        // naming Ghost.DB and ../x.DB get past the sum check and are refused by the name check
        // instead.
        list += extra;
        // The sum is over everything written so far, trailing newline included. Cutting the list
        // short or swapping in one line without recomputing it makes the list fail as a whole.
        list += "sum\t" + QCryptographicHash::hash(list, QCryptographicHash::Sha256).toHex() + '\n';
        writeList(folder, list);
    }
    static QByteArray listOf(const QString &folder)
    {
        QFile f(QDir(folder).filePath(QLatin1String(backup::kManifestName)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static void writeList(const QString &folder, const QByteArray &list)
    {
        QFile out(QDir(folder).filePath(QLatin1String(backup::kManifestName)));
        // Truncate makes a shorter list, such as the bare "\n" of the empty-list case, replace the
        // old one completely instead of overwriting only its first bytes.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(list);
    }
    // Folders in the data folder: none after any restore.
    QStringList foldersInData() const { return QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }
    // Puts in the place of `path` a table file of ours made after `def`.
    void replaceByTable(const QString &path, const pf::db::TableDef &def)
    {
        // The replacement is made by the program's own createTable in a separate temporary folder.
        // That yields a well-formed table file whose only difference is the changed definition.
        QTemporaryDir other;
        pf::db::Database d;
        d.setDirectory(other.path());
        d.createTable(def);
        // QFile::copy does not overwrite an existing file, so the old one is removed first and the
        // copy's result is checked.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QDir(other.path()).filePath(def.fileName), path));
    }
};

// The messages are compared exactly. A restore's message starts with kRestoreFailed and a backup's
// with kBackupFailed, or with kBackupDataFailed when the fault lies in the live data. A newline
// and the cause follow.
const QString kRestoreFailed = QStringLiteral("بازيابي انجام نشد -مسير داده ها را تصحيح كنيد");
const QString kBackupFailed = QStringLiteral("تهيه پشتيبان موفقيت آميز نبود - مسير را بررسي كنيد");
const QString kBackupDataFailed = QStringLiteral("تهيه پشتيبان موفقيت آميز نبود - داده ها را بررسي كنيد");
const QString kBackupDone = QStringLiteral(".ايجاد پشتيبان غير فشرده با موفقيت انجام شد");
// The message starts with its own newline and is appended to kBackupFailed, with %1 filled by the
// leftover folder's path.
const QString kLeftover = QStringLiteral("\nپوشه %1 از پشتيبان پيشين مانده است و پاك نمي شود؛ پشتيبان تازه تهيه نمي شود");

} // namespace

// This is the full round trip: a backup, a second backup over it, later changes, then a restore
// that must bring back the second backup's rows exactly, leave db connected, and copy only table
// files.
TEST_F(BackupStoreTest, BackupThenRestoreGivesBackEveryTableAndOnlyTableFiles)
{
    // Attaching bankfz keeps that table open through the copy.
    db.attachTable(QStringLiteral("bankfz.DB")); // open tables do not hinder the copy
    const auto b = backup::backupDataFolder(db.directory(), root.filePath(QStringLiteral("chosen")));
    ASSERT_TRUE(b.ok()) << b.failed.join(QLatin1Char(',')).toStdString();
    // The backup goes into a folder named BackubData under the chosen one.
    EXPECT_EQ(b.target, root.filePath(QStringLiteral("chosen/BackubData")));
    // The count equals the number of tables in the schema, so every table file was copied.
    EXPECT_EQ(b.copied, schema::dataFolderTables().size());

    // A second backup to the same folder replaces the copies.
    exec("update bankfz set Ti_ = 72 where Codefaza = 5");
    const auto changed = snapshot();
    // `changed` was taken before this backup, so it is what the restore at the end must give back.
    ASSERT_TRUE(backup::backupDataFolder(db.directory(), root.filePath(QStringLiteral("chosen"))).ok());

    // These changes come after the second backup, and the restore has to undo them.
    exec("delete from bankjd");
    exec("insert into Bank1 (SHPROJE, NAME) values (99, 'later')");
    // Whatever else sits in the backup folder is not restored.
    QFile other(QDir(backupFolder()).filePath(QStringLiteral("tool.exe")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("MZ") == 2);
    other.close();

    // The restore is handed the BackubData folder itself, not the chosen folder above it. The
    // wrong-path test shows the folder above gives NoTables.
    const auto r = backup::restoreDataFolder(db, backupFolder());
    ASSERT_TRUE(r.ok()) << r.damaged.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(r.message, QStringLiteral("بازيابي داده ها با موفقيت انجام شد"));
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(snapshot(), changed);
    // This file sits in the backup folder but is not in the data folder afterwards, so the restore
    // took only the files it knows as tables.
    EXPECT_FALSE(QFile::exists(QDir(data).filePath(QStringLiteral("tool.exe"))));
    // Nothing of the swap is left behind in the data folder.
    EXPECT_EQ(QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The live tables are damaged while closed: zeroed, cut in half, deleted, or replaced with text.
// The restore must still succeed and give back the saved rows. The restore judges the backup, not
// what it replaces.
TEST_F(BackupStoreTest, ARestoreReplacesLiveTablesWhateverTheyHold)
{
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
    const auto saved = snapshot();
    // Each lambda damages one live file. They use ASSERT, which returns from the lambda, so a
    // failed open skips only that damage step.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"Bank1.DB of zeros",
         [&] {
             QFile f(QDir(data).filePath(QStringLiteral("Bank1.DB")));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The file is overwritten with zeros of the same length, so size alone gives no sign
             // of the damage.
             f.write(QByteArray(f.size(), '\0'));
         }},
        {"bankjd.DB cut to half",
         [&] {
             QFile f(QDir(data).filePath(QStringLiteral("bankjd.DB")));
             // The file is halved, for example 8192 bytes become 4096, cutting it at a page
             // boundary if the file is a whole number of pages.
             ASSERT_TRUE(f.resize(f.size() / 2));
         }},
        {"bankjd.DB missing", [&] { QFile::remove(QDir(data).filePath(QStringLiteral("bankjd.DB"))); }},
        {"bankvh.DB not a database",
         [&] {
             QFile f(QDir(data).filePath(QStringLiteral("bankvh.DB")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("not a table\n");
         }},
    };
    // Every round restores from the same backup, so after each round the snapshot must again equal
    // `saved`.
    for (const auto &[what, damage] : cases) {
        SCOPED_TRACE(what);
        // In the second and later rounds this insert works only because the previous restore left
        // db connected. It makes the live data differ from `saved` before each damage.
        exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (12,12,4,1)");
        // The connection is closed before the damage, so the engine holds no open handle or cached
        // page of the file being spoiled.
        db.close();
        damage();
        const auto r = backup::restoreDataFolder(db, backupFolder());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(snapshot(), saved);
        EXPECT_EQ(foldersInData(), QStringList());
    }
}

// A second connection outside the program takes an exclusive lock on the live bankjd. The restore
// must stop, name that table, leave every live byte and db's connection as they were, and leave no
// folder behind.
TEST_F(BackupStoreTest, ATableAnotherProgramHoldsStopsTheRestoreAndChangesNothing)
{
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
    exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (12,12,4,1)");
    // A 50 ms busy timeout makes the restore's lock attempt give up soon instead of waiting on the
    // other connection.
    db.setBusyTimeout(50);
    const auto bytes = liveBytes();
    // The connection opens sqlite3 directly, not the program's Database class.
    sqlite3 *other = nullptr;
    sqlite3_open(QDir(data).filePath(QStringLiteral("bankjd.DB")).toUtf8().constData(), &other);
    // BEGIN EXCLUSIVE takes the write lock on bankjd.DB and keeps it until the ROLLBACK below, so
    // the restore runs while the table is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto r = backup::restoreDataFolder(db, backupFolder());
    // The lock is released only after the restore has returned.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.outcome, backup::Outcome::Refused);
    EXPECT_EQ(r.message, kRestoreFailed + QStringLiteral("\nجدول bankjd.DB در اختيار برنامه ديگري است؛ آن برنامه را "
                                                         "ببنديد و دوباره سعي كنيد"))
        << r.message.toStdString();
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(liveBytes(), bytes);
    EXPECT_EQ(foldersInData(), QStringList());
}

// A list with CRLF line ends, a list of the earlier format, and a backup table switched to WAL
// must all restore. In the earlier format the second line is not an identity, there is no sum
// line, and each hash is over the file's bytes alone.
TEST_F(BackupStoreTest, ListsWithWindowsLineEndsOrOfTheEarlierFormatAreRead)
{
    const std::vector<std::pair<const char *, std::function<QByteArray(const QString &)>>> cases = {
        {"Windows line ends", [](const QString &folder) { return listOf(folder).replace("\n", "\r\n"); }},
        {"the earlier format, without identity and sum",
         [](const QString &folder) {
             // The earlier header is the same as the current one except for its version number.
             // Compare the "9" that is refused as another format.
             QByteArray list = "Boravest backup 1\n";
             for (const QString &f : backup::tableFilesOf(folder)) {
                 QFile file(QDir(folder).filePath(f));
                 EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                 const QByteArray bytes = file.readAll();
                 // The hash here has no identity prefix, unlike the one reseal writes.
                 list += f.toUtf8() + '\t' + QByteArray::number(bytes.size()) + '\t' +
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
             }
             return list;
         }},
        {"a table kept in write-ahead-log mode",
         [](const QString &folder) {
             sqlite3 *c = nullptr;
             sqlite3_open(QDir(folder).filePath(QStringLiteral("bankfz.DB")).toUtf8().constData(), &c);
             EXPECT_EQ(sqlite3_exec(c, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(c);
             // Switching to WAL rewrites bankfz.DB's header, so the list is written anew to match
             // the changed bytes.
             reseal(folder);
             return listOf(folder);
         }},
    };
    for (const auto &[what, rewrite] : cases) {
        SCOPED_TRACE(what);
        // A fresh backup each round, so each case rewrites the list of a whole backup, not one
        // left rewritten by the case before.
        ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
        const auto saved = snapshot();
        // The rewrite reads the backup folder and its result replaces the list there.
        writeList(backupFolder(), rewrite(backupFolder()));
        exec("delete from bankjd");
        const auto r = backup::restoreDataFolder(db, backupFolder());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        // A list of the earlier format carries no date, so `made` may come from the time the list
        // file was written.
        EXPECT_TRUE(r.backup.made.isValid()); // from the list, or when its file was written
        // Every table restored keeps a rollback journal: no -wal or -shm file
        // beside it, its header says so (bytes 18 and 19).
        for (const auto &[file, bytes] : liveBytes().asKeyValueRange()) {
            EXPECT_FALSE(file.endsWith(QLatin1String("-wal")) || file.endsWith(QLatin1String("-shm"))) << file.toStdString();
            // The match ignores case because the table files use both .DB and .db.
            if (file.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
                // In the SQLite file header, bytes 18 and 19 are the write and read format
                // versions. 1 means a rollback journal and 2 means WAL, so 1 and 1 shows the WAL
                // case came back in rollback mode.
                EXPECT_EQ(bytes.mid(18, 2), QByteArray("\x01\x01")) << file.toStdString();
            }
        }
        EXPECT_EQ(snapshot(), saved);
    }
}

// A Tick is called at each step of a restore and a backup. The one here throws std::bad_alloc at a
// chosen step. Each run must report the memory message and leave the live files, folders,
// connection and the existing BackubData as they were. The old backup must still restore.
TEST_F(BackupStoreTest, RunningOutOfMemoryAnywhereLeavesEverythingAsItWas)
{
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
    const auto saved = snapshot();
    exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (12,12,4,1)");
    const QString noMemory = QStringLiteral("\nحافظه براي اين كار كافي نيست");
    // The memory runs out after that many steps of a restore and of a
    // backup: while the copies are staged or made, while a restore swaps,
    // and before a backup takes its place.
    for (const auto &[steps, backupSteps] : {std::pair{1, 1}, {5, 5}, {30, 14}}) {
        SCOPED_TRACE(steps);
        // `left` counts down to the step that throws. For the pair {5, 5}, the restore's fifth
        // tick throws; `left` is then set to 5 again, so the backup's fifth tick throws too.
        int left = steps;
        const backup::Tick outOfMemory = [&] {
            if (--left == 0)
                throw std::bad_alloc();
        };
        const auto bytes = liveBytes();
        const auto r = backup::restoreDataFolder(db, backupFolder(), {}, outOfMemory);
        EXPECT_EQ(r.message, kRestoreFailed + noMemory) << r.message.toStdString();
        EXPECT_EQ(liveBytes(), bytes);
        EXPECT_EQ(foldersInData(), QStringList());
        EXPECT_TRUE(db.connected());

        // The backup's step counts differ from the restore's in the last pair: 14 against 30.
        left = backupSteps;
        const auto b = backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen")), outOfMemory);
        EXPECT_EQ(b.message, kBackupFailed + noMemory) << b.message.toStdString();
        // The chosen folder must hold only BackubData, so a stopped backup leaves nothing beside
        // it.
        EXPECT_EQ(QDir(root.filePath(QStringLiteral("chosen"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("BackubData")});
    }
    // The earlier backup is whole.
    ASSERT_TRUE(backup::restoreDataFolder(db, backupFolder()).ok());
    // After all the stopped backups and restores, the backup made at the start still gives back
    // the rows as they were then.
    EXPECT_EQ(snapshot(), saved);
}

TEST_F(BackupStoreTest, DamagedBackupIsRefusedAndTheLiveDataStays)
{
    // Each case damages the backup's copy of bankfz.DB in a different way: the header written
    // over, the pages after the first zeroed, or the content replaced with a script line. Each
    // must be refused by name while the live rows stay.
    const std::vector<std::pair<const char *, std::function<void(QFile &)>>> cases = {
        {"header overwritten", [](QFile &f) { f.write(QByteArray(100, 'x')); }},
        {"pages zeroed", [](QFile &f) { f.seek(4096); f.write(QByteArray(f.size() - 4096, '\0')); }},
        {"not a table file", [](QFile &f) { f.resize(0); f.write("#!/bin/sh\n"); }},
    };
    // A new backup each round, so the only damage is this case's.
    for (const auto &[name, damage] : cases) {
        SCOPED_TRACE(name);
        // QFile opens with its position at 0, so the header case writes over the first 100 bytes,
        // the size of an SQLite header.
        ASSERT_TRUE(backup::backupDataFolder(db.directory(), root.filePath(QStringLiteral("chosen"))).ok());
        QFile f(QDir(backupFolder()).filePath(QStringLiteral("bankfz.DB")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        damage(f);
        f.close();
        // A live row the backup lacks. If the refused restore had replaced the tables anyway, the
        // snapshot would lose it.
        exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (12,12,2,2)");
        const auto live = snapshot();

        const auto r = backup::restoreDataFolder(db, backupFolder());
        EXPECT_EQ(r.outcome, backup::Outcome::Refused);
        // Only the damaged file is listed as damaged.
        EXPECT_EQ(r.damaged, QStringList{QStringLiteral("bankfz.DB")});
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("بازيابي انجام نشد -مسير داده ها را تصحيح كنيد\n")));
        EXPECT_EQ(snapshot(), live);
    }
}

// Each wrong backup or restore path must be refused with its own outcome and message. Blank paths,
// a target that is or lies inside the data folder, reached directly or through a link, a data
// folder inside the target, a regular file, and a file named BackubData are all refused.
TEST_F(BackupStoreTest, WrongPathsAreRefusedSayingWhy)
{
    // A data folder named like the backup folder, and one inside a folder of
    // that name.
    const QString named = root.filePath(QStringLiteral("BackubData"));
    // A data folder named BackubData. Backing it up into its parent, root, would make the target
    // that same folder.
    const QString inner = root.filePath(QStringLiteral("outer/BackubData/data"));
    for (const QString &f : {named, inner}) {
        QDir().mkpath(f);
        schema::createDataFolder(f);
    }
    // A symbolic link to the data folder. Passing "link/" must be seen as the data folder once the
    // link is resolved.
    const QString link = root.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(data, link));
    // A regular file offered as the backup folder.
    const QString file = root.filePath(QStringLiteral("notes.txt"));
    // A folder that holds a plain file named BackubData, so the target folder cannot be made
    // there.
    const QString holdsFile = root.filePath(QStringLiteral("holds"));
    QDir().mkpath(holdsFile);
    for (const QString &f : {file, QDir(holdsFile).filePath(QStringLiteral("BackubData"))}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("x") == 1);
    }
    // Each row gives the data folder, the folder chosen, and the outcome and message expected. A
    // chosen path of two spaces counts as no path at all.
    const struct {
        QString dataFolder, chosen;
        backup::Outcome outcome;
        QString message;
    } backups[] = {
        {data, QStringLiteral("  "), backup::Outcome::NoPath,
         QStringLiteral(".مسير جديد براي پشتيبان مشخص نشده است دوباره سعي كنيد")},
        {named, root.path(), backup::Outcome::SameFolder,
         kBackupFailed + QStringLiteral("\nپوشه انتخاب شده همان پوشه داده ها است")},
        {data, data, backup::Outcome::SameFolder, kBackupFailed + QStringLiteral("\nپوشه پشتيبان نمي تواند درون پوشه داده ها باشد")},
        {data, link + QLatin1Char('/'), backup::Outcome::SameFolder,
         kBackupFailed + QStringLiteral("\nپوشه پشتيبان نمي تواند درون پوشه داده ها باشد")},
        {inner, root.filePath(QStringLiteral("outer")), backup::Outcome::SameFolder,
         kBackupFailed + QStringLiteral("\nپوشه داده ها درون پوشه پشتيبان است")},
        {data, file, backup::Outcome::Failed, kBackupFailed + QStringLiteral("\nمسير انتخاب شده پوشه نيست؛ يك پرونده است")},
        {data, holdsFile, backup::Outcome::Failed,
         kBackupFailed + QStringLiteral("\nدر مسير انتخاب شده پرونده اي به نام BackubData هست؛ پوشه پشتيبان ساخته نمي شود")},
    };
    for (const auto &c : backups) {
        SCOPED_TRACE(c.chosen.toStdString());
        const auto b = backup::backupDataFolder(c.dataFolder, c.chosen);
        EXPECT_EQ(b.outcome, c.outcome);
        EXPECT_EQ(b.message, c.message) << b.message.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(QStringLiteral("BackubData"))));

    // The restores below must leave the live files byte for byte as they are.
    const auto live = liveBytes();
    const QString onData = kRestoreFailed + QStringLiteral("\nپوشه انتخاب شده همان پوشه داده ها است");
    // Rows for the restores. An empty path gives NoPath with an empty message. root holds no table
    // and gives NoTables. The data folder, with a trailing slash or through the link, gives
    // SameFolder.
    const struct {
        QString folder;
        backup::Outcome outcome;
        QString message;
    } restores[] = {
        {QString(), backup::Outcome::NoPath, QString()},
        {root.path(), backup::Outcome::NoTables, QStringLiteral(".مسير جديد براي بازيابي داده ها مشخص نشده است دوباره سعي كنيد")},
        {data, backup::Outcome::SameFolder, onData},
        {data + QLatin1Char('/'), backup::Outcome::SameFolder, onData},
        {link, backup::Outcome::SameFolder, onData},
    };
    for (const auto &c : restores) {
        SCOPED_TRACE(c.folder.toStdString());
        // The connection must stay open after each refusal.
        const auto r = backup::restoreDataFolder(db, c.folder);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message) << r.message.toStdString();
        EXPECT_TRUE(db.connected());
    }
    EXPECT_EQ(liveBytes(), live);
}

#ifdef Q_OS_UNIX
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// The child mounts a 64 KiB disk of its own and backs up onto it. It sends the message back over a
// pipe, and the message must name a full disk in the backup folder. Where mounting is not allowed,
// the child exits with 77 and the test is skipped.
TEST_F(BackupStoreTest, ABackupOntoAFullDiskSaysSo)
{
    // A child mounts a disk of 64 KiB of its own and backs up onto it.
    const QString small = root.filePath(QStringLiteral("small"));
    QDir().mkpath(small);
    int out[2];
    // out[0] is the read end, kept by the parent, and out[1] the write end, kept by the child.
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child's work sits in this branch and ends with _exit, so it never runs the rest of the
    // test or gtest's teardown.
    if (child == 0) {
        close(out[0]);
        // The child's own user, mapped to the same user outside, may mount.
        const QByteArray uid = "0 " + QByteArray::number(getuid()) + " 1";
        const QByteArray gid = "0 " + QByteArray::number(getgid()) + " 1";
        // Writes the whole text to the /proc file in one go and reports whether every byte was
        // written.
        auto put = [](const char *file, const QByteArray &text) {
            QFile f{QString::fromLatin1(file)};
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        // The new user namespace gives the mount rights. setgroups must be set to "deny" before an
        // unprivileged process may write gid_map. The recursive private remount keeps the tmpfs
        // mount from reaching the parent's view.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !put("/proc/self/uid_map", uid) ||
            !put("/proc/self/setgroups", "deny") || !put("/proc/self/gid_map", gid) ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", small.toUtf8().constData(), "tmpfs", 0, "size=64k") != 0)
            _exit(77);
        // This backup runs inside the child's namespace, so its target is the 64 KiB tmpfs.
        const QByteArray m = backup::backupDataFolder(data, small).message.toUtf8();
        // The exit code is 0 only if the whole message reached the pipe.
        _exit(write(out[1], m.constData(), size_t(m.size())) == m.size() ? 0 : 1);
    }
    // The parent closes its write end, so read returns 0 once the child has exited and the loop
    // below ends.
    close(out[1]);
    QByteArray message;
    char piece[512];
    for (ssize_t n; (n = read(out[0], piece, sizeof piece)) > 0;)
        message.append(piece, n);
    close(out[0]);
    int status = 0;
    // Waiting after the pipe is drained ensures the exit status is known before the skip check.
    waitpid(child, &status, 0);
    // Exit code 77 means the namespace or mount setup failed in the child. That is an environment
    // limit and not a result, so the test is skipped.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no disk of its own can be mounted here";
    EXPECT_EQ(QString::fromUtf8(message),
              kBackupFailed + QStringLiteral("\nدر پوشه پشتيبان نمي توان نوشت: جاي خالي ديسك تمام شده است"))
        << message.toStdString();
}

// Two backups of different data are made. A child then loops forever through a backup and restores
// of each and is killed at set points. After each kill, recovery runs and every table must pass
// the check. The rows must equal one of the two states whole.
TEST_F(BackupStoreTest, KilledBackupOrRestoreLeavesASoundDataFolder)
{
    // Two backups of different data; a child backs up and restores one and
    // then the other without end, and is killed at several points (a
    // negative delay: that many steps after a restore starts its swap). The
    // folder it leaves opens, passes the check and, once an interrupted
    // restore is put back, holds one of the two states whole.
    auto backupTo = [&](const char *name) {
        EXPECT_TRUE(backup::backupDataFolder(data, root.filePath(QLatin1String(name))).ok());
        return backup::backupTarget(root.filePath(QLatin1String(name)));
    };
    // `first` is the data the backup in "one" holds.
    const auto first = snapshot();
    const QString firstBackup = backupTo("one");
    exec("insert into Bank1 (SHPROJE, NAME) values (40, 'c')");
    exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (40,40,3,1)");
    exec("delete from bankjd");
    const auto second = snapshot();
    // `second` is the data the backup in "two" holds, after a new project and unit and an emptied
    // bankjd.
    const QString secondBackup = backupTo("two");
    // The parent closes its connection, so the child's restores are the only jobs on the data
    // folder while it runs.
    db.close();
    // This marker exists while a restore is swapping tables. The negative delays wait for it to
    // appear before counting.
    const QString swapping = QDir(data).filePath(QStringLiteral("~brvrestore.old/~swapping"));
    // A delay of 0 or more is a sleep in milliseconds before the kill. A negative one, for example
    // -30, waits for the marker and then makes 30 more existence checks before the kill.
    for (int delay : {0, 3, 7, 15, 30, 60, -1, -10, -30, -100, -300, -1000}) {
        SCOPED_TRACE(delay);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch, because its loop has no end. Only the SIGKILL below
        // stops it.
        if (child == 0) {
            pf::db::Database own;
            own.setDirectory(data);
            // A backup first, so a kill can also land during a backup while the restores' data
            // sits on disk.
            for (;;) {
                backup::backupDataFolder(data, root.filePath(QStringLiteral("three")));
                backup::restoreDataFolder(own, firstBackup);
                backup::restoreDataFolder(own, secondBackup);
            }
        }
        // A sleep only for the positive delays. For the negative ones the marker polling below
        // does the waiting.
        if (delay >= 0)
            usleep(useconds_t(delay) * 1000);
        // An empty busy wait on the marker, capped at a million polls so a missed swap still ends
        // the wait.
        for (int polls = 0; delay < 0 && polls < 1000000 && !QFile::exists(swapping); ++polls) {
        }
        // These existence checks serve as a count of file-system calls, moving the kill further
        // into the swap without any sleep.
        for (int steps = 0; steps < -delay; ++steps)
            QFile::exists(swapping);
        // SIGKILL cannot be caught, so the child stops wherever it is. waitpid then reaps it
        // before the parent touches the folder.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Recovery puts back any tables a stopped swap had set aside. Without it, a folder killed
        // mid-swap could hold tables from both states.
        backup::recoverInterruptedRestore(data);
        // Each table file must pass checkTableFile against its definition, whatever point the kill
        // hit.
        for (const auto &t : schema::dataFolderTables()) {
            EXPECT_TRUE(pf::db::checkTableFile(QDir(data).filePath(t.fileName), t).ok()) << t.fileName.toStdString();
        }
        // Opening must work and the rows must be one of the two states whole, not a mix.
        db.open();
        const auto now = snapshot();
        EXPECT_TRUE(now == first || now == second);
        db.close();
    }
}
#endif

// Each case spoils a fresh backup in one way, and the restore must be refused with the cause as
// the message's second line. Only the file to blame is named in `damaged`, and the live bytes,
// rows and folders stay as they were.
TEST_F(BackupStoreTest, ARestoreTakesOnlyAWholeBackupOfTheProgramsTables)
{
    // An older backup, for the case of a folder mixed from two: it has a
    // project 8 with a unit, deleted since.
    exec("insert into Bank1 (SHPROJE, NAME) values (8, 'c')");
    // Project 8 with one unit is in the older backup only. A bankvh from it, put into a newer
    // backup, carries a row whose project Bank1 there lacks.
    exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (8,8,0,1)");
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("older"))).ok());
    // The unit is deleted before its project.
    exec("delete from bankvh where Shproje = 8");
    exec("delete from Bank1 where SHPROJE = 8");
    // A new unit for project 12 makes the live bankvh differ from the older backup's even at the
    // same size.
    exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (12,12,2,1)");
    // The older backup's own folder, for copying its bankvh.DB and its list line into the newer
    // backup.
    const QString older = backup::backupTarget(root.filePath(QStringLiteral("older")));
    // Paths inside the current backup folder.
    auto path = [&](const char *file) { return QDir(backupFolder()).filePath(QLatin1String(file)); };
    auto remove = [&](std::initializer_list<const char *> files) {
        for (const char *f : files)
            QFile::remove(path(f));
    };
    // Returns the program's definition of `file` with only `field`'s type changed. replaceByTable
    // then makes a table of that shape.
    auto changedField = [](const char *file, const char *field, pf::db::FieldType type) {
        pf::db::TableDef def = *schema::tableDef(QLatin1String(file));
        for (auto &f : def.fields)
            if (f.name == QLatin1String(field))
                f.type = type;
        return def;
    };
    // `why` is checked after kRestoreFailed and a newline. `refusedFor` empty means `damaged` must
    // be empty, because the fault lies in the folder or list as a whole.
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> spoil;
        QString why;       // the message's second line
        QString refusedFor; // the file named, if any
    };
    // Every spoiled backup is resealed where the list would otherwise refuse it first. That way
    // each case reaches the check it is meant to show.
    const std::vector<Case> cases = {
        {"another program's SQLite file as Bank1.DB",
         [&](const QString &folder) {
             // A valid SQLite file with an unrelated table takes the place of Bank1.DB. It passes
             // as SQLite, so only the check of the program's tables refuses it.
             remove({"Bank1.DB"});
             sqlite3 *other = nullptr;
             sqlite3_open(path("Bank1.DB").toUtf8().constData(), &other);
             sqlite3_exec(other, "create table foo (x); insert into foo values (1)", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             // Resealed, so the file's new size and hash are in the list.
             reseal(folder);
         },
         QStringLiteral("پرونده Bank1.DB جدول اين برنامه نيست"), QStringLiteral("Bank1.DB")},
        {"bankvh.DB with three columns",
         [&](const QString &folder) {
             pf::db::TableDef def = *schema::tableDef(QStringLiteral("bankvh.DB"));
             // Only the first three fields are kept. The message names T_tabage as a field it
             // lacks.
             def.fields.resize(3);
             // The indexes are cleared too, so createTable is not handed indexes on fields that
             // are gone.
             def.indexes.clear();
             // The replacement goes into the backup folder, not the live one.
             replaceByTable(path("bankvh.DB"), def);
             reseal(folder);
         },
         QStringLiteral("جدول bankvh.DB فيلد T_tabage را ندارد"), QStringLiteral("bankvh.DB")},
        {"a space table whose temperatures are texts",
         [&](const QString &folder) {
             // Ti_ made a text field, where the program's definition has another type. The message
             // names the field and the table.
             replaceByTable(path("bankfz.DB"), changedField("bankfz.DB", "Ti_", pf::db::FieldType::String));
             reseal(folder);
         },
         QStringLiteral("فيلد Ti_ در جدول bankfz.DB از نوع ديگري است"), QStringLiteral("bankfz.DB")},
        {"damaged pages, the list made again",
         [&](const QString &folder) {
             QFile f(path("bankjd.DB"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(4096);
             // Every byte after the first page becomes 0x55. The header stays good, so the damage
             // is found only inside the file.
             f.write(QByteArray(f.size() - 4096, '\x55'));
             f.close();
             // The list is written for the damaged bytes, so size and hash match and only the
             // table's own check is left to refuse it.
             reseal(folder);
         },
         QStringLiteral("جدول bankjd.DB آسيب ديده است"), QStringLiteral("bankjd.DB")},
        {"cut short by a full disk: three files and the list missing",
         [&](const QString &) { remove({"BankFont.DB", "Vaziat.db", "BankColors.DB", backup::kManifestName}); },
         QStringLiteral("اين پوشه پشتيبان كامل اين برنامه نيست: فهرست پشتيبان در آن پيدا نشد"), QString()},
        {"only Bank1.DB",
         [&](const QString &folder) {
             // Every file but Bank1.DB goes, the list included, so the folder is refused for
             // having no list.
             for (const QString &f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                 if (f != QLatin1String("Bank1.DB"))
                     QFile::remove(QDir(folder).filePath(f));
         },
         QStringLiteral("اين پوشه پشتيبان كامل اين برنامه نيست: فهرست پشتيبان در آن پيدا نشد"), QString()},
        {"a file gone after the list was made", [&](const QString &) { remove({"bankjd.DB"}); },
         QStringLiteral("جدول bankjd.DB در پوشه پشتيبان نيست"), QStringLiteral("bankjd.DB")},
        {"mixed with an older backup",
         [&](const QString &) {
             remove({"bankvh.DB"});
             // The older bankvh.DB is copied in without resealing. Its hash was made under the
             // older identity, so the current list does not match it.
             QFile::copy(QDir(older).filePath(QStringLiteral("bankvh.DB")), path("bankvh.DB"));
         },
         QStringLiteral("جدول bankvh.DB با فهرست پشتيبان نمي خواند: ناقص است يا پس از تهيه پشتيبان تغيير كرده است"),
         QStringLiteral("bankvh.DB")},
        {"a list that lacks a table the program has",
         [&](const QString &folder) { reseal(folder, {QStringLiteral("Vaziat.db")}); },
         QStringLiteral("جدول Vaziat.db در فهرست پشتيبان نيست"), QStringLiteral("Vaziat.db")},
        {"a list in another format",
         [&](const QString &) {
             QFile f(path(backup::kManifestName));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Written at position 0 over the start of the header line, this changes its version
             // to one the program does not read.
             f.write("Boravest backup 9");
         },
         QStringLiteral("فهرست پشتيبان اين پوشه خوانده نمي شود؛ پشتيبان با نسخه ديگري از برنامه تهيه شده است"),
         QString()},
        {"a file and its line from another backup",
         [&](const QString &folder) {
             remove({"bankvh.DB"});
             QFile::copy(QDir(older).filePath(QStringLiteral("bankvh.DB")), path("bankvh.DB"));
             // Returns the list line for bankvh.DB, or an empty array when there is none.
             auto lineOf = [](const QByteArray &list) {
                 for (const QByteArray &l : list.split('\n'))
                     if (l.startsWith("bankvh.DB\t"))
                         return l;
                 return QByteArray();
             };
             const QByteArray list = listOf(folder);
             // The newer list gets the older list's bankvh line while its sum stays as before. The
             // list is then refused as a whole, and no file is named.
             writeList(folder, QByteArray(list).replace(lineOf(list), lineOf(listOf(older))));
         },
         QStringLiteral("فهرست پشتيبان اين پوشه ناقص است يا پس از تهيه پشتيبان تغيير كرده است"), QString()},
        {"a list cut short",
         [&](const QString &folder) { writeList(folder, listOf(folder).chopped(90)); },
         QStringLiteral("فهرست پشتيبان اين پوشه ناقص است يا پس از تهيه پشتيبان تغيير كرده است"), QString()},
        {"a file from another backup, the list written anew",
         [&](const QString &folder) {
             remove({"bankvh.DB"});
             QFile::copy(QDir(older).filePath(QStringLiteral("bankvh.DB")), path("bankvh.DB"));
             // Resealed, the older bankvh passes size and hash. Its project-8 unit has no project
             // in this backup's Bank1, so the message counts 1 row without a project.
             reseal(folder);
         },
         QStringLiteral("1 رديف جدول bankvh.DB به هيچ پروژه اي تعلق ندارد"), QStringLiteral("bankvh.DB")},
        {"surfaces of a space that is not there",
         [&](const QString &folder) {
             sqlite3 *other = nullptr;
             sqlite3_open(path("bankjd.DB").toUtf8().constData(), &other);
             // Every wall row is moved to space 9. bankfz has only spaces 5 and 6, so the one wall
             // row has no space.
             sqlite3_exec(other, "update bankjd set CodeFaza = 9", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             reseal(folder);
         },
         QStringLiteral("1 رديف جدول bankjd.DB به هيچ فضايي تعلق ندارد"), QStringLiteral("bankjd.DB")},
        {"a list naming a file the folder does not hold",
         [&](const QString &folder) { reseal(folder, {}, "Ghost.DB\t4096\t" + QByteArray(64, 'a') + '\n'); },
         QStringLiteral("فهرست پشتيبان از Ghost.DB نام مي برد كه نام جدولي از اين برنامه نيست"), QString()},
        {"a list naming a path", [&](const QString &folder) { reseal(folder, {}, "../x.DB\t4096\t" + QByteArray(64, 'a') + '\n'); },
         QStringLiteral("فهرست پشتيبان از ../x.DB نام مي برد كه نام جدولي از اين برنامه نيست"), QString()},
        {"an empty list", [&](const QString &folder) { writeList(folder, "\n"); },
         QStringLiteral("فهرست پشتيبان %1 در اين پوشه خالي است").arg(QStringLiteral("~brvbackup.lst")), QStringLiteral("~brvbackup.lst")},
        {"a huge sparse file in the place of a table",
         [&](const QString &) {
             QFile f(path("word.DB"));
             // 64 << 30 is 64 GiB. Resizing leaves a sparse file that takes little disk but no
             // longer matches the list's size, and the refusal names word.DB.
             ASSERT_TRUE(f.resize(qint64(64) << 30));
         },
         QStringLiteral("جدول word.DB با فهرست پشتيبان نمي خواند: ناقص است يا پس از تهيه پشتيبان تغيير كرده است"),
         QStringLiteral("word.DB")},
    };
    // Each case starts from a new backup in the same chosen folder, made over the spoiled one of
    // the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier case's spoiled folder is replaced here, so every refusal comes from one
        // spoiling only.
        ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
        c.spoil(backupFolder());
        const auto rows = snapshot();
        // Taken after spoiling and before the restore, these are what the refusal must leave.
        const auto bytes = liveBytes();
        const auto r = backup::restoreDataFolder(db, backupFolder());
        EXPECT_EQ(r.outcome, backup::Outcome::Refused);
        EXPECT_EQ(r.message, kRestoreFailed + QLatin1Char('\n') + c.why) << r.message.toStdString();
        EXPECT_EQ(r.damaged, c.refusedFor.isEmpty() ? QStringList() : QStringList{c.refusedFor});
        EXPECT_EQ(liveBytes(), bytes);
        EXPECT_EQ(snapshot(), rows);
        EXPECT_EQ(foldersInData(), QStringList());
    }
}

// A backup of bad live data must fail, leaving the earlier BackubData in place and whole, as a
// restore from it shows. The two cases are a missing live table and a table whose definition is
// not the program's.
TEST_F(BackupStoreTest, AFailedBackupSaysWhyAndKeepsTheEarlierOne)
{
    const auto earlier = snapshot();
    // This backup holds `earlier`, without project 50.
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
    exec("insert into Bank1 (SHPROJE, NAME) values (50, 'later')");
    // The live Vaziat.db that each case spoils.
    const QString vaziat = QDir(data).filePath(QStringLiteral("Vaziat.db"));
    const struct {
        const char *what;
        std::function<void()> spoil;
        QString why;
    } cases[] = {
        {"a table file missing from the data folder", [&] { QFile::remove(vaziat); },
         QStringLiteral("جدول Vaziat.db در پوشه داده ها نيست")},
        {"a table file that is not the program's",
         [&] {
             pf::db::TableDef def = *schema::tableDef(QStringLiteral("Vaziat.db"));
             // The first field is dropped. The message names Form11_Left as the missing field.
             def.fields.removeFirst();
             replaceByTable(vaziat, def);
         },
         QStringLiteral("جدول Vaziat.db فيلد Form11_Left را ندارد")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The connection is closed before the file it might hold open is removed or replaced.
        db.close();
        c.spoil();
        // The backup must fail from the data folder's side: Failed, with kBackupDataFailed.
        const auto b = backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen")));
        EXPECT_EQ(b.outcome, backup::Outcome::Failed);
        EXPECT_EQ(b.message, kBackupDataFailed + QLatin1Char('\n') + c.why) << b.message.toStdString();
        // Only the old BackubData remains in the chosen folder.
        EXPECT_EQ(QDir(root.filePath(QStringLiteral("chosen"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("BackubData")});
        // The earlier backup is whole: it brings the data folder back.
        db.open();
        // The restore also brings back the Vaziat.db the case removed or replaced.
        ASSERT_TRUE(backup::restoreDataFolder(db, backupFolder()).ok());
        EXPECT_EQ(snapshot(), earlier);
        // Project 50 is added again, so the next case's failed backup again runs over data that
        // differs from the backup.
        exec("insert into Bank1 (SHPROJE, NAME) values (50, 'later')");
    }
}

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Every file under `folder`, byte for byte, links not followed.
QMap<QString, QByteArray> bytesUnder(const QString &folder)
{
    // The keys are full paths, so results from different roots do not compare equal.
    QMap<QString, QByteArray> all;
    // Without QDirIterator::FollowSymlinks the iterator does not descend through linked folders,
    // so a link is recorded once, as itself.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        QFile file(f.filePath());
        // A link records its target path, a readable file its bytes, and anything else "dir". A
        // file that cannot be opened also records "dir", so only its presence is compared.
        all.insert(f.filePath(), f.isSymLink() ? f.symLinkTarget().toUtf8()
                                 : f.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                 : QByteArray("dir"));
    }
    return all;
}

// Something planted, the job it meets and what that says.
struct PlantedCase {
    // A label for SCOPED_TRACE.
    const char *what;
    // Changes files before the job runs.
    std::function<void()> plant;
    // Returns the message of the backup, restore or start under test.
    std::function<QString()> job;
    // The message the job must return.
    QString said;
};

// What `job` says, run in a child that may take at most two seconds: a job
// that blocks fails the test instead of holding it.
QString withinTwoSeconds(const std::function<QString()> &job)
{
    // out[0] is read by the parent and out[1] written by the child.
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    // The job runs in a forked child, so a read that blocks on a pipe holds the child only.
    const pid_t child = fork();
    // The child branch ends in _exit, never returning into the test.
    if (child == 0) {
        close(out[0]);
        // The child works on its copy of the parent's memory, so effects on variables do not reach
        // the parent, though effects on files do.
        const QByteArray m = job().toUtf8();
        // Exit 0 only when the whole message was written.
        _exit(write(out[1], m.constData(), size_t(m.size())) == m.size() ? 0 : 1);
    }
    // Closing the parent's write end lets read return 0 once the child has closed its own.
    close(out[1]);
    QByteArray said;
    // The poll waits for data or end of file on the read end.
    pollfd p{out[0], POLLIN, 0};
    char piece[512];
    // n starts at 1 so the loop runs at least once.
    ssize_t n = 1;
    // Each wait allows 2000 ms. The loop ends on end of file (n == 0), a read error, or a wait
    // that ran out.
    while (n > 0 && poll(&p, 1, 2000) > 0)
        if ((n = read(out[0], piece, sizeof piece)) > 0)
            said.append(piece, n);
    close(out[0]);
    // n still above zero means the last poll timed out with no end of file, so the child is still
    // running. It is killed and the test fails.
    if (n > 0) {
        kill(child, SIGKILL);
        ADD_FAILURE() << "the job blocked";
    }
    // The child is reaped whether it ended by itself or was killed.
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(said);
}

} // namespace

// BackubData is a link to a folder with unrelated files. Two backups there must keep those files
// and the link, and a restore must read from it. A folder named like a table there must be
// refused, and so must a link to the data folder or to nothing.
TEST_F(BackupStoreTest, ABackubDataThatIsALinkTakesTheBackupBesideWhatItHoldsOrIsRefused)
{
    // The folder the link points to, with a subfolder album. The file notes.DB has a table-like
    // extension without being a table.
    const QString other = root.filePath(QStringLiteral("external/photos"));
    QDir().mkpath(other + QStringLiteral("/album"));
    for (const char *f : {"a.jpg", "album/b.jpg", "notes.DB"}) {
        QFile out(QDir(other).filePath(QLatin1String(f)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(f) > 0);
    }
    const QString chosen = root.filePath(QStringLiteral("chosen"));
    QDir().mkpath(chosen);
    // backupFolder() is root/chosen/BackubData, made here as a link.
    ASSERT_TRUE(QFile::link(other, backupFolder()));
    // Only the entries present before are checked later, so table files the backup adds do not
    // count as changes.
    const auto before = bytesUnder(other);
    const auto saved = snapshot();
    // The second round makes a backup over the first one at the same link.
    for (int round = 0; round < 2; ++round) { // a first backup there and one over it
        const auto b = backup::backupDataFolder(data, chosen);
        ASSERT_TRUE(b.ok()) << b.message.toStdString();
        const auto after = bytesUnder(other);
        // Each unrelated file, including notes.DB, still has its bytes.
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        // The chosen folder still holds only BackubData.
        EXPECT_EQ(QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("BackubData")});
        // The link must not have been replaced by a real folder.
        EXPECT_TRUE(QFileInfo(backupFolder()).isSymLink());
    }
    exec("delete from bankjd");
    // Bankjd is emptied and then restored through the link.
    ASSERT_TRUE(backup::restoreDataFolder(db, backupFolder()).ok());
    EXPECT_EQ(snapshot(), saved);
    // A folder there in the place of a table takes no backup.
    ASSERT_TRUE(QDir().mkpath(QDir(other).filePath(QStringLiteral("BANKJD.DB"))));
    // BANKJD.DB differs from bankjd.DB only in case, and being a folder it cannot be replaced by
    // the table, so the backup is refused.
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message,
              kBackupFailed + QStringLiteral("\nپوشه اي به نام BANKJD.DB در پوشه پشتيبان هست؛ جدول در جاي آن گذاشته نمي شود"));
    // The folder is removed again before the link cases.
    QDir(QDir(other).filePath(QStringLiteral("BANKJD.DB"))).removeRecursively();

    // A link to the data folder itself, or to nothing.
    const auto live = liveBytes();
    // QFile::remove deletes the link itself, not the folder it points to.
    QFile::remove(backupFolder());
    // Now BackubData leads to the data folder, so the backup would land in it.
    ASSERT_TRUE(QFile::link(data, backupFolder()));
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message,
              kBackupFailed + QStringLiteral("\nپوشه انتخاب شده همان پوشه داده ها است"));
    EXPECT_EQ(liveBytes(), live);
    QFile::remove(backupFolder());
    // A link to a path that does not exist.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("nowhere")), backupFolder()));
    // A link that reaches no folder is refused.
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message,
              kBackupFailed + QStringLiteral("\nدر مسير انتخاب شده BackubData پيوندي است كه به پوشه اي نمي رسد؛ "
                                             "پشتيبان در آن تهيه نمي شود"));
}

// Names the program uses for a restore's staging folders and swap marker are planted in the data
// folder. They are links pointing outside it, or markers naming paths outside it. Neither a
// start's recovery nor a restore may touch anything outside.
TEST_F(BackupStoreTest, NamesPlantedInTheDataFolderTouchNothingOutsideIt)
{
    // A backup exists, so the restore cases have something to restore.
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
    // The folder outside the data folder, holding files named victim and Bank1.DB with known
    // bytes.
    const QString outside = root.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    for (const char *f : {"victim", "Bank1.DB"}) {
        QFile out(QDir(outside).filePath(QLatin1String(f)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("keep") == 4);
    }
    // The folder a restore sets the old tables aside in. The marker ~swapping inside it lists what
    // was moved.
    const QString old = QDir(data).filePath(QStringLiteral("~brvrestore.old"));
    // The folder a restore stages new tables in.
    const QString stage = QDir(data).filePath(QStringLiteral("~brvrestore.new"));
    // Writes ~swapping inside ~brvrestore.old with the given lines, each a name, a tab and a
    // number.
    auto marker = [&](const QByteArray &lines) {
        QDir().mkpath(old);
        QFile m(QDir(old).filePath(QStringLiteral("~swapping")));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly) && m.write(lines) == lines.size());
    };
    // The first plant links both staging names to the outside folder. The second names an absolute
    // outside path. The third names a path going up and out, then a real table name.
    const std::vector<std::pair<const char *, std::function<void()>>> plants = {
        {"staging folders linked outside",
         [&] {
             ASSERT_TRUE(QFile::link(outside, stage));
             ASSERT_TRUE(QFile::link(outside, old));
         }},
        {"a marker naming an absolute path", [&] { marker(QDir(outside).filePath(QStringLiteral("victim")).toUtf8() + "\t0\n"); }},
        {"a marker naming a way up", [&] { marker("../outside/victim\t0\nBank1.DB\t0\n"); }},
    };
    // The connection is closed so that the live bytes are read with nothing open.
    db.close();
    const auto live = liveBytes();
    const auto kept = bytesUnder(outside);
    // The plants are first met by a start's recovery alone, then again by a restore.
    for (const bool atRestore : {false, true}) {
        for (const auto &[what, plant] : plants) {
            SCOPED_TRACE(what);
            // The last round reopened db, so it is closed again before planting.
            db.close();
            // Planting creates files only; the checks below tell what the program made of them.
            plant();
            // For a restore, db is open first, as it would be in a running program.
            if (atRestore) {
                db.open();
                // A marker's folder left as it is is not taken over.
                const bool marker = QFileInfo(old).isDir() && !QFileInfo(old).isSymLink();
                EXPECT_EQ(backup::restoreDataFolder(db, backupFolder()).outcome,
                          marker ? backup::Outcome::Refused : backup::Outcome::Done);
            } else {
                // A recovery meeting any plant must say something about it, and the live files
                // must keep their bytes.
                EXPECT_FALSE(backup::recoverInterruptedRestore(data).message.isEmpty());
                EXPECT_EQ(liveBytes(), live);
            }
            // The whole outside tree, victim and Bank1.DB included, keeps its bytes.
            EXPECT_EQ(bytesUnder(outside), kept);
            // Recovery runs again and the planted marker and folder are removed, so the next plant
            // starts clean.
            backup::recoverInterruptedRestore(data);
            QFile::remove(QDir(old).filePath(QStringLiteral("~swapping")));
            // If ~brvrestore.old is a link, removeRecursively goes through it into the outside
            // folder. The cleanup runs only after the outside check of this round.
            QDir(old).removeRecursively();
            db.open();
        }
    }
}

// A FIFO as the list, a FIFO as a table listed with no bytes, a table that is a link to a copy,
// and a FIFO as a live table. Each must be refused at once, with its own message, inside two
// seconds.
TEST_F(BackupStoreTest, APipeOrALinkForTheListOrATableIsRefusedAtOnce)
{
    const QString folder = backupFolder();
    // A FIFO replaces the file at `path`. Opening a FIFO for reading with no writer blocks, which
    // is why each job runs in withinTwoSeconds.
    auto pipeFor = [](const QString &path) {
        QFile::remove(path);
        // Mode 0600 limits the FIFO to its owner.
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    };
    // Each case runs after a fresh backup. Its job is restore or backup, and its message must
    // match exactly.
    const PlantedCase cases[] = {
        {"the list", [&] { pipeFor(QDir(folder).filePath(QLatin1String(backup::kManifestName))); },
         [&] { return backup::restoreDataFolder(db, folder).message; },
         kRestoreFailed + QStringLiteral("\nپرونده %1 در پوشه پشتيبان يك پرونده معمولي نيست و خوانده نمي شود").arg(QStringLiteral("~brvbackup.lst"))},
        {"a table listed with no bytes",
         [&] {
             // bankjd.DB is cut to no bytes, and reseal lists it with size 0.
             QFile(QDir(folder).filePath(QStringLiteral("bankjd.DB"))).resize(0);
             // The list now says 0 bytes, so a size check alone would accept the FIFO.
             reseal(folder);
             // The FIFO takes the name after the reseal, so the list matches and only the check
             // for a regular file refuses it.
             pipeFor(QDir(folder).filePath(QStringLiteral("bankjd.DB")));
         },
         [&] { return backup::restoreDataFolder(db, folder).message; },
         kRestoreFailed + QStringLiteral("\nپرونده bankjd.DB در پوشه پشتيبان يك پرونده معمولي نيست و خوانده نمي شود")},
        {"a table that is a link to a copy of it",
         [&] {
             // The link in the backup folder points at the very same bytes, moved to root, yet the
             // restore must refuse it.
             const QString table = QDir(folder).filePath(QStringLiteral("bankjd.DB"));
             const QString copy = root.filePath(QStringLiteral("bankjd.DB"));
             QFile::remove(copy);
             // The rename keeps the backup's bytes outside the folder, and the link takes the
             // file's place.
             ASSERT_TRUE(QFile::rename(table, copy) && QFile::link(copy, table));
         },
         [&] { return backup::restoreDataFolder(db, folder).message; },
         kRestoreFailed + QStringLiteral("\nپرونده bankjd.DB در پوشه پشتيبان پيوندي به پرونده ديگري است و خوانده نمي شود")},
        {"a live table", [&] { pipeFor(QDir(data).filePath(QStringLiteral("bankjd.DB"))); },
         [&] { return backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).message; },
         kBackupDataFailed + QStringLiteral("\nپرونده bankjd.DB در پوشه داده ها يك پرونده معمولي نيست و خوانده نمي شود")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh backup each case. This also replaces the FIFO and link the case before left in
        // the backup folder.
        ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
        c.plant();
        db.close(); // the child is the one program with the data folder open
        // The job runs in the child. The parent compares the message, or fails the test when no
        // message comes within two seconds.
        EXPECT_EQ(withinTwoSeconds(c.job), c.said);
    }
}

// Objects the program does not create: a trigger, a view, another table, an extra column, an extra
// index. Each is added to the backup's Bank1.DB and must be refused by name. A trigger in the live
// Bank1 must stop a backup.
TEST_F(BackupStoreTest, ATableCarryingWhatTheProgramDoesNotDefineIsRefused)
{
    // Each pair is the SQL that adds the object and the cause line expected after kRestoreFailed.
    const char *const extras[][2] = {
        {"CREATE TRIGGER t AFTER INSERT ON Bank1 BEGIN DELETE FROM Bank1 WHERE SHPROJE<>NEW.SHPROJE; END",
         "جدول Bank1.DB تريگر t دارد كه اين برنامه نمي سازد"},
        {"CREATE VIEW v AS SELECT * FROM Bank1", "پرونده Bank1.DB نماي v را دارد كه اين برنامه نمي سازد"},
        {"CREATE TABLE x (a)", "پرونده Bank1.DB جدول ديگري به نام x دارد كه اين برنامه نمي سازد"},
        {"ALTER TABLE Bank1 ADD COLUMN extra", "جدول Bank1.DB فيلد extra را دارد كه اين برنامه نمي سازد"},
        {"CREATE INDEX ix ON Bank1 (NAME)", "جدول Bank1.DB شاخص ix را دارد كه اين برنامه نمي سازد"},
    };
    // Runs the SQL on a file directly through sqlite3 and checks that it worked.
    auto carry = [](const QString &file, const char *sql) {
        sqlite3 *c = nullptr;
        sqlite3_open(file.toUtf8().constData(), &c);
        EXPECT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(c);
    };
    // This backup's Bank1.DB is the clean file the cases start from.
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).ok());
    const QString bank1 = QDir(backupFolder()).filePath(QStringLiteral("Bank1.DB"));
    // The clean copy at root, used to put the backup's Bank1 back before each case.
    QFile::copy(bank1, root.filePath(QStringLiteral("Bank1.DB")));
    // db is closed for the live byte reading and between the cases.
    db.close();
    const auto live = liveBytes();
    for (const auto &[sql, why] : extras) {
        SCOPED_TRACE(sql);
        // In a backup handed over: the restore refuses it.
        QFile::remove(bank1);
        QFile::copy(root.filePath(QStringLiteral("Bank1.DB")), bank1);
        // The object is added to the clean copy, so each case has exactly one extra object.
        carry(bank1, sql);
        // The list is resealed for the changed file, so only the check of its contents can refuse
        // it.
        reseal(backupFolder());
        // The restore is handed db while it is closed.
        EXPECT_EQ(backup::restoreDataFolder(db, backupFolder()).message, kRestoreFailed + QLatin1Char('\n') + QString::fromUtf8(why));
        db.close();
        EXPECT_EQ(liveBytes(), live);
    }
    // In the live table: no backup is made of it.
    carry(QDir(data).filePath(QStringLiteral("Bank1.DB")), extras[0][0]);
    // The trigger case applied to the live Bank1: the backup refuses to copy it, with
    // kBackupDataFailed.
    EXPECT_EQ(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).message,
              kBackupDataFailed + QLatin1Char('\n') + QString::fromUtf8(extras[0][1]));
}

// Permission bits are taken away one path at a time. Each cause must have its own message: a
// folder that cannot be opened, one that can be entered but not listed, an unreadable list, an
// unreadable live table. An orphaned live row must stop a backup.
TEST_F(BackupStoreTest, EachWrongCauseHasItsOwnMessage)
{
    const QString chosen = root.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(backup::backupDataFolder(data, chosen).ok());
    // The object stays alive to the end of the test, around every chmod case.
    testsupport::OrdinaryUser user({root.path()});
    // ASSERT inside the lambda returns only from the lambda, and the failure is still recorded.
    auto mode = [](const QString &path, mode_t m) { ASSERT_EQ(chmod(QFile::encodeName(path).constData(), m), 0); };
    const QString list = QDir(backupFolder()).filePath(QLatin1String(backup::kManifestName));
    // The backup folder's message shows the path with native separators.
    const QString folder = QDir::toNativeSeparators(backupFolder());
    // isBackup chooses whether the job is a backup (true) or a restore (false).
    const struct {
        const char *what;
        QString path;
        mode_t mode;
        bool isBackup;
        QString said;
    } cases[] = {
        {"an unreadable backup folder", backupFolder(), 0, false,
         kRestoreFailed + QStringLiteral("\nپوشه %1 خوانده نمي شود: اجازه باز كردن آن نيست").arg(folder)},
        {"a folder entered but not listed", backupFolder(), 0111, false,
         kRestoreFailed + QStringLiteral("\nپرونده هاي پوشه %1 فهرست نمي شوند: اجازه ديدن فهرست آن نيست").arg(folder)},
        {"an unreadable list", list, 0, false,
         kRestoreFailed + QStringLiteral("\nفهرست پشتيبان %1 در اين پوشه خوانده نمي شود").arg(QStringLiteral("~brvbackup.lst"))},
        {"an unreadable live table", QDir(data).filePath(QStringLiteral("bankjd.DB")), 0, true,
         kBackupDataFailed + QStringLiteral("\nجدول bankjd.DB در پوشه داده ها خوانده نمي شود")},
        {"a data folder entered but not listed", data, 0311, true,
         kBackupDataFailed + QStringLiteral("\nپوشه %1 خوانده نمي شود: اجازه باز كردن آن نيست").arg(data)},
    };
    // Each mode is set, the job is run, and the mode is put back before the next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Mode 0 takes every right away. 0111 leaves only entry. 0311 leaves owner write and entry
        // but no reading of the folder.
        mode(c.path, c.mode);
        const QString said = c.isBackup ? backup::backupDataFolder(data, chosen).message
                                        : backup::restoreDataFolder(db, backupFolder()).message;
        EXPECT_EQ(said, c.said) << said.toStdString();
        // Folders get 0755 back and files 0644, so the next case sees readable paths.
        mode(c.path, QFileInfo(c.path).isDir() ? 0755 : 0644);
    }
    // A unit of project 77, which Bank1 lacks: one row with no project.
    exec("insert into bankvh (Shproje,Shsk,Tabage,Shvahed) values (77,77,1,1)");
    // The backup refuses, counting 1 row of bankvh.DB that belongs to no project.
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message,
              kBackupDataFailed + QStringLiteral("\n1 رديف جدول bankvh.DB به هيچ پروژه اي تعلق ندارد"));
}
#endif

#ifdef Q_OS_UNIX
// Each planted thing must give its own message from the job it meets: a link or pipe as the
// connection file, a folder in a table's place, a stopped restore's leftovers, duplicate table
// names, bad restore folders, exhausted handles, a stopped backup's folder, folders held by other
// jobs. Afterwards nothing of the program's is left beside what was planted.
TEST_F(BackupStoreTest, EachCauseIsNamedAndLeavesNothingOfItsOwn)
{
    const QString chosen = root.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(backup::backupDataFolder(data, chosen).ok());
    // The connection file's path in the data folder, where the link and pipe cases are planted.
    const QString link = QDir(data).filePath(QStringLiteral("~brvlink.tmp"));
    const QString nowhere = root.filePath(QStringLiteral("elsewhere/target"));
    const QString jd = QDir(data).filePath(QStringLiteral("bankjd.DB"));
    const QString inBackup = QDir(backupFolder()).filePath(QStringLiteral("BANKJD.db"));
    // Closes and reopens db, returning the DbError message, or an empty string when opening works.
    auto opening = [&] {
        db.close();
        try {
            db.open();
        } catch (const pf::db::DbError &e) {
            return e.message();
        }
        return QString();
    };
    // Opening goes first. A refusal at open is returned instead of the restore's message, which
    // the case of a restore held at a start relies on.
    auto restoring = [&] {
        try {
            db.open();
        } catch (const pf::db::DbError &e) {
            return e.message();
        }
        return backup::restoreDataFolder(db, backupFolder()).message;
    };
    // The message for a data folder that another program has open or that another restore is
    // using. It starts with a newline so it can follow kRestoreFailed. The case with a stopped
    // restore drops that newline with mid(1).
    const QString inUse =
        QStringLiteral("\nپوشه داده ها هم اكنون در برنامه ديگري باز است يا بازيابي مي شود؛ آن را ببنديد و دوباره سعي كنيد");
    // The sentence for a stopped restore whose tables have not been put back, naming
    // ~brvrestore.old. The data folder stays closed until they are.
    const QString waits = QStringLiteral("\nبازيابي پيشين داده ها نيمه كاره مانده است و جداول پيش از آن در پوشه %1 "
                                         "برگردانده نشد؛ تا برگردانده نشوند پوشه داده ها باز نمي شود")
                              .arg(QDir(data).filePath(QStringLiteral("~brvrestore.old")));
    // The folder a backup builds in, inside BackubData.
    const QString fresh = QDir(backupFolder()).filePath(QStringLiteral("~BackubData.new"));
    // Another job in the backup folder or the data folder (a lock of their
    // own held meanwhile), or another program with the data folder open.
    auto busy = [](const QString &folder, const std::function<QString()> &job) {
        // The wrapper opens `folder` and holds a lock on it while the job runs. The lock lasts
        // until `held` is destroyed, when the lambda returns.
        return [folder, job] {
            // The true argument is passed to Folder::open.
            const pf::sys::Folder held = pf::sys::Folder::open(folder, true);
            EXPECT_TRUE(held.lock(true));
            return job();
        };
    };
    // A second connection to the data folder stays open during the job. It closes when the lambda
    // returns.
    auto openElsewhere = [&](const std::function<QString()> &job) {
        return [this, job] {
            pf::db::Database other;
            other.setDirectory(data);
            other.open();
            return job();
        };
    };
    // Closes db and leaves a marker naming a file "victim" in ~brvrestore.old, as a stopped
    // restore would.
    auto stoppedRestore = [&] {
        db.close();
        const QString old = QDir(data).filePath(QStringLiteral("~brvrestore.old"));
        QDir().mkpath(old);
        QFile m(QDir(old).filePath(QStringLiteral("~swapping")));
        // The marker is written when the file closes, at the end of the lambda.
        ASSERT_TRUE(m.open(QIODevice::WriteOnly) && m.write("victim\t0\n") > 0);
    };
    // Each case's job runs right after its plant, and its message must match exactly.
    const PlantedCase cases[] = {
        {"a link as the connection's file", [&] { ASSERT_TRUE(QFile::link(nowhere, link)); }, opening,
         QStringLiteral("پرونده ~brvlink.tmp در پوشه داده ها پيوندي به جاي ديگر است و برنامه آن را به كار نمي برد؛ "
                        "آن را برداريد و دوباره سعي كنيد")},
        {"a pipe as the connection's file", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(link).constData(), 0600), 0); },
         opening,
         QStringLiteral("پرونده ~brvlink.tmp در پوشه داده ها يك پرونده معمولي نيست و برنامه آن را به كار نمي برد؛ "
                        "آن را برداريد و دوباره سعي كنيد")},
        {"a folder in the place of a live table",
         [&] {
             // bankjd.DB is removed and a folder of the same name is made.
             db.close();
             QFile::remove(jd);
             QDir().mkpath(jd);
         },
         restoring, kRestoreFailed + QStringLiteral("\nپوشه اي به نام bankjd.DB در پوشه داده ها هست؛ جدول در جاي آن گذاشته نمي شود")},
        {"a stopped restore's files not yet put back", stoppedRestore, restoring,
         kRestoreFailed + QStringLiteral("\nپوشه %1 از بازيابي ناتمام پيشين مانده است و پرونده هاي آن هنوز برگردانده "
                                         "نشده است؛ بازيابي تازه انجام نمي شود")
                             .arg(QDir::toNativeSeparators(QDir(data).filePath(QStringLiteral("~brvrestore.old"))))},
        {"two files of one table in the backup",
         [&] { ASSERT_TRUE(QFile::copy(QDir(backupFolder()).filePath(QStringLiteral("bankjd.DB")), inBackup)); }, restoring,
         kRestoreFailed + QStringLiteral("\nپرونده هاي bankjd.DB و BANKJD.db در پوشه پشتيبان نام يك جدول را دارند "
                                         "(تنها در كوچكي و بزرگي حروف فرق دارند)")},
        {"a list naming one table twice",
         [&] {
             // bankjd.DB and BANKJD.db differ only in case. Resealed, the list names both, and the
             // refusal names that pair in the list.
             ASSERT_TRUE(QFile::copy(QDir(backupFolder()).filePath(QStringLiteral("bankjd.DB")), inBackup));
             // Resealed, so the list names both files.
             reseal(backupFolder());
         },
         restoring,
         kRestoreFailed + QStringLiteral("\nفهرست پشتيبان از BANKJD.db و bankjd.DB نام مي برد كه نام يك جدول است "
                                         "(تنها در كوچكي و بزرگي حروف فرق دارند)")},
        {"a file and a link in the place of the restore's folders",
         [&] {
             // A plain file takes the name ~brvrestore.new and a link the name ~brvrestore.old.
             // Recovery removes both and names them.
             db.close();
             QFile stage(QDir(data).filePath(QStringLiteral("~brvrestore.new")));
             ASSERT_TRUE(stage.open(QIODevice::WriteOnly));
             // The link points at a path that does not exist.
             ASSERT_TRUE(QFile::link(nowhere, QDir(data).filePath(QStringLiteral("~brvrestore.old"))));
         },
         [&] { return backup::recoverInterruptedRestore(data).message; },
         QStringLiteral("اين موارد به جاي پوشه هاي اين برنامه در پوشه داده ها بود و برداشته شد: ~brvrestore.old، "
                        "~brvrestore.new")},
        {"a restore's marker, or its folder, that cannot be opened",
         [&] {
             // A set-aside bankjd.DB and a marker naming it leave a stopped restore for the start
             // to put back.
             db.close();
             const QString old = QDir(data).filePath(QStringLiteral("~brvrestore.old"));
             QDir().mkpath(old);
             ASSERT_TRUE(QFile::copy(QDir(backupFolder()).filePath(QStringLiteral("bankjd.DB")), QDir(old).filePath(QStringLiteral("bankjd.DB"))));
             QFile m(QDir(old).filePath(QStringLiteral("~swapping")));
             // The marker line names bankjd.DB with the number 1.
             ASSERT_TRUE(m.open(QIODevice::WriteOnly) && m.write("bankjd.DB\t1\n") > 0);
         },
         [&] {
             // The system out of handles just as the folder, or the marker,
             // is opened: the data folder may be mixed, and stays closed.
             rlimit was{};
             // Keeps the limits in force so they can be restored after each run.
             getrlimit(RLIMIT_NOFILE, &was);
             // dup returns the lowest free descriptor number. It is closed again at once, so
             // `lowest` tells where the free descriptors begin.
             const int lowest = dup(0);
             close(lowest);
             QStringList said;
             // One handle past `lowest`, then two. By the expected messages, the first run fails
             // on ~brvrestore.old and the second on the marker inside it.
             for (int handles : {1, 2}) {
                 // The soft limit is set to `lowest + handles`, with the hard limit kept.
                 const rlimit few{rlim_t(lowest + handles), was.rlim_max};
                 setrlimit(RLIMIT_NOFILE, &few);
                 // Recovery runs under the low limit. The limit is put back before any EXPECT
                 // writes output.
                 const backup::Recovery found = backup::recoverInterruptedRestore(data);
                 setrlimit(RLIMIT_NOFILE, &was);
                 EXPECT_TRUE(found.pending);
                 said << found.message;
             }
             // The set-aside table stays, since recovery could not read what to do with it.
             EXPECT_TRUE(QFile::exists(QDir(data).filePath(QStringLiteral("~brvrestore.old/bankjd.DB"))));
             return said.join(QLatin1Char('\n'));
         },
         QStringLiteral("~brvrestore.old در پوشه داده ها خوانده نمي شود") + waits +
             QStringLiteral("\n~brvrestore.old/~swapping در پوشه داده ها خوانده نمي شود") + waits},
        {"a stopped backup's folder holding someone else's file",
         [&] {
             // The folder of a stopped backup, holding a file the program did not write. The next
             // backup refuses to remove it.
             QDir().mkpath(fresh);
             QFile keep(QDir(fresh).filePath(QStringLiteral("keep.txt")));
             ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
         },
         [&] { return backup::backupDataFolder(data, chosen).message; },
         kBackupFailed + kLeftover.arg(fresh)},
        {"a backup folder another job holds", [] {}, busy(backupFolder(), [&] { return backup::backupDataFolder(data, chosen).message; }),
         kBackupFailed + QStringLiteral("\nپوشه %1 هم اكنون در دست پشتيبان يا بازيابي ديگري است؛ پس از پايان آن دوباره سعي كنيد")
                             .arg(backupFolder())},
        // A restore takes the data folder alone: not while another program
        // has it open (its later writes would go to the files set aside),
        // nor while another restores into it.
        {"a data folder another program has open", [] {}, openElsewhere(restoring), kRestoreFailed + inUse},
        {"a stopped restore's files while another program has the data folder open", stoppedRestore,
         openElsewhere([&] {
             const backup::Recovery found = backup::recoverInterruptedRestore(data);
             EXPECT_TRUE(found.pending);
             return found.message;
         }),
         inUse.mid(1) + waits},
        // Neither a backup nor a start reads it meanwhile: no copy or page
        // mixes tables from before and after that restore.
        {"a data folder another restore holds, for a backup", [] {},
         busy(data, [&] { return backup::backupDataFolder(data, chosen).message; }),
         kBackupDataFailed + QStringLiteral("\nپوشه داده ها هم اكنون در دست بازيابي ديگري است؛ پس از پايان آن دوباره سعي كنيد")},
        {"a data folder another restore holds, at a start", [] {}, busy(data, restoring),
         QStringLiteral("پوشه داده ها در اختيار برنامه ديگري است؛ آن برنامه را ببنديد و دوباره سعي كنيد")},
    };
    // Each case runs on a clean data folder. The planted paths are then removed, and bankjd.DB is
    // put back if a case took it away.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db.close();
        // Every path under root before planting, with its bytes.
        const auto before = bytesUnder(root.path());
        c.plant();
        // What the plant left. The checks below compare against this and against `before`.
        const auto planted = bytesUnder(root.path());
        EXPECT_EQ(c.job(), c.said);
        // What was planted stays as it was (but what the program's own names
        // gave way to), and nothing of the program's is left beside it.
        db.close();
        // db is closed first, so its files are in a settled state when they are read.
        auto after = bytesUnder(root.path());
        // Each planted path must keep its bytes, except those under the program's ~brvrestore
        // names, which recovery may remove.
        for (auto it = planted.begin(); it != planted.end(); ++it)
            if (!before.contains(it.key()) && !it.key().contains(QLatin1String("~brvrestore"))) {
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        // No path may exist that was not there after planting, so nothing the job made is left
        // behind.
        for (const QString &path : after.keys())
            EXPECT_TRUE(planted.contains(path)) << path.toStdString();
        // Put back for the next case.
        for (const QString &path : planted.keys())
            if (!before.contains(path)) {
                // A planted folder is removed with its contents. A link or file is removed itself,
                // not its target.
                if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                    QDir(path).removeRecursively();
                else
                    QFile::remove(path);
            }
        // The folder case removed the live bankjd.DB, so the backup's copy is put in its place.
        if (!QFileInfo::exists(jd))
            QFile::copy(QDir(backupFolder()).filePath(QStringLiteral("bankjd.DB")), jd);
    }
}
#endif

#ifdef Q_OS_UNIX
namespace {

// Copies the folder `from`, and every folder in it, to `to`; a link is
// copied as the link it is.
void copyTree(const QString &from, const QString &to)
{
    // Creates the destination first, so entries at the top have a parent to be made in.
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(f.filePath()));
        // readlink returns the link's target without a terminating NUL, so only its first n bytes
        // are used below.
        char target[4096];
        // readlink runs only on links. For anything else n stays -1 and the branches below pick a
        // folder or a file.
        const ssize_t n = f.isSymLink() ? readlink(QFile::encodeName(f.filePath()).constData(), target, sizeof target) : -1;
        if (n > 0) {
            // The link is made again with the same target text. A relative target such as
            // "../external" thus points within the copy, not back into the original tree.
            EXPECT_EQ(symlink(QByteArray(target, int(n)).constData(), QFile::encodeName(copy).constData()), 0);
        } else if (f.isDir()) {
            QDir().mkpath(copy);
        } else {
            EXPECT_TRUE(QFile::copy(f.filePath(), copy)) << copy.toStdString();
        }
    }
}

} // namespace

// A backup is stopped before each change it makes, by a kill or by a failure, and every state left
// is tried. A restore must find backup A or B there without changing a byte. The folder above
// holds no table and a start has nothing to do. The next backup completes, leaving none of the
// stopped one, and other files and live data stay untouched.
TEST_F(BackupStoreTest, ABackupStoppedAtAnyChangeLeavesOneWholeBackupForEveryNextAction)
{
    // Backup A of the data as it was lies in a BackubData that is a plain
    // folder, a link to a folder holding other files, or a folder holding
    // other files; backup B of the data as it is now is made there and
    // stopped before each change it makes: killed there (the folders as
    // they stand then are copied and tried) or, in the plain folder, failing
    // there. Every state it leaves holds a whole backup, A or B (B when B
    // was said made), which a restore finds without changing a byte there;
    // the folder above holds no table of its own; a start has nothing to do;
    // the next backup there is made, leaving nothing of the stopped one; the
    // other files stay as they were and the live data is untouched.
    const QString earlier = root.filePath(QStringLiteral("earlier"));
    // Backup A is made in "earlier", and the data is then changed, so B, made later, holds the
    // changed rows.
    backupThenChange(earlier);
    // backupThenChange closed db. It is reopened for the restores below.
    db.open();
    // The live files as they stand. No state tried may change them.
    const auto live = liveBytes();
    // The identity a restore names the backup listed in `folder` by (empty: none).
    auto listed = [](const QString &folder) {
        // The first 8 hex characters of SHA-256 over the list's identity, the same form a restore
        // reports as the backup's identity. An empty string means there is no list.
        return QFile::exists(QDir(folder).filePath(QLatin1String(backup::kManifestName)))
                   ? QString::fromLatin1(QCryptographicHash::hash(identityOf(folder), QCryptographicHash::Sha256).toHex().left(8))
                   : QString();
    };
    // A's identity, for telling which backup a restore found.
    const QString idA = listed(backup::backupTarget(earlier));
    // The tree each run lays out afresh and backs up into.
    const QString world = root.filePath(QStringLiteral("world"));
    // The folder that holds the backup, under the folders `w` of a state.
    auto holderIn = [](const QString &w, bool linked) {
        // For a linked BackubData the holder is world/external, reached through the link.
        // Otherwise it is chosen/BackubData itself.
        return QDir(w).filePath(linked ? QStringLiteral("external") : QStringLiteral("chosen/BackubData"));
    };
    // Rebuilds the world with a copy of A in the holder, the unrelated files if asked for, and the
    // link if linked.
    auto layOut = [&](bool linked, bool others) {
        QDir(world).removeRecursively();
        QDir().mkpath(QDir(world).filePath(QStringLiteral("chosen")));
        const QString holder = holderIn(world, linked);
        copyTree(backup::backupTarget(earlier), holder);
        for (const char *f : {"notes.txt", "album/b.jpg"}) {
            QFile out(QDir(holder).filePath(QLatin1String(f)));
            // When `others` is false the check passes at once and nothing is written. When true,
            // album is made, then each file is opened and written.
            EXPECT_TRUE(!others || (QDir(holder).mkpath(QStringLiteral("album")) && out.open(QIODevice::WriteOnly) && out.write(f) > 0));
        }
        // The link is relative, "../external", so copyTree keeps it pointing inside each copied
        // stop.
        if (linked) {
            EXPECT_EQ(symlink("../external", QFile::encodeName(QDir(world).filePath(QStringLiteral("chosen/BackubData"))).constData()), 0);
        }
    };
    // The other files of a holder.
    auto othersOf = [](const QString &holder) {
        // Skips table files, any path containing .DB in either case, and the program's ~ names,
        // such as the list and the build folders.
        QMap<QString, QByteArray> all;
        for (const auto &[path, bytes] : bytesUnder(holder).asKeyValueRange())
            if (!path.contains(QLatin1String(".DB"), Qt::CaseInsensitive) && !path.contains(QLatin1Char('~')))
                all.insert(QDir(holder).relativeFilePath(path), bytes);
        return all;
    };
    // SHA-256 digests of states already tried. A kill copies the world at every change, and many
    // of those copies are the same.
    std::set<QByteArray> tried; // states already tried
    // Runs every next action on one state `w` and checks what each may and may not change.
    // saidMade tells whether the backup reported success, which rules out finding A.
    auto nextActions = [&](const QString &w, bool linked, bool saidMade, const QString &idB) {
        const auto bytes = bytesUnder(w);
        QCryptographicHash state(QCryptographicHash::Sha256);
        for (const auto &[path, content] : bytes.asKeyValueRange())
            state.addData(QDir(w).relativeFilePath(path).toUtf8() + '\0' + content + '\0');
        state.addData(saidMade ? "made" : "");
        // The state's digest covers each relative path and its bytes, plus the saidMade flag. A
        // state already tried is skipped.
        if (!tried.insert(state.result()).second)
            return;
        const QString chosen = QDir(w).filePath(QStringLiteral("chosen"));
        const QString holder = holderIn(w, linked);
        const auto others = othersOf(holder);
        QString found;
        // The callback sees the backup the restore found and returns false to decline it, so the
        // restore stops without touching the data folder.
        const auto r = backup::restoreDataFolder(db, backup::backupTarget(chosen), [&](const backup::FoundBackup &b) {
            found = b.identity;
            return false;
        });
        // Declined shows a whole backup was found and offered.
        EXPECT_EQ(r.outcome, backup::Outcome::Declined) << r.message.toStdString();
        // When B was said made, only B may be found. Otherwise A or B.
        EXPECT_TRUE(found == (saidMade ? idB : idA) || found == idB) << found.toStdString();
        EXPECT_EQ(r.backup.identity, found);
        // The chosen folder itself holds no table, only BackubData, so a restore from it finds
        // none.
        EXPECT_EQ(backup::restoreDataFolder(db, chosen).outcome, backup::Outcome::NoTables);
        // A start finds no stopped restore to put back.
        EXPECT_EQ(backup::recoverInterruptedRestore(data).message, QString());
        EXPECT_EQ(bytesUnder(w), bytes);
        EXPECT_EQ(liveBytes(), live);
        // This runs last among the next actions because it changes the state; it must complete.
        EXPECT_EQ(backup::backupDataFolder(data, chosen).message, kBackupDone);
        EXPECT_EQ(othersOf(holder), others);
        // Neither of the backup's build folders may remain in the holder.
        EXPECT_FALSE(QFileInfo::exists(QDir(holder).filePath(QStringLiteral("~BackubData.new"))) ||
                     QFileInfo::exists(QDir(holder).filePath(QStringLiteral("~BackubData.old"))));
    };
    // kill selects copying each stop for a later try. Otherwise the backup fails at the change
    // numbered `limit`.
    const struct {
        const char *what;
        bool linked, others, kill;
    } kinds[] = {{"plain, killed", false, false, true},
                 {"linked, killed", true, true, true},
                 {"holding other files, killed", false, true, true},
                 {"plain, failing", false, false, false}};
    // Copies of the world, one per change of a killed run, numbered from 1.
    const QString stops = root.filePath(QStringLiteral("stops"));
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.what);
        // A killed run needs a single pass. A failing run needs one pass per change, with `limit`
        // growing until a run completes.
        for (int limit = 1;; ++limit) {
            // 200 caps the loop, failing a backup that never reaches its end.
            ASSERT_LT(limit, 200) << "the backup never finished";
            SCOPED_TRACE(limit);
            layOut(k.linked, k.others);
            int changes = 0;
            // The hook is called before each change the backup makes to the disk.
            pf::sys::setFaultHook([&](pf::sys::Change, const QString &) {
                if (k.kill)
                    copyTree(world, QDir(stops).filePath(QString::number(++changes)));
                // 0 lets the change go ahead. EIO makes it fail with that error, only in the
                // failing kind and only at change number `limit`.
                return !k.kill && ++changes == limit ? EIO : 0;
            });
            // The backup goes into world/chosen, whatever form the holder takes.
            const auto b = backup::backupDataFolder(data, QDir(world).filePath(QStringLiteral("chosen")));
            pf::sys::setFaultHook({});
            EXPECT_TRUE(b.ok() || !k.kill) << b.message.toStdString();
            const QString holder = holderIn(world, k.linked);
            // B's identity comes from the build folder's list if one exists and differs from A's.
            // Otherwise it comes from the list in the holder.
            QString idB = listed(QDir(holder).filePath(QStringLiteral("~BackubData.new")));
            if (idB.isEmpty() || idB == idA)
                idB = listed(holder);
            // Each stop of a killed run is tried as a state the backup never said it had made.
            for (int n = 1; k.kill && n <= changes; ++n)
                nextActions(QDir(stops).filePath(QString::number(n)), k.linked, false, idB);
            QDir(stops).removeRecursively();
            // The world as the run left it, made when b.ok() was reported.
            nextActions(world, k.linked, b.ok(), idB);
            // A failing run that made fewer changes than `limit` had no fault injected and
            // completed, so every stop point has been tried.
            if (k.kill || changes < limit)
                break;
        }
    }
}

// A stopped backup with an unreadable list or table may be its only copy. The next backup must
// keep it and the folder set aside, and say so. The backup before must still restore from the top
// level and the set-aside copies.
TEST_F(BackupStoreTest, AStoppedBackupThatCannotBeReadIsKeptWithWhatItSetAsideAndTheEarlierOneRestores)
{
    // A stopped backup whose list, or one of whose tables, cannot be read
    // may be the only copy of that backup: the next backup keeps it and
    // what was set aside, and says so, whether or not it began to move.
    const struct {
        const char *chosen;
        int stopAt; // the rename that fails
        const char *unread;
        QString why;
    } cases[] = {
        {"list", 3, backup::kManifestName, QStringLiteral("فهرست پشتيبان ~brvbackup.lst در اين پوشه خوانده نمي شود")},
        {"table", 1, "bankjd.DB", QStringLiteral("جدول bankjd.DB در پوشه پشتيبان خوانده نمي شود")},
    };
    // The BackubData folder under root/chosen for a case's chosen name.
    auto folderOf = [&](const char *chosen) { return backup::backupTarget(root.filePath(QLatin1String(chosen))); };
    // The backup in "table" holds the data as it was before the change below.
    ASSERT_TRUE(backup::backupDataFolder(data, root.filePath(QStringLiteral("table"))).ok());
    // The backup in "list" holds `first` as well; the data is then changed to `second`.
    const auto [first, second] = backupThenChange(root.filePath(QStringLiteral("list")));
    // A backup is made into each case's folder, failing at the rename numbered stopAt, which
    // leaves a stopped backup there.
    for (const auto &c : cases) {
        int renames = 0;
        // Only renames are counted. All other changes go ahead.
        pf::sys::setFaultHook([&](pf::sys::Change change, const QString &) {
            return change == pf::sys::Change::Rename && ++renames == c.stopAt ? EIO : 0;
        });
        EXPECT_FALSE(backup::backupDataFolder(data, root.filePath(QLatin1String(c.chosen))).ok());
        pf::sys::setFaultHook({});
    }
    // The message for a stopped backup that is kept: it names the build folder, the cause and the
    // set-aside folder.
    auto kept = [&](const auto &c) {
        const QString fresh = QDir(folderOf(c.chosen)).filePath(QStringLiteral("~BackubData.new"));
        return kBackupFailed + QStringLiteral("\nپشتيبان ناتمام پيشين در پوشه %1 به پايان نمي رسد: %2\nاين پوشه و پوشه "
                                              "%3 نگه داشته شد و پشتيبان تازه تهيه نمي شود")
                                   .arg(fresh, c.why, QDir(folderOf(c.chosen)).filePath(QStringLiteral("~BackubData.old")));
    };
    // A disk error on the way through the list.
    const auto both = bytesUnder(folderOf("list"));
    // Every whole-file read under a build folder fails with a disk error.
    pf::sys::setFaultHook([&](pf::sys::Change c, const QString &path) {
        return c == pf::sys::Change::ReadWhole && path.contains(QLatin1String("~BackubData.new")) ? EIO : 0;
    });
    // The list case is kept, as its list cannot be read through.
    EXPECT_EQ(backup::backupDataFolder(data, root.filePath(QStringLiteral("list"))).message, kept(cases[0]));
    pf::sys::setFaultHook({});
    EXPECT_EQ(bytesUnder(folderOf("list")), both);
    // No right to read it.
    testsupport::OrdinaryUser user({root.path()});
    // backupThenChange closed db, and the restores below need it open.
    db.open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString fresh = QDir(folderOf(c.chosen)).filePath(QStringLiteral("~BackubData.new"));
        // Mode 0 on the file the case cannot read.
        ASSERT_EQ(chmod(QFile::encodeName(QDir(fresh).filePath(QLatin1String(c.unread))).constData(), 0), 0);
        const auto unreadable = bytesUnder(folderOf(c.chosen));
        // The unreadable file makes the next backup keep the stopped one. The folder's bytes stay
        // the same.
        EXPECT_EQ(backup::backupDataFolder(data, root.filePath(QLatin1String(c.chosen))).message, kept(c));
        EXPECT_EQ(bytesUnder(folderOf(c.chosen)), unreadable);
        // The earlier backup is whole, from the top and what was set aside.
        const auto r = backup::restoreDataFolder(db, folderOf(c.chosen));
        // The restore finds the backup made before the stopped one and reports it as not stopped.
        EXPECT_TRUE(r.ok() && !r.backup.stopped) << r.message.toStdString();
        EXPECT_EQ(snapshot(), first);
        EXPECT_EQ(bytesUnder(folderOf(c.chosen)), unreadable);
    }
}

// Set-aside copies that cannot be removed are reported and kept. The next backup refuses while
// they stay, and a later one removes them. A failed sync of the backup folder is reported the same
// way.
TEST_F(BackupStoreTest, SetAsideCopiesLeftBehindAreSaidUntilTheNextBackupRemovesThem)
{
    const QString chosen = root.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(backup::backupDataFolder(data, chosen).ok());
    testsupport::OrdinaryUser user({root.path()});
    // The folder holding the copies a backup replaced.
    const QString aside = QDir(backupFolder()).filePath(QStringLiteral("~BackubData.old"));
    // Once the copies the backup replaced are to go, their folder takes no
    // removal.
    pf::sys::setFaultHook([&](pf::sys::Change c, const QString &path) {
        // The first removal inside the aside folder makes it read-only. The hook still returns 0,
        // so that removal and the later ones meet the folder's own permissions.
        if (c == pf::sys::Change::Remove && path.startsWith(aside + QLatin1Char('/')))
            chmod(QFile::encodeName(aside).constData(), 0555);
        return 0;
    });
    // The backup itself is made, and its message adds that the old folder was not removed.
    const auto made = backup::backupDataFolder(data, chosen);
    pf::sys::setFaultHook({});
    EXPECT_EQ(made.message,
              kBackupDone + QStringLiteral("\nپوشه پشتيبان پيشين (%1) پاك نشد؛ مي توانيد آن را خودتان پاك كنيد").arg(aside));
    const auto kept = bytesUnder(root.filePath(QStringLiteral("chosen")));
    // With the aside folder still there, the next backup refuses and leaves the chosen tree as it
    // was.
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message, kBackupFailed + kLeftover.arg(aside));
    EXPECT_EQ(bytesUnder(root.filePath(QStringLiteral("chosen"))), kept);
    // The folder is made writable again, so the next backup can clear it.
    chmod(QFile::encodeName(aside).constData(), 0755);
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message, kBackupDone);
    // In place but not made to last (its folder's sync fails), a backup says
    // so and keeps what it set aside until the next one.
    int syncs = 0;
    // Only the first sync of the BackubData folder fails.
    pf::sys::setFaultHook([&](pf::sys::Change c, const QString &path) {
        // QDir's == compares canonical paths when both exist, so the path's spelling does not
        // matter.
        return c == pf::sys::Change::Sync && QDir(path) == QDir(backupFolder()) && ++syncs == 1 ? EIO : 0;
    });
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message,
              kBackupDone + QStringLiteral("\nپشتيبان تازه در جاي پوشه BackubData گذاشته شد اما ماندن آن بر ديسك تاييد نشد\n"
                                           "جداول پشتيبان پيشين در پوشه %1 تا پشتيبان بعدي نگه داشته شد").arg(aside));
    pf::sys::setFaultHook({});
    // The aside folder is kept until the next backup.
    EXPECT_TRUE(QFileInfo(aside).isDir());
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message, kBackupDone);
    // The next backup removes the aside folder.
    EXPECT_FALSE(QFileInfo::exists(aside));
}

// A restore fails at each change in turn until one completes. After each failure the live files
// are byte for byte as before, a leftover journal included, and no folder remains.
TEST_F(BackupStoreTest, ARestoreFailingAtAnyChangeLeavesEveryLiveFileAsItWas)
{
    // The backup holds the data before the change, and the change leaves db closed.
    backupThenChange(root.filePath(QStringLiteral("chosen")));
    // A journal a program stopped in a write left beside a live table moves
    // aside with it, and back.
    QFile journal(QDir(data).filePath(QStringLiteral("bankfz.DB-journal")));
    // A 512-byte journal beside bankfz.DB. It is part of the live bytes and must survive each
    // failed restore.
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly) && journal.write(QByteArray(512, 'j')) == 512);
    journal.close();
    // Taken after the journal is written, so it is part of the bytes each failure must leave.
    const auto live = liveBytes();
    // limit = 1 fails the first change, 2 the second, and so on, until a restore meets no fault.
    for (int limit = 1;; ++limit) {
        SCOPED_TRACE(limit);
        int changes = 0;
        // Every kind of change counts toward the limit.
        pf::sys::setFaultHook([&](pf::sys::Change, const QString &) { return ++changes == limit ? EIO : 0; });
        const auto r = backup::restoreDataFolder(db, backupFolder());
        pf::sys::setFaultHook({});
        // A restore that succeeds ends the loop.
        if (r.ok())
            break; // every change up to the marker's going was made
        // A failure must be a refusal or a swap that was undone.
        EXPECT_TRUE(r.outcome == backup::Outcome::Refused || r.outcome == backup::Outcome::SwapFailed)
            << r.message.toStdString();
        // db is closed before the bytes are read, and each round's restore starts with it closed.
        db.close();
        EXPECT_EQ(liveBytes(), live);
        EXPECT_EQ(foldersInData(), QStringList());
    }
}

// The swap fails from its fourth rename on, so nothing can be moved back. The data folder must
// then stay closed. Restores and backups refuse, and a start that cannot read the marker waits. A
// start that can puts the earlier tables back once, and a restore then works.
TEST_F(BackupStoreTest, ARestoreWhosePutBackFailsKeepsTheDataFolderClosedUntilAStartPutsItBack)
{
    // `second` is the live data before the restore and `first` the backup's.
    const auto [first, second] = backupThenChange(root.filePath(QStringLiteral("chosen")));
    // db is open, as in a running program.
    db.open();
    // The swap stops at its fourth rename, and nothing can be moved back.
    int renames = 0;
    pf::sys::setFaultHook([&](pf::sys::Change c, const QString &) {
        // Renames one to three work. Every rename from the fourth on fails, including those that
        // would undo the swap.
        return c == pf::sys::Change::Rename && ++renames >= 4 ? EIO : 0;
    });
    // The restore stops midway and cannot undo what it did.
    const auto r = backup::restoreDataFolder(db, backupFolder());
    pf::sys::setFaultHook({});
    const QString closed = QStringLiteral("پوشه داده ها نيمه بازيابي شده است و بسته مي ماند؛ جداول پيشين در پوشه %1 "
                                          "است و در اجراي بعدي برنامه برگردانده مي شود")
                               .arg(QDir(data).filePath(QStringLiteral("~brvrestore.old")));
    // HalfRestored is the outcome when the swap cannot be undone.
    EXPECT_EQ(r.outcome, backup::Outcome::HalfRestored);
    EXPECT_EQ(r.message, kRestoreFailed + QStringLiteral("\nخواندن يا نوشتن در پوشه داده ها با خطاي ديسك روبرو شد\n") + closed)
        << r.message.toStdString();
    // The connection is left closed.
    EXPECT_FALSE(db.connected());
    // Opening must throw a DbError whose message is the half-restored one.
    try {
        db.open();
        ADD_FAILURE() << "a half restored data folder opened";
    } catch (const pf::db::DbError &e) {
        EXPECT_EQ(e.message(), closed);
    }
    // Until then, neither a restore nor a backup works on the mixed tables:
    // each says why, and the folders stay as they are.
    const QString waits = QStringLiteral("پوشه %1 از بازيابي ناتمام پيشين مانده است و پرونده هاي آن هنوز برگردانده "
                                         "نشده است؛ ")
                              .arg(QDir(data).filePath(QStringLiteral("~brvrestore.old")));
    // Every path under root, to check that the refusals below change nothing.
    const auto mixed = bytesUnder(root.path());
    // A restore refuses while the old tables wait to be put back.
    EXPECT_EQ(backup::restoreDataFolder(db, backupFolder()).message,
              kRestoreFailed + QLatin1Char('\n') + waits + QStringLiteral("بازيابي تازه انجام نمي شود"));
    EXPECT_EQ(backup::backupDataFolder(data, root.filePath(QStringLiteral("chosen"))).message,
              kBackupDataFailed + QLatin1Char('\n') + waits + QStringLiteral("پشتيبان تازه تهيه نمي شود"));
    EXPECT_EQ(bytesUnder(root.path()), mixed);
    EXPECT_FALSE(db.connected());
    // A start that cannot read the swap's marker through leaves it all so.
    pf::sys::setFaultHook([](pf::sys::Change c, const QString &) { return c == pf::sys::Change::ReadWhole ? EIO : 0; });
    // Every whole-file read fails, so recovery cannot read the marker and reports the restore
    // still pending.
    EXPECT_TRUE(backup::recoverInterruptedRestore(data).pending);
    pf::sys::setFaultHook({});
    EXPECT_EQ(bytesUnder(root.path()), mixed);
    // The next start puts the previous tables back and says so, once.
    EXPECT_EQ(backup::recoverInterruptedRestore(data).message,
              QStringLiteral("بازيابي پيشين داده ها نيمه كاره مانده بود؛ جداول پيش از آن برگردانده شد"));
    // A second recovery has nothing left to do and says nothing.
    EXPECT_EQ(backup::recoverInterruptedRestore(data).message, QString());
    // A new connection reads the tables as they were before the restore, which is `second`.
    pf::db::Database start;
    start.setDirectory(data);
    EXPECT_EQ(snapshotOf(start), second);
    start.close();
    // Nothing waits now: a restore goes through and the data folder is open.
    EXPECT_TRUE(backup::restoreDataFolder(db, backupFolder()).ok());
    // After the completed restore, db is open and holds `first`.
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(snapshot(), first);
}

namespace {

// While it lives, the engine finds the disk full at every write of the
// rollback journal of a table file written before: room for the copies,
// none for what a check writes.
class FullJournals {
public:
    // While alive, this object makes the engine's default VFS one that reports a full disk on
    // every write to the rollback journal of a table file that already has bytes. Journals of new,
    // empty copies write normally.
    FullJournals()
    {
        // The default VFS in use before, whose calls this one forwards to.
        s_real = sqlite3_vfs_find(nullptr);
        // Every member of the real VFS is copied. xOpen and the fields below are then replaced.
        m_vfs = *s_real;
        // Version 1 makes SQLite call only the version-1 members of the copied struct.
        m_vfs.iVersion = 1;
        m_vfs.zName = "fulljournals";
        // Each file object is a File followed directly by the real VFS's file object, so the size
        // is the sum of both.
        m_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        // Only xOpen is replaced. The I/O methods are given through kIo below.
        m_vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags) {
            auto *file = reinterpret_cast<File *>(f);
            // The real file object starts right after the File, at `file + 1`.
            file->real = reinterpret_cast<sqlite3_file *>(file + 1);
            // The journal of a table already written: not that of a copy
            // being made.
            file->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 &&
                            QFileInfo(QString::fromUtf8(name).chopped(int(qstrlen("-journal")))).size() > 0;
            // The open goes to the real VFS with the flags the engine asked for.
            const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
            // pMethods stays null when the real open set none. SQLite then does not call xClose on
            // a file that failed to open.
            file->base.pMethods = file->real->pMethods ? &kIo : nullptr;
            return rc;
        };
        // Passing 1 makes this VFS the default, so every sqlite3_open in the process uses it from
        // here.
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // The destructor undoes the constructor, so later tests use the real VFS again.
    ~FullJournals()
    {
        sqlite3_vfs_unregister(&m_vfs);
        // The real VFS becomes the default again.
        sqlite3_vfs_register(s_real, 1);
    }

private:
    // `base` must come first, so the sqlite3_file pointer the engine passes can be cast back to
    // File.
    struct File {
        // The engine reads pMethods from this part.
        sqlite3_file base;
        // Points into the same allocation, just past this struct.
        sqlite3_file *real;
        // Set in xOpen: true makes every write to this file fail as a full disk.
        bool journal;
    };
    // Returns the real VFS's file object inside the wrapper.
    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
// Each use makes a capture-free lambda that forwards its arguments to the real method of the same
// name. A lambda without captures converts to the function pointer the struct needs.
#define FORWARD(x) [](sqlite3_file *f, auto... a) { return real(f)->pMethods->x(real(f), a...); }
    // Version 1: no shared memory (never used without WAL), no mapping.
    static constexpr sqlite3_io_methods kIo = {
        1, FORWARD(xClose), FORWARD(xRead),
        [](sqlite3_file *f, const void *data, int n, sqlite3_int64 at) {
            // Writes to a marked journal return SQLITE_FULL. Every other write goes through.
            return reinterpret_cast<File *>(f)->journal ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), data, n, at);
        },
        FORWARD(xTruncate), FORWARD(xSync), FORWARD(xFileSize), FORWARD(xLock), FORWARD(xUnlock),
        FORWARD(xCheckReservedLock), FORWARD(xFileControl), FORWARD(xSectorSize), FORWARD(xDeviceCharacteristics),
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
#undef FORWARD
    // Static, because the lambdas in xOpen and kIo cannot capture and still convert to function
    // pointers.
    static inline sqlite3_vfs *s_real = nullptr;
    // This VFS's own copy, registered by address. It must outlive its registration, which the
    // destructor ends.
    sqlite3_vfs m_vfs{};
};

} // namespace

// Once journals cannot be written, the check of a table copy fails. The backup must report a full
// disk in the backup folder, the restore a full disk in the data folder, and the live files must
// keep their bytes.
TEST_F(BackupStoreTest, AFullDiskDuringATablesCheckIsToldAsAFullDiskOfItsFolder)
{
    const QString chosen = root.filePath(QStringLiteral("chosen"));
    // This backup is made before the VFS is installed, so there is a whole backup for the restore
    // below.
    ASSERT_TRUE(backup::backupDataFolder(data, chosen).ok());
    const auto live = liveBytes();
    // From here until the test ends, every connection opened in the process uses the full-journal
    // VFS.
    FullJournals full;
    // The backup's copies are new files, which get written; the check that follows needs a journal
    // and fails.
    EXPECT_EQ(backup::backupDataFolder(data, chosen).message,
              kBackupFailed + QStringLiteral("\nدر پوشه پشتيبان نمي توان نوشت: جاي خالي ديسك تمام شده است"));
    // The restore's failure is told as the data folder's disk, unlike the backup's.
    EXPECT_EQ(backup::restoreDataFolder(db, backupFolder()).message,
              kRestoreFailed + QStringLiteral("\nدر پوشه داده ها نمي توان نوشت: جاي خالي ديسك تمام شده است"));
    EXPECT_EQ(liveBytes(), live);
}
#endif
