/*
 * Builds a small form for a database path and password, and turns each button press into one call
 * whose returned text lands in the result label. The two database procedures are static and take
 * plain strings, so they touch no widget and can run without the window. They check their input
 * first, then call the schema and repair code, and turn a DbError into text instead of letting it
 * reach Qt's event loop. The file choosers only fill the path box.
 */
#include "frmStrukton.h"

#include "schema/CreateAndUpgrade.h"

#include "platform/controls/Accessibility.h"
#include "platform/dberror/DbError.h"
#include "platform/db/Maintenance.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int PathBoxCharacters = 40;

QString failure(const db::DbError &error)
{
    // The description is put in last, so a percent sign followed by a digit in its text is not
    // taken for a placeholder.
    return QStringLiteral("Błąd %1: %2").arg(error.number()).arg(error.description());
}

QLineEdit *namedEdit(const char *name, QWidget *parent, bool password = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

frmStrukton::frmStrukton(QWidget *parent)
    : QWidget(parent), txtPlik(namedEdit("txtPlik", this)), txtHaslo(namedEdit("txtHaslo", this, true)),
      txtHaslo2(namedEdit("txtHaslo2", this, true)), labWynik(new QLabel(this))
{
    setObjectName(QStringLiteral("frmStrukton"));
    setWindowTitle(QStringLiteral("Strukton"));
    labWynik->setObjectName(QStringLiteral("labWynik"));
    labWynik->setWordWrap(true);

    // A path is long: the box holds a good part of one, and the chooser's button only its "...".
    txtPlik->setMinimumWidth(txtPlik->fontMetrics().averageCharWidth() * PathBoxCharacters);
    auto *cmdWybierz = new QToolButton(this);
    cmdWybierz->setText(QStringLiteral("..."));
    cmdWybierz->setObjectName(QStringLiteral("cmdWybierz"));
    cmdWybierz->setToolTip(QStringLiteral("Wybierz plik bazy danych"));
    // The button's own text is only three dots, so the tooltip's wording is handed on as its
    // description too.
    controls::describe(cmdWybierz, cmdWybierz->toolTip());
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(txtPlik, 1);
    pathRow->addWidget(cmdWybierz);

    auto *form = new QFormLayout;
    // The field of this row is a layout, for which QFormLayout sets no buddy by itself, so the
    // label is tied to txtPlik here. The two rows below pass the edit directly and get their buddy
    // from addRow.
    form->addRow(controls::labelFor(QStringLiteral("Plik bazy danych:"), txtPlik), pathRow);
    form->addRow(QStringLiteral("Hasło bazy (opcjonalne):"), txtHaslo);
    form->addRow(QStringLiteral("Powtórz hasło:"), txtHaslo2);

    auto *cmdUtworz = new QPushButton(QStringLiteral("&Utwórz nową bazę"), this);
    cmdUtworz->setObjectName(QStringLiteral("cmdUtworz"));
    auto *cmdAktualizuj = new QPushButton(QStringLiteral("&Aktualizuj, napraw bazę"), this);
    cmdAktualizuj->setObjectName(QStringLiteral("cmdAktualizuj"));
    auto *cmdZamknij = new QPushButton(QStringLiteral("Z&amknij"), this);
    cmdZamknij->setObjectName(QStringLiteral("cmdZamknij"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdUtworz);
    buttons->addWidget(cmdAktualizuj);
    buttons->addStretch();
    buttons->addWidget(cmdZamknij);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(labWynik);
    layout->addLayout(buttons);

    connect(cmdWybierz, &QPushButton::clicked, this, &frmStrukton::chooseNewPath);
    // The boxes are read at the moment of the click, so the call gets what they hold then.
    connect(cmdUtworz, &QPushButton::clicked, this,
            [this] { labWynik->setText(createNew(txtPlik->text(), txtHaslo->text(), txtHaslo2->text())); });
    connect(cmdAktualizuj, &QPushButton::clicked, this, [this] {
        // An empty box opens the file chooser first. If that is cancelled the box stays empty, and
        // upgradeExisting answers with the request for a file name.
        if (txtPlik->text().isEmpty())
            chooseExistingPath();
        labWynik->setText(upgradeExisting(txtPlik->text(), txtHaslo->text()));
    });
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
}

void frmStrukton::chooseNewPath()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Nowa baza danych"), txtPlik->text(),
                                                      QStringLiteral("Bazy danych (*.mdb)"));
    // A cancelled dialog returns an empty string; the path already in the box is then kept.
    if (!path.isEmpty())
        txtPlik->setText(path);
}

void frmStrukton::chooseExistingPath()
{
    // Unlike the save dialog behind cmdWybierz, this one accepts only a file that exists, as an
    // upgrade needs.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Baza danych"), txtPlik->text(),
                                                      QStringLiteral("Bazy danych (*.mdb)"));
    if (!path.isEmpty())
        txtPlik->setText(path);
}

// Checks run before anything is created: an empty path, then differing passwords, each returning
// its message at once.
QString frmStrukton::createNew(const QString &path, const QString &password, const QString &repeated)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("Podaj nazwę pliku bazy danych.");
    // The comparison is exact, including case and spaces. Two empty boxes match, so the password
    // may be left out.
    if (password != repeated)
        return QStringLiteral("Hasło i jego powtórzenie różnią się.");
    QString target = path.trimmed();
    // The extension is added unless present in any letter case: "dane" becomes "dane.mdb",
    // "dane.MDB" stays, and "dane.db" becomes "dane.db.mdb".
    if (!target.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        target += QLatin1String(".mdb");
    try {
        schema::createDatabase(target, password);
    } catch (const db::DbError &error) {
        return failure(error);
    }
    // The full path is shown because a bare file name is resolved against the current directory,
    // which the user does not see.
    return QStringLiteral("Utworzono bazę danych: ") + QFileInfo(target).absoluteFilePath();
}

QString frmStrukton::upgradeExisting(const QString &path, const QString &password)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("Podaj nazwę pliku bazy danych.");
    try {
        // Repair comes first, so the upgrade works on the file as the repair left it. If the
        // repair throws, the upgrade is not tried.
        const QString damagedCopy = db::repairDatabase(path, password);
        const schema::UpgradeReport report = schema::upgradeFile(path, password);
        QString text = report.changedAnything() ? QStringLiteral("Struktura bazy została zaktualizowana.")
                                                : QStringLiteral("Struktura bazy jest aktualna.");
        // A non-empty name means the damaged file was kept under it, and the user is told where,
        // whether or not the structure changed.
        if (!damagedCopy.isEmpty())
            text += QStringLiteral(" Baza została naprawiona; uszkodzony plik zachowano jako: ") + damagedCopy;
        return text;
    } catch (const db::DbError &error) {
        return failure(error);
    }
}
