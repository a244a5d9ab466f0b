#pragma once
// A list's keys read on a connection and in a thread of their own (Rows.h: KeysetRows), so that the
// program answers the user while a long list learns its length.
//
// The reading connection opens the file as the connection it serves has it, once, when it first
// reads, and is kept for the next lists. It sees what has been committed, never the program's own
// uncommitted rows: a list opened inside a transaction reads its keys on its own connection.
//
// Under a rollback journal (a file other computers open over the network) a read blocks every other
// open's commit for as long as it lasts, so the reading yields: whenever a writer waits for the file
// (it holds the pending lock), the read lets go of the file and starts over once the writer is done.
// Under the write-ahead log nobody waits for a read, but a read that goes on through a commit keeps
// the log from being checkpointed to its end and started again. So the read also lets go while the
// connection it serves writes the file in a transaction of its own (ReadingSource::writing), under
// either journal, and starts over once that transaction ends.
//
// A read asked for begins at the asking thread's next turn of its event loop, once the window that
// opened the list has shown its first screen: the screen does not share the processor and the file
// with the keys of the rest. A thread without an event loop has its reads begun at once. A list that
// needs its keys before the reader begins them reads them itself (KeyRead::waitWhileRead).
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/dberror/DbError.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

// A key of a join's missing row.
inline constexpr qint64 kNoRow = std::numeric_limits<qint64>::min();
// The key in a column of the statement's current row.
qint64 keyValue(sqlite3_stmt *stmt, int column);

// How the reading connection opens the file (Opening.cpp: Connection::readingSource).
struct ReadingSource {
    QString path;
    QString password;       // of an encrypted file
    bool encrypted = false; // the key is applied
    bool readOnly = false;  // the file or its folder may not be written
    bool immutable = false; // read as it stands (no log, nobody writes it)
    int lockFd = -1;        // the serving connection's descriptor of the file, for telling a waiting writer
    // Set while the serving connection writes the file in a transaction of its own (the head above).
    std::shared_ptr<const std::atomic<bool>> writing;
};
// Opening.cpp: a connection for reading keys, keyed, its functions registered; throws DbError.
sqlite3 *openReading(const ReadingSource &source);

// One list's keys. The list waits for them, or is told through the event loop.
class KeyRead {
public:
    KeyRead(QString sql, QVariantList params, int width)
        : m_sql(std::move(sql)), m_params(std::move(params)), m_width(width)
    {
    }
    // Runs on the thread that asked, when the keys are read (through its event loop); none once
    // taken or cancelled.
    std::function<void()> told;

    // The keys of a read that is done(), or its failure thrown.
    std::vector<qint64> take();
    bool done() const;
    // Waits while the reader reads these keys: true once they are read; false where the reader has
    // not begun them (it never will: the list reads them itself) or is held, so that no keys are read
    // twice at once.
    bool waitWhileRead();
    // The list no longer wants them: the read stops at its next row.
    void cancel() { m_cancelled = true; }
    // The engine's work for it (once done).
    EngineWork work() const;
    // How often it let go of the file for a waiting writer.
    int yields() const { return m_yields; }

private:
    friend class KeyReader;
    const QString m_sql;
    const QVariantList m_params; // stored forms
    const int m_width;
    std::atomic<bool> m_cancelled{false};
    // Who reads the keys: the reader, or the list itself where it needs them before the reader began.
    enum State { Queued, Reading, TakenBack };
    std::atomic<int> m_state{Queued};
    std::atomic<int> m_yields{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_doneNow;
    bool m_done = false;
    std::vector<qint64> m_keys;
    std::optional<DbError> m_error;
    EngineWork m_work;
};

// For tests: while held, every key reader stops at its next look between rows, its read open, and
// goes on at release; it still lets go for a waiting writer.
void holdKeyReaders(bool held);

class KeyReader {
public:
    explicit KeyReader(ReadingSource source);
    // Stops every read and the thread.
    ~KeyReader();
    KeyReader(const KeyReader &) = delete;
    KeyReader &operator=(const KeyReader &) = delete;

    // Reads the keys `sql` gives (the first `width` columns of each row), its parameters bound.
    std::shared_ptr<KeyRead> read(const QString &sql, const QVariantList &params, int width);

private:
    // The reads asked for since the event loop last turned, handed to the reading thread.
    void beginAsked();
    void run();
    void readKeys(KeyRead &read);
    // The key statement prepared on the reading connection, kept for the next read of the same list
    // (a window opened again, a list read again after a save): reset, it holds no lock.
    Statement &statementFor(const QString &sql);
    bool step(KeyRead &read, sqlite3_stmt *stmt, std::vector<qint64> &keys);
    void finish(const std::shared_ptr<KeyRead> &read);

    const ReadingSource m_source;
    sqlite3 *m_handle = nullptr;               // the reading thread's
    std::map<QString, Statement> m_statements; // on m_handle, by their text
    QObject m_receiver;                        // lives in the asking thread: the told() calls are queued to it
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<KeyRead>> m_queue;
    std::vector<std::shared_ptr<KeyRead>> m_asked; // not begun before the event loop turns
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace db::detail
