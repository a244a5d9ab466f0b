/*
 * Stops a command that needs a current register, and holds small entry points that other windows
 * call. The key of the current register, held in PrgStan, decides: above zero the command may go
 * on, otherwise a question can start the wizard and the command is refused. The balance refresh
 * reaches its windows by name through the shell, so they need no link to this code.
 */
#include "registers/RegisterGuards.h"

#include "platform/ui/Ui.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

namespace registers {

namespace {

// With no register of that side, offers the wizard that creates one.
bool registerExists(qint32 key, const QString &question, const QString &wizardCommand)
{
    if (key > 0)
        return true;
    if (ui::ask(nullptr, question, ui::Buttons::YesNo, ui::Icon::Information, ui::Answer::Yes) == ui::Answer::Yes)
        shell::runCommand(wizardCommand);
    // Refused even after the wizard was started: the key is not read again from PrgStan, so the
    // user has to give the command anew.
    return false;
}

} // namespace

bool SpRejestrJest()
{
    return registerExists(shell::PrgStan().SpRejestr.Indrsp,
                          QStringLiteral("Dla wykonania operacji niezbędne jest zdefiniowanie przynajmniej jednego "
                                         "rejestru sprzedaży. Chcesz zdefiniować rejestr teraz?"),
                          QStringLiteral("mnuNarzKreRejSp"));
}

bool ZakRejestrJest()
{
    return registerExists(shell::PrgStan().ZakRejestr.Indrza,
                          QStringLiteral("Dla wykonania operacji niezbędne jest zdefiniowanie przynajmniej jednego "
                                         "rejestru dokumentów zakupu. Chcesz zdefiniować rejestr teraz?"),
                          QStringLiteral("mnuNarzKreRejZak"));
}

void OknoStartLista(controls::ListBinding *combo)
{
    // Emptied first, so that a second call does not double the entries.
    combo->clear();
    combo->AddEntry(QString(), QStringLiteral("(brak)"));
    combo->AddEntry(QStringLiteral("Sprzedaz"), QStringLiteral("Kartoteka sprzedaży"));
    combo->AddEntry(QStringLiteral("Zakupy"), QStringLiteral("Kartoteka zakupów"));
    combo->AddEntry(QStringLiteral("Kontrahenci"), QStringLiteral("Kontrahenci"));
    combo->AddEntry(QStringLiteral("Produkty"), QStringLiteral("Produkty"));
}

void BilansOdswiez()
{
    // The balance first, then the yearly charts.
    for (const QString &name : {QStringLiteral("karSPBIL"), QStringLiteral("wykSPROK")})
        shell::callEach(shell::namesIn({name}), [](shell::RegisterWindow &window) { window.KarRefresh(true); });
}

void BilansOdswiezZak()
{
    // Purchases take the same path: the windows refreshed are the same two.
    BilansOdswiez();
}

void SlownikZmiana(const QString &dictionary)
{
    (void)dictionary;
}

void KontaktyZmiana() {}

bool ReplikaZapisz(const QVariant &, const QVariant &, const QVariant &, const QVariant &, const QVariant &)
{
    return false;
}

} // namespace registers
