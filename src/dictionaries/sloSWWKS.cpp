/*
 * Serves several lists of accounting markers with one window, the current list being held in
 * code_. UstawProgram switches the code, the list query and the caption, and the key overrides add
 * the code to the base window's keys, so a key names a marker of the chosen list. mayChange()
 * depends on the code as well.
 */
#include "dictionaries/sloSWWKS.h"

#include "dictionaries/ChangeRights.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/ListControls.h"
#include "shell/ErrorReport.h"

#include <QPushButton>
#include <QStringList>

namespace dictionaries {

namespace {

const QString kCodeField = QStringLiteral("Indprg");

} // namespace

sloSWWKS::sloSWWKS(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWWKS::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWWKS");
    d.caption = QStringLiteral("Wyrózniki księgowe");
    d.code = QStringLiteral("SWWKS");
    // The same code as the initial value of code_; if the two differed, the window would list one
    // code's markers and build keys with another.
    d.listSql = listSqlFor(QStringLiteral("QV"));
    d.keyKind = KeyKind::Text;
    d.keys = {{QStringLiteral("txtIndwks"), QStringLiteral("Indwks"), QStringLiteral("Symbol"), BoxKind::Text, 3}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), BoxKind::Text, 30}};
    d.readEnablesBoxes = true;
    return d;
}

bool sloSWWKS::isProgramCode(const QString &code)
{
    static const QStringList codes = {QStringLiteral("VJ"), QStringLiteral("JV"), QStringLiteral("J2"),
                                      QStringLiteral("QV")};
    return codes.contains(code);
}

QString sloSWWKS::listSqlFor(const QString &code)
{
    return QStringLiteral("SELECT indwks, indwks & Chr(9) & nazwa FROM swwks WHERE Indprg = '") + code +
           QStringLiteral("' ORDER BY indwks");
}

bool sloSWWKS::UstawProgram(const QString &pIndprg, const QString &wTitle)
{
    if (!isProgramCode(pIndprg))
        return false;
    framework::FormClear(this);
    cmdZapisz->setEnabled(false);
    // Set before the refill and Odczyt(), because keyOfList() puts code_ into the key.
    code_ = pIndprg;
    lst->setSql(listSqlFor(code_));
    try {
        refillList(false);
    } catch (...) {
        // A failed refill is only reported: the caption still changes and the result is still
        // true.
        shell::ErrorReport(windowTitle() + QStringLiteral(":Odczyt"));
    }
    if (!wTitle.isEmpty())
        setWindowTitle(wTitle);
    Odczyt();
    return true;
}

RowKey sloSWWKS::withCode(RowKey key) const
{
    // The symbol "ABC" in the list "JV" gives the key Indwks "ABC" with Indprg "JV", which keeps
    // it apart from an "ABC" in another list.
    key.append({kCodeField, code_});
    return key;
}

RowKey sloSWWKS::keyOfList() const
{
    return withCode(DictionaryWindow::keyOfList());
}

RowKey sloSWWKS::keyOfBoxes() const
{
    return withCode(DictionaryWindow::keyOfBoxes());
}

bool sloSWWKS::mayChange() const
{
    return changesAllowed(code_ != QLatin1String("J2"));
}

} // namespace dictionaries
