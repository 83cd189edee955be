/*
 * Implements the file layer on POSIX systems. Each Folder holds one open directory descriptor,
 * shared among its copies, and works through the *at calls relative to it, passing O_NOFOLLOW or
 * AT_SYMLINK_NOFOLLOW so that a name is never taken through a link. Plain files are opened without
 * blocking and kept only once fstat shows a regular file. NewFile removes what stands at its name,
 * creates the file exclusively, writes it, then syncs and closes it in finish(). Each change, and
 * each whole read, first asks the fault hook, and errors come back through optional int*
 * out-parameters via failed and succeeded.
 */
#include "platform/system/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#endif
#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pf::sys {

namespace {

// A function-local static, so the hook exists before its first use; an empty std::function counts
// as false, and faulted then lets every step go ahead.
FaultHook &faultHook()
{
    static FaultHook hook;
    return hook;
}

// Asks the hook about a change; its error, or 0 when the change may be made.
int faulted(Change change, const QString &path)
{
    const FaultHook &hook = faultHook();
    return hook ? hook(change, path) : 0;
}

// Sets the optional out-parameter and returns false, so callers can end with `return failed(error,
// e)`; succeeded does the same with 0 and true.
bool failed(int *error, int code)
{
    if (error)
        *error = code;
    return false;
}

bool succeeded(int *error)
{
    if (error)
        *error = 0;
    return true;
}

} // namespace

void setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }

QString Folder::filePath(const QString &name) const
{
    // Keeps a root path from getting a doubled slash: "/" with "a" gives "/a", while "/home" with
    // "a" gives "/home/a".
    return m_path.endsWith(QLatin1Char('/')) ? m_path + name : m_path + QLatin1Char('/') + name;
}

QStringList folderRoots()
{
    // Root and home come first; after them, each valid and ready volume whose root is not yet
    // listed, so a volume mounted at "/" adds nothing.
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath()))
            roots << v.rootPath();
    return roots;
}

#ifdef Q_OS_UNIX

namespace {

EntryKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    return EntryKind::Other;
}

// ENOENT or ENOTDIR (a part of the path is not a folder) means nothing is there; any other error,
// such as no permission, leaves the kind Unknown.
EntryKind kindOfError(int error) { return error == ENOENT || error == ENOTDIR ? EntryKind::None : EntryKind::Unknown; }

EntryKind kindOf(const QString &path, bool follow, int *error)
{
    struct stat st;
    const QByteArray p = QFile::encodeName(path);
    if ((follow ? ::stat(p.constData(), &st) : ::lstat(p.constData(), &st)) == 0) {
        if (error)
            *error = 0;
        return kindOfMode(st.st_mode);
    }
    if (error)
        *error = errno;
    return kindOfError(errno);
}

