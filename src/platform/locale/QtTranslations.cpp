/*
 * Loads Qt's Polish catalogues and installs them on the application object, which owns each
 * translator that took effect. The object name set on such a translator is the only record that
 * the work is done, so a repeated call finds it and stops there.
 */
#include "platform/locale/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace loc {

namespace {

// The catalogues of the Qt modules the program uses (Core, Gui, Widgets, PrintSupport, Network).
constexpr const char *kCatalogues[] = {"qtbase"};

const char kObjectName[] = "vendro.qtTranslation";

} // namespace

bool installQtTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator *>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly))
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    bool any = false;
    for (const char *catalogue : kCatalogues) {
        auto *translator = new QTranslator(app);
        // For "qtbase" the loader tries qtbase_pl_PL.qm first, then shorter forms such as
        // qtbase_pl.qm.
        if (translator->load(polish, QLatin1String(catalogue), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator)) {
            translator->setObjectName(QLatin1String(kObjectName));
            any = true;
        } else {
            delete translator;
        }
    }
    return any;
}

} // namespace loc
