#pragma once
// Computers of an office on one machine: one folder reached by each "computer" through a FUSE mount
// of its own (bindfs), as a network share reaches it. Each mount passes byte-range locks on to the
// folder's files, as a share with byte-range locks does, and caches nothing of the files: no data,
// no attributes, no names (a share mounted with strict caching). A program process on one mount is
// a workstation on one computer: bindfs takes a lock passed on as its own process's, so two
// processes on one mount would not exclude each other; each workstation needs a mount of its own.
//
// The mounts are made by the object and gone with it. Where the machine cannot mount (no FUSE
// device, no bindfs or fusermount; scripts/install-deps.sh installs them) the object cannot be made:
// it throws std::runtime_error naming what is missing, which the test reports as its failure.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace testing_support {

class SharedFolder {
public:
    // What each mount keeps of the files it reaches.
    enum class Caching {
        None, // the bed: nothing
        Data, // the file's pages (and so a shared mapping of one), as a share with a client cache
    };

    explicit SharedFolder(int computers, Caching caching = Caching::None);
    ~SharedFolder();
    SharedFolder(const SharedFolder &) = delete;
    SharedFolder &operator=(const SharedFolder &) = delete;

    // The folder as the computer that holds it sees it (its local disk).
    QString folder() const { return m_folder.path(); }
    // The file of that name as computer `computer` (from 0) reaches it.
    QString on(int computer, const QString &name) const;
    int computers() const { return int(m_mounts.size()); }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_mountsRoot;
    std::vector<QString> m_mounts;
};

// A workstation: the probe program (`probe`) started with `arguments`, its lines read as they come.
class Workstation {
public:
    Workstation(const QString &probe, const QStringList &arguments);
    ~Workstation();

    // The next line it says; empty when it ended (or said nothing for two minutes, a hung probe).
    QString nextLine();
    // Every line it says until it ends, and whether it ended by itself with status 0.
    QStringList restOfLines();
    bool endedWell();
    // Whether it has ended (its lines may still wait to be read).
    bool finished();
    void say(const QByteArray &line);
    void kill();
    QString errors();

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace testing_support
