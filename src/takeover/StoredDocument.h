#pragma once
// A saved sales document as the editor takes it back for changing: its header row and its lines
// read into plain records, and which lines grid each line goes to. Nothing is recalculated here;
// the values are those stored.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace takeover {

// The snapshots of one stored document: its header row by register and number, and its lines,
// the current ones first ("Jest", WskKor false), then those before a correction ("Było"), each by
// position.
db::Recordset storedHeader(db::Database &database, qint32 indrsp, const QString &numer);
db::Recordset storedLines(db::Database &database, qint32 indrsp, const QString &numer);

// The header fields the editor takes back. Where the editor's box takes the value itself, the
// field stays a value (a Null empties the box); texts read Null as empty.
struct StoredHeader {
    QVariant indkon;
    QString inddok;
    QString numer;
    QVariant datawyst;
    QVariant datasprz;
    QVariant indfpl;
    QString terDni;
    QString terPlat;
    QVariant terData;
    QVariant kurs;
    QString podstawa;
    QString wydane;
    QString odebral;
    QVariant indrch;
    QString uwagi;
    QVariant indsds;
    QString indwal; // "PLN" when none is stored
    // The corrected document (corrections only).
    QVariant korInddok;
    QString korNumer;
    QVariant korDatawyst;
    qint32 korIndrsp = 0; // 0 for Null
    num::Currency zaplacono;
};
// From the recordset's current row. Throws db::DbError when a field is missing.
StoredHeader readStoredHeader(const db::Recordset &header);

// One stored line, as the lines grids take it.
struct StoredLine {
    qint32 pozycja = 0;
    bool wskKor = false;
    QVariant indpro;
    QString nazwa;
    QString symbol;
    double ilosc = 0;
    QString indjed;
    std::optional<num::Currency> cenanet;
    std::optional<num::Currency> cenabr;
    std::optional<num::Currency> cenawal;
    QString indvat;
    std::optional<num::Currency> wartNetto;
    std::optional<num::Currency> wartBrutto;
    QString indksp;
    QString symksp;
    QString indwks;
};
StoredLine readStoredLine(const db::Recordset &line);
// Every line of the recordset from its first row to its end, in its order. A line that cannot be
// read (a value out of range) is passed over and its position (fapoz.Pozycja, 0 when that too is
// unreadable) goes to `skipped`; the lines after it are still read.
QList<StoredLine> readStoredLines(db::Recordset &lines, QList<int> *skipped = nullptr);

// Where a line goes. "Popraw" rebuilds a saved document: its current lines into the first grid and,
// for a correction, its lines before the correction into the second. "Wpisz" takes a document's
// current lines as the start of another: into the first grid and, for a correction, also into the
// second as the state before it; lines before an earlier correction are passed over.
struct LineRoute {
    bool current = false; // gridPoz
    bool before = false;  // gridKor
};
LineRoute routeLine(bool wskKor, bool correction, const QString &opcja);

} // namespace takeover
