// The windows of the database connection: login, password, users and register access.
#include "WindowCatalogue.h"

#include "connection/dlgBazaDostep.h"
#include "connection/dlgBazaHaslo.h"
#include "connection/dlgBazaUzyt.h"
#include "connection/dlgUserHaslo.h"
#include "connection/dlgUserLista.h"
#include "platform/db/Database.h"
#include "shell/mdiMenu.h"

namespace walk {
namespace {

// A user of the program, so the lists and the password prompt have someone to show.
void addUser(Context &context)
{
    // The symbol 'JK' ties this row to the access row below, and the LoginPassword and
    // RegisterAccess entries pass the same symbol to their dialogs. Change it in all of these
    // places together.
    context.database().execute(
        "INSERT INTO dboso (Indoso, nazwisko, Imie, Aktywny, Admin) VALUES ('JK', 'Kowalski', 'Jan', True, True)");
    context.database().execute("INSERT INTO dbupr (Indoso, Indprg, Poziom) VALUES ('JK', 'QV', 'E+W')");
}

// Each entry has an id, the expected caption and the function that opens the window. NumberBoxWalk
// uses the id as a test name, so it must be unique and hold only letters, digits and underscores.
const WindowCatalogue::Add connectionWindows({
    {"LoginUserList", "Logowanie do: <baza>",
     [](Context &context) {
         // The user goes in before the dialog is given the database, so the row is there whenever
         // the list is read.
         addUser(context);
         auto *dialog = keep<connection::dlgUserLista>(context, &context.mainWindow());
         dialog->BazaListy(context.database());
         return dialog;
     }},
    {"LoginPassword", "Podaj hasło",
     [](Context &context) {
         addUser(context);
         auto *dialog = keep<connection::dlgUserHaslo>(context, &context.mainWindow());
         dialog->BazaHasla(context.database());
         dialog->setSymbol("JK");
         return dialog;
     }},
    {"NewDatabasePassword", "Wprowadź hasło bazy",
     [](Context &context) {
         auto *dialog = keep<connection::dlgBazaHaslo>(context, &context.mainWindow());
         dialog->NoweHaslo(true);
         return dialog;
     }},
    {"UserPassword", "Hasło: Kowalski Jan",
     [](Context &context) {
         auto *dialog = keep<connection::dlgBazaHaslo>(context, &context.mainWindow());
         dialog->NoweHaslo(true);
         // Same dialog and mode as NewDatabasePassword; only the title differs. It is set last, so
         // it stands whatever title the dialog had before.
         dialog->setWindowTitle("Hasło: Kowalski Jan");
         return dialog;
     }},
    {"DatabasePasswordAsked", "Podaj hasło",
     [](Context &context) {
         // This function makes the dialog itself, so its result goes straight to the context
         // instead of through keep<>, which constructs one.
         return context.keep(
             connection::databasePasswordDialog("Firma handlowa Kowalski i wspólnicy 2024", &context.mainWindow()));
     }},
    {"DatabaseUsers", "Użytkownicy",
     [](Context &context) {
         addUser(context);
         return keep<connection::dlgBazaUzyt>(context, context.database(), &context.mainWindow());
     }},
    {"RegisterAccess", "Dostęp użytkownika do rejestrów",
     [](Context &context) {
         addUser(context);
         auto *dialog = keep<connection::dlgBazaDostep>(context, context.database(), &context.mainWindow());
         // 'QV' and 'JK' are the Indprg and Indoso of the row addUser put into dbupr.
         dialog->Odczyt("QV", "JK", "Kowalski Jan");
         return dialog;
     }},
});

} // namespace
} // namespace walk
