// Opening and creating database files: what kind of file it is, who else has
// it open, the cipher and password, and the connection's settings.
#include "platform/db/Cipher.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/Triggers.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace db::detail {

namespace {

const QString kSource = kSourceWorkspace;
constexpr int kBusyTimeoutMs = 5000;

// A byte in the lock page that SQLite itself never locks. Every open of a file
// by the layer holds a lock on it for its whole life: shared opens a read lock,
// exclusive opens a write lock, so an exclusive open and any other open refuse
// each other at once. These locks belong to the open file description, so they
// survive SQLite closing its own descriptors of the same file.
constexpr off_t kOpenLockByte = 0x40000000 + 0x300;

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
                                     "obsługuje. Dane z tej bazy należy przenieść do nowej bazy utworzonej programem "
                                     "Strukton.")
                          .arg(path),
                      kSource);
    default:
        raise(err::NotJetFile, kSource, path);
    }
}

int acquireOpenLock(const QString &path, bool exclusive)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raise(err::FileAccessDenied, kSource, path);
    struct flock lock = {};
    lock.l_type = exclusive && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kOpenLockByte;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EAGAIN || error == EACCES)
            raise(err::FileInUse, kSource, path);
        raise(err::FileAccessDenied, kSource, path);
    }
    return fd;
}

sqlite3 *openHandle(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        raise(err::FileAccessDenied, kSource, path);
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Reads the schema, which needs the right key and a sound file.
void probe(sqlite3 *db, FileKind kind, const QString &path)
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
        raise(err::FileInUse, kSource, path);
    default:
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

QString absolute(const QString &path)
{
    if (path.trimmed().isEmpty())
        raise(err::FileNotFound, kSource, path);
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

Connection::Connection(sqlite3 *db, const QString &path, const OpenOptions &options, int lockFd)
    : m_db(db), m_path(path), m_password(options.password), m_readOnly(options.readOnly),
      m_exclusive(options.exclusive), m_lockFd(lockFd), m_metadata(*this)
{
    registerJetFunctions(m_db);
    registerLenientFunction(m_db, &m_lenient);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    installAuthorizer();
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString &path, const OpenOptions &options)
{
    const QString file = absolute(path);
    const QFileInfo info(file);
    if (!info.exists() || info.isDir())
        raise(err::FileNotFound, kSource, file);
    const FileKind kind = inspect(file);
    if (kind != FileKind::Plain && kind != FileKind::MaybeEncrypted)
        refuseKind(kind, file);
    if (kind == FileKind::MaybeEncrypted && options.password.isEmpty())
        raise(err::NotValidPassword, kSource);

    const int lockFd = acquireOpenLock(file, options.exclusive);
    const int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3 *db = nullptr;
    try {
        db = openHandle(file, flags);
    } catch (...) {
        ::close(lockFd);
        throw;
    }
    OpenOptions effective = options;
    if (kind == FileKind::Plain)
        effective.password.clear(); // a file without password opens whatever was given
    auto connection = std::make_shared<Connection>(db, file, effective, lockFd);
    if (kind == FileKind::MaybeEncrypted)
        applyKey(db, options.password);
    if (options.exclusive)
        run(db, "PRAGMA locking_mode = EXCLUSIVE", err::FileInUse, file);
    probe(db, kind, file);
    if (!options.readOnly)
        run(db, "PRAGMA journal_mode = WAL", err::FileInUse, file);
    if (options.exclusive && !options.readOnly)
        run(db, "BEGIN EXCLUSIVE; COMMIT", err::FileInUse, file);
    return connection;
}

std::shared_ptr<Connection> Connection::create(const QString &path, const QString &password, bool bare)
{
    const QString file = absolute(path);
    if (QFileInfo::exists(file))
        raise(err::DatabaseExists, kSource, file);
    sqlite3 *db = openHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int lockFd = -1;
    try {
        lockFd = acquireOpenLock(file, false);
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
        run(db, "PRAGMA journal_mode = WAL", err::FileInUse, file);
        if (!bare)
            connection->atomically([&] { connection->metadata().ensureTables(); });
    } catch (...) {
        connection->close();
        QFile::remove(file);
        throw;
    }
    return connection;
}

void Connection::close()
{
    if (!m_db)
        return;
    detachAll();
    m_statements.clear();
    ++m_statementsEpoch;
    m_queries.clear();
    m_metadata.invalidate(); // finalizes its statement too
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
    m_level = 0;
}

} // namespace db::detail
