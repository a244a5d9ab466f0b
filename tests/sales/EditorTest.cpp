// The sales editor over a real database: laid out by register and kind, lines through the line
// dialog, corrections in pairs, and the totals it shows.
#include "SalesFixture.h"

#include "platform/controls/Accessibility.h"
#include "sales/SaveServices.h"
#include "shell/Settings.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace sales;

namespace {

// Compared item by item, so the order of the kind box is checked as well as its contents.
const QStringList kAllKinds = {"Faktura VAT",
                               "Korekta Faktury VAT",
                               "Faktura VAT WDT",
                               "Korekta Faktury VAT WDT",
                               "Faktura WDT Eksport usług",
                               "Korekta WDT Eksport usług",
                               "Pro-Forma"};

// The form the date boxes show and the one in which a stored exchange rate is dated.
QString today()
{
    return QDate::currentDate().toString("dd.MM.yyyy");
}

} // namespace

TEST_F(SalesFixture, OpensForEveryBasisAndMethod)
{
    // grossAt is the place of the gross value among all the columns, hidden ones counted, so it
    // differs from its place in the list shown: in the first case it is 11 although the caption
    // stands at index 7.
    struct Case {
        const char *podstawa, *sposob;
        QStringList columns;
        int grossAt;
    };
    // The six columns that end every layout; only those before them depend on the basis and
    // method.
    const QStringList tail = {"Klasyfikacja", "Nr statystyczny", "Wyróżnik",
                              "Netto waluta", "VAT waluta",      "Brutto waluta"};
    const Case cases[] = {
        {"NETTO", "POZYCJA",
         QStringList{"L.p.", "Nazwa towaru, usługi", "Ilość", "J.m.", "Cena netto", "St.VAT", "Wartość netto",
                     "Wartość brutto", "Kwota VAT"} +
             tail,
         11},
        {"NETTO", "STOPKA",
         QStringList{"L.p.", "Nazwa towaru, usługi", "Ilość", "J.m.", "Cena netto", "St.VAT", "Wartość netto"} + tail,
         11},
        {"BRUTTO", "POZYCJA",
         QStringList{"L.p.", "Nazwa towaru, usługi", "Ilość", "J.m.", "Cena brutto", "Wartość brutto", "St.VAT",
                     "Wartość netto", "Kwota VAT"} +
             tail,
         9},
        {"BRUTTO", "STOPKA",
         QStringList{"L.p.", "Nazwa towaru, usługi", "Ilość", "J.m.", "Cena brutto", "Wartość brutto", "St.VAT"} + tail,
         9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.podstawa) + " " + c.sposob);
        dokFADOK &e = open({c.podstawa, c.sposob, {}, "", {{"StartDok", "FVAT"}}});
        EXPECT_EQ(e.windowTitle(), "Dokument sprzedaży [Nowy]");
        EXPECT_EQ(shownColumns(*e.gridPoz), c.columns);
        EXPECT_EQ(shownColumns(*e.gridKor), c.columns);
        EXPECT_EQ(framework::FlexColIndex(*e.gridPoz, kol::WartBrutto), c.grossAt);
        // The number of columns is fixed and a layout only hides some: 15 of the 19 show with
        // POZYCJA, 13 with STOPKA.
        EXPECT_EQ(e.gridPoz->Cols(), 19);
        EXPECT_EQ(e.labDatasprz->text(), "Data dostawy");
        EXPECT_EQ(e.txtDatasprz->Text(), today());
        EXPECT_EQ(e.cmbIndwal->Text(), "PLN");
        EXPECT_TRUE(e.cmbIndwal->isEnabled());
        QStringList kinds;
        for (int i = 0; i < e.cmbDok->ListCount(); ++i)
            kinds << e.cmbDok->itemText(i);
        EXPECT_EQ(kinds, kAllKinds);
        EXPECT_EQ(e.cmbDok->Value().toString(), "FVAT");
        // The register has no documents yet, so numbering starts at 1 for the current month and
        // year.
        EXPECT_EQ(e.txtNumer->text(), "1/" + QDate::currentDate().toString("MM/yy"));
        EXPECT_FALSE(e.zmiana);
        EXPECT_EQ(e.heightTwips(), kEditorHeight);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesFixture, TakesTheRegistersSettingsAndStartValues)
{
    // The key is looked up by name, since the test can't count on a fixed number for a payment
    // form.
    const qint32 transfer = count("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'");
    // Set before the editor opens, because the supply date is laid out as a month while it loads.
    shell::PrgStan().MiesiacFormat = "MM.yyyy";
    dokFADOK &e = open({"NETTO",
                        "POZYCJA",
                        "FVAT;KFVAT;",
                        "",
                        {{"MiesiacVAT", true},
                         {"Startwal", "EUR"},
                         {"StartDok", "KFVAT"},
                         {"Startfpl", transfer},
                         {"Startdni", 14},
                         {"Startter", "od daty otrzymania faktury"},
                         {"Startblok", true}}});
    EXPECT_EQ(e.labDatasprz->text(), "Miesiąc dostawy");
    EXPECT_EQ(e.txtDatasprz->Text(), QDate::currentDate().toString("MM.yyyy"));
    EXPECT_EQ(e.cmbIndwal->Text(), "EUR"); // no currency of its own, EUR to start with
    EXPECT_TRUE(e.cmbIndwal->isEnabled());
    EXPECT_EQ(e.cmbDok->Value().toString(), "KFVAT");
    EXPECT_EQ(e.cmbIndfpl->Value().toInt(), transfer);
    EXPECT_EQ(e.cmbDni->currentText(), "14");
    EXPECT_EQ(e.cmbTerplat->currentText(), "od daty otrzymania faktury");
    EXPECT_TRUE(e.startBlok);
    // A correction may itself be corrected, so the box for the corrected document offers both the
    // plain kind and its correction.
    EXPECT_EQ(e.cmbDokKor->ListCount(), 2);
    EXPECT_EQ(e.cmbDokKor->itemText(0), "Faktura VAT");
    EXPECT_EQ(e.cmbDokKor->itemText(1), "Korekta Faktury VAT");

    // The fourth value is the register's own currency. It fixes the currency box, whereas a start
    // currency, as above, only fills it.
    dokFADOK &eur = open({"NETTO", "POZYCJA", "FVAT;", "EUR"});
    EXPECT_EQ(eur.cmbIndwal->Text(), "EUR");
    EXPECT_FALSE(eur.cmbIndwal->isEnabled());
    // A register without a start kind leaves the kind box empty.
    EXPECT_TRUE(eur.cmbDok->Value().isNull());

    // A new document keeps both dates and numbers itself for the kept issue date.
    eur.txtDatawyst->setValue(QDate(2023, 5, 17));
    eur.txtDatasprz->setValue(QDate(2023, 5, 16));
    eur.txtUwagi->setPlainText("uwaga");
    eur.NowyDokument();
    EXPECT_EQ(eur.txtDatawyst->Text(), "17.05.2023");
    EXPECT_EQ(eur.txtDatasprz->Text(), "16.05.2023");
    // An issue date of 17 May 2023 gives 1/05/23: month and year come from that date and not from
    // today.
    EXPECT_EQ(eur.txtNumer->text(), "1/05/23");
    EXPECT_TRUE(eur.txtUwagi->toPlainText().isEmpty());
    EXPECT_EQ(eur.txtPLN->text(), "PLN");
    EXPECT_EQ(eur.zroInddok, "0");
    EXPECT_FALSE(eur.zmiana);
}

