#pragma once
// A sales document as the editor holds it when it is saved: the header controls' values, both sets
// of lines as the grids show them, the attachments list and the editor's state. The editor gathers
// it; the checks and the save read it and never touch a widget.
#include "platform/numbers/Currency.h"
#include "registers/Attachments.h"
#include "sales/SalesLines.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace sales {

// One set of lines as their grid shows them, each line's cells by column caption.
struct LineGrid {
    std::vector<QHash<QString, QString>> rows;

    // The grid holds lines: the "L.p." cell of its first data row is filled.
    bool hasLines() const;
    // A row's cell; "" for a column the grid lacks.
    QString cell(std::size_t row, const QString &caption) const;
};
LineGrid lineGridOf(const SalesLines &lines);

// The six total boxes as they show their amounts.
struct TotalTexts {
    QString net, vat, gross;
    QString netCurrency, vatCurrency, grossCurrency;
};

struct SalesDocument {
    // ---- The window and the editor state --------------------------------------------------------
    QString caption;  // the window's caption, which names its failures
    QString tag;      // "Nowy" for a new document, "Popraw" for a stored one
    QString popNumer; // the stored number of the document opened; empty for a new one
    num::Currency popZaplacono;
    qint32 korIndrsp = 0;
    qint32 konIndkon = 0;
    QString konNazkon, konAdrkon, konIdekon;
    QDate terData;
    qint32 zroIndrsp = 0;
    QString zroInddok, zroNumer;
    qint32 zamIndrzm = 0;
    QString zamNumer;
    qint32 traIndrtr = 0;
    QString traNumer;
    bool totalsValid = true; // the last totals were worked out whole

    // ---- Header controls ----------------------------------------------------------------------
    QVariant kind;           // cmbDok: the kind code, Null when none
    QString number;          // txtNumer
    QVariant issueDate;      // QDate or Null
    QVariant deliveryDate;   // QDate or Null
    QVariant correctedKind;  // cmbDokKor
    QString correctedNumber; // txtKorNumer
    QVariant correctedDate;  // txtKorDatawyst
    QVariant paymentForm;    // cmbIndfpl
    QString daysText;        // cmbDni
    bool daysEnabled = true;
    QString termText;     // cmbTerplat
    QVariant bankAccount; // cmbIndrch
    QVariant footer;      // cmbIndsds
    QVariant currency;    // cmbIndwal's value
    QString currencyText; // cmbIndwal's shown code
    QVariant rate;        // txtKurs: a double or Null
    QString rateText;     // as the box shows it
    bool rateShown = false;
    QString podstawa, wydane, odebral;
    QString remarks;
    TotalTexts totals;
    LineGrid lines;       // the document's lines
    LineGrid linesBefore; // those before a correction
    QList<registers::Attachment> attachments;
    bool autoKP = false; // cbAutoKP ticked
    bool print = false;  // cbDrukuj ticked

    QString kindCode() const { return kind.isNull() ? QString() : kind.toString(); }
    QDate issued() const { return issueDate.toDate(); }
};

// Where the editor puts the focus after a refusal.
enum class Focus { None, Datawyst, Datasprz, Dni, Terplat, Kurs, DokKor, KorNumer, KorDatawyst, Uwagi };

} // namespace sales
