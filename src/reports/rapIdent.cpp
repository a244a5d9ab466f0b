/*
 * Lets the user edit the identifiers of the report templates in a two-column grid and writes them
 * back to the database parameters. IdentyfikatoryPokaz builds the dialog, feeds it one row per
 * list entry through OdczytIdent, and only then shows it. The template's key travels with its row
 * as the grid key, so saving needs no second look at the template list.
 */
#include "reports/rapIdent.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/UserModal.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/OrvParam.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The grid's number for an identifier row, as the print dialog's rows give 0.
constexpr qint16 kIdentGridInt = 20;
// Width of the title column in twips, of the 7000 the dialog opens with.
constexpr int kNameColumnTwips = 4000;

// A template list entry shows paper code, TAB and title.
QString titleOf(const QString &entryText)
{
    // Cuts at the first TAB and drops later ones: "A4", TAB, "Faktura" gives "Faktura". A text
    // without a TAB is taken whole as the title.
    const qsizetype tab = entryText.indexOf(QLatin1Char('\t'));
    return tab < 0 ? entryText : entryText.mid(tab + 1).remove(QLatin1Char('\t'));
}

} // namespace

rapIdent::rapIdent(db::Database database, QWidget *parent) : QDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("rapIdent"));
    setWindowTitle(QStringLiteral("Identyfikatory raportów"));
    connection::setFixedDialogFrame(this);
    gridIdent = controls::named<controls::OrvParam>("gridIdent", this);
    gridIdent->setDatabase(m_database);
    controls::describe(gridIdent, QStringLiteral("Identyfikatory raportów"));
    gridIdent->setTitles(QStringLiteral("Nazwa raportu"), QStringLiteral("Identyfikator"));
    gridIdent->horizontalHeader()->resizeSection(0, controls::twipsToPixels(kNameColumnTwips));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdZapisz->setDefault(true);
    connect(cmdZapisz, &QPushButton::clicked, this, &rapIdent::cmdZapisz_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridIdent, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(controls::twipsToPixels(7000), controls::twipsToPixels(4500));
}

void rapIdent::OdczytIdent(const QString &nazwa, const QString &symbol)
{
    // The symbol serves twice: as the parameter name read here and as the row's key, under which
    // cmdZapisz_Click stores the text again.
    const QString ident = connection::BaseParRead(m_database, symbol, QString());
    gridIdent->AddParam(nazwa, symbol, QStringLiteral("TEXT"), ident, QString(), kIdentGridInt, QString(), QString());
}

void rapIdent::cmdZapisz_Click()
{
    // Key() and Text() speak of the grid's current row, so the loop has to move that row along,
    // counting from 1 to paramCount(). The user's row is noted first and put back afterwards.
    const int noted = gridIdent->Row();
    for (int row = 1; row <= gridIdent->paramCount(); ++row) {
        gridIdent->setRow(row);
        connection::BaseParSave(m_database, gridIdent->Key(), gridIdent->Text());
    }
    gridIdent->setRow(noted);
    // Reached only when every row has been handed to BaseParSave; an exception on the way leaves
    // the dialog unaccepted.
    accept();
}

void IdentyfikatoryPokaz(const controls::OrvList &templates, QWidget *owner)
{
    rapIdent dialog(connection::BaseCurrent(), owner);
    {
        // The inner block ends the hourglass before the modal loop starts; otherwise the wait
        // cursor would stay while the user edits.
        ui::HourglassGuard hourglass; // while the identifiers are read
        for (int entry = 0; entry < templates.ListCount(); ++entry)
            dialog.OdczytIdent(titleOf(templates.itemText(entry)), templates.itemKey(entry).toString());
    }
    connection::showModal(dialog);
}

} // namespace reports