TEST_F(SalesFixture, LaysItselfOutForEachKind)
{
    // A stored rate is the day it was taken, a bar and the rate with a decimal comma.
    shell::RegProgStringSave("Kurs EUR", today() + "|4,3215");
    // What each kind shows: the tab of lines before, the caption of the first tab, the rate box,
    // the width of the euro column in twips, the window's height and the totals in currency.
    struct Case {
        const char *kind;
        bool beforeTab;
        const char *firstTab;
        bool rate;
        int euroWidth;
        int height;
        bool currencyTotals;
    };
    const Case cases[] = {
        {"FVAT", false, "Pozycje dokumentu", false, 0, kEditorHeight, false},
        {"KFVAT", true, "Winno być po korekcie", false, 0, kEditorHeight, false},
        {"FWDT", false, "Pozycje dokumentu", true, 1000, kEditorHeightWithCurrency, true},
        {"KFWDT", true, "Winno być po korekcie", true, 1000, kEditorHeightWithCurrency, true},
        {"FVNP", false, "Pozycje dokumentu", false, 0, kEditorHeight, false},
        {"KFVNP", true, "Winno być po korekcie", false, 0, kEditorHeight, false},
        {"FPRO", false, "Pozycje dokumentu", false, 0, kEditorHeight, false},
    };
    // One editor goes through all the kinds in turn, so each row also shows that the layout of the
    // kind before it is undone.
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The reason for a correction is only asked for in empty remarks, so the text left by the
        // last kind has to go first.
        e.txtUwagi->clear();
        e.cmbDok->setValue(c.kind);
        EXPECT_EQ(e.tabPoz->isTabVisible(1), c.beforeTab);
        EXPECT_EQ(e.tabPoz->tabText(0), c.firstTab);
        // isHidden tells whether the control itself was hidden; isVisible would also depend on the
        // window and tab around it.
        EXPECT_EQ(!e.txtKurs->isHidden(), c.rate);
        EXPECT_EQ(e.gridPoz->ColWidth(framework::FlexColIndex(*e.gridPoz, kol::CenaEuro)), c.euroWidth);
        EXPECT_EQ(e.gridKor->ColWidth(framework::FlexColIndex(*e.gridKor, kol::CenaEuro)), c.euroWidth);
        EXPECT_EQ(e.heightTwips(), c.height);
        EXPECT_EQ(!e.txtRazVATWal->isHidden(), c.currencyTotals);
        EXPECT_EQ(!e.txtPLN->isHidden(), c.currencyTotals);
        EXPECT_EQ(e.txtPodstawa->isHidden(), c.beforeTab);
        EXPECT_EQ(!e.cmbDokKor->isHidden(), c.beforeTab);
        EXPECT_EQ(e.txtUwagi->toPlainText(), c.beforeTab ? "Powód korekty:" : "");
        if (c.rate) {
            EXPECT_EQ(e.txtKurs->text(), "4,3215"); // stored today: taken
        }
    }
    // Remarks already written stay; only the last correction kind's two kinds are offered.
    e.txtUwagi->setPlainText("Zwrot towaru");
    e.cmbDok->setValue("KFVAT");
    e.cmbDok->setValue("KFWDT");
    EXPECT_EQ(e.txtUwagi->toPlainText(), "Zwrot towaru");
    EXPECT_EQ(e.cmbDokKor->ListCount(), 2);
    EXPECT_EQ(e.cmbDokKor->itemKey(0).toString(), "FWDT");
    EXPECT_EQ(e.cmbDokKor->itemKey(1).toString(), "KFWDT");
}

