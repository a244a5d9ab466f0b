// Opening and creating database files: what kind of file it is, who else has
// it open, the cipher and password, the journal, and the connection's settings.
//
// The journal (Journal.h). A file that the opener reaches over a network file
// system never runs in the engine's write-ahead log, whose index is memory that
// only the processes of one computer share: it runs with a rollback journal that
// keeps its file beside it (TRUNCATE: a share that still remembers a removed
// name refused half the saves of a journal made anew at each one). The journal
// is the file's: a new file on a local disk starts in its log and keeps it, a
// file with a rollback journal keeps it wherever it is opened from, and a file in
// its log is switched only by a network opener that has it alone; while another
// opener has it in its log, a network opener is refused.
//
// Every file with a rollback journal would have been simpler; measured against
// it (vendro_bench_twohosts, this project's 8-processor machine under the other
// builds' load), a 50-line invoice's save on a local disk takes 2.6 ms in the
// log and 7.0 ms with a rollback journal (2.6x), six workstations of 200 saves
// each on one computer 1.1 s and 5.4 s, and under a rollback journal every
// reader keeps the writers out. On a share (the two-computer bed: no cache,
// byte-range locks passed on) the save takes 17.9 ms and the six 19.2 s, none
// refused, lost or numbered twice. So only a file that another computer may
// reach pays for the rollback journal; on one computer the figures of the
// office's day, the first saves at once and eight openers at once stay as
// they were.
#include "platform/db/Cipher.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Journal.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/db/Triggers.h"
#include "platform/db/WholeFile.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace db::detail {

