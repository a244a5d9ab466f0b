// The order picker, opened as the sales document editor opens it, with an order of its own.
#include "WindowCatalogue.h"

#include "platform/controls/ListControls.h"
#include "platform/db/Database.h"
#include "sales/Install.h"
#include "takeover/dajZMDOK.h"

#include <memory>

namespace walk {
namespace {

// An order register of kind "O" with one order of a contractor, a delivery method and a status.
void addOrder(db::Database &base)
{
    // The inserts run from parent to child because the later ones look up the keys of the earlier
    // rows with Max(), so a row added out of order would leave its dependants with a Null or a
    // wrong key.
    base.execute(QStringLiteral("INSERT INTO swrzm (nazwa, rodzaj, PodstawaVAT) VALUES ('Zamówienia', 'O', 'NETTO')"));
    base.execute(QStringLiteral("INSERT INTO swstz (nazwa, rodzaj) VALUES ('Przyjęte', 'O')"));
    base.execute(QStringLiteral("INSERT INTO swspd (Nazwa) VALUES ('Kurier')"));
    base.execute(QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Zamawiający')"));
    base.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Indgko) SELECT 'Zamawiający', Max(Indgko) FROM swgko"));
    // Miesiac 3 and Rok 2024 repeat the month and year of Datawyst and have to change with it.
    base.execute(QStringLiteral(
        "INSERT INTO zmdok (Indrzm, Numer, rodzaj, Inddok, Datawyst, Indkon, Nazkon, Indspd, Indstz, Wartosc, Miesiac, "
        "Rok) SELECT Max(indrzm), '1/2024', 'O', 'ZAM', #2024-03-05#, (SELECT Max(Indkon) FROM swkon), 'Zamawiający', "
        "(SELECT Max(Indspd) FROM swspd), (SELECT Max(indstz) FROM swstz), 100, 3, 2024 FROM swrzm"));
    // The line meets its header through the register key and the number '1/2024', so both inserts
    // must use the same pair. Its 2 × 50 gives the 100 stored as the header's Wartosc.
    base.execute(QStringLiteral("INSERT INTO zmpoz (Indrzm, Numer, Pozycja, Nazwa, Ilosc, Cena) "
                                "SELECT Max(indrzm), '1/2024', 1, 'Usługa', 2, 50 FROM swrzm"));
}

const WindowCatalogue::Add orderPickerWindows({
    {"dajZMDOK",
     QStringLiteral("Wczytaj zamówienie"),
     [](Context &context) -> QWidget * {
         // The order is in the database before the picker exists, so it is there whenever the
         // picker first reads.
         addOrder(context.database());
         auto *picker =
             static_cast<takeover::dajZMDOK *>(context.keep(std::unique_ptr<QWidget>(takeover::dajZMDOK::make())));
         // The context keeps this editor as well, and the picker gets only a pointer to it.
         picker->oknoParent = context.keep(std::unique_ptr<QWidget>(sales::makeWindow(QStringLiteral("dokFADOK"))));
         picker->UkryjDotyczy();
         picker->UstawRodzaj(QStringLiteral("O"));
         return picker;
     },
     {[](QWidget &window) { static_cast<takeover::dajZMDOK &>(window).cmbRejestr->setListIndex(1); }}},
});

} // namespace
} // namespace walk