TEST_F(SalesFixture, ARateStoredAnotherDayOrNotAboveZeroIsNotTaken)
{
    // The rate is looked for under the currency in use, so the start currency has to match the
    // "Kurs EUR" stored below.
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}}});
    const QString yesterday = QDate::currentDate().addDays(-1).toString("dd.MM.yyyy");
    // Four values that must give no rate: the wrong day, a rate of zero, text that does not begin
    // with a number, and a day with no rate after it.
    for (const QString &stored : {yesterday + "|4,3215", today() + "|0", today() + "|x4", today()}) {
        shell::RegProgStringSave("Kurs EUR", stored);
        // Going by way of FVAT makes the next line a change of kind each time, so the stored value
        // is read afresh.
        e.cmbDok->setValue("FVAT");
        e.cmbDok->setValue("FWDT");
        EXPECT_TRUE(e.txtKurs->text().isEmpty()) << stored.toStdString();
    }
    // A decimal point is read as well as a comma, and text after the number is ignored; in "|x4"
    // the text comes first, and nothing is read.
    EXPECT_EQ(kursZDnia(today() + "|4.5abc", QDate::currentDate()), num::Currency::parse(u"4.5"));
}

TEST_F(SalesFixture, ALineTakesAProductAndGoesIntoTheGridWithItsTotals)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    // The two prices agree at the rate of 23 %: 10 x 1.23 = 12.30.
    const qint32 pen =
        addProduct("Długopis", "23", {{"Cenanet", 10}, {"Cenabr", 12.3}, {"Indksp", "PKWiU"}, {"Symksp", "32.99"}});
    dokFAPOZ &dialog = newLine();
    EXPECT_EQ(dialog.windowTitle(), "Pozycja dokumentu");
    EXPECT_FALSE(dialog.cmdDodaj->isEnabled());
    pick(dialog, pen);
    EXPECT_EQ(dialog.pozIndpro, pen);
    EXPECT_EQ(dialog.txtNazPro->toPlainText(), "Długopis");
    EXPECT_EQ(dialog.cmbindvat->Text(), "23");
    EXPECT_EQ(dialog.cmbPoziom->Text(), "Bazowy");
    EXPECT_EQ(dialog.txtCenanet->text(), "10,00");
    EXPECT_EQ(dialog.txtCenabr->text(), "12,30");
    EXPECT_EQ(dialog.cmbIndwks->Value().toString(), "T"); // the mark of the product's group
    EXPECT_TRUE(dialog.txtNazPro->isEnabled());           // the group lets the name change
    EXPECT_FALSE(dialog.cmbIndjed->isEnabled());          // but not the unit
    EXPECT_TRUE(dialog.cmdDodaj->isEnabled());
    dialog.txtIlosc->setValue(3);
    // 3 x 10.00 is 30.00 net, 23 % of it 6.90, together 36.90; the fields follow the quantity at
    // once, without leaving it.
    EXPECT_EQ(dialog.txtWartNetto->text(), "30,00");
    EXPECT_EQ(dialog.txtWartVAT->text(), "6,90");
    EXPECT_EQ(dialog.txtWartBrutto->text(), "36,90");
    // Ctrl+Enter from any field adds the line.
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    // sendEvent returns when the key has been handled, so the grid can be read straight away.
    QApplication::sendEvent(dialog.txtIlosc, &ctrlEnter);

    // Includes columns that the layout hides, such as the product's key and the gross price: the
    // grid holds the whole line, and what is not shown must be written too.
    const QStringList captions = {kol::Lp,         kol::Indpro,       kol::Nazwa,  kol::Ilosc,     kol::Jm,
                                  kol::CenaNetto,  kol::CenaBrutto,   kol::StVat,  kol::WartNetto, kol::KwotaVat,
                                  kol::WartBrutto, kol::Klasyfikacja, kol::NrStat, kol::Wyroznik};
    QStringList cells;
    for (const QString &caption : captions)
        cells << cell(*e.gridPoz, 1, caption);
    EXPECT_EQ(cells, (QStringList{"1", QString::number(pen), "Długopis", "3", "szt.", "10,00", "12,30", "23", "30,00",
                                  "6,90", "36,90", "PKWiU", "32.99", "T"}));
    EXPECT_EQ(e.txtRazNetto->text(), "30,00");
    EXPECT_EQ(e.txtRazVAT->text(), "6,90");
    EXPECT_EQ(e.txtRazBrutto->text(), "36,90");
    EXPECT_TRUE(e.zmiana);
    // The dialog stays open, cleared for the next line.
    EXPECT_TRUE(dialog.txtNazPro->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.txtWartNetto->text().isEmpty());
    // A key left over here would tie the next line to this product although its fields are empty.
    EXPECT_EQ(dialog.pozIndpro, 0);
    EXPECT_FALSE(dialog.cmdDodaj->isEnabled());

    addLine(pen, "2");
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{"1", "2"}));
    // 36.90 for the first line and 2 x 12.30 = 24.60 for the second.
    EXPECT_EQ(e.txtRazBrutto->text(), "61,50");

    // "&Popraw" loads the current line; the changed line keeps its row and number.
    e.gridPoz->setRow(1);
    e.cmdPozPopraw_Click();
    // The dialog that stayed open is used again, so the reference taken at the start still serves.
    EXPECT_EQ(dialog.txtPozycja->text(), "1");
    EXPECT_EQ(dialog.pozIndpro, pen);
    EXPECT_EQ(dialog.txtWartBrutto->text(), "36,90");
    dialog.txtIlosc->setValue(1);
    ASSERT_TRUE(dialog.WpiszPozycje());
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"1", "2"}));
    // The first line is now 12.30, with 24.60 for the second. The sum equals the first line's old
    // value by chance of the numbers.
    EXPECT_EQ(e.txtRazBrutto->text(), "36,90");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesFixture, TheLineDialogChecksInOrder)
{
    // The currency is the register's own PLN, so no case is stopped for want of an exchange rate.
    open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const qint32 pen = addProduct("Długopis", "23", {{"Cenanet", 10}});
    const qint32 exempt = addProduct("Usługa", "zw", {{"Cenanet", 10}});
    // "set" breaks one rule on a line that is otherwise filled, so the message tells which check
    // answered.
    struct Case {
        const char *what;
        const char *kind;
        qint32 product;
        std::function<void(dokFAPOZ &)> set;
        QString message;
        ui::Icon icon;
        const char *focus; // empty: the focus stays
    };
    // The message names the excess over 255, here 256 - 255 = 1.
    const QString tooLong = "Nazwa towaru nie może być większa niż 255 znaków. Zmniejsz długość nazwy o 1 i spróbuj "
                            "ponownie.";
    // Each row isolates one check, except where its own note says that an earlier one answers
    // first. The quantity of 9.9e13 is refused because of its product with the price of 10, which
    // comes to 9.9e14.
    const Case cases[] = {
        {"a name of 256 characters", "FVAT", pen, [](dokFAPOZ &d) { d.txtNazPro->setPlainText(QString(256, 'a')); },
         tooLong, ui::Icon::Exclamation, ""},
        {"a value that does not fit", "FVAT", pen, [](dokFAPOZ &d) { d.txtIlosc->setValue(9.9e13); },
         "Przekroczony został zakres maksymalnej wielkości pola. Zmniejsz wartość pola Ilość lub Cena i spróbuj "
         "ponownie.",
         ui::Icon::Exclamation, ""},
        {"no product, every field filled", "FVAT", 0,
         [](dokFAPOZ &d) {
             d.pozIndpro = 0; // "&Nowa" keeps the last product's key
             d.txtNazPro->setPlainText("x");
             d.txtIlosc->setValue(1);
             d.txtCenanet->setValue(5);
             d.cmbindvat->setText("23");
         },
         "Wprowadź produkt ze słownika produktów i spróbuj ponownie.", ui::Icon::Information, ""},
        {"no quantity", "FVAT", pen, [](dokFAPOZ &d) { d.txtIlosc->setValue(QVariant()); },
         "Wprowadź ilość produktu i spróbuj ponownie.", ui::Icon::Information, "txtIlosc"},
        {"a quantity below 0", "FVAT", pen, [](dokFAPOZ &d) { d.txtIlosc->setValue(-1); },
         "Wartość pola Ilość nie może być liczbą ujemną. Popraw wartość i spróbuj ponownie.", ui::Icon::Information,
         "txtIlosc"},
        // Without a rate the gross price is empty too: the price check comes first.
        {"a VAT invoice without a rate", "FVAT", pen, [](dokFAPOZ &d) { d.cmbindvat->setValue(QVariant()); },
         "Wprowadź cenę produktu i spróbuj ponownie.", ui::Icon::Information, "txtCenanet"},
        {"no name", "FVAT", pen, [](dokFAPOZ &d) { d.txtNazPro->clear(); },
         "Wprowadź nazwę produktu i spróbuj ponownie.", ui::Icon::Information, "txtNazPro"},
        {"no rate on an export invoice", "FVNP", pen, [](dokFAPOZ &d) { d.cmbindvat->setValue(QVariant()); },
         "Zdefiniuj stawki podatku VAT w słowniku, określ stawkę VAT dla produktu.", ui::Icon::Information, ""},
        {"a rate that needs a classification", "FVAT", exempt, [](dokFAPOZ &) {},
         "Dla stawki: zw wymagane jest podanie nazwy i symbolu klasyfikacji. Uzupełnij dane i spróbuj ponownie.",
         ui::Icon::Information, "cmbIndksp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The kind decides which checks apply, so it is set before the dialog opens: a missing
        // rate is met at the price on FVAT, but at the rate itself on FVNP.
        editor->cmbDok->setValue(c.kind);
        dokFAPOZ &dialog = newLine();
        if (c.product)
            pick(dialog, c.product);
        dialog.txtIlosc->setValue(1);
        // Taken before the rule is broken, so that it can be told whether the refusal moved the
        // focus.
        QWidget *before = dialog.focusWidget();
        c.set(dialog);
        const std::size_t asked = script.asked().size();
        EXPECT_FALSE(dialog.WpiszPozycje());
        // Exactly one more message: the checks stop at the first that fails. ASSERT, because the
        // lines below read the last message.
        ASSERT_EQ(script.asked().size(), asked + 1);
        EXPECT_EQ(script.asked().back().text, c.message);
        EXPECT_EQ(script.asked().back().icon, c.icon);
        if (*c.focus) {
            EXPECT_EQ(dialog.focusWidget()->objectName(), c.focus);
        } else {
            EXPECT_EQ(dialog.focusWidget(), before);
        }
        // A refused line leaves the grid's first row empty.
        EXPECT_EQ(editor->gridPoz->TextMatrix(1, 0), "");
    }
    // The same line without a price or classification passes on an export invoice, and a name of
    // exactly 255 characters is taken.
    editor->cmbDok->setValue("FVNP");
    dokFAPOZ &dialog = newLine();
    pick(dialog, exempt);
    dialog.txtNazPro->setPlainText(QString(255, 'a'));
    dialog.txtCenanet->setValue(QVariant());
    // Zero is accepted: only an empty quantity or one below 0 is refused.
    dialog.txtIlosc->setValue(0);
    // On failure the messages asked so far are printed, which tells which check refused the line.
    EXPECT_TRUE(dialog.WpiszPozycje()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(cell(*editor->gridPoz, 1, kol::Nazwa).size(), 255);
}

TEST_F(SalesFixture, PriceLevelsOfTheBuyer)
{
    dokFADOK &e = open({"BRUTTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    // Each level has its own net price, and only the base level has a stored gross one; for the
    // others the gross price is worked out from the net.
    const qint32 product = addProduct(
        "Farba", "23", {{"Cenanet", 12}, {"Cenabr", 14.76}, {"Cenanet1", 11}, {"Cenanet2", 10}, {"Cenanet3", 9}});
    // The buyer's level has to be set before the product is picked, since picking is what chooses
    // the price.
    e.konPoziom = 2;
    dokFAPOZ &dialog = newLine();
    EXPECT_TRUE(dialog.txtCenanet->isHidden());
    EXPECT_EQ(dialog.labCena->text(), "&Cena sp.brutto");
    pick(dialog, product);
    // Level 2 is 10 net, so 10 x 1.23 = 12.30 gross.
    EXPECT_EQ(dialog.txtCenabr->text(), "12,30");
    // The net price is kept up to date although its field is hidden on a gross basis.
    EXPECT_EQ(dialog.txtCenanet->text(), "10,00");
    EXPECT_EQ(dialog.cmbPoziom->Text(), "Rabat poz.2");
    dialog.txtIlosc->setValue(2);
    // On a gross basis the tax is taken out of the gross value: 2 x 12.30 = 24.60, of which 24.60
    // x 23 / 123 = 4.60 is VAT and 20.00 net.
    EXPECT_EQ(dialog.txtWartBrutto->text(), "24,60");
    EXPECT_EQ(dialog.txtWartVAT->text(), "4,60");
    EXPECT_EQ(dialog.txtWartNetto->text(), "20,00");
    // Level 0 is the base price, and choosing it fills the price anew.
    dialog.cmbPoziom->setValue(0);
    EXPECT_EQ(dialog.txtCenabr->text(), "14,76");
    // A price typed by hand that belongs to no level clears the level; otherwise the box would
    // name a level whose price is not the one used.
    dialog.txtCenabr->setValue(13);
    EXPECT_EQ(dialog.cmbPoziom->Text(), "(brak)");
}

TEST_F(SalesFixture, EuroPricesFollowTheExchangeRate)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}, {"StartDok", "FWDT"}}});
    const qint32 product = addProduct("Maszyna", "23", {{"Cenanet", 1}});
    // Without a rate no line is taken.
    e.txtKurs->setValue(QVariant());
    e.cmdPozNowa_Click();
    // The refusal comes before the dialog is made, not after it has been shown.
    EXPECT_EQ(e.lineDialog(), nullptr);
    EXPECT_EQ(script.texts().back(), "Przed wprowadzaniem pozycji dokumentu wymagane jest podanie aktualnego kursu "
                                     "euro. Wprowadź kurs i spróbuj ponownie.");
    e.txtKurs->setValue(8);
    dokFAPOZ &dialog = newLine();
    // The label and the place of the VAT rate serve the euro price for this kind, as the rate is
    // not for the user to choose.
    EXPECT_TRUE(dialog.cmbindvat->isHidden());
    EXPECT_FALSE(dialog.txtCenawal->isHidden());
    EXPECT_EQ(dialog.labStawka->text(), "Cena EUR");
    pick(dialog, product);
    // The kind sets the rate to 0, whatever the product's own 23 says.
    EXPECT_EQ(dialog.cmbindvat->Text(), "0");
    EXPECT_EQ(dialog.txtCenawal->text(), "0,12"); // 1 / 8 = 0.125, the tie to the even digit
    dialog.txtIlosc->setValue(1);
    ASSERT_TRUE(dialog.WpiszPozycje());
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaNetto), "0,96"); // the euro price leads: 0.12 x 8
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::CenaEuro), "0,12");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::NettoWal), "0,12");
    // The total adds up the line's 0.96, worked back from the rounded euro price, and not the
    // product's price of 1.
    EXPECT_EQ(e.txtRazNetto->text(), "0,96");
    EXPECT_EQ(e.txtRazNettoWal->text(), "0,12");
    // With a rate of 0 gross equals net.
    EXPECT_EQ(e.txtRazBruttoWal->text(), "0,12");
}