namespace {

// A list's pages read by key come from all over its tables, and its keys from all of its rows: the
// pages read for one are kept for the next, rather than the engine's small default (2 MB) read again
// and again. The program's connection and the one reading the lists' keys alike.
void keepPages(sqlite3 *db)
{
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
}

const QString kSource = kSourceWorkspace;

// A byte in the lock page that SQLite itself never locks. Every open of a file
// by the layer holds a lock on it for its whole life: shared opens a read lock,
// exclusive opens a write lock, so an exclusive open and any other open refuse
// each other at once. These locks belong to the open file description, so they
// survive SQLite closing its own descriptors of the same file.
constexpr off_t kOpenLockByte = 0x40000000 + 0x300;
constexpr off_t kWriterByte = kOpenLockByte + 1;
constexpr off_t kFrozenByte = kOpenLockByte + 2;
constexpr off_t kTurnByte = kOpenLockByte + 3;

enum class FileKind { Plain, MaybeEncrypted, OldFormat, NotADatabase, Unreadable };

// Bytes of an encrypted page look random: nearly every byte value occurs in
// the first kilobyte. Text or any other file of our own kind never does.
bool looksEncrypted(const QByteArray &head)
{
    bool seen[256] = {};
    int distinct = 0;
    for (char c : head)
        if (!std::exchange(seen[static_cast<unsigned char>(c)], true))
            ++distinct;
    return distinct >= 160;
}

FileKind inspect(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    const qint64 size = file.size();
    const QByteArray head = file.read(1024);
    if (size == 0)
        return FileKind::NotADatabase;
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileKind::Plain;
    const QByteArray format = head.mid(4, 15);
    if (format == "Standard Jet DB" || format == "Standard ACE DB")
        return FileKind::OldFormat;
    // An encrypted file is whole pages of random bytes.
    if (size >= 1024 && size % 512 == 0 && looksEncrypted(head))
        return FileKind::MaybeEncrypted;
    return FileKind::NotADatabase;
}

[[noreturn]] void refuseKind(FileKind kind, const QString &path)
{
    switch (kind) {
    case FileKind::Unreadable:
        raise(err::FileAccessDenied, kSource, path);
    case FileKind::OldFormat:
        throw DbError(err::ForeignJetFile,
                      QStringLiteral("Plik '%1' jest bazą danych zapisaną w dawnym formacie, którego program nie "
                                     "obsługuje.")
                          .arg(path),
                      kSource);
    default:
        raise(err::NotJetFile, kSource, path);
    }
}

// A network opener meets a file that runs in its write-ahead log at another opener (the computer that
// holds the file, or an older program): that log's index is in the other computer's memory.
[[noreturn]] void refuseLoggedFile(const QString &path)
{
    throw DbError(err::FileInUse,
                  QStringLiteral("Bazy danych '%1' nie można teraz otworzyć przez sieć: program na innym komputerze "
                                 "ma ją otwartą w trybie pracy na jednym komputerze. Zamknij program na pozostałych "
                                 "komputerach i otwórz bazę ponownie: program przestawi wtedy plik do pracy "
                                 "w sieci.")
                      .arg(QDir::toNativeSeparators(path)),
                  kSource);
}

// The folder's file system refuses what the engine keeps beside the file while it writes (its
// journal, or the shared memory of its log's index).
[[noreturn]] void refuseFolder(const QString &path)
{
    throw DbError(err::DiskIoError,
                  QStringLiteral("W folderze '%1' nie można prowadzić bazy danych: jego system plików nie pozwala na "
                                 "pliki, które baza zakłada obok siebie przy zapisie. Wybierz folder na dysku tego "
                                 "komputera albo w udziale sieciowym, który obsługuje blokady plików.")
                      .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
                  kSource);
}

bool setLock(int fd, off_t byte, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether an open other than the one behind `fd` holds any lock on the range
// (a length of 0: to the end of the file).
bool lockedByOthers(int fd, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

int acquireOpenLock(const QString &path, bool exclusive)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raise(err::FileAccessDenied, kSource, path);
    const bool canWrite = (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
    if (!setLock(fd, kOpenLockByte, exclusive && canWrite ? F_WRLCK : F_RDLCK)) {
        const int error = errno;
        ::close(fd);
        if (error == EAGAIN || error == EACCES)
            raise(err::FileInUse, kSource, path);
        raise(err::FileAccessDenied, kSource, path);
    }
    return fd;
}

// Closes the open lock's descriptor unless the connection takes it over.
class LockGuard {
public:
    explicit LockGuard(int fd) : m_fd(fd) {}
    ~LockGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockGuard(const LockGuard &) = delete;
    LockGuard &operator=(const LockGuard &) = delete;
    int fd() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Network openers that may write read the file for the first time one at a time: each holds the
// file for that read (see openConfigured), and several holding it at once would each wait for the
// others to let go.
class OpeningTurn {
public:
    OpeningTurn(int lockFd, const QString &path) : m_fd(lockFd)
    {
        if (!waitUntil([this] { return setLock(m_fd, kTurnByte, F_WRLCK); }))
            raise(err::FileInUse, kSource, path);
    }
    ~OpeningTurn() { setLock(m_fd, kTurnByte, F_UNLCK); }
    OpeningTurn(const OpeningTurn &) = delete;
    OpeningTurn &operator=(const OpeningTurn &) = delete;

private:
    int m_fd;
};

bool writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// Who shares the file's write-ahead log. Opens that may write hold the writer
// byte; an open that reads a file without its log (below) holds the frozen
// byte. Each takes its own byte first and then looks for the other, so of two
// that start together at least one sees the other.
void joinAsWriter(int lockFd, const QString &path)
{
    if (!setLock(lockFd, kWriterByte, F_RDLCK) || lockedByOthers(lockFd, kFrozenByte, 1))
        raise(err::FileInUse, kSource, path);
}

bool joinFrozen(int lockFd)
{
    if (setLock(lockFd, kFrozenByte, F_RDLCK) && !lockedByOthers(lockFd, kWriterByte, 1))
        return true;
    setLock(lockFd, kFrozenByte, F_UNLCK);
    return false;
}

// A log or index that an earlier open could only read (the file was read-only
// then) would keep every later open from writing. While nobody uses them the
// index is rebuilt from scratch by the next open, and the log is given back to
// the file's owner with its content.
void reclaimCompanions(const QString &file)
{
    const QString shm = file + QStringLiteral("-shm"), wal = file + QStringLiteral("-wal");
    const bool staleShm = QFileInfo::exists(shm) && !writable(shm);
    const bool staleWal = QFileInfo::exists(wal) && !writable(wal);
    if (!staleShm && !staleWal)
        return;
    if (QFileInfo::exists(shm)) {
        const int fd = ::open(QFile::encodeName(shm).constData(), O_RDONLY | O_CLOEXEC);
        const bool inUse = fd < 0 || lockedByOthers(fd, 0, 0);
        if (fd >= 0)
            ::close(fd);
        if (inUse)
            return;
        ::unlink(QFile::encodeName(shm).constData());
    }
    if (staleWal) {
        const QString work = workName(wal, QStringLiteral("log"));
        createEmpty(work, file);
        QFile from(wal), to(work);
        bool copied = from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Append);
        while (copied && !from.atEnd())
            copied = to.write(from.read(1 << 20)) >= 0;
        to.close();
        if (!copied) {
            QFile::remove(work);
            raise(err::FileAccessDenied, kSource, wal);
        }
        moveIntoPlace(work, wal, true);
    }
}

// The work files that whole-file changes of this file write beside it under
// its own name (see workName), each a whole copy of the database while it
// lasts. Such a change holds the file exclusively, so when nobody else has the
// file open none of them runs and what is there was left by one that stopped.
void removeLeftovers(const QString &file)
{
    static const char *const kTags[] = {"nowa", "kompakt", "zapis", "kopia"};
    for (const char *tag : kTags)
        removeWithCompanions(workName(file, QString::fromLatin1(tag)));
    ::unlink(QFile::encodeName(workName(file + QStringLiteral("-wal"), QStringLiteral("log"))).constData());
}

// Whether the file's write-ahead log may hold anything, or a writer keeps its index, or its rollback
// journal holds a write cut short (or under way): an empty log without an index is what a reader
// that stopped short left behind, and an empty journal what every commit leaves.
bool hasLog(const QString &file)
{
    const QFileInfo wal(file + QStringLiteral("-wal")), journal(file + QStringLiteral("-journal"));
    return QFileInfo::exists(file + QStringLiteral("-shm")) || (wal.exists() && wal.size() > 0) ||
           (journal.exists() && journal.size() > 0);
}

// Whether the file may run in its write-ahead log: the log or its index is beside it.
bool mayRunInLog(const QString &file)
{
    return QFileInfo::exists(file + QStringLiteral("-wal")) || QFileInfo::exists(file + QStringLiteral("-shm"));
}

// Whether an opener uses the index of the file's log: each holds a read lock on a byte of the index
// file (the engine's "dead man switch", after its locks) for as long as it uses it.
bool logInUse(const QString &file)
{
    constexpr off_t kIndexInUseByte = 128;
    const int fd = ::open(QFile::encodeName(file + QStringLiteral("-shm")).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool inUse = lockedByOthers(fd, kIndexInUseByte, 1);
    ::close(fd);
    return inUse;
}

// How an open reaches the file.
enum class Access {
    Write,    // reads and writes through the write-ahead log
    Query,    // the same connection, kept from writing: it shares the log and the
              // last one out removes it, as a writer does
    ReadOnly, // a file or folder we may not write: reads through the log and
              // index that writers keep beside it
    Frozen,   // the same, where there is no log: the file is read as it stands,
              // and no writer of ours starts while it is open
};

sqlite3 *openRaw(const QByteArray &name, int flags, const QString &path)
{
    sqlite3 *db = nullptr;
    // A connection is used by the thread that opened it only: no lock around each of its calls.
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        raise(err::FileAccessDenied, kSource, path);
    }
    sqlite3_extended_result_codes(db, 1);
    // Before the first statement: a workstation opening the file while another opens, recovers or
    // writes back its log waits for it, as every later statement does.
    waitWhenBusy(db);
    return db;
}

sqlite3 *openHandle(const QString &path, Access access)
{
    switch (access) {
    case Access::ReadOnly:
        return openRaw(QFile::encodeName(path), SQLITE_OPEN_READONLY, path);
    case Access::Frozen:
        return openRaw("file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path);
    default:
        return openRaw(QFile::encodeName(path), SQLITE_OPEN_READWRITE, path);
    }
}

// Whether a failure of the engine's call was the folder refusing what the engine keeps beside the
// file: its journal or log not made, or its log's index not shared.
bool companionRefused(sqlite3 *db, int rc)
{
    const int extended = sqlite3_extended_errcode(db);
    return (rc & 0xff) == SQLITE_CANTOPEN || extended == SQLITE_IOERR_SHMOPEN || extended == SQLITE_IOERR_SHMSIZE ||
           extended == SQLITE_IOERR_SHMMAP;
}

// Reads the schema, which needs the right key and a sound file. For an opener that may write, the
// file is open already, so what cannot be opened or mapped is what the engine keeps beside it.
// `held`: a network opener's first read, which holds the file (see openConfigured).
void probe(sqlite3 *db, FileKind kind, const QString &path, bool mayWrite, bool held = false)
{
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        if (kind == FileKind::MaybeEncrypted)
            raise(err::NotValidPassword, kSource);
        raise(err::NotJetFile, kSource, path);
    case SQLITE_CORRUPT:
        raise(err::CannotOpenDatabase, kSource, path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Held, a file in its log is read alone: another opener runs it in its log.
        if (held && mayRunInLog(path))
            refuseLoggedFile(path);
        raise(err::FileInUse, kSource, path);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        raise(err::FileAccessDenied, kSource, path);
    default:
        if (mayWrite && companionRefused(db, rc))
            refuseFolder(path);
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            raise(err::FileAccessDenied, kSource, path);
        raiseSqlite(db, rc, kSource);
    }
}

void run(sqlite3 *db, const char *sql, int busyError, const QString &path)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        raise(busyError, kSource, path);
    raiseSqlite(db, rc, kSource);
}

// The rollback journal's file made beside the file now, as it stays there between writes: a folder
// that refuses it is told at the open, not at the first save. It takes the file's permissions and
// owner, as the engine gives them to the journals it makes.
void keepJournalFile(const QString &file)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        refuseFolder(file);
    const QByteArray journal = QFile::encodeName(file + QStringLiteral("-journal"));
    const bool made = ::access(journal.constData(), F_OK) != 0;
    const int fd = ::open(journal.constData(), O_RDWR | O_CREAT | O_CLOEXEC, st.st_mode & 0777);
    if (fd < 0)
        refuseFolder(file);
    if (made) {
        ::fchmod(fd, st.st_mode & 0777);
        if (::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Left to root, as the engine leaves it where it cannot give it away.
        }
    }
    ::close(fd);
}

// A new file's first write, which makes what the engine keeps beside the file.
void writeFirst(sqlite3 *db, const QString &file)
{
    const int rc = sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    if (companionRefused(db, rc))
        refuseFolder(file);
    raiseSqlite(db, rc, kSource);
}

// What a failed open that may write can have made beside a file nobody else has open: the log's
// index, an empty log, an empty journal. A log or journal that holds anything stays for the next
// open to take in.
void removeEmptyCompanions(const QString &file)
{
    ::unlink(QFile::encodeName(file + QStringLiteral("-shm")).constData());
    for (const char *suffix : {"-wal", "-journal"}) {
        const QString companion = file + QLatin1String(suffix);
        if (QFileInfo(companion).exists() && QFileInfo(companion).size() == 0)
            ::unlink(QFile::encodeName(companion).constData());
    }
}

// Runs the file with the journal chosen for it: a file in its log is switched to the rollback
// journal only by an opener that holds it alone.
void runWith(sqlite3 *db, JournalChoice choice, const QString &path)
{
    switch (choice) {
    case JournalChoice::Refuse:
        refuseLoggedFile(path);
    case JournalChoice::WriteAheadLog:
        run(db, "PRAGMA journal_mode = WAL", err::FileInUse, path);
        return;
    case JournalChoice::Rollback:
        run(db, QByteArray("PRAGMA journal_mode = ").append(kRollbackJournalMode).constData(), err::FileInUse, path);
        return;
    }
}

// A handle on the file, keyed and set up for the access, its schema read, running with the file's
// journal.
sqlite3 *openConfigured(const QString &file, FileKind kind, const OpenOptions &options, Access access)
{
    sqlite3 *db = openHandle(file, access);
    const bool mayWrite = access == Access::Write || access == Access::Query;
    const bool network = onNetworkFileSystem(file);
    // Over the network the first read holds the file (the engine's exclusive locking): a file in its
    // log is then read with the log's index in this process's own memory, never in memory shared
    // with whoever else on this computer has it open, and only while nobody else has the file
    // open; the hold then lets it go. A file with a rollback journal is only held for that read.
    const bool held = network && mayWrite && !options.exclusive;
    try {
        if (kind == FileKind::MaybeEncrypted)
            applyKey(db, options.password);
        if (options.exclusive || held)
            run(db, "PRAGMA locking_mode = EXCLUSIVE", err::FileInUse, file);
        probe(db, kind, file, mayWrite, held);
        if (mayWrite) {
            // An opener that reached the read holding the file has it alone (a file in its log could
            // not be held otherwise); the others keep the journal they find.
            const Journal journal = runningJournal(db);
            const JournalChoice choice = chooseJournal(journal, network, true);
            runWith(db, choice, file);
            if (journal == Journal::WriteAheadLog && network)
                ::unlink(QFile::encodeName(file + QStringLiteral("-shm")).constData()); // nobody's now
            if (choice == JournalChoice::Rollback && access == Access::Write)
                keepJournalFile(file);
        }
        if (held) {
            run(db, "PRAGMA locking_mode = NORMAL", err::FileInUse, file);
            probe(db, kind, file, mayWrite); // the next read ends by letting the file go
        }
        if (access == Access::Query)
            run(db, "PRAGMA query_only = 1", err::FileInUse, file);
        if (options.exclusive && access == Access::Write)
            run(db, "BEGIN EXCLUSIVE; COMMIT", err::FileInUse, file);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

QString absolute(const QString &path)
{
    if (path.trimmed().isEmpty())
        raise(err::FileNotFound, kSource, path);
    return QFileInfo(path).absoluteFilePath();
}

// A missing file, or one in a folder we may not search.
void requireFile(const QString &file)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        raise(errno == EACCES ? err::FileAccessDenied : err::FileNotFound, kSource, file);
    if (S_ISDIR(st.st_mode))
        raise(err::FileNotFound, kSource, file);
}

// The connection handed over to the next open (Workspace::handOver).
std::shared_ptr<Connection> &handedOver()
{
    static std::shared_ptr<Connection> waiting;
    return waiting;
}

void closeHandedOver()
{
    if (std::shared_ptr<Connection> waiting = std::exchange(handedOver(), nullptr))
        waiting->close();
}

// The connection waiting for the file, when it serves an open with these options.
std::shared_ptr<Connection> takeHandedOver(const QString &file, const OpenOptions &options)
{
    const std::shared_ptr<Connection> &waiting = handedOver();
    const bool serves = waiting && waiting->isOpen() && waiting->path() == file && !options.readOnly &&
                        !options.exclusive && !waiting->readOnly() && !waiting->exclusive() &&
                        (waiting->password().isEmpty() || waiting->password() == options.password);
    if (serves)
        return std::exchange(handedOver(), nullptr);
    closeHandedOver();
    return nullptr;
}

} // namespace

ReadingSource Connection::readingSource() const
{
    ReadingSource source;
    source.path = m_path;
    source.password = m_password;
    source.encrypted = !m_password.isEmpty(); // a plain file's connection keeps no password
    source.readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    source.immutable = sqlite3_uri_boolean(sqlite3_db_filename(m_db, "main"), "immutable", 0) != 0;
    source.lockFd = m_lockFd;
    source.writing = m_writing;
    return source;
}

sqlite3 *openReading(const ReadingSource &source)
{
    const Access access = source.immutable ? Access::Frozen : source.readOnly ? Access::ReadOnly : Access::Query;
    OpenOptions options;
    options.password = source.password;
    sqlite3 *db =
        openConfigured(source.path, source.encrypted ? FileKind::MaybeEncrypted : FileKind::Plain, options, access);
    keepPages(db);
    registerJetFunctions(db);
    return db;
}

void Connection::handOver(std::shared_ptr<Connection> connection)
{
    if (connection == handedOver())
        return;
    closeHandedOver();
    if (!connection || !connection->isOpen())
        return;
    if (connection->level() > 0 || connection->openRecordsetCount() > 0) {
        connection->close();
        return;
    }
    handedOver() = std::move(connection);
}

Connection::Connection(sqlite3 *db, const QString &path, const OpenOptions &options, int lockFd)
    : m_path(path), m_password(options.password), m_readOnly(options.readOnly), m_exclusive(options.exclusive),
      m_lockFd(lockFd), m_metadata(*this)
{
    adopt(db);
}

void Connection::adopt(sqlite3 *db)
{
    m_db = db;
    keepPages(m_db);
    registerJetFunctions(m_db);
    registerLenientFunction(m_db, &m_lenient);
    installAuthorizer();
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString &path, const OpenOptions &options)
{
    const QString file = absolute(path);
    if (std::shared_ptr<Connection> waiting = takeHandedOver(file, options))
        return waiting;
    requireFile(file);
    const FileKind kind = inspect(file);
    if (kind != FileKind::Plain && kind != FileKind::MaybeEncrypted)
        refuseKind(kind, file);
    if (kind == FileKind::MaybeEncrypted && options.password.isEmpty())
        raise(err::NotValidPassword, kSource);
    // Writing needs the file and, for the engine's log beside it, its folder.
    const bool mayWrite = writable(file) && writable(QFileInfo(file).absolutePath());
    if (options.exclusive && !options.readOnly && !mayWrite)
        raise(err::FileAccessDenied, kSource, file);

    LockGuard lock(acquireOpenLock(file, options.exclusive));
    Access access = Access::Write;
    if (!mayWrite)
        access = !hasLog(file) && joinFrozen(lock.fd()) ? Access::Frozen : Access::ReadOnly;
    else if (options.readOnly)
        access = Access::Query;
    // Another opener reads the file in its log through an index in its own computer's memory. (Asked
    // only over the network: closing a descriptor of the index would take this process's own locks
    // on it away from a connection of this process that runs the file in its log.)
    if (onNetworkFileSystem(file) && logInUse(file))
        refuseLoggedFile(file);
    if (access == Access::Write) {
        joinAsWriter(lock.fd(), file);
        if (!lockedByOthers(lock.fd(), kOpenLockByte, 1))
            removeLeftovers(file);
        reclaimCompanions(file);
    }
    OpenOptions effective = options;
    effective.readOnly = access != Access::Write;
    if (kind == FileKind::Plain)
        effective.password.clear(); // a file without password opens whatever was given
    sqlite3 *db = nullptr;
    try {
        std::optional<OpeningTurn> turn;
        if (access != Access::ReadOnly && access != Access::Frozen && !options.exclusive && onNetworkFileSystem(file))
            turn.emplace(lock.fd(), file);
        db = openConfigured(file, kind, options, access);
    } catch (...) {
        if (access == Access::Write && !lockedByOthers(lock.fd(), kOpenLockByte, 1))
            removeEmptyCompanions(file);
        throw;
    }
    return std::make_shared<Connection>(db, file, effective, lock.release());
}

std::shared_ptr<Connection> Connection::create(const QString &path, const QString &password, bool bare)
{
    const QString file = absolute(path);
    if (QFileInfo::exists(file))
        raise(err::DatabaseExists, kSource, file);
    sqlite3 *db = openRaw(QFile::encodeName(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file);
    int lockFd = -1;
    try {
        LockGuard lock(acquireOpenLock(file, false));
        joinAsWriter(lock.fd(), file);
        lockFd = lock.release();
    } catch (...) {
        sqlite3_close_v2(db);
        QFile::remove(file);
        throw;
    }
    OpenOptions options;
    options.password = password;
    auto connection = std::make_shared<Connection>(db, file, options, lockFd);
    try {
        if (!password.isEmpty())
            applyKey(db, password);
        const JournalChoice choice = chooseJournal(std::nullopt, onNetworkFileSystem(file), true);
        runWith(db, choice, file);
        if (choice == JournalChoice::Rollback)
            keepJournalFile(file);
        writeFirst(db, file);
        if (!bare)
            connection->atomically([&] { connection->metadata().ensureTables(); });
    } catch (...) {
        connection->close();
        removeWithCompanions(file);
        throw;
    }
    return connection;
}

void Connection::releaseHandle()
{
    m_keyReader.reset(); // its own connection goes with it
    m_statements.clear();
    ++m_statementsEpoch;
    m_queries.clear();
    m_metadata.invalidate(); // finalizes its statement too
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_level = 0;
}

void Connection::close()
{
    if (!m_db)
        return;
    detachAll();
    releaseHandle();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

void Connection::replaceFile(const QString &work, const QString &password)
{
    swapIn(work, password, m_path, true);
}

void Connection::moveFile(const QString &work, const QString &target, bool replace)
{
    const QString previous = m_path;
    swapIn(work, m_password, target, replace);
    if (previous != m_path)
        removeWithCompanions(previous);
}

void Connection::renameFile(const QString &target, bool replace)
{
    OpenOptions options;
    options.password = m_password;
    options.exclusive = m_exclusive;
    const FileKind kind = inspect(m_path);
    // The open lock stays with the file under either name: it belongs to the
    // file, not to the name, so nobody comes in between.
    releaseHandle(); // the log goes back into the file and is removed
    try {
        if (QFileInfo::exists(m_path + QStringLiteral("-wal")))
            raise(err::FileInUse, kSource, m_path);
        ::unlink(QFile::encodeName(m_path + QStringLiteral("-shm")).constData());
        moveIntoPlace(m_path, target, replace);
    } catch (...) {
        adopt(openConfigured(m_path, kind, options, Access::Write));
        throw;
    }
    removeEmptyCompanions(m_path); // the empty journal the old name kept
    m_path = target;
    adopt(openConfigured(m_path, kind, options, Access::Write));
}

void Connection::swapIn(const QString &work, const QString &password, const QString &target, bool replace)
{
    // The new file is locked before it takes the name, and the old one stays
    // locked until it has lost it, so no other open comes in between.
    LockGuard lock(acquireOpenLock(work, true));
    joinAsWriter(lock.fd(), work);
    OpenOptions options;
    options.password = m_password;
    options.exclusive = m_exclusive;
    const FileKind oldKind = inspect(m_path);
    const Journal journal = runningJournal(m_db);
    releaseHandle(); // the log goes back into the old file and is removed
    try {
        if (QFileInfo::exists(m_path + QStringLiteral("-wal")))
            raise(err::FileInUse, kSource, m_path);
        ::unlink(QFile::encodeName(m_path + QStringLiteral("-shm")).constData());
        moveIntoPlace(work, target, replace);
    } catch (...) {
        adopt(openConfigured(m_path, oldKind, options, Access::Write));
        throw;
    }
    ::close(std::exchange(m_lockFd, lock.release()));
    m_path = target;
    options.password = password;
    m_password = password;
    try {
        adopt(openConfigured(m_path, inspect(m_path), options, Access::Write));
        // The file held alone goes on with the journal it ran with, whatever the new content's was.
        if (runningJournal(m_db) != journal)
            runWith(m_db, journal == Journal::WriteAheadLog ? JournalChoice::WriteAheadLog : JournalChoice::Rollback,
                    m_path);
    } catch (...) {
        ::close(std::exchange(m_lockFd, -1));
        throw;
    }
}

ExclusiveHold::ExclusiveHold(const QString &path) : m_fd(-1)
{
    closeHandedOver();
    m_fd = acquireOpenLock(QFileInfo(path).absoluteFilePath(), true);
}

ExclusiveHold::~ExclusiveHold()
{
    ::close(m_fd);
}

} // namespace db::detail
