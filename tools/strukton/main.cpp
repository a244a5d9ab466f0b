// strukton: creates databases with the program's structure and upgrades older
// ones. Started with "A|" + a database path it upgrades that file, answers
// through the registry status value and ends; started without, it shows its
// window.
#include "app/Upgrade.h"
#include "app/frmStrukton.h"
#include "schema/Status.h"
#include "platform/locale/NumericLocale.h"
#include "platform/locale/QtTranslations.h"
#include "shell/Application.h"

int main(int argc, char *argv[])
{
    shell::Application app(argc, argv);
    loc::keepCNumbers();
    loc::installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("Strukton"));

    const QStringList arguments = QApplication::arguments().mid(1);
    if (const auto path = schema::upgradePathFromArguments(arguments))
        return schema::runRequestedUpgrade(*path, nullptr, schema::passedPassword()) ? 0 : 1;
    if (!arguments.isEmpty()) {
        schema::writeStatus(QString::fromLatin1(schema::kStatusError));
        return 2;
    }

    frmStrukton window;
    window.show();
    return app.exec();
}