TEST_F(SalesFixture, ACorrectionKeepsItsLinesInPairs)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "KFVAT"}}});
    const qint32 product = addProduct("Śruba", "23", {{"Cenanet", 10}});
    // In a correction each new line goes into both grids, so a correction starts with no
    // difference: the net total below is 0.00.
    for (const char *quantity : {"5", "6", "7"})
        addLine(product, quantity);
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(column(*e.gridKor, kol::Ilosc), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(e.txtRazNetto->text(), "0,00");

    // A changed line goes back into the grid of the tab shown.
    dokFAPOZ &dialog = *e.lineDialog();
    // Tab 1 holds the lines before, tab 0 those after; the tab shown decides which grid the
    // buttons work on.
    e.tabPoz->setCurrentIndex(1);
    e.gridKor->setRow(1);
    e.cmdPozPopraw_Click();
    EXPECT_EQ(dialog.windowTitle(), "Pozycja dokumentu [Było przed korektą ]");
    // The caption tells the user which side of the pair is being changed.
    dialog.txtIlosc->setValue(4);
    ASSERT_TRUE(dialog.WpiszPozycje());
    e.tabPoz->setCurrentIndex(0);
    // Another row and the other grid: the two sides of a pair change separately, and only adding
    // and removing touch both.
    e.gridPoz->setRow(3);
    e.cmdPozPopraw_Click();
    dialog.txtIlosc->setValue(9);
    ASSERT_TRUE(dialog.WpiszPozycje());
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"5", "6", "9"}));
    EXPECT_EQ(column(*e.gridKor, kol::Ilosc), (QStringList{"4", "6", "7"}));
    // After less before: 200 - 170 net at 23 %.
    EXPECT_EQ(e.txtRazNetto->text(), "30,00");
    EXPECT_EQ(e.txtRazVAT->text(), "6,90");

    // The pair of the current row on tab 0 goes, and the lines are numbered again.
    e.zmiana = false;
    // Row 2 is the pair 6 and 6. If only one grid lost its row, the 9 would face the 6 from then
    // on.
    e.gridPoz->setRow(2);
    e.cmdPozUsun_Click();
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{"1", "2"}));
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"5", "9"}));
    EXPECT_EQ(column(*e.gridKor, kol::Ilosc), (QStringList{"4", "7"}));
    EXPECT_TRUE(e.zmiana);
    // On the other tab the row of the lines before decides.
    e.tabPoz->setCurrentIndex(1);
    // Row 1 of this grid is the pair 5 and 4, and it goes from both.
    e.gridKor->setRow(1);
    e.cmdPozUsun_Click();
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"9"}));
    EXPECT_EQ(column(*e.gridKor, kol::Ilosc), (QStringList{"7"}));
    // The last pair leaves one empty row in each grid.
    e.cmdPozUsun_Click();
    // The heading and one blank row: a grid never shrinks to its heading alone.
    EXPECT_EQ(e.gridPoz->Rows(), 2);
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{""}));
    EXPECT_EQ(column(*e.gridKor, kol::Lp), (QStringList{""}));
    EXPECT_EQ(e.txtRazNetto->text(), "0,00");

    // Another correction kind keeps the lines; a plain kind empties the lines before.
    addLine(product, "1");
    addLine(product, "2");
    // Both kinds are corrections and the grids are equally long, so the pairs stay valid.
    e.cmbDok->setValue("KFVNP");
    EXPECT_EQ(column(*e.gridKor, kol::Ilosc), (QStringList{"1", "2"}));
    e.cmbDok->setValue("FVAT");
    EXPECT_EQ(column(*e.gridKor, kol::Lp), (QStringList{""}));
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"1", "2"}));
    // Back to a correction with grids of different lengths: both are emptied.
    e.cmbDok->setValue("KFVAT");
    // By now there are two lines after and none before, which no longer pair up.
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{""}));
}

