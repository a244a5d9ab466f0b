#pragma once
// A product's picture: a graphics file whose path the product keeps, "<Dokumenty>\" and the file
// name for a file in the documents folder (found again wherever that folder moves), else the full
// path. Chosen through the file chooser, copied into the documents folder when the user wishes
// (under a free name: a file other records point to is never replaced), loaded by the toolkit's
// image readers and opened with the desktop's application.
#include <QImage>
#include <QString>

#include <optional>

class QWidget;

namespace masterdata {

extern const char PictureCopyQuestion[];

// The file the stored path names on this system.
QString pictureFile(const QString &storedPath);
// The picture; nothing when the file cannot be read as one (missing, no access, a kind no reader
// knows, damaged).
std::optional<QImage> loadPicture(const QString &storedPath);
// What the user is told when the file could not be loaded.
QString pictureLoadMessage(const QString &file);
// Lets the user choose a file and gives the path to keep; nothing when the chooser was cancelled
// or the copy failed (the user has been told).
std::optional<QString> choosePicture(QWidget *parent);
// Opens the picture with the desktop's application; failures are ignored.
void openPicture(const QString &storedPath);

} // namespace masterdata
