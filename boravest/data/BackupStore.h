#pragma once
// Backup and restore of the data folder. No widget is involved: the side-jobs
// panel takes the chosen path, calls these functions and shows `message`.
//
// A backup is every table of the program, copied out of the data folder
// through SQLite's online backup (all as of one moment) and checked as a
// restore will check it, with its list (~brvbackup.lst) written last: the
// backup's identity (when it was made and a random part), each file's size
// and SHA-256 (of the identity followed by its bytes), and the sum of every
// line above. No line of a list is trusted before that sum is checked;
// lists written before the list had an identity and a sum are still read,
// each file checked by its plain SHA-256.
//
// One way into place. A backup lives at the top of "BackubData" (a plain
// folder, a link to one, or a folder holding other files alike). A new one
// is made whole in ~BackubData.new inside it; then each table moves up into
// its place, the copy it replaces set aside in ~BackubData.old, and the new
// list moves up last. So at every moment the folder holds the earlier
// backup whole (its list at the top, its tables at the top or in
// ~BackubData.old) and, from the moment its list is written, the new one
// whole (its list in ~BackubData.new, its tables there or at the top).
//
// One recovery, made by the next backup into that folder and by nothing
// else: a ~BackubData.new whose list is there and whose tables are whole
// where they stand is moved up to the end; any other goes, unless its list
// or a table of it cannot be read, or something is set aside (it may have
// begun to move): then both folders stay and the backup refuses, naming
// them.
// ~BackubData.old goes only after that; one of the two that cannot be
// removed is named, and no new backup is mixed with it.
//
// A restore only reads the folder it is given: it changes, moves and
// removes nothing there. A folder without a table file of its own is
// refused as no backup. Otherwise it takes the newest whole backup there:
// the one whose list is in ~BackubData.new, else the one whose list is at
// the top, each table looked for where the rule above leaves it and taken
// only where its size and sum are as its list says. Each table is staged
// beside the data and checked against the program's own definition of its
// table, then the staged tables together for the joins the program walks.
// Only then is the user asked, with the backup named, and only after a yes
// are the live files moved aside (each table's companions before it) and
// the staged ones put in place, whatever the live files hold; the only live
// state that stops a restore is a table file another program holds. A swap
// that fails puts the previous files back; where even that fails, the data
// folder stays closed until a start puts them back, and says so.
//
// The data folder is one moment's: a restore and a start's put-back take
// it alone (its advisory lock), while a program that has it open and a
// backup hold it shared; and while the previous files of a stopped restore
// wait there (its marker is there, or it or its folder cannot be read), no
// backup and no restore works on it and the start keeps it closed.
//
// Every removal and rename acts through an open handle of the folder it is
// in, never through a link.
#include "platform/db/Db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace bv::data::backup {

// The folder the copies land in, under the chosen folder.
inline constexpr char kBackupFolderName[] = "BackubData";
// The list of a whole backup, in its folder.
inline constexpr char kManifestName[] = "~brvbackup.lst";
// The list's first line: the format it is written in.
inline constexpr char kManifestHeader[] = "Boravest backup 2";
// Inside "BackubData": a new backup on its way in, and the tables of the
// earlier one it set aside.
inline constexpr char kNewFolderName[] = "~BackubData.new";
inline constexpr char kAsideFolderName[] = "~BackubData.old";

// Called after each step of a job (a table copied, a file synced or
// renamed), so that a busy sign can move while the job holds the event loop.
using Tick = std::function<void()>;

enum class Outcome {
    Done,         // every table file copied / restored
    NoPath,       // the chosen path is empty
    NoTables,     // restore: the chosen folder holds no table file of its own
    SameFolder,   // source and destination are the same folder, or one holds the other
    Failed,       // backup: no whole backup was made; an earlier one stays
    Refused,      // restore: no whole, sound backup of the program there, or a live table
                  // file another program holds; nothing changed
    Declined,     // restore: the user said no; nothing changed
    SwapFailed,   // restore: the swap failed and the previous data was put back
    HalfRestored, // restore: the swap failed and the previous files could not be put back:
                  // the data folder stays closed until a start puts them back
};

struct BackupResult {
    Outcome outcome = Outcome::Failed;
    QString target;        // the "BackubData" folder
    int copied = 0;        // copies made and checked
    QStringList failed;    // table files that were not copied
    QString message;       // what the panel says (empty: nothing)
    bool ok() const { return outcome == Outcome::Done; }
};

// The folder the backup of `chosenFolder` goes to.
QString backupTarget(const QString &chosenFolder);

// Backs up every table of the program in `dataFolder` into
// backupTarget(chosenFolder).
BackupResult backupDataFolder(const QString &dataFolder, const QString &chosenFolder, const Tick &tick = {});

// The backup a restore found whole and staged, as the user is asked about it.
struct FoundBackup {
    QString folder;   // the folder its list stands in
    QString identity; // a short fingerprint of its identity
    QDateTime made;   // when it was made (invalid when unknown)
    bool stopped = false; // its making stopped before it took its place
};
// Asked once the backup is staged and checked; the live tables are replaced
// only on true.
using Confirm = std::function<bool(const FoundBackup &)>;

struct RestoreResult {
    Outcome outcome = Outcome::Refused;
    FoundBackup backup;    // what was found (when it was)
    QStringList damaged;   // the file the backup was refused for
    QString message;       // what the panel says (empty: nothing)
    bool ok() const { return outcome == Outcome::Done; }
};

// Table files (*.db, any case) of `folder`, by name.
QStringList tableFilesOf(const QString &folder);

// Restores the program's tables from the backup in `backupFolder` into the
// data folder of `db`, asking `confirm` (none: yes) before anything of the
// data changes. The database is closed while the restore holds the data
// folder and open again afterwards (also when the swap failed and was
// undone, or nothing was changed); its datasets stay closed: after a
// restore that is done the caller rebuilds the indexes and reloads the
// settings and the open pages, after one that is not it only opens the
// pages again. After HalfRestored the database is held closed.
// Files of the data folder that are not tables of the program stay as they
// are.
RestoreResult restoreDataFolder(pf::db::Database &db, const QString &backupFolder, const Confirm &confirm = {},
                                const Tick &tick = {});

struct Recovery {
    bool putBack = false; // the previous files of a stopped restore were put back
    bool pending = false; // they could not be: the data folder is not to be opened
    QStringList removed;  // what stood in the place of the restore's folders (a link, a file), removed as that entry
    QStringList ignored;  // what was found in the restore's folders that is none of the program's
    QString message;      // what the start says about those, once (empty: nothing)
};

// A restore stopped half way (the program killed during the swap, or a
// swap whose undoing failed) leaves its previous files in a side folder of
// the data folder: this puts them back, says so, and removes what the
// stopped restore left. It touches only the program's own names in its own
// folders of the data folder, never through a link, and trusts a marker
// only when every line names a table of the program; a link or file in the
// place of one of those folders goes as the entry it is, anything else it
// finds in them stays, and `message` names both. Safe to call on every
// start; a data folder another program is restoring it leaves alone, and
// pending, as one whose marker or folder cannot be read.
Recovery recoverInterruptedRestore(const QString &dataFolder);

} // namespace bv::data::backup