TEST_F(SalesFixture, ALineChangedGoesBackToItsOwnPlaceAndANewOneAfterTheLast)
{
    // The lines are worked through real clicks and typed keys below, so the wiring of the buttons
    // is tested along with the methods.
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const qint32 product = addProduct("Klej", "23", {{"Cenanet", 10}});
    for (const char *quantity : {"1", "2", "3"})
        addLine(product, quantity);
    // Lines taken over keep their own numbers, gaps and all: the line numbered 4 stands second.
    SalesLines taken = e.lines(LineSet::Document);
    // The list counts from 0 and the grid's rows from 1, so taken[1] is the line in row 2.
    taken[1].lp = 4;
    taken[2].lp = 7;
    e.setLines(LineSet::Document, taken);
    e.gridPoz->setRow(2);
    QTest::mouseClick(e.cmdPozPopraw, Qt::LeftButton);
    dokFAPOZ *dialog = e.lineDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtPozycja->text(), "4");
    // Without the selection the typed 5 would join the 2 already there instead of replacing it.
    dialog->txtIlosc->selectAll();
    QTest::keyClicks(dialog->txtIlosc, "5");
    QTest::mouseClick(dialog->cmdDodaj, Qt::LeftButton);
    // The line returns to row 2. Were the number 4 taken for a row, it would land past the three
    // lines there are.
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{"1", "4", "7"}));
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"1", "5", "3"}));
    EXPECT_EQ(column(*e.gridPoz, kol::WartNetto), (QStringList{"10,00", "50,00", "30,00"}));
    // 10.00 + 50.00 + 30.00.
    EXPECT_EQ(e.txtRazNetto->text(), "90,00");
    // A new line comes after the last, numbered by its row, and is the current one.
    QTest::mouseClick(dialog->cmdZamknij, Qt::LeftButton);
    // An empty list clears the grid, so the numbering below starts from 1 again.
    e.setLines(LineSet::Document, {});
    for (int line = 0; line < 6; ++line)
        addLine(product, "1");
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // The row set last stays current, so the next "&Popraw" would load the line just added.
    EXPECT_EQ(e.gridPoz->Row(), 6);
}

