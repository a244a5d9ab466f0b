#pragma once
// A fresh database as the program's connection (RegistersFixture) and the dictionaries' tables
// emptied, so a test sees only the rows it puts there, whatever a new database is seeded with.
#include "registers/RegistersFixture.h"

#include "dictionaries/DictionaryWindow.h"
#include "platform/controls/ListControls.h"

#include <QCheckBox>
#include <QLineEdit>

class DictionaryFixture : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        for (const char *table : {"swjed", "swgko", "swksp", "swkom", "swvat", "swwal", "swrch", "swfpl", "swdni",
                                  "swdza", "swgrb", "dboko", "swwks", "swgpr"})
            base().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    static QLineEdit *text(dictionaries::DictionaryWindow &window, const QString &name)
    {
        return qobject_cast<QLineEdit *>(window.box(name));
    }
    static QCheckBox *check(dictionaries::DictionaryWindow &window, const QString &name)
    {
        return qobject_cast<QCheckBox *>(window.box(name));
    }
    static QStringList listTexts(const dictionaries::DictionaryWindow &window)
    {
        QStringList texts;
        for (int i = 0; i < window.lst->ListCount(); ++i)
            texts << window.lst->itemText(i);
        return texts;
    }
    static bool enabled(const QWidget *control) { return control->isEnabled(); }
};
