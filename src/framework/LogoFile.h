#pragma once
// File-system services: creating a folder with every missing folder above it, copying the company
// logo out of the database into a file, since pictures and report templates load from files, and
// the picture choosers' filter.
#include <QString>

namespace db {
class Database;
}

namespace framework {

// True when the folder exists at the end. Missing folders are created from the one nearest to an
// existing folder down to the path; a failure is reported as "CreateFolderAll" and the folders
// made before it stay.
bool CreateFolderAll(const QString &path);

// When the company data holds a logo, writes it to a new file of its own in the work folder and
// sets fileName to the file's path; when none is stored fileName is left as it is; on a failure
// it becomes "" and the error is reported as "LogoRead". The file is created exclusively, readable
// by the user alone, and replaces (removes) the file of the previous call; the last one is removed
// when the program ends.
void LogoRead(db::Database &database, QString &fileName);

// The file chooser's filter of the pictures the program reads (the company logo, a product's
// picture): PNG first, the commonest picture file today, then the older formats, then every file.
QString pictureFileFilter();

} // namespace framework
