#include "platform/db/Journal.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>

#include <sys/statfs.h>

#include <algorithm>
#include <iterator>

namespace db::detail {

namespace {

// The file systems through which several computers reach one file, as statfs names them: network
// shares, cluster and distributed file systems, and FUSE, behind which a network file system may
// stand (sshfs, a share of a desktop's file manager) as well as a local disk.
constexpr unsigned long kNetworkTypes[] = {
    0x6969,     // NFS
    0x517b,     // SMB
    0xff534d42, // CIFS
    0xfe534d42, // SMB2 (the kernel's smb3 client)
    0x65735546, // FUSE, fuseblk
    0x01021997, // 9P (v9fs)
    0x00c36400, // Ceph
    0x5346414f, // AFS (OpenAFS)
    0x6b414653, // kAFS
    0x0bd00bd0, // Lustre
    0x47504653, // GPFS (Spectrum Scale)
    0x01161970, // GFS2
    0x7461636f, // OCFS2
    0x564c,     // NCP (NetWare)
    0x73757245, // Coda
    0x20030528, // OrangeFS (pvfs2)
    0x19830326, // FhGFS (BeeGFS)
};

std::function<bool(const QString &)> &answerInPlace()
{
    static std::function<bool(const QString &)> answer;
    return answer;
}

} // namespace

bool networkFileSystemType(unsigned long type)
{
    return std::find(std::begin(kNetworkTypes), std::end(kNetworkTypes), type) != std::end(kNetworkTypes);
}

bool onNetworkFileSystem(const QString &path)
{
    if (answerInPlace())
        return answerInPlace()(path);
    const QString asked = QFileInfo::exists(path) ? path : QFileInfo(path).absolutePath();
    struct statfs fs = {};
    if (::statfs(QFile::encodeName(asked).constData(), &fs) != 0)
        return false;
    return networkFileSystemType(static_cast<unsigned long>(fs.f_type));
}

void setNetworkFileSystemAnswer(std::function<bool(const QString &path)> answer)
{
    answerInPlace() = std::move(answer);
}

Journal runningJournal(sqlite3 *db)
{
    const QVariant mode = queryValue(db, QStringLiteral("PRAGMA journal_mode"), {}, kSourceDatabase);
    return mode.toString().compare(u"wal", Qt::CaseInsensitive) == 0 ? Journal::WriteAheadLog : Journal::Rollback;
}

JournalChoice chooseJournal(std::optional<Journal> current, bool network, bool alone)
{
    if (!current) // a new file starts as its folder's files must run
        return network ? JournalChoice::Rollback : JournalChoice::WriteAheadLog;
    if (*current == Journal::Rollback) // kept: another computer may open it at any moment
        return JournalChoice::Rollback;
    if (!network)
        return JournalChoice::WriteAheadLog;
    // Other openers of a file in its log may be reading it this moment through their index.
    return alone ? JournalChoice::Rollback : JournalChoice::Refuse;
}

} // namespace db::detail
