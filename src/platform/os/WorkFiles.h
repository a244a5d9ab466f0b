#pragma once
// Work files written beside a file about to be replaced (a copy, a compaction, a safety copy): each
// is a whole database while it lasts and is renamed into place or removed at the end. A process
// killed meanwhile leaves it hidden beside a file that may never be written again (a dated daily
// copy, a file saved elsewhere), so each is listed while it exists, and the next start removes the
// ones whose process is gone.
#include <QString>

namespace os {

// Lists work files in `folder` from now on (one small entry file each), after removing the work
// files listed there by processes that are gone. Until it is called nothing is listed.
void useWorkFileList(const QString &folder);

// The work file at `path` listed for as long as the object lives. Listing is a help to the next
// start, never a condition of the work: a list that cannot be written lists nothing.
class PendingWorkFile {
public:
    explicit PendingWorkFile(const QString &path);
    ~PendingWorkFile();
    PendingWorkFile(const PendingWorkFile &) = delete;
    PendingWorkFile &operator=(const PendingWorkFile &) = delete;

private:
    QString m_entry;
};

} // namespace os