// A descriptor opened for reading without waiting, kept only when it is a
// plain file.
PlainFile plainOf(int fd, int openError)
{
    // A failed open with ELOOP is a link refused by O_NOFOLLOW and counts as not plain. A
    // descriptor that fstat fails on, or that is not a regular file, is closed and reported as
    // notPlain with error 0.
    PlainFile f;
    if (fd < 0) {
        f.error = openError;
        f.link = openError == ELOOP;
        f.notPlain = f.link;
        return f;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        f.notPlain = true;
        return f;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.fd = fd;
    return f;
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The deleter closes the descriptor when the last Folder copy holding it goes, so copies share one
// descriptor and any lock taken on it.
std::shared_ptr<const int> holding(int fd)
{
    return std::shared_ptr<const int>(new int(fd), [](const int *p) {
        ::close(*p);
        delete p;
    });
}

} // namespace

EntryKind entryKind(const QString &path, int *error) { return kindOf(path, false, error); }

EntryKind targetKind(const QString &path, int *error) { return kindOf(path, true, error); }

PlainFile openPlainFile(const QString &path)
{
    PlainFile f;
    // targetKind follows links, so it never gives Link; None or Unknown returns unopened, with the
    // stat error and notPlain false.
    const EntryKind kind = targetKind(path, &f.error);
    if (kind == EntryKind::Folder || kind == EntryKind::Other) {
        f.notPlain = true;
        return f;
    }
    if (kind != EntryKind::File)
        return f;
    // Not waiting even if a pipe took the file's place since it was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), kReadFlags);
    return plainOf(fd, fd < 0 ? errno : 0);
}

Folder Folder::open(const QString &path, bool follow, int *error)
{
    Folder f;
    // A link opened with O_NOFOLLOW and O_DIRECTORY can fail with ENOTDIR; the entry is looked at
    // again so that this case reports ELOOP, as the header promises.
    const int fd = ::open(QFile::encodeName(path).constData(), kFolderFlags | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        failed(error, errno == ENOTDIR && !follow && entryKind(path) == EntryKind::Link ? ELOOP : errno);
        return f;
    }
    succeeded(error);
    f.m_fd = holding(fd);
    f.m_path = path;
    return f;
}

Folder Folder::folder(const QString &name, int *error) const
{
    Folder f;
    if (!m_fd) {
        failed(error, EBADF);
        return f;
    }
    const int fd = ::openat(*m_fd, QFile::encodeName(name).constData(), kFolderFlags | O_NOFOLLOW);
    if (fd < 0) {
        // A link in its place is no folder of this one.
        failed(error, errno == ENOTDIR && kind(name) == EntryKind::Link ? ELOOP : errno);
        return f;
    }
    succeeded(error);
    f.m_fd = holding(fd);
    f.m_path = filePath(name);
    return f;
}

EntryKind Folder::kind(const QString &name, int *error) const
{
    struct stat st;
    if (m_fd && ::fstatat(*m_fd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        succeeded(error);
        return kindOfMode(st.st_mode);
    }
    // errno is taken before failed runs; EBADF stands in when no folder is open.
    const int e = m_fd ? errno : EBADF;
    failed(error, e);
    return kindOfError(e);
}

qint64 Folder::size(const QString &name) const
{
    struct stat st;
    // AT_SYMLINK_NOFOLLOW gives a link's own size, not that of what it names.
    if (m_fd && ::fstatat(*m_fd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return qint64(st.st_size);
    return -1;
}

QStringList Folder::entries(int *error) const
{
    QStringList names;
    if (!m_fd) {
        failed(error, EBADF);
        return names;
    }
    // A listing of its own: the descriptor held stays where it is.
    const int fd = ::openat(*m_fd, ".", kFolderFlags);
    DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        failed(error, errno);
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << QFile::decodeName(name);
    }
    ::closedir(dir);
    // Sorted because readdir gives no particular order.
    names.sort();
    succeeded(error);
    return names;
}

PlainFile Folder::openPlain(const QString &name) const
{
    if (!m_fd) {
        PlainFile f;
        f.error = EBADF;
        return f;
    }
    // A pipe opened without waiting is refused by what it is, once open.
    const int fd = ::openat(*m_fd, QFile::encodeName(name).constData(), kReadFlags | O_NOFOLLOW);
    return plainOf(fd, fd < 0 ? errno : 0);
}

WholeFile Folder::readWhole(const QString &name, qint64 limit) const
{
    WholeFile w;
    const PlainFile opened = openPlain(name);
    w.notPlain = opened.notPlain;
    w.error = opened.error;
    if (!opened.ok())
        return w;
    QFile in;
    // Once open, QFile owns the descriptor (AutoCloseHandle); if the open fails, it is closed
    // here.
    if (!in.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        w.error = EIO;
        return w;
    }
    if ((w.error = faulted(Change::ReadWhole, filePath(name))) != 0)
        return w;
    // Asking for one byte past the limit shows whether the file is longer: with limit 10, an
    // 11-byte file reads 11 bytes, which gives EFBIG and empties the bytes.
    w.bytes = in.read(limit + 1);
    if (in.error() != QFileDevice::NoError)
        w.error = EIO;
    else if (w.bytes.size() > limit)
        w.error = EFBIG;
    if (w.error != 0)
        w.bytes.clear();
    return w;
}

bool Folder::makeFolder(const QString &name, int *error) const
{
    if (!m_fd)
        return failed(error, EBADF);
    if (const int e = faulted(Change::MakeFolder, filePath(name)))
        return failed(error, e);
    if (::mkdirat(*m_fd, QFile::encodeName(name).constData(), 0777) != 0)
        return failed(error, errno);
    return succeeded(error);
}

bool Folder::remove(const QString &name, int *error) const
{
    if (!m_fd)
        return failed(error, EBADF);
    // A missing entry counts as removed, as does ENOENT from unlinkat when the entry goes between
    // the look and the unlink. unlinkat without AT_REMOVEDIR fails on a folder, so a folder is
    // never removed here.
    if (kind(name) == EntryKind::None)
        return succeeded(error);
    if (const int e = faulted(Change::Remove, filePath(name)))
        return failed(error, e);
    if (::unlinkat(*m_fd, QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT)
        return succeeded(error);
    return failed(error, errno);
}

bool Folder::removeOwnFolder(const QString &name, OwnName own, QStringList *left, int *error) const
{
    // kind writes *error here; anything but a folder is removed as the single entry it is.
    const EntryKind k = kind(name, error);
    if (k == EntryKind::None)
        return succeeded(error);
    if (k != EntryKind::Folder)
        return remove(name, error);
    int err = 0;
    const Folder inner = folder(name, &err);
    if (!inner.isOpen())
        return failed(error, err);
    const QStringList names = inner.entries(&err);
    if (err != 0)
        return failed(error, err);
    bool kept = false;
    for (const QString &entry : names) {
        // Subfolders and names that own rejects are kept and listed in left; a failed removal also
        // keeps its entry, and the last such error is kept.
        if (inner.kind(entry) == EntryKind::Folder || !own(entry)) {
            kept = true;
            if (left)
                left->append(entry);
            continue;
        }
        int e = 0;
        if (!inner.remove(entry, &e)) {
            kept = true;
            err = e;
            if (left)
                left->append(entry);
        }
    }
    // Anything kept leaves the folder in place: the error is the last removal's, or ENOTEMPTY when
    // entries were kept only by choice.
    if (kept)
        return failed(error, err ? err : ENOTEMPTY);
    if (const int e = faulted(Change::Remove, filePath(name)))
        return failed(error, e);
    if (::unlinkat(*m_fd, QFile::encodeName(name).constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return failed(error, errno);
    return succeeded(error);
}

bool Folder::rename(const QString &name, const Folder &to, const QString &toName, int *error) const
{
    if (!m_fd || !to.m_fd)
        return failed(error, EBADF);
    if (const int e = faulted(Change::Rename, filePath(name)))
        return failed(error, e);
    if (::renameat(*m_fd, QFile::encodeName(name).constData(), *to.m_fd, QFile::encodeName(toName).constData()) != 0)
        return failed(error, errno);
    return succeeded(error);
}

bool Folder::sync(int *error) const
{
    if (!m_fd)
        return failed(error, EBADF);
    if (const int e = faulted(Change::Sync, m_path))
        return failed(error, e);
    if (::fsync(*m_fd) != 0)
        return failed(error, errno);
    return succeeded(error);
}

bool Folder::lock(bool exclusive, int *error) const
{
    if (!m_fd)
        return failed(error, EBADF);
    // EWOULDBLOCK and EINTR count as another holder's lock; any other error counts as granted, for
    // file systems without such locks.
    if (::flock(*m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
        return succeeded(error);
    return failed(error, EWOULDBLOCK);
}

NewFile::NewFile(const Folder &in, const QString &name) : m_path(in.filePath(name))
{
    // The name is taken afresh: a link or file there goes as the entry it
    // is, and the file is made new, so no link is written through.
    if (!in.remove(name, &m_error))
        return;
    if ((m_error = faulted(Change::Write, m_path)) != 0)
        return;
    // O_CREAT with O_EXCL fails if anything appeared at the name since the removal, instead of
    // writing into it.
    m_fd = ::openat(*in.m_fd, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
    if (m_fd < 0)
        m_error = errno;
}

// A file never finished is closed here without a sync; it stays in the folder.
NewFile::~NewFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool NewFile::write(const char *data, qint64 size)
{
    // After the first error every later write fails at once. The loop carries on after partial
    // writes and EINTR, and a write of 0 bytes counts as EIO.
    if (m_error)
        return false;
    if ((m_error = faulted(Change::Write, m_path)) != 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool NewFile::finish()
{
    // Syncs only when nothing has failed yet, and keeps a close error only if none came before it;
    // m_fd is set to -1 so the destructor does not close the file again.
    if (!m_error && (m_error = faulted(Change::Sync, m_path)) == 0 && ::fsync(m_fd) != 0)
        m_error = errno;
    if (m_fd >= 0 && ::close(m_fd) != 0 && !m_error)
        m_error = errno;
    m_fd = -1;
    return !m_error;
}

#else
#error "The file layer is written for POSIX systems."
#endif

} // namespace pf::sys
