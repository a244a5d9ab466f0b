#pragma once
// The e-mail notice of a purchase document: its texts come from email.ini, section "Faktury", keys
// "Temat" and "Tresc" (or body lines "TrescLinia01" to "TrescLinia30"), with @-placeholders for the
// document's values. The file lies beside the program, or in the user's data folder where the
// program's folder is not writable.
#include <QString>

namespace reports {

// The file read.
QString emailIniPath();

// The key's value (at most 249 characters, blanks cut at both ends). For "Tresc" without a value the
// body is built from the numbered lines in order: each found line followed by CR LF, a line "."
// standing for an empty one (one blank). A missing file, section or key gives the empty text.
QString EmailIniOdczyt(const QString &section, const QString &key);

// The values the placeholders stand for.
struct EmailFields {
    QString rejestrNumer;    // @RejestrNumer
    QString rejestrData;     // @RejestrData
    QString dokumentNazwa;   // @DokumentNazwa
    QString dokumentNumer;   // @DokumentNumer
    QString dokumentData;    // @DokumentData
    QString dokumentDotyczy; // @DokumentDotyczy
    QString kontrahentNazwa; // @KontrahentNazwa
    QString kontrahentAdres; // @KontrahentAdres
    QString dokumentUwagi;   // @DokumentUwagi
    QString dokumentNetto;   // @DokumentNetto
    QString dokumentVAT;     // @DokumentVAT
    QString dokumentBrutto;  // @DokumentWartosc and @DokumentBrutto
    QString platnoscForma;   // @PlatnoscForma
    QString platnoscTermin;  // @PlatnoscTermin
};

// Every placeholder replaced (exact letter case), one after the other in the order @RejestrNumer,
// @RejestrData, @DokumentNazwa, @DokumentNumer, @DokumentData, @DokumentDotyczy, @DokumentUwagi,
// @DokumentNetto, @DokumentVAT, @DokumentWartosc, @DokumentBrutto, @PlatnoscForma,
// @PlatnoscTermin, @KontrahentNazwa, @KontrahentAdres: a value holding a later placeholder has it
// replaced too.
QString EmailSzablonWypelnij(const QString &text, const EmailFields &fields);

} // namespace reports