TEST_F(SalesFixture, PerRateTotalsTellOfAMissingRateCode)
{
    // With STOPKA the tax is worked out once for each rate from the net total, and so the line
    // itself carries neither VAT nor gross value.
    dokFADOK &e = open({"NETTO", "STOPKA", {}, "PLN", {{"StartDok", "FVAT"}}});
    const qint32 product = addProduct("Kabel", "23", {{"Cenanet", 0.75}});
    addLine(product, "1");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::WartNetto), "0,75");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::KwotaVat), "");
    EXPECT_EQ(cell(*e.gridPoz, 1, kol::WartBrutto), "");
    EXPECT_EQ(e.txtRazVAT->text(), "0,17"); // 0.1725 to the grosz
    // The rounded tax is what is added: 0.75 + 0.17 = 0.92.
    EXPECT_EQ(e.txtRazBrutto->text(), "0,92");
    EXPECT_TRUE(e.sumaPoprawna);

    SalesLine line = e.lines(LineSet::Document).front();
    // No VAT rate has this code, so the totals can't place the line's net value under a rate.
    line.vatCode = "XX";
    e.writeLine(LineSet::Document, 0, line);
    // Writing a line straight into the grid does not renew the totals; they have to be asked for.
    e.SumujWartosc();
    EXPECT_EQ(script.asked().back().text, kTotalsMessage);
    EXPECT_EQ(script.asked().back().icon, ui::Icon::None);
    EXPECT_EQ(e.txtRazVAT->text(), "0,00");
    // The flag is how the rest of the editor can tell totals that failed from a document whose VAT
    // really is 0.00.
    EXPECT_FALSE(e.sumaPoprawna);
}

