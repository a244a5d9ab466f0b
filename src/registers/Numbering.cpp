#include "registers/Numbering.h"

namespace registers {

QDate noDocumentDate()
{
    return QDate(2000, 12, 31);
}

bool NumerSzablonOdczyt(const QString &, const QVariant &, NumerSzablonRec &) { return false; }
QString NumberUtworz(qint32, const QDate &, const QVariant &) { return QString(); }
QString NumerOstatni(const QString &, const QString &, const QString &, qint32, const QDate &, qint32 &, QDate &)
{
    return QString();
}
QString NumerNowy(const QString &, const QString &, const QString &, qint32, const QDate &) { return QStringLiteral("?"); }
QString NumerOstatniKartoteki(const QString &, const QString &, const QString &, qint32, QDate &) { return QString(); }
bool ZamknietyRejestr(const QString &, const QVariant &, const QVariant &, int, int) { return true; }
bool PustaKartoteka(const QString &, const QVariant &, const QVariant &, qint32 &) { return true; }
bool RekordIstnieje(const QString &, const QString &) { return false; }
bool DokumentKlucz(const QString &, const QString &, const QVariant &, const QVariant &, QString &) { return false; }

} // namespace registers
