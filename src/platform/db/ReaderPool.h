#pragma once
// The second connections to the file through which recordsets read apart from the program's own
// writes (Connection.h says when), kept open and reused: opening one keys it (an encrypted file
// derives its key from the password, which is made to be slow) and reads the file's schema with
// its triggers, so a save or a refresh must find one open.
//
// A reader is busy while recordsets read from it: they read one snapshot of the file, begun when
// the first of them took its first row, and another recordset may join them only if the file is
// still as it was then: no commit of any connection, in this process or another, since. Otherwise
// a recordset takes an idle reader, whose next read shows the file as it is; a new one is opened
// only when every open one is busy. A reader left idle is kept for the next reading, with its
// statements, and closed only when it has been idle for long while another is kept.
#include "platform/db/Statement.h"

#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace db::detail {

// What a read shows of the file, told by the engine: how often other connections committed (the
// engine's data version of the program's connection) and how often the program's own connection
// did. Unknown while the program's connection holds a read of its own (the engine then answers
// for that read, not for the file).
struct FileVersion {
    qint64 others = -1;
    quint64 own = 0;

    bool known() const { return others >= 0; }
    friend bool operator==(const FileVersion &, const FileVersion &) = default;
};

class Reader {
public:
    explicit Reader(sqlite3 *db) : m_db(db) {}
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    sqlite3 *handle() const { return m_db; }
    // Its statements kept between reads: a window reads its query here after every refresh, and
    // preparing it each time would cost the refresh.
    Statement take(const QString &sql);
    void keep(const QString &sql, Statement stmt); // ends the statement's read

    // The file as it was when its present read began.
    const FileVersion &since() const { return m_since; }

private:
    friend class ReaderPool;

    sqlite3 *m_db;
    std::unordered_map<QString, Statement> m_statements;
    FileVersion m_since;
    qint64 m_lastUsed = 0; // handed out or let go of, by the pool's clock
};

class ReaderPool {
public:
    // A new handle on the file, keyed and with its schema read; throws DbError.
    using Opener = std::function<sqlite3 *()>;
    // Milliseconds, never going back.
    using Clock = std::function<qint64()>;
    // How long a spare reader stays open unused.
    static constexpr qint64 kSpareIdleMs = 5 * 60 * 1000;

    explicit ReaderPool(Opener open, Clock clock = {});
    ReaderPool(const ReaderPool &) = delete;
    ReaderPool &operator=(const ReaderPool &) = delete;

    // A reader for a read beginning now, the file being at `now`, without opening one: a busy
    // reader whose read began with the file as it is, else an idle one; none when neither is.
    std::shared_ptr<Reader> withoutOpening(const FileVersion &now);
    // The same, opening one when every open reader is busy.
    std::shared_ptr<Reader> forReading(const FileVersion &now);
    // An idle reader (opened when none is), for reads that must begin now whatever others show.
    std::shared_ptr<Reader> idle(const FileVersion &now);
    // A user lets go of its reader (the pointer is emptied); true when that ended the reader's
    // read, no other user being left.
    bool release(std::shared_ptr<Reader> &reader);

    // The busy readers, and those among them whose read began before the file was at `now` (all
    // of them when it is not known).
    std::vector<std::shared_ptr<Reader>> busy() const;
    std::vector<std::shared_ptr<Reader>> busyOlderThan(const FileVersion &now) const;

    int size() const { return static_cast<int>(m_readers.size()); }
    int opened() const { return m_opened; } // readers opened since the pool was made
    // Closes every reader; users still reading keep theirs until they let go.
    void clear();

private:
    static bool isBusy(const std::shared_ptr<Reader> &reader) { return reader.use_count() > 1; }
    std::shared_ptr<Reader> firstIdle() const;
    std::shared_ptr<Reader> open();
    std::shared_ptr<Reader> beginning(std::shared_ptr<Reader> reader, const FileVersion &now);
    void retireSpares();

    Opener m_open;
    Clock m_clock;
    std::vector<std::shared_ptr<Reader>> m_readers;
    int m_opened = 0;
};

} // namespace db::detail