TEST_F(SalesFixture, TheRateShowsForAForeignCurrencyOnlyWithVat)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "", {{"Startwal", "EUR"}, {"StartDok", "FVAT"}}});
    // The currency is already EUR, but with no lines there is no VAT, and the rate stays hidden.
    EXPECT_TRUE(e.txtKurs->isHidden());
    addLine(addProduct("Klej", "23", {{"Cenanet", 10}}), "1");
    // The line at 23 % brings VAT into the document, and the rate is now needed; going over to PLN
    // takes the need away again.
    EXPECT_FALSE(e.txtKurs->isHidden());
    e.cmbIndwal->setValue("PLN");
    EXPECT_TRUE(e.txtKurs->isHidden());
}

TEST_F(SalesFixture, APaymentFormWithoutADueDate)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    // A term is entered first, so that the checks below can see it emptied and not merely find it
    // empty.
    e.cmbDni->setCurrentText("14");
    e.cmbIndfpl->setValue(count("SELECT Indfpl FROM swfpl WHERE nazwa = 'gotówka'"));
    EXPECT_FALSE(e.cmbDni->isEnabled());
    EXPECT_FALSE(e.cmbTerplat->isEnabled());
    EXPECT_TRUE(e.cmbDni->currentText().isEmpty());
    // Without a term the payment falls due on the document's own day, which for a new document is
    // today.
    EXPECT_EQ(e.terData, QDate::currentDate());
    e.cmbIndfpl->setValue(count("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'"));
    EXPECT_TRUE(e.cmbDni->isEnabled());
    bool settles = false;
    // The key 0 stands for no payment form chosen, and it counts as one with a term.
    EXPECT_FALSE(e.OdczytBezTerminu(0, settles));
    // The return value tells that the form has no term, and the second argument whether it settles
    // at once; cash does both.
    EXPECT_TRUE(e.OdczytBezTerminu(count("SELECT Indfpl FROM swfpl WHERE nazwa = 'gotówka'"), settles));
    EXPECT_TRUE(settles);
}

// "Auto KP" follows a payment form that settles at once only where the cash program takes the
// document and the register names a cash box; elsewhere the user's tick stays.
TEST_F(SalesFixture, APaymentFormThatSettlesAtOnceTicksAutoKpWhereTheRegisterHasACashBox)
{
    shell::PrgStan().KasaObecna = true;
    // A writer that accepts everything takes the place of the cash program. It is set before the
    // editor opens.
    sales::setCashDocumentWriter([](db::Database &, const sales::CashDocumentRequest &) { return true; });
    const qint32 cash = paymentForm("gotówka");
    const qint32 transfer = paymentForm("przelew");
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    // Opening sets the current register, so the cash box is put in afterwards, and RejestrChange
    // makes the editor take it up.
    shell::PrgStan().SpRejestr.KasaIndrka = 3;
    e.RejestrChange();
    // Everything below is about the tick box, so the test stops here if it is not shown.
    ASSERT_FALSE(e.cbAutoKP->isHidden());
    // Cash comes twice, so the change is seen in both directions: the tick set by a form is taken
    // off by the next and comes back.
    for (const auto &[form, ticked] : {std::pair{cash, true}, {transfer, false}, {cash, true}}) {
        e.cmbIndfpl->setValue(form);
        EXPECT_EQ(e.cbAutoKP->isChecked(), ticked);
        EXPECT_EQ(e.cbAutoKP->isEnabled(), ticked);
    }
    // RejestrChange is not called this time: the cash box is looked up when the payment form
    // changes.
    shell::PrgStan().SpRejestr.KasaIndrka = 0;
    e.cbAutoKP->setChecked(false);
    // The form is cash from the loop, so it goes to transfer first; setting cash again would then
    // be a real change.
    e.cmbIndfpl->setValue(transfer);
    e.cmbIndfpl->setValue(cash);
    EXPECT_FALSE(e.cbAutoKP->isChecked()) << "no cash box: the payment form leaves the tick alone";
    // The writer and the program's state outlive this test, so both are put back for the tests
    // that follow.
    sales::setCashDocumentWriter({});
    shell::PrgStan().KasaObecna = false;
}

TEST_F(SalesFixture, CtrlEnterAloneSaves)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    EXPECT_TRUE(e.cmdZapisz->isEnabled());
    int clicks = 0;
    // Counts clicks on the button, since the key is meant to act through it and not beside it.
    QObject::connect(e.cmdZapisz, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Three presses and one click: the modifier has to be Ctrl exactly, so Ctrl+Shift and Alt do
    // nothing. The keys go to a field, where the user would be typing.
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, held);
        QApplication::sendEvent(e.txtNumer, &enter);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(SalesFixture, TheLineDialogStandsOverTheLinesLeavingTheHeaderInView)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    e.move(20, 20);
    // Lets the move take effect first, because the dialog is placed by where the editor stands.
    QApplication::processEvents();
    e.cmdPozNowa_Click();
    const dokFAPOZ *dialog = e.lineDialog();
    ASSERT_NE(dialog, nullptr);
    // Both heights are in screen coordinates, and the frame's top is used so that the title bar
    // does not cover the header either.
    EXPECT_GE(dialog->frameGeometry().top(), e.tabPoz->mapToGlobal(QPoint(0, 0)).y());
    // The statistical symbol has room beside its long button.
    EXPECT_GE(dialog->txtSymksp->editor()->width(), dialog->fontMetrics().horizontalAdvance("12.34.56.7"));
}

