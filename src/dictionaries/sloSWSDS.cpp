/*
 * Extends the plain dictionary window with a formatted text and a button that edits it. The
 * constructor fetches the text box the base made from dictionary(), sets the button beside it,
 * wires both to cmdEdytTresc_Click and only then loads. An accepted edit goes into the box and is
 * made known to the base through typed().
 */
#include "dictionaries/sloSWSDS.h"

#include "dictionaries/ChangeRights.h"
#include "dictionaries/frmRichBox.h"
#include "platform/controls/Named.h"
#include "shell/PrgStan.h"
#include "shell/Twips.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

namespace dictionaries {

namespace {

// The button's picture: a page of text with a pen across it.
QIcon editIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 10, 13);
    for (int y : {4, 7, 10})
        painter.drawLine(3, y, 9, y);
    painter.setPen(QPen(QColor(40, 40, 160), 2));
    painter.drawLine(7, 14, 14, 5);
    return QIcon(pixmap);
}

QSize twipsSize(int width, int height)
{
    return {shell::twipsToPixels(width), shell::twipsToPixels(height)};
}

} // namespace

sloSWSDS::sloSWSDS(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    // The cast is unchecked: it holds because dictionary() gives txtTresc the kind RichText. A
    // change of the name or kind there must be matched here.
    txtTresc = static_cast<RichTextBox *>(box(QStringLiteral("txtTresc")));
    txtTresc->setMinimumSize(twipsSize(2805, 1065));
    cmdEdytTresc = controls::named(new QPushButton(fraWlas), QStringLiteral("cmdEdytTresc"));
    cmdEdytTresc->setAutoDefault(false);
    cmdEdytTresc->setIcon(editIcon());
    cmdEdytTresc->setToolTip(QStringLiteral("Edytuj szablon"));
    cmdEdytTresc->setAccessibleName(QStringLiteral("Edytuj szablon"));
    cmdEdytTresc->setFixedSize(twipsSize(510, 480));

    // The button stands beside the text, at its top.
    auto *frame = static_cast<QBoxLayout *>(fraWlas->layout());
    // The place is read before the removal, since indexOf gives -1 for a widget no longer in the
    // layout; the row then takes that same place.
    const int at = frame->indexOf(txtTresc);
    frame->removeWidget(txtTresc);
    auto *row = new QHBoxLayout;
    row->addWidget(txtTresc);
    row->addWidget(cmdEdytTresc, 0, Qt::AlignTop);
    frame->insertLayout(at, row);

    connect(cmdEdytTresc, &QPushButton::clicked, this, &sloSWSDS::cmdEdytTresc_Click);
    connect(txtTresc, &RichTextBox::doubleClicked, this, &sloSWSDS::cmdEdytTresc_Click);
    load();
}

DictionaryDescription sloSWSDS::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWSDS");
    d.caption = QStringLiteral("Stopki dokumentów sprzedaży");
    d.code = QStringLiteral("SWSDS");
    d.listSql = QStringLiteral("SELECT indsds, nazwa FROM swsds ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndsds"), QStringLiteral("Indsds"), QStringLiteral("Numer stopki")}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa stopki"), BoxKind::Text, 30},
               {QStringLiteral("txtTresc"), QStringLiteral("Tresc"), QStringLiteral("Treść"), BoxKind::RichText}};
    return d;
}

bool sloSWSDS::mayChange() const
{
    // The register is read at each call, so the answer follows a change of the current register
    // while the window is open.
    return changesAllowed(description().lockedByD, QStringLiteral("swrsp"), shell::PrgStan().SpRejestr.Indrsp);
}

void sloSWSDS::cmdEdytTresc_Click()
{
    // The test is on the optional, not on the text: without an accepted text nothing changes,
    // while an accepted empty one still replaces the old.
    if (const std::optional<QString> accepted = frmRichBox::edit(this, txtTresc->rtf())) {
        txtTresc->setRtf(*accepted);
        typed();
    }
}

} // namespace dictionaries
