#include "platform/registry/Registry.h"
#include "platform/registry/StoreTree.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reg {

namespace {

using detail::fold;
using detail::MaxKeyNameLength;
using detail::Node;
using detail::StoredValue;

constexpr int LockWaitMs = 10000;

const QString TypeText = QStringLiteral("REG_SZ");
const QString TypeDword = QStringLiteral("REG_DWORD");

QString &folderOverride()
{
    static QString folder;
    return folder;
}

QStringList splitPath(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString joinPath(const QString &parent, const QString &name)
{
    return parent.isEmpty() ? name : parent + QLatin1Char('\\') + name;
}

template <class N>
N *findKey(N &root, const QStringList &parts)
{
    N *node = &root;
    for (const QString &part : parts) {
        const auto it = node->keys.find(fold(part));
        if (it == node->keys.end())
            return nullptr;
        node = &it->second;
    }
    return node;
}

Node &createKey(Node &root, const QStringList &parts)
{
    Node *node = &root;
    for (const QString &part : parts) {
        Node &child = node->keys[fold(part)];
        if (child.name.isEmpty())
            child.name = part;
        node = &child;
    }
    return *node;
}

enum class Load { Ok, Missing, Unreadable, Corrupt };

// What tells one version of the store file from another: every write replaces the file, so a new
// version is a new inode; size and times guard against an inode the file system hands out again.
// They guard only once the version is older than the file system's clock steps: two writes within
// one step may leave a freed inode, the same size and the same times (a path renamed to another of
// its length), so a version read that young is also told by the generation every write puts at the
// head of the file, read without the rest.
constexpr qint64 StampSettledNs = 2'000'000'000;

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(int descriptor)
{
    struct stat info {};
    if (fstat(descriptor, &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

using Tree = std::shared_ptr<const Node>;

// The last version of the store file that was parsed, reused while the file on disk is that same
// version. A damaged version is remembered too, as an empty tree.
struct Parsed {
    QString path;
    FileStamp stamp;
    bool settled = false;  // the stamp alone tells this version from any later one
    QByteArray generation; // what the writer of the version put at its head; empty if nothing
    Load load = Load::Missing;
    Tree root;
};

// Whether the version was older than the file system's clock steps when it was read: a later
// version then has later times.
bool settledAtRead(const FileStamp &stamp)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age =
        (qint64(now.tv_sec) - stamp.changed.tv_sec) * 1'000'000'000 + (now.tv_nsec - stamp.changed.tv_nsec);
    return age > StampSettledNs;
}

std::mutex &parsedLock()
{
    static std::mutex lock;
    return lock;
}

Parsed &parsed()
{
    static Parsed last;
    return last;
}

std::atomic<bool> &resetPending()
{
    static std::atomic<bool> pending = false;
    return pending;
}

void remember(const QString &path, const FileStamp &stamp, const QByteArray &generation, Load load, Tree root)
{
    const bool settled = settledAtRead(stamp);
    const std::lock_guard guard(parsedLock());
    parsed() = Parsed{path, stamp, settled, generation, load, std::move(root)};
}

// Every write names its version at the head of the file: {"generation": "<32 hex digits>", ...
// (members of a JSON object are written in the order of their names, "generation" before "keys").
const QLatin1String GenerationMember("generation");
constexpr int GenerationHead = 64;

QByteArray generationIn(const QByteArray &head)
{
    static const QByteArray opening = "\"" + QByteArray(GenerationMember.latin1()) + "\": \"";
    const qsizetype at = head.indexOf(opening);
    if (at < 0)
        return {};
    const qsizetype begin = at + opening.size();
    const qsizetype end = head.indexOf('"', begin);
    return end < 0 ? QByteArray() : head.mid(begin, end - begin);
}

void forget()
{
    const std::lock_guard guard(parsedLock());
    parsed() = Parsed{};
}

// The tree of the store file as it is now: the remembered one when the file has not been replaced
// since, else the file parsed afresh. A file that cannot be read or parsed gives an empty tree and
// marks the store as reset, for the start-up to tell the user.
std::pair<Load, Tree> loadStore()
{
    const QString path = storeFilePath();
    QFile file(path);
    std::optional<FileStamp> stamp;
    if (file.open(QIODevice::ReadOnly))
        stamp = stampOf(file.handle());
    else if (!QFileInfo::exists(path))
        return {Load::Missing, std::make_shared<const Node>()};
    else
        stamp = stampOf(path);
    const auto remembered = [&]() -> std::optional<Parsed> {
        const std::lock_guard guard(parsedLock());
        if (stamp && parsed().root && parsed().path == path && parsed().stamp == *stamp)
            return parsed();
        return std::nullopt;
    }();
    // A store that cannot be opened has no bytes to tell its versions apart: its stamp decides.
    if (remembered && (remembered->settled || !file.isOpen()))
        return {remembered->load, remembered->root};
    Load load = Load::Unreadable;
    QByteArray generation;
    auto root = std::make_shared<Node>();
    if (file.isOpen()) {
        generation = generationIn(file.peek(GenerationHead));
        if (remembered && !generation.isEmpty() && generation == remembered->generation) {
            remember(path, *stamp, generation, remembered->load, remembered->root);
            return {remembered->load, remembered->root};
        }
        const auto text = std::make_shared<const QByteArray>(file.readAll());
        std::optional<Node> tree = file.error() == QFileDevice::NoError ? detail::readTree(text) : std::nullopt;
        load = tree ? Load::Ok : Load::Corrupt;
        if (tree)
            *root = std::move(*tree);
    }
    if (load != Load::Ok)
        resetPending() = true;
    if (stamp)
        remember(path, *stamp, generation, load, root);
    return {load, root};
}

// An unreadable or damaged store reads as an empty one.
Tree readStore()
{
    return loadStore().second;
}

std::function<void()> &writeObserver()
{
    static std::function<void()> observer;
    return observer;
}

// The generation written, or nothing when the store could not be replaced.
std::optional<QByteArray> saveStore(const Node &root)
{
    QSaveFile file(storeFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    const QByteArray generation = QUuid::createUuid().toByteArray(QUuid::Id128);
    QJsonObject tree = detail::keyToJson(root);
    tree.insert(GenerationMember, QString::fromLatin1(generation));
    file.write(QJsonDocument(tree).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return std::nullopt;
    return generation;
}

// The store's lock: an advisory lock on a file beside the store, which the system lets go of when its
// holder ends in any way, a kill in the middle of a write included, so no writer ever waits on a lock
// left behind. Writers hold it for a few milliseconds: a busy lock is retried in short steps.
class StoreLock {
public:
    explicit StoreLock(const QString &path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_descriptor < 0)
            return;
        const QDeadlineTimer deadline(LockWaitMs);
        unsigned long pauseMs = 1;
        while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                return;
            QThread::msleep(pauseMs);
            pauseMs = qMin(pauseMs * 2, 20UL);
        }
        m_locked = true;
    }
    ~StoreLock()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor); // lets go of the lock
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    bool locked() const { return m_locked; }

private:
    int m_descriptor;
    bool m_locked = false;
};

// Every change to the store: under the lock, re-read what others wrote, apply the change and replace
// the file in one step, so concurrent writers never lose each other's values and readers never see
// half a file. The file is written only when the change succeeds and changed something; a change
// that fails does so before it touches the tree. The tree written is remembered as the new version,
// so the next read need not parse what was just written.
// standsAlready, when given, tells from the stored tree that the change would change nothing, so
// the tree is not copied (a large store costs a copy at every write otherwise).
Status changeStore(const std::function<Status(Node &, bool &)> &change,
                   const std::function<bool(const Node &)> &standsAlready = {})
{
    const QString path = storeFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return StatusDenied;
    const StoreLock lock(path + QLatin1String(".lock"));
    if (!lock.locked())
        return StatusDenied;
    const auto [load, current] = loadStore();
    if (load == Load::Unreadable || load == Load::Corrupt) {
        // Start afresh, but keep the file for whoever wants to look into it.
        QFile::remove(path + QLatin1String(".corrupt"));
        if (!QFile::rename(path, path + QLatin1String(".corrupt")))
            return StatusDenied;
    }
    if (standsAlready && load == Load::Ok && standsAlready(*current))
        return StatusOk;
    auto root = std::make_shared<Node>(*current);
    bool changed = true;
    const Status status = change(*root, changed);
    if (status != StatusOk || !changed)
        return status;
    const std::optional<QByteArray> written = saveStore(*root);
    if (!written) {
        forget();
        return StatusDenied;
    }
    if (const std::optional<FileStamp> stamp = stampOf(path))
        remember(path, *stamp, *written, Load::Ok, std::move(root));
    else
        forget();
    if (writeObserver())
        writeObserver()();
    return StatusOk;
}

Status storeValue(const OpenKey &key, const QString &name, const QString &type, const QJsonValue &data)
{
    return changeStore(
        [&](Node &root, bool &changed) {
            Node *node = findKey(root, splitPath(key.path));
            if (!node)
                return StatusKeyDeleted;
            auto [it, inserted] = detail::valuesToChange(*node).try_emplace(fold(name), StoredValue{name, {}, {}});
            // A value written again as it stands (the version at every start) leaves the file alone.
            changed = inserted || it->second.type != type || it->second.data != data;
            it->second.type = type;
            it->second.data = data;
            return StatusOk;
        },
        [&](const Node &root) {
            const Node *node = findKey(root, splitPath(key.path));
            if (!node)
                return false;
            const detail::Values &values = detail::valuesOf(*node);
            const auto it = values.find(fold(name));
            return it != values.end() && it->second.type == type && it->second.data == data;
        });
}

std::optional<qint32> toDword(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

std::optional<qint32> dwordFromJson(const QJsonValue &data)
{
    if (!data.isDouble())
        return std::nullopt;
    const double number = data.toDouble();
    if (number != std::trunc(number) || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

} // namespace

QString storeFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString fromEnvironment = qEnvironmentVariable("VENDRO_REGISTRY_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/Vendro");
}

void setStoreFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString storeFilePath()
{
    return storeFolder() + QLatin1String("/registry.json");
}

bool takeStoreReset()
{
    return resetPending().exchange(false);
}

std::optional<OpenKey> openKey(const QString &path)
{
    const Tree root = readStore();
    if (!findKey(*root, splitPath(path)))
        return std::nullopt;
    return OpenKey{path};
}

void RegKeyCreate(const QString &path)
{
    const QStringList parts = splitPath(path);
    for (const QString &part : parts) {
        if (part.size() > MaxKeyNameLength)
            return;
    }
    if (RegKeyExists(path))
        return;
    changeStore([&](Node &root, bool &) {
        createKey(root, parts);
        return StatusOk;
    });
}

bool RegKeyExists(const QString &path)
{
    return openKey(path).has_value();
}

bool RegKeyDelete(const QString &parentPath, const QString &name)
{
    const QStringList parts = splitPath(joinPath(parentPath, name));
    if (splitPath(name).isEmpty())
        return false;
    const Status status = changeStore([&](Node &root, bool &) {
        Node *parent = findKey(root, parts.first(parts.size() - 1));
        if (!parent)
            return StatusNotFound;
        const auto it = parent->keys.find(fold(parts.last()));
        if (it == parent->keys.end())
            return StatusNotFound;
        if (!it->second.keys.empty())
            return StatusDenied;
        parent->keys.erase(it);
        return StatusOk;
    });
    return status == StatusOk;
}

namespace {

// Deletes the subkeys of path, descending at most levelsLeft levels; meets a deeper key, stops there.
// Each level's list is taken before anything of it is deleted.
bool deleteSubKeys(const QString &path, int levelsLeft)
{
    QStringList names;
    RegSubKeysList(path, names);
    for (const QString &name : names) {
        const QString child = joinPath(path, name);
        QStringList grandchildren;
        if (RegSubKeysList(child, grandchildren)) {
            if (levelsLeft == 1 || !deleteSubKeys(child, levelsLeft - 1))
                return false;
        }
        RegKeyDelete(path, name);
    }
    return true;
}

} // namespace

bool RegKeyTreeDelete(const QString &parentPath, const QString &name)
{
    if (!RegKeyExists(parentPath))
        return true;
    if (!deleteSubKeys(joinPath(parentPath, name), 3))
        return false;
    return RegKeyDelete(parentPath, name);
}

bool RegSubKeysList(const QString &path, QStringList &names)
{
    const Tree root = readStore();
    const Node *node = findKey(*root, splitPath(path));
    if (!node)
        return false;
    QStringList found;
    for (const auto &[folded, child] : node->keys)
        found.append(child.name);
    if (found.isEmpty())
        return false;
    names = found;
    return true;
}

Status RegValueQueryEx(const OpenKey &key, const QString &name, Value &value)
{
    value = std::monostate();
    const Tree root = readStore();
    const Node *node = findKey(*root, splitPath(key.path));
    if (!node)
        return StatusKeyDeleted;
    const detail::Values &values = detail::valuesOf(*node);
    const auto it = values.find(fold(name));
    if (it == values.end())
        return StatusNotFound;
    const StoredValue &stored = it->second;
    if (stored.type == TypeText) {
        // Text stored with zero bytes has no data and stays empty.
        if (stored.data.isString())
            value = stored.data.toString();
    } else if (stored.type == TypeDword) {
        const std::optional<qint32> number = dwordFromJson(stored.data);
        if (!number)
            return StatusBadData;
        value = *number;
    }
    return StatusOk;
}

Value RegValueQuery(const QString &path, const QString &name)
{
    Value value;
    if (const std::optional<OpenKey> key = openKey(path))
        RegValueQueryEx(*key, name, value);
    return value;
}

Status RegValueSet(const OpenKey &key, const QString &name, ValueType type, const QVariant &value)
{
    switch (type) {
    case REG_SZ:
        return storeValue(key, name, TypeText, value.toString());
    case REG_DWORD:
        if (const std::optional<qint32> number = toDword(value))
            return storeValue(key, name, TypeDword, *number);
        return StatusBadData;
    }
    return StatusOk;
}

void RegValueWrite(const QString &path, const QString &name, const QVariant &value, ValueType type)
{
    if (const std::optional<OpenKey> key = openKey(path))
        RegValueSet(*key, name, type, value);
}

void RegStringSave(const QString &path, const QString &name, const QString &text)
{
    RegKeyCreate(path);
    RegValueWrite(path, name, text, REG_SZ);
}

bool RegStringsSave(const QString &path, const Texts &texts)
{
    const QStringList parts = splitPath(path);
    if (parts.isEmpty() ||
        std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.size() > MaxKeyNameLength; }))
        return false;
    const auto stands = [&](const Node &node, const std::pair<QString, QString> &text) {
        const detail::Values &values = detail::valuesOf(node);
        const auto it = values.find(fold(text.first));
        return it != values.end() && it->second.type == TypeText && it->second.data == QJsonValue(text.second);
    };
    const Status status = changeStore(
        [&](Node &root, bool &) {
            Node &node = createKey(root, parts);
            for (const auto &[name, text] : texts) {
                StoredValue &value =
                    detail::valuesToChange(node).try_emplace(fold(name), StoredValue{name, {}, {}}).first->second;
                value.type = TypeText;
                value.data = text;
            }
            return StatusOk;
        },
        [&](const Node &root) {
            const Node *node = findKey(root, parts);
            return node &&
                   std::all_of(texts.cbegin(), texts.cend(), [&](const auto &text) { return stands(*node, text); });
        });
    return status == StatusOk;
}

void setWriteObserver(std::function<void()> observer)
{
    writeObserver() = std::move(observer);
}

QString RegStringRead(const QString &path, const QString &name, const QString &defaultText)
{
    const Value value = RegValueQuery(path, name);
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    if (const qint32 *number = std::get_if<qint32>(&value))
        return QString::number(*number);
    RegValueWrite(path, name, defaultText, REG_SZ);
    return defaultText;
}

} // namespace reg