TEST_F(SalesFixture, TheLineDialogTakesTheKeyboardAndClosesEveryWay)
{
    struct Closing {
        const char *how;
        std::function<void(dokFAPOZ &)> close;
    };
    // Esc goes to whichever control has the focus, as a real key would, so this way also fails if
    // the dialog did not take the keyboard.
    const Closing closings[] = {
        {"Zamknij", [](dokFAPOZ &d) { QTest::mouseClick(d.cmdZamknij, Qt::LeftButton); }},
        {"Esc", [](dokFAPOZ &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the frame's close box", [](dokFAPOZ &d) { d.close(); }},
    };
    // The window system activates a window some time after it is asked to, so the test waits for
    // it instead of reading the state at once.
    const auto becomesActive = [](QWidget *window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    };
    for (const char *kind : {"FVAT", "KFVAT"}) {
        dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", kind}}});
        addLine(addProduct("Klej", "23", {{"Cenanet", 10}}), "1");
        // Adding a line leaves the dialog open; it is closed so that each round below opens it
        // itself.
        e.lineDialog()->close();
        // Two buttons and three ways of closing make six rounds for each kind, twelve in all.
        for (QPushButton *opener : {e.cmdPozNowa, e.cmdPozPopraw})
            for (const Closing &closing : closings) {
                SCOPED_TRACE(std::string(kind) + ", " + opener->text().toStdString() + ", " + closing.how);
                // Each round starts from an active editor, so that the dialog is seen to take the
                // activity over.
                e.activateWindow();
                ASSERT_TRUE(becomesActive(&e));
                e.gridPoz->setRow(1);
                QTest::mouseClick(opener, Qt::LeftButton);
                dokFAPOZ *dialog = e.lineDialog();
                ASSERT_NE(dialog, nullptr);
                // Active at once, the keys typed going into its fields.
                ASSERT_TRUE(becomesActive(dialog));
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(QApplication::focusWidget()->window(), dialog);
                if (opener == e.cmdPozPopraw) {
                    // Changing a line starts in the quantity; for a new line it only matters that
                    // the focus is inside the dialog.
                    EXPECT_EQ(QApplication::focusWidget(), dialog->txtIlosc);
                    EXPECT_EQ(dialog->txtPozycja->text(), "1");
                }
                closing.close(*dialog);
                // The editor forgets the dialog as it closes, so the pointer is not to be used
                // after this.
                EXPECT_EQ(e.lineDialog(), nullptr);
                ASSERT_TRUE(becomesActive(&e));
                // The focus goes to the lines and not back to the button clicked, so the arrows
                // work on them straight away.
                EXPECT_EQ(QApplication::focusWidget(), e.gridPoz);
            }
        // The line stays as it was: closing adds or changes nothing.
        EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"1"}));
    }
}

TEST_F(SalesFixture, TabLeavesTheLinesGrid)
{
    dokFADOK &e = open({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}}});
    for (const char *quantity : {"1", "2"})
        addLine(addProduct("Klej", "23", {{"Cenanet", 10}}), quantity);
    // The dialog would otherwise stay open and might hold the focus the test is about.
    e.lineDialog()->close();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    // Tab and Shift+Tab must both lead out, or the keyboard would be caught in the grid in one
    // direction.
    for (const Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        e.gridPoz->setFocus(Qt::TabFocusReason);
        // Row 1 of two leaves a line below to move to, so a Tab that merely stepped through the
        // rows would keep the focus here and fail.
        e.gridPoz->setRow(1);
        QTest::keyClick(e.gridPoz, Qt::Key_Tab, held);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_NE(QApplication::focusWidget(), e.gridPoz) << (held ? "Shift+Tab" : "Tab");
        // A cell editor inside the grid would not count as having left it.
        EXPECT_FALSE(e.gridPoz->isAncestorOf(QApplication::focusWidget()));
    }
    // The arrows still go through the lines.
    e.gridPoz->setFocus(Qt::TabFocusReason);
    e.gridPoz->setRow(1);
    QTest::keyClick(e.gridPoz, Qt::Key_Down);
    EXPECT_EQ(e.gridPoz->Row(), 2);
}

TEST(EditorPlacement, AWindowStandsWithinTheScreenFrameAndAll)
{
    // What the frame adds to the window, 2 across and 25 down, counts against the screen but not
    // in the size returned. So the height is at most 768 - 25 = 743, a window 674 high goes up to
    // 768 - 699 = 69, and one 880 wide goes left to 1366 - 882 = 484. Position and size are both
    // limited by the area given, which need not begin at 0.
    const QSize openbox(2, 25); // a title bar of 20 and borders
    // clang-format off
    const struct {
        const char *what;
        QRect area;
        QPoint at;
        QSize wanted;
        QRect placed; // the frame's top left, the window's own size
    } cases[] = {
        {"fits as it is",
         {0,    0,  1366, 768},  {0,    0},  {880,  674}, {0,    0,  880,  674}},
        {"too tall for 768: as tall as the screen less the frame",
         {0,    0,  1366, 768},  {0,    0},  {880,  752}, {0,    0,  880,  743}},
        {"its bottom below the screen: moved up",
         {0,    0,  1366, 768},  {100,  90}, {880,  674}, {100,  69, 880,  674}},
        {"its right edge past the screen: moved left",
         {0,    0,  1366, 768},  {700,  0},  {880,  674}, {484,  0,  880,  674}},
        {"wider than the screen",
         {0,    0,  800,  600},  {50,   50}, {1300, 674}, {0,    0,  798,  575}},
        {"on a second screen, under its panel",
         {1366, 30, 1920, 1050}, {1400, 0},  {1300, 674}, {1400, 30, 1300, 674}},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(placeOnScreen(c.at, c.wanted, openbox, c.area), c.placed) << c.what;
}
