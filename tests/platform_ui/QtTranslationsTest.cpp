// Qt's standard dialogs speak Polish once the program has installed Qt's translations, and the
// locale the program formats numbers and dates with stays as it was.
#include "platform/locale/QtTranslations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(QtTranslations, StandardDialogButtonsArePolish)
{
    const QString localeBefore = QLocale().name();
    ASSERT_TRUE(loc::installQtTranslations());
    EXPECT_TRUE(loc::installQtTranslations()); // a second call keeps the one installed

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(QLocale().name(), localeBefore);
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);

    // Other tests of this program read Qt's own texts untranslated.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
}
