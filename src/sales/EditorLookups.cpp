// The sales document editor's look-ups for lines taken over: each asks the procedure of
// DocumentLookups.h and reports its failure under the editor's caption.
#include "sales/dokFADOK.h"

#include "connection/Connection.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"

namespace sales {

namespace {

// Asked anew by each look-up, so the database used is the one current at the time of the call.
db::Database &base()
{
    return connection::BaseCurrent();
}

} // namespace

// The call is qualified with sales:: because the member of the same name would otherwise hide the
// free function. After a failure the name comes back empty, as for a missing product, while out
// values written before the failure keep what was read.
QString dokFADOK::NazwaProduktu(qint32 par_indpro, QString &par_symbol, QString &par_indjed, num::Currency &par_cenasp,
                                num::Currency &par_cenabr)
{
    try {
        return sales::NazwaProduktu(base(), par_indpro, par_symbol, par_indjed, par_cenasp, par_cenabr);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Nazwa produktu"));
        return {};
    }
}

void dokFADOK::StawkaProduktu(qint32 par_indpro, QString &par_indvat, float &par_wartvat)
{
    try {
        sales::StawkaProduktu(base(), par_indpro, par_indvat, par_wartvat);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":StawkaProduktu"));
    }
}

float dokFADOK::WartoscStawkiVAT(const QString &par_indvat)
{
    // The 0 returned after a reported failure looks the same to the caller as a symbol that has no
    // rate.
    try {
        return sales::WartoscStawkiVAT(base(), par_indvat);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":WartoscStawkiVAT"));
        return 0;
    }
}

void dokFADOK::KlasyfikacjaProduktu(qint32 par_indpro, QString &par_indksp, QString &par_symksp, QString &par_indwks)
{
    try {
        sales::KlasyfikacjaProduktu(base(), par_indpro, par_indksp, par_symksp, par_indwks);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KlasyfikacjaProduktu"));
    }
}

// There is no try here: a failed look-up comes back as Nieznane, so the caller decides whether to
// refuse or go on. The hourglass lasts until the function returns.
Korekta dokFADOK::BylKorygowany(qint32 par_indrsp, const QString &par_inddok, const QString &par_numer,
                                QString &par_zrodok, QString &par_zronum)
{
    ui::HourglassGuard hourglass;
    return sales::BylKorygowany(base(), par_indrsp, par_inddok, par_numer, par_zrodok, par_zronum);
}

// A failure ends here with the report. Nothing is returned, so the caller cannot tell from the
// call whether the document was removed.
void dokFADOK::UsunProForme(qint32 indrsp, const QString &inddok, const QString &numer)
{
    try {
        sales::UsunProForme(base(), indrsp, inddok, numer);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":UsunProForme"));
    }
}

} // namespace sales
