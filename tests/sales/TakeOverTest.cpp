// A saved sales document taken over by the editor through the sales document picker: the picker's
// query and columns, the four ways a document is taken (a new document or a correction, whole or
// its lines), the refusals, and the picker's hand-over.
#include "RegisterFixture.h"

#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "sales/HeaderRules.h"
#include "sales/Install.h"
#include "sales/ReopenedLines.h"
#include "sales/SalesLayout.h"
#include "takeover/DocumentPicker.h"
#include "takeover/StoredDocument.h"
#include "takeover/dajFADOK.h"
#include "framework/PickerWindowBase.h"
#include "shell/BandBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>

using namespace sales;

// KolumnyVAT turns a register's basis and method into five show flags, and the register's own
// lines pane must agree with them. The basis picks the net or the gross price. With POZYCJA both
// values and the VAT amount are shown, while with STOPKA only the basis side is left.
TEST(PickerRules, VatColumnsFollowBasisAndMethodAsInTheRegistersLinesPane)
{
    using takeover::VatColumns;
    const struct {
        const char *basis, *method;
        VatColumns shown;
    } cases[] = {
        {"NETTO", "POZYCJA", {true, true, false, true, true}},
        {"BRUTTO", "POZYCJA", {false, false, true, true, true}},
        {"NETTO", "STOPKA", {true, true, false, false, false}},
        {"BRUTTO", "STOPKA", {false, false, true, true, false}},
        {"", "", {false, false, true, true, true}}, // a register gone counts as gross per line
    };
    for (const auto &c : cases) {
        EXPECT_EQ(takeover::KolumnyVAT(c.basis, c.method), c.shown) << c.basis << "/" << c.method;
        // The register's lines pane shows the same columns at the same places.
        const QList<ColumnRule> pane = documentLineColumns(c.basis, c.method);
        // The keys are column positions in the lines pane. They run 7, 8, 9, 11, 12: column 10 is
        // skipped because it does not depend on the VAT rules, so moving a column in the pane
        // means changing these numbers too.
        const QMap<int, bool> expected{{7, c.shown.cenaNetto},
                                       {8, c.shown.wartNetto},
                                       {9, c.shown.cenaBrutto},
                                       {11, c.shown.wartBrutto},
                                       {12, c.shown.kwotaVat}};
        // The sizes are compared first because value() gives false for a column missing from the
        // map, so an extra hidden column would pass the loop unnoticed.
        ASSERT_EQ(pane.size(), expected.size());
        for (const ColumnRule &rule : pane)
            EXPECT_EQ(rule.shown, expected.value(rule.column)) << c.basis << "/" << c.method << " " << rule.column;
    }
}

// The row filler: one stored line into the cells of the editor's lines grid.
TEST(PickerRules, AStoredLineBecomesTheCellsOfTheCurrentRules)
{
    using num::Currency;
    // Goes through optional because a stored price or value may be Null, which has to stay
    // different from an amount of 0.
    const auto amount = [](double value) { return std::optional<Currency>(Currency::fromDouble(value)); };
    const std::optional<Currency> none;
    // The first flag means a gross basis, the second that VAT is counted per line and not on the
    // document's totals.
    const VatRules netPerLine{false, true}, grossPerLine{true, true}, netFooter{false, false}, grossFooter{true, false};
    // The stored values deliberately disagree with the prices: 3 x 10 at 23% gives 30,00 and
    // 36,90, while 99 and 120 are stored. The result therefore shows which path was taken. No VAT
    // is set on the line, so the expected 21,00 comes from 120 - 99.
    takeover::StoredLine line;
    line.pozycja = 4;
    line.ilosc = 3;
    line.cenanet = amount(10);
    line.cenabr = amount(12.3);
    line.wartNetto = amount(99);
    line.wartBrutto = amount(120);
    line.indvat = "23";
    takeover::StoredLine before = line; // a line before a correction, stored negative
    // The quantity and both values are negative here, and the cells are expected without the
    // minus: -2 at 10 gives 2 and 20,00, whether worked out again or taken as stored. The discount
    // below, with a positive quantity, must keep its minus.
    before.wskKor = true;
    before.ilosc = -2;
    before.wartNetto = amount(-20);
    before.wartBrutto = amount(-24.6);
    // The gross value of 120 stays set. Taken as stored, the line shows it beside an empty net and
    // an empty VAT, as the difference cannot be formed from a Null.
    takeover::StoredLine nullPrices = line;
    nullPrices.cenanet = none;
    nullPrices.cenabr = none;
    nullPrices.wartNetto = none;
    takeover::StoredLine discount = line; // a line at a negative price
    // One piece at -16,60 and 5% gives VAT -0,83 and gross -17,43. The stored values agree with
    // that, so both the stored and the recalculated case expect the same cells.
    discount.ilosc = 1;
    discount.cenanet = amount(-16.6);
    discount.wartNetto = amount(-16.6);
    discount.wartBrutto = amount(-17.43);
    takeover::StoredLine euro = line;
    euro.ilosc = 2;
    // The foreign price is multiplied by the quantity and read on the rules' basis. On a net basis
    // 2 x 5 is net 10,00, with VAT 2,30 and gross 12,30. On a gross basis the same 10,00 is the
    // gross, so net is 10 / 1,23 = 8,1301 and VAT 1,8699.
    euro.cenawal = amount(5);
    // Has no net price at all, so under gross rules the net must be derived from the gross: 12,30
    // / 1,23 = 10,00, which leaves VAT 2,30.
    const takeover::StoredLine grossOnly{.pozycja = 1, .ilosc = 1, .cenabr = amount(12.3), .indvat = "23"};
    // clang-format off
    const struct {
        const char *name;
        takeover::StoredLine line;
        VatRules rules;
        // True works the values out from price, quantity and rate; false takes the stored ones.
        // The rules still decide in both cases which cells are filled.
        bool recalculate;
        double rate;
        // An empty text means that the rules give no such value or that it was stored as Null,
        // whereas "0,00" is a value known to be zero. The two must not be swapped.
        QStringList quantityNetVatGross;
        QStringList currency;
    } cases[] = {
        {"net per line from a gross register",            line,       netPerLine,   true,  23,
         {"3", "30,00",  "6,90",  "36,90"},  {"0,00",   "0,00",   "0,00"}},
        {"gross per line from a net register",            grossOnly,  grossPerLine, true,  23,
         {"1", "10,00",  "2,30",  "12,30"},  {"0,00",   "0,00",   "0,00"}},
        {"net on the totals: no VAT, no gross",           line,       netFooter,    true,  23,
         {"3", "30,00",  "",      ""},       {"0,00",   "0,00",   "0,00"}},
        {"gross on the totals: no VAT, no net",           line,       grossFooter,  true,  23,
         {"3", "",       "",      "36,90"},  {"0,00",   "0,00",   "0,00"}},
        {"negative quantity worked out positive",         before,     netPerLine,   true,  23,
         {"2", "20,00",  "4,60",  "24,60"},  {"0,00",   "0,00",   "0,00"}},
        {"negative stored values kept positive",          before,     netPerLine,   false, 23,
         {"2", "20,00",  "4,60",  "24,60"},  {"0,00",   "0,00",   "0,00"}},
        {"stored values as stored",                       line,       netPerLine,   false, 23,
         {"3", "99,00",  "21,00", "120,00"}, {"0,00",   "0,00",   "0,00"}},
        {"a discount keeps its sign",                     discount,   netPerLine,   false, 5,
         {"1", "-16,60", "-0,83", "-17,43"}, {"0,00",   "0,00",   "0,00"}},
        {"a discount worked out again",                   discount,   netPerLine,   true,  5,
         {"1", "-16,60", "-0,83", "-17,43"}, {"0,00",   "0,00",   "0,00"}},
        {"stored, on the totals: the basis alone",        line,       grossFooter,  false, 23,
         {"3", "",       "",      "120,00"}, {"0,00",   "0,00",   "0,00"}},
        {"Null prices work out to 0",                     nullPrices, netPerLine,   true,  23,
         {"3", "0,00",   "0,00",  "0,00"},   {"0,00",   "0,00",   "0,00"}},
        {"a Null stored value leaves its cells empty",    nullPrices, netPerLine,   false, 23,
         {"3", "",       "",      "120,00"}, {"0,00",   "0,00",   "0,00"}},
        {"an unknown rate counts 0",                      line,       netPerLine,   true,  0,
         {"3", "30,00",  "0,00",  "30,00"},  {"0,00",   "0,00",   "0,00"}},
        {"currency values from the euro price, per line", euro,       netFooter,    false, 23,
         {"2", "99,00",  "",      ""},       {"10,00",  "2,30",   "12,30"}},
        // The four decimals of an amount, as a line typed shows them.
        {"currency values on a gross basis",              euro,       grossPerLine, true,  23,
         {"2", "20,00",  "4,60",  "24,60"},  {"8,1301", "1,8699", "10,00"}},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps are tested as one: WierszFAPOZ builds an editor line from the stored one, and
        // lineCells turns that into pairs of column caption and text. The rate is passed in as a
        // number, so the test needs no table of rates.
        const RowCells cells = lineCells(WierszFAPOZ(c.line, c.rules, c.recalculate, Currency::fromDouble(c.rate)));
        // Looks a cell up by its caption, so the order of the columns does not matter. A caption
        // that is not there gives "(none)", which keeps a missing column apart from an empty cell.
        const auto cell = [&cells](const QString &caption) {
            for (const auto &[header, text] : cells)
                if (header == caption)
                    return text;
            return QStringLiteral("(none)");
        };
        EXPECT_EQ(QStringList({cell(kol::Ilosc), cell(kol::WartNetto), cell(kol::KwotaVat), cell(kol::WartBrutto)}),
                  c.quantityNetVatGross);
        EXPECT_EQ(QStringList({cell(kol::NettoWal), cell(kol::VatWal), cell(kol::BruttoWal)}), c.currency);
        EXPECT_EQ(cell(kol::Lp), QString::number(c.line.pozycja)) << "the stored number stays";
        // Checked in both directions: the net price cell is empty exactly when the stored net
        // price is Null, even where the net value was worked out from the gross price or came to
        // 0.
        EXPECT_EQ(cell(kol::CenaNetto).isEmpty(), !c.line.cenanet.has_value()) << "a Null price shows nothing";
    }
}

TEST(PickerRules, ACorrectionCorrectsItsOwnKindOnly)
{
    // A correction may be made to an invoice of the matching kind or to an earlier correction of
    // its own kind, which is what lets corrections form a chain. A pro forma cannot be corrected,
    // nor can a kind belonging to another pair, such as FWDT by KFVAT.
    const struct {
        const char *correction, *source;
        bool fits;
    } cases[] = {{"KFVAT", "FVAT", true},  {"KFVAT", "KFVAT", true}, {"KFVAT", "FWDT", false},
                 {"KFWDT", "FVAT", false}, {"KFVAT", "FPRO", false}, {"KFVAT", "KFWDT", false}};
    for (const auto &c : cases)
        EXPECT_EQ(takeover::correctionFits(c.correction, c.source), c.fits) << c.correction << " " << c.source;
}

TEST(PickerRules, ADocumentWithoutAKindBecomesTheRegistersFirstInvoiceKind)
{
    // The kinds come as one text split by semicolons, and their order decides. In
    // "KFVAT;FPRO;FWDT;FVAT" the correction and the pro forma are passed over and FWDT wins
    // because it stands before FVAT. Empty entries are skipped, and a list without an invoice kind
    // gives an empty text.
    const struct {
        const char *kinds, *invoice;
    } cases[] = {
        {"FVAT;KFVAT", "FVAT"}, {"KFVAT;FPRO;FWDT;FVAT", "FWDT"}, {";;RACH", "RACH"}, {"KFVAT;FPRO", ""}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(invoiceKind(c.kinds), c.invoice) << c.kinds;
}

// An emptied lines grid keeps one empty row.
const QStringList kNoLines{""};

// Drives the real editor without the picker window. A test opens the editor with editorBeside,
// stores a source document with addInvoice and hands it over with take, which reads the same
// header and lines recordsets from the database and passes them to the editor.
class TakeOverFixture : public RegisterFixture {
protected:
    // The editor on a NETTO register per line, beside a gross register; the two register keys.
    dokFADOK &editorBeside(qint32 &other)
    {
        // The gross register is added before the editor opens, and reg is read only afterwards,
        // from the application state, so that it holds the key of the register the editor stands
        // on. Call this before using reg.
        other = addRegister({.podstawa = "BRUTTO"});
        dokFADOK &e = open({});
        reg = shell::PrgStan().SpRejestr.Indrsp;
        return e;
    }
    bool take(dokFADOK &e, qint32 indrsp, const QString &numer, const QString &opcja)
    {
        // The option is "dokument" for the header with its lines, or "pozycje" for the lines
        // alone. The result is the editor's own answer: false when the source is refused or the
        // user answers No to the question about VAT rules.
        db::Recordset header = takeover::storedHeader(base(), indrsp, numer);
        db::Recordset lines = takeover::storedLines(base(), indrsp, numer);
        return e.WpiszFADOK(header, lines, opcja);
    }
    // An invoice of the register with a buyer, payment terms and header texts.
    void addInvoice(qint32 indrsp, const QString &numer, const QString &kind = "FVAT",
                    const QList<Line> &lines = {{1}, {2}})
    {
        // The stored due date is the issue date that documents get here by default, 10 March 2024,
        // plus 14 days. Each call adds a contractor of its own, so two invoices share the buyer's
        // name but not the contractor's key.
        addDocument(indrsp, {.numer = numer,
                             .inddok = kind,
                             .indkon = addContractor("Odbiorca"),
                             .indfpl = paymentForm("przelew"),
                             .more = {{"TerDni", 14},
                                      {"TerPlat", "[data]"},
                                      {"TerData", QDate(2024, 3, 24)},
                                      {"Podstawa", "Umowa 5"},
                                      {"Wydane", "WZ 1"},
                                      {"Uwagi", "Pilne"}},
                             .lines = lines});
    }
    // Key of the register the editor was opened on; 0 until editorBeside has run.
    qint32 reg = 0;
};

TEST_F(TakeOverFixture, ThePickersConditionsFindTheDocumentsTheBoxesName)
{
    // The rows are chosen so that each condition has something to leave out: a number that only
    // contains "12", a name with an apostrophe, a second kind, a second date, and a document in
    // another register.
    const qint32 indrsp = current();
    const qint32 quoted = addContractor("O'Brien");
    const qint32 plain = addContractor("Abc");
    addDocument(indrsp, {.numer = "12/2024", .indkon = quoted});
    addDocument(indrsp, {.numer = "120/2024", .inddok = "KFVAT", .indkon = plain});
    addDocument(indrsp, {.numer = "1/12", .datawyst = QDate(2024, 3, 11), .indkon = plain});
    // Expected in none of the results, not even when the register is the only condition: a
    // document whose contractor row is missing is not listed.
    addDocument(indrsp, {.numer = "5/2024", .indkon = 999}); // its contractor is gone
    addDocument(addRegister({}), {.numer = "7/2024", .indkon = plain});
    const struct {
        // Text boxes match from the start of the value: "12" finds 12/2024 and 120/2024 but not
        // 1/12. An apostrophe is taken literally, so "O'B" finds O'Brien and a lone "'" finds
        // nobody. A Null kind sets no condition.
        takeover::PickerFilter filter;
        QStringList numbers;
    } cases[] = {
        {{.indrsp = indrsp}, {"1/12", "12/2024", "120/2024"}},
        {{.indrsp = indrsp, .numer = "12"}, {"12/2024", "120/2024"}},
        {{.indrsp = indrsp, .nazwa = "O'B"}, {"12/2024"}},
        {{.indrsp = indrsp, .nazwa = "'"}, {}},
        {{.indrsp = indrsp, .inddok = "KFVAT"}, {"120/2024"}},
        {{.indrsp = indrsp, .inddok = QVariant()}, {"1/12", "12/2024", "120/2024"}},
        {{.indrsp = indrsp, .datawyst = QDate(2024, 3, 11)}, {"1/12"}},
    };
    for (const auto &c : cases) {
        // pickerConditions returns bare conditions without the WHERE, so the caller adds it. The
        // order is by text, which puts 1/12 before 12/2024, as a slash sorts before a digit.
        const QString sql = takeover::pickerDocumentsSelect() + " WHERE " + takeover::pickerConditions(c.filter) +
                            " ORDER BY fadok.Numer";
        SCOPED_TRACE(sql.toStdString());
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot);
        QStringList numbers;
        for (; !rows.eof(); rows.moveNext())
            numbers << rows.value("Numer").toString();
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(TakeOverFixture, FourCombinationsOfKindAndWhatIsTaken)
{
    // Runs the two kinds against the two options. The header columns follow the option, while the
    // link to the source, the second grid and the locked controls follow the kind, so each group
    // of checks depends on one flag of the case.
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    const struct {
        const char *kind, *opcja;
        bool header, correction;
    } cases[] = {{"FVAT", "dokument", true, false},
                 {"KFVAT", "dokument", true, true},
                 {"FVAT", "pozycje", false, false},
                 {"KFVAT", "pozycje", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.opcja);
        // Clears what the previous case left, above all the link to a corrected document and the
        // controls locked with it.
        e.NowyDokument();
        e.cmbDok->setValue(QString(c.kind));
        // A marker in the header: it survives when only the lines are taken and is overwritten
        // when the whole document is.
        e.txtPodstawa->setText("własna");
        // Read after the kind is set, so that a number depending on the kind is already in place
        // when it is compared below.
        const QString number = e.txtNumer->text();
        // Differs from the source's 10 March, so a copied date would show.
        e.txtDatawyst->setValue(QDate(2024, 3, 15));
        ASSERT_TRUE(take(e, reg, "3/03/24", c.opcja));
        EXPECT_EQ(e.txtPodstawa->text(), c.header ? "Umowa 5" : "własna");
        EXPECT_EQ(e.txtNazkon->toPlainText().contains("Odbiorca"), c.header);
        EXPECT_EQ(e.cmbIndfpl->Text(), c.header ? "przelew" : "");
        // A new document starts empty but for its kind, with a number of its own; a correction
        // keeps its kind and number.
        const bool renewed = c.header && !c.correction;
        EXPECT_EQ(e.cmbDok->Value().toString(), c.kind);
        EXPECT_NE(e.txtNumer->text(), "3/03/24");
        if (!renewed) {
            EXPECT_EQ(e.txtNumer->text(), number);
        }
        EXPECT_EQ(e.txtDatawyst->Value().toDate(), QDate(2024, 3, 15)) << "never the source's date";
        EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1", "2"}));
        // For a correction the source's lines go into both grids: gridKor keeps them as they were
        // before the correction, and gridPoz holds the copy that the user changes.
        EXPECT_EQ(column(*e.gridKor, kol::Lp), c.correction ? QStringList({"1", "2"}) : kNoLines);
        EXPECT_EQ(e.txtKorNumer->text(), c.correction ? "3/03/24" : "");
        // The register key belongs to the link as much as the number does, because the source may
        // lie in a register other than the editor's.
        EXPECT_EQ(e.korIndrsp, c.correction ? reg : 0);
        EXPECT_EQ(e.cmbDokKor->isEnabled(), !c.correction);
        EXPECT_EQ(e.cmdPozNowa->isEnabled(), !c.correction);
        if (c.correction) {
            // A correction that takes only the lines has no notes to bring over, so the notes get
            // a prompt for the reason of the correction instead.
            EXPECT_EQ(e.txtUwagi->toPlainText(), c.header ? "Pilne" : "Powód korekty:");
        }
        // The source's number and kind are remembered in all four cases, unlike the link to a
        // corrected document above, which only corrections fill.
        EXPECT_EQ(e.zroNumer, "3/03/24");
        EXPECT_EQ(e.zroInddok, "FVAT");
        EXPECT_FALSE(e.zmiana);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(TakeOverFixture, TheDueDateIsTheEditorsIssueDatePlusTheSourcesDays)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    e.cmbDok->setValue(QString("FVAT"));
    // Read before the take-over because the due date is counted from this date: a document issued
    // on 15 March with 14 days falls due on 29 March, whatever due date the source has stored.
    const QDate issued = e.txtDatawyst->Value().toDate();
    ASSERT_TRUE(take(e, reg, "3/03/24", "dokument"));
    EXPECT_EQ(e.cmbDni->currentText(), "14");
    EXPECT_EQ(e.terData, issued.addDays(14));
}

TEST_F(TakeOverFixture, RefusalsLeaveTheEditorUntouched)
{
    // Two grounds for refusal are tried: the source already has a correction, and its kind does
    // not match. At the end the correction 9/03/24 is itself taken, which must work, since a
    // further correction has to attach to the last one in the chain.
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    addInvoice(reg, "4/03/24", "FWDT");
    // The three Kor fields together name the corrected document. A stored row carrying them is
    // what makes 3/03/24 count as already corrected.
    addDocument(reg, {.numer = "9/03/24",
                      .inddok = "KFVAT",
                      .indkon = addContractor("Abc"),
                      .more = {{"KorIndrsp", reg}, {"KorInddok", "FVAT"}, {"KorNumer", "3/03/24"}}});
    const struct {
        const char *numer;
        QString message;
    } cases[] = {
        {"3/03/24", "Dokument: FVAT Numer 3/03/24 był już korygowany dokumentem: KFVAT Numer 9/03/24. Wystaw korektę "
                    "do ostatniej korekty."},
        {"4/03/24", "Dokument: FWDT Numer 4/03/24 nie może być korygowany dokumentem: KFVAT."},
    };
    for (const auto &c : cases) {
        e.NowyDokument();
        e.cmbDok->setValue(QString("KFVAT"));
        EXPECT_FALSE(take(e, reg, c.numer, "dokument"));
        EXPECT_EQ(script.texts().back(), c.message);
        // Nothing may be half done after a refusal: no link, no locked box, no lines. A link left
        // behind would tie the next document to a source that was turned down.
        EXPECT_TRUE(e.txtKorNumer->text().isEmpty());
        EXPECT_TRUE(e.cmbDokKor->isEnabled());
        EXPECT_EQ(column(*e.gridPoz, kol::Lp), kNoLines);
        // Both an empty text and "0" count as having no source here.
        EXPECT_TRUE(e.zroNumer.isEmpty() || e.zroNumer == "0");
    }
    // The correction itself may be corrected.
    EXPECT_TRUE(take(e, reg, "9/03/24", "dokument"));
}

TEST_F(TakeOverFixture, OtherVatRulesAskAndWorkTheValuesOutAgain)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    // Stored values that the current rules would not give: taken as stored only from the same rules.
    const QList<Line> stored = {{.pozycja = 1,
                                 .ilosc = -3,
                                 .cenanet = 10.0,
                                 .wartNetto = 1.0,
                                 .wartVat = 1.0,
                                 .wartBrutto = 2.0,
                                 .more = {{"Cenabr", 12.3}}},
                                {.pozycja = 2, .cenanet = QVariant(), .wartNetto = QVariant(), .indvat = "XX"}};
    // The same lines are stored in both registers, so a difference between the two results can
    // come only from the VAT rules of the source's register.
    addInvoice(other, "1/03/24", "FVAT", stored);
    addInvoice(reg, "2/03/24", "FVAT", stored);
    e.cmbDok->setValue(QString("FVAT"));

    // The answer is queued before the call because the question is raised and answered inside it.
    script.answer(ui::Answer::No);
    EXPECT_FALSE(take(e, other, "1/03/24", "pozycje"));
    EXPECT_EQ(script.texts().back(), takeover::kOtherVatRulesQuestion);
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), kNoLines);

    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(take(e, other, "1/03/24", "pozycje"));
    // The stored quantity of -3 comes out as 3, and the values are worked out from the price:
    // 30,00 net, 6,90 VAT, 36,90 gross. The second line has a Null price and an unknown rate, so
    // its values count as 0.
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), QStringList({"3", "1"}));
    EXPECT_EQ(column(*e.gridPoz, kol::WartNetto), QStringList({"30,00", "0,00"}));
    EXPECT_EQ(column(*e.gridPoz, kol::KwotaVat), QStringList({"6,90", "0,00"}));
    EXPECT_EQ(column(*e.gridPoz, kol::WartBrutto), QStringList({"36,90", "0,00"}));

    // Counted beforehand so that the next take-over can be shown to ask nothing.
    const size_t asked = script.asked().size();
    EXPECT_TRUE(take(e, reg, "2/03/24", "pozycje"));
    EXPECT_EQ(script.asked().size(), asked) << "the same rules ask nothing";
    // From the same rules the stored 1,00 and 2,00 are kept although the price says otherwise, and
    // the Null net stays empty. There are still two rows, so a second take-over replaces the lines
    // and does not append to them.
    EXPECT_EQ(column(*e.gridPoz, kol::WartNetto), QStringList({"1,00", ""}));
    EXPECT_EQ(column(*e.gridPoz, kol::WartBrutto), QStringList({"2,00", "12,30"}));
}

TEST_F(TakeOverFixture, ASourceRegisterOrContractorGoneStillTakesTheRest)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    // Neither register 999 nor contractor 12345 exists. The header text and the line must still
    // arrive, because a missing buyer is reported as an error but does not stop the take-over.
    addDocument(999, {.numer = "1/03/24", .indkon = 12345, .more = {{"Podstawa", "Umowa"}}});
    e.cmbDok->setValue(QString("FVAT"));
    script.answer(ui::Answer::Yes); // a register gone has other rules
    EXPECT_TRUE(take(e, 999, "1/03/24", "dokument"));
    EXPECT_EQ(e.txtPodstawa->text(), "Umowa");
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1"}));
    // The field reader and the buyer's receiver report the missing contractor; nothing else fails.
    ASSERT_FALSE(errors.reports().empty());
    EXPECT_TRUE(errors.reports().back().procedureName.endsWith(":WpiszSWKON"));
}

// Adds the real picker window to the editor, so the tests can go from the editor's button through
// the picker's grids and back into the editor.
class PickerFixture : public TakeOverFixture {
protected:
    void SetUp() override
    {
        TakeOverFixture::SetUp();
        // The editor gets its picker through this registration, keyed by kPickerFaktura, and not
        // by naming the class. The base fixture is set up first.
        setDocumentPicker(kPickerFaktura, [] { return takeover::dajFADOK::make(); });
    }
    void TearDown() override
    {
        // The registration is made through a free function and is not part of the fixture object,
        // so it is taken back here, before the base is torn down.
        setDocumentPicker(kPickerFaktura, {});
        TakeOverFixture::TearDown();
    }
    // Opens the picker as a user would and then finds it by its window name, since the click
    // returns nothing. If the picker was only hidden, the same object comes back with its filters.
    takeover::dajFADOK &picker(dokFADOK &e)
    {
        e.cmdWczytaj->click();
        auto *shown = qobject_cast<takeover::dajFADOK *>(shell::findWindow("dajFADOK"));
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    static QStringList numbers(takeover::dajFADOK &p) { return columnOf(p, "Numer"); }
};

TEST_F(PickerFixture, OpensOnTheCurrentRegisterFiltersAndHandsTheDocumentOver)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    addInvoice(reg, "4/03/24", "KFVAT", {{1}, {1, true}});
    addInvoice(other, "1/03/24");
    e.cmbDok->setValue(QString("FVAT"));
    takeover::dajFADOK &p = picker(e);
    EXPECT_EQ(p.windowTitle(), "Wczytaj z dokumentu sprzedaży");
    EXPECT_EQ(shell::windowTag(&p), "kartoteka");
    EXPECT_EQ(p.cmbRejestr->Value().toInt(), reg);
    EXPECT_EQ(numbers(p), QStringList({"3/03/24", "4/03/24"}));
    EXPECT_EQ(p.cmbDokum->count(), 3) << "the empty choice and the register's two kinds";

    // A correction shows "Korekta" over its lines, the current line first.
    p.grid()->setBookmark(p.grid()->model()->index(0, 2).data().toString() == "4/03/24" ? 0 : 1);
    // Called directly to load the lines of the row just made current. The extra column 1 appears
    // for a correction and must be hidden again once an ordinary invoice is current.
    p.PozRefresh();
    EXPECT_FALSE(p.gridFAPOZ->isColumnHidden(1));
    EXPECT_EQ(p.dataFAPOZ->Recordset().valueAt(0, 1).toString(), "Jest");

    // Typing a number does not filter by itself; the list changes with the button.
    p.txtNumer->setText("3");
    p.cmdWybierz->click();
    EXPECT_EQ(numbers(p), QStringList({"3/03/24"}));
    p.PozRefresh();
    EXPECT_TRUE(p.gridFAPOZ->isColumnHidden(1));

    p.cmdWpisz->click();
    EXPECT_FALSE(p.isVisible()) << "hidden after a take-over";
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1", "2"}));
    EXPECT_EQ(e.txtPodstawa->text(), "Umowa 5");

    // Shown again with its filters and the register set anew.
    takeover::dajFADOK &again = picker(e);
    // The same address proves that the take-over hid the window and did not close it, which is why
    // the number typed earlier is still there.
    EXPECT_EQ(&again, &p);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.txtNumer->text(), "3");
    EXPECT_EQ(numbers(p), QStringList({"3/03/24"}));
}

TEST_F(PickerFixture, ARefusedOrVanishedDocumentKeepsThePickerOpen)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    addDocument(reg, {.numer = "9/03/24",
                      .inddok = "KFVAT",
                      .indkon = addContractor("Abc"),
                      .more = {{"KorIndrsp", reg}, {"KorInddok", "FVAT"}, {"KorNumer", "3/03/24"}}});
    e.cmbDok->setValue(QString("KFVAT"));
    takeover::dajFADOK &p = picker(e);
    // Narrows the list to the invoice, which makes it the current row for the hand-over. The
    // correction 9/03/24 drops out.
    p.txtNumer->setText("3/");
    p.cmdWybierz->click();
    p.WpiszDokument("dokument");
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(script.texts().back().contains("był już korygowany"));

    // Deleted by another workstation after the picker read it: the user is told and chooses again.
    base().execute("DELETE FROM fadok WHERE Numer = '3/03/24'");
    // The counter includes plain messages as well as questions, so exactly one more means that the
    // user was told and nothing else was asked.
    const size_t asked = script.asked().size();
    // The list still shows the deleted row. The hand-over has to notice that the document is gone
    // from the database and must not pass empty data to the editor.
    p.WpiszDokument("dokument");
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(script.asked().size(), asked + 1) << "one message, no question";
    EXPECT_EQ(script.texts().back(),
              "Dokument już nie istnieje: usunięto go na innym stanowisku. Lista zostanie odświeżona.");
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), kNoLines);
}

// A correction made from an invoice taken over stays tied to it: its lines take no new line and no
// other product, and its lines before the correction can be looked at but not changed.
TEST_F(PickerFixture, ACorrectionTiedToItsInvoiceChangesOnlyItsLinesAfterTheCorrection)
{
    // Tab 0 holds the lines after the correction and tab 1 those before it. Both open the same
    // line dialog, and what it allows depends on the tab it was opened from.
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    e.cmbDok->setValue(QString("KFVAT"));
    ASSERT_TRUE(take(e, reg, "3/03/24", "dokument"));
    EXPECT_FALSE(e.cmdPozNowa->isEnabled());
    EXPECT_FALSE(e.cmdPozUsun->isEnabled());
    const struct {
        int tab;
        bool popraw, add;
    } tabs[] = {{0, true, true}, {1, false, false}};
    for (const auto &t : tabs) {
        SCOPED_TRACE(t.tab);
        e.tabPoz->setCurrentIndex(t.tab);
        EXPECT_EQ(e.cmdPozPopraw->isEnabled(), t.popraw);
        (t.tab == 0 ? e.gridPoz : e.gridKor)->setRow(1);
        // The handler is called directly because the button is disabled on tab 1, where click()
        // would do nothing, yet the line must still open for viewing.
        e.cmdPozPopraw_Click();
        dokFAPOZ *dialog = e.lineDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->cmdNowa->isEnabled());
        EXPECT_FALSE(dialog->cmdWpiszPro->isEnabled());
        EXPECT_EQ(dialog->cmdDodaj->isEnabled(), t.add);
        // Closed before the next pass, so that the other tab opens the dialog afresh.
        dialog->close();
    }
}

TEST_F(PickerFixture, ACorrectionSavedFromATakenOverInvoiceNamesItAndIsNotRepeated)
{
    // The period has to cover the issue date set below, 20 March 2024, for the document to be
    // saved.
    addPeriod(3, 2024);
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    e.cmbDok->setValue(QString("KFVAT"));
    e.txtDatawyst->setValue(QDate(2024, 3, 20));
    ASSERT_TRUE(take(e, reg, "3/03/24", "dokument"));
    // The user corrects the quantity of the first line.
    SalesLine corrected = e.lines(LineSet::Document).front();
    corrected.quantity = 1;
    e.writeLine(LineSet::Document, 0, corrected);
    ASSERT_TRUE(e.ZapiszDokument()) << script.texts().join(" | ").toStdString();
    db::Recordset saved = base().openRecordset("SELECT KorIndrsp, KorInddok, KorNumer, KorDatawyst FROM fadok "
                                               "WHERE Inddok = 'KFVAT'",
                                               db::RecordsetType::Snapshot);
    // These columns are what a later take-over reads to find that an invoice already has a
    // correction, so losing one of them on saving would let the same invoice be corrected twice.
    ASSERT_FALSE(saved.eof());
    EXPECT_EQ(saved.value("KorIndrsp").toInt(), reg);
    EXPECT_EQ(saved.value("KorInddok").toString(), "FVAT");
    EXPECT_EQ(saved.value("KorNumer").toString(), "3/03/24");
    // The source's issue date, not the correction's own 20 March.
    EXPECT_EQ(saved.value("KorDatawyst").toDate(), QDate(2024, 3, 10));

    e.NowyDokument();
    e.cmbDok->setValue(QString("KFVAT"));
    // The refusal now rests on the row just saved by the editor, not on one prepared by the
    // fixture.
    EXPECT_FALSE(take(e, reg, "3/03/24", "dokument"));
    EXPECT_TRUE(script.texts().back().contains("był już korygowany"));
}

TEST_F(PickerFixture, TheSavedFilterStaysThroughHeaderClicksAndTheStandardOrderIsTheKind)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    addInvoice(reg, "4/03/24");
    takeover::dajFADOK &p = picker(e);
    // This condition comes from outside the filter boxes. It must last through a new sort order
    // and through the return to the standard one, and it goes only when the button builds the
    // conditions from the boxes again.
    p.KarRefresh(true, " And (fadok.Numer = '4/03/24')");
    p.grid()->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(numbers(p), QStringList({"4/03/24"}));
    // "0" drops the saved settings and goes back to the standard order, "2"; "1" would save the
    // present ones.
    p.KarSaveParam("0");
    EXPECT_EQ(p.Porzadek(), "2");
    EXPECT_EQ(numbers(p), QStringList({"4/03/24"}));
    p.cmdWybierz->click();
    EXPECT_EQ(numbers(p).size(), 2);
}

TEST_F(PickerFixture, AnEditorGoneTakesNothingAndThePickerStays)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    takeover::dajFADOK &p = picker(e);
    // Only the picker's pointer is cleared. The editor itself still exists, so its grid can be
    // checked for lines that should not have arrived.
    p.oknoParent = nullptr;
    p.WpiszDokument("dokument");
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), kNoLines);
}

TEST_F(PickerFixture, TheFiltersStandInTwoRowsAndANarrowMainWindowGivesTheDesignedWidth)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    window->resize(600, 500); // 0.4 of it cannot hold the number, the date and the commands
    takeover::dajFADOK &p = picker(e);
    const shell::BandBar *bar = p.bandBar();
    ASSERT_NE(bar, nullptr);
    QStringList rows;
    // Bands are numbered from 1, so the loop runs up to and including the count.
    for (int number = 1; number <= bar->bandCount(); ++number)
        rows << bar->band(number)->objectName() + ":" + QString::number(bar->bandRow(number));
    EXPECT_EQ(rows, QStringList({"pboxDzial:1", "pboxDokum:1", "pboxNazwa:1", "pboxNumer:2", "pboxDatawyst:2",
                                 "pboxButtons:2"}));
    // The designed width, or what the boxes and buttons need when the font makes them wider.
    EXPECT_EQ(p.width(), qMax(controls::twipsToPixels(5800), p.minimumSize().width()));
    // The placement rule with plain numbers, free of fonts: the second row needs 900 + 1005 + 3300
    // = 5205, and even half of 9000 is only 4500, so the designed 5800 comes back.
    EXPECT_EQ(framework::pickerPlacement({0, 0, 9000, 6000}, 0, 900 + 1005 + 3300, 5800).width(), 5800);

    // A main window wide enough gives the picker half of it.
    window->resize(2400, 900);
    // The resized main window alone is not relied on here; this call makes the picker work out its
    // place again.
    p.BaseChange();
    EXPECT_NEAR(p.width(), window->frameGeometry().width() / 2, 1);

    EXPECT_EQ(p.cmbDokum->itemText(0), " ") << "the empty kind shows a blank";
    // The blank is only for the eye: its data is Null, which the conditions read as no kind
    // chosen.
    EXPECT_TRUE(p.cmbDokum->itemData(0).isNull());
}

TEST_F(PickerFixture, AltArrowsMoveBetweenTheRegisterBoxAndTheDocuments)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    takeover::dajFADOK &p = picker(e);
    // Each key bound once, with exactly these modifiers.
    const auto press = [&p](const QKeySequence &keys) {
        int bound = 0;
        for (QShortcut *shortcut : p.findChildren<QShortcut *>())
            if (shortcut->key() == keys && shortcut->isEnabled()) {
                ++bound;
                emit shortcut->activated();
            }
        return bound;
    };
    p.txtNazwa->setFocus();
    EXPECT_EQ(press(QKeySequence(Qt::ALT | Qt::Key_Right)), 1);
    // focusWidget() names the child that holds the focus within the picker even when its window is
    // not the active one, which hasFocus() would not.
    EXPECT_EQ(p.focusWidget(), p.grid());
    EXPECT_EQ(press(QKeySequence(Qt::ALT | Qt::Key_Left)), 1);
    EXPECT_EQ(p.focusWidget(), p.cmbRejestr);
    EXPECT_EQ(press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down)), 1);
    EXPECT_EQ(p.focusWidget(), p.grid());
    // One modifier too many must match nothing.
    EXPECT_EQ(press(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left)), 0);
    // A key bound twice would run neither binding.
    QList<QKeySequence> keys;
    // Goes through all shortcuts of the window, also those not pressed above and those disabled,
    // and allows each key once.
    for (const QShortcut *shortcut : p.findChildren<QShortcut *>()) {
        EXPECT_FALSE(keys.contains(shortcut->key())) << shortcut->key().toString().toStdString();
        keys << shortcut->key();
    }
}

TEST_F(PickerFixture, ADoubleClickOnAnyLineHandsOverTheLinesOnly)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    e.cmbDok->setValue(QString("FVAT"));
    e.txtPodstawa->setText("własna");
    takeover::dajFADOK &p = picker(e);
    ASSERT_EQ(p.gridFAPOZ->model()->rowCount(), 2);
    // Emitted for the second line on purpose: the row clicked only sends the command and does not
    // select which lines are taken.
    emit p.gridFAPOZ->doubleClicked(p.gridFAPOZ->model()->index(1, 4));
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1", "2"})) << "every line, whichever was clicked";
    EXPECT_EQ(e.txtPodstawa->text(), "własna") << "the header stays the editor's";
    EXPECT_FALSE(e.txtNazkon->toPlainText().contains("Odbiorca"));

    // The documents grid hands the whole document over again.
    picker(e);
    emit p.grid()->doubleClicked(p.grid()->model()->index(0, 2));
    EXPECT_EQ(e.txtPodstawa->text(), "Umowa 5");
}

TEST_F(PickerFixture, ValuesWorkedOutAgainAreRoundedToTheGroszAndSavedSo)
{
    addPeriod(3, 2024);
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    // 19,99 x 4 at 8%: VAT 6,3968 before rounding.
    addInvoice(other, "1/03/24", "FVAT",
               {{.pozycja = 1,
                 .ilosc = 4,
                 .cenanet = 19.99,
                 .wartNetto = 79.96,
                 .wartVat = 6.4,
                 .wartBrutto = 86.36,
                 .indvat = "8",
                 .more = {{"Cenabr", 21.59}}}});
    e.cmbDok->setValue(QString("FVAT"));
    e.txtDatawyst->setValue(QDate(2024, 3, 20));
    takeover::dajFADOK &p = picker(e);
    // Changing the register reloads the list, so the only invoice of the gross register becomes
    // the one handed over.
    p.cmbRejestr->setValue(other);
    script.answer(ui::Answer::Yes);
    p.cmdWpisz->click();
    EXPECT_EQ(script.texts().back(), takeover::kOtherVatRulesQuestion);
    EXPECT_EQ(column(*e.gridPoz, kol::WartNetto), QStringList({"79,96"}));
    EXPECT_EQ(column(*e.gridPoz, kol::KwotaVat), QStringList({"6,40"}));
    EXPECT_EQ(column(*e.gridPoz, kol::WartBrutto), QStringList({"86,36"}));
    ASSERT_TRUE(e.ZapiszDokument()) << script.texts().join(" | ").toStdString();
    // The line and the document totals are both checked, because rounding only what the grid shows
    // would still store the longer fraction.
    for (const char *table : {"fapoz", "fadok"}) {
        db::Recordset saved =
            base().openRecordset(QString("SELECT WartNetto, WartVAT, WartBrutto FROM %1 WHERE Indrsp = ?").arg(table),
                                 db::RecordsetType::Snapshot, {reg});
        ASSERT_FALSE(saved.eof()) << table;
        EXPECT_EQ(saved.value("WartNetto").value<num::Currency>(), num::Currency::fromRaw(799600)) << table;
        // Raw amounts carry four decimals: 6,40 is 64000, while the unrounded 6,3968 would be
        // 63968 and look the same at two decimals. The query finds only the new document, as the
        // source lies in the other register.
        EXPECT_EQ(saved.value("WartVAT").value<num::Currency>(), num::Currency::fromRaw(64000)) << table;
        EXPECT_EQ(saved.value("WartBrutto").value<num::Currency>(), num::Currency::fromRaw(863600)) << table;
    }

    // The lines only into a gross register: 21,59 x 3 at 8% gives VAT 4,7978 before rounding.
    qint32 net = reg;
    // Opens a second editor on a new gross register. reg is not changed by this, so the copy in
    // net still names the first one.
    dokFADOK &g = open({.podstawa = "BRUTTO"});
    addInvoice(net, "7/03/24", "FVAT",
               {{.pozycja = 1,
                 .ilosc = 3,
                 .cenanet = 19.99,
                 .wartNetto = 59.97,
                 .wartVat = 4.8,
                 .wartBrutto = 64.77,
                 .indvat = "8",
                 .more = {{"Cenabr", 21.59}}}});
    g.cmbDok->setValue(QString("FVAT"));
    script.answer(ui::Answer::Yes);
    ASSERT_TRUE(take(g, net, "7/03/24", "pozycje"));
    // On a gross basis the gross is fixed first: 3 x 21,59 = 64,77. Net is 64,77 / 1,08 = 59,9722,
    // rounded to 59,97, and VAT 4,80, so the three still add up.
    EXPECT_EQ(column(*g.gridPoz, kol::WartNetto), QStringList({"59,97"}));
    EXPECT_EQ(column(*g.gridPoz, kol::KwotaVat), QStringList({"4,80"}));
    EXPECT_EQ(column(*g.gridPoz, kol::WartBrutto), QStringList({"64,77"}));
}

TEST_F(PickerFixture, AProFormaTakenOverMakesAnInvoiceOfTheRegistersKindAndCurrency)
{
    addPeriod(3, 2024);
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "1/03/24", "FPRO");
    e.txtDatawyst->setValue(QDate(2024, 3, 20));
    // The kind the user chose stays; without one the register's invoice kind comes.
    for (const QVariant &chosen : {QVariant(QString("FVAT")), QVariant()}) {
        // The Null in the second pass empties the box, leaving the take-over to supply the kind. A
        // pro forma's own kind, FPRO, must not reach the new document in either pass.
        e.cmbDok->setValue(chosen);
        takeover::dajFADOK &p = picker(e);
        p.cmdWpisz->click();
        EXPECT_EQ(e.cmbDok->Value().toString(), "FVAT");
        EXPECT_EQ(e.cmbIndwal->Text(), "PLN");
    }
    script.answer(ui::Answer::No); // the pro forma stays
    ASSERT_TRUE(e.ZapiszDokument()) << script.texts().join(" | ").toStdString();
    // The pro forma was taken twice but saved once: a take-over by itself writes nothing to the
    // database.
    EXPECT_EQ(value("SELECT Count(*) FROM fadok WHERE Inddok = 'FVAT' And Indwal = 'PLN'").toInt(), 1);
}

TEST_F(PickerFixture, TheGridFontSizeReachesBothGrids)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    takeover::dajFADOK &p = picker(e);
    // The size is kept as text and is read by GridRefresh, so a changed setting has no effect
    // until that call.
    shell::settings().CzcionkaKartoteki = "14";
    p.GridRefresh();
    // The casts give the two grids one common type for the list. The header has a font of its own,
    // so it is checked apart from the cells.
    for (const QTableView *grid : {static_cast<QTableView *>(p.grid()), static_cast<QTableView *>(p.gridFAPOZ)}) {
        EXPECT_EQ(grid->font().pointSize(), 14) << grid->objectName().toStdString();
        EXPECT_EQ(grid->horizontalHeader()->font().pointSize(), 14) << grid->objectName().toStdString();
    }
    shell::settings().CzcionkaKartoteki = "0"; // no size: the fonts stay
    p.GridRefresh();
    EXPECT_EQ(p.gridFAPOZ->font().pointSize(), 14);
}

TEST_F(PickerFixture, SavedSettingsBringTheOrderAndWidthsBackAtTheNextOpening)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    // A pointer and not a reference, because the window is destroyed below and another takes its
    // place.
    takeover::dajFADOK *p = &picker(e);
    p->grid()->horizontalHeader()->sectionClicked(5);
    const QString order = p->Porzadek();
    EXPECT_NE(order, "1");
    // An odd width that would hardly come up by default, so finding it later means it was
    // restored.
    p->grid()->setColumnWidth(5, 321);
    p->KarSaveParam("1");
    p->close();
    // A closed window is deleted only when its deferred delete event is handled, and no event loop
    // runs here. Without this line the old window could still be found, and the next opening would
    // prove nothing about the saved settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shell::findWindow("dajFADOK"), nullptr);

    p = &picker(e);
    EXPECT_EQ(p->Porzadek(), order);
    EXPECT_EQ(p->grid()->columnWidth(5), 321);
}

TEST_F(PickerFixture, TheKindBoxOffersTheKindsOfTheChosenRegisterOnly)
{
    qint32 other = 0;
    dokFADOK &e = editorBeside(other);
    addInvoice(reg, "3/03/24");
    addInvoice(reg, "4/03/24", "FPRO");
    addInvoice(other, "1/03/24", "FWDT");
    takeover::dajFADOK &p = picker(e);
    // The blank first, then the register's kinds in any order.
    const auto kinds = [&p] {
        QStringList texts = boxTexts(p.cmbDokum);
        std::sort(texts.begin() + 1, texts.end());
        return texts;
    };
    EXPECT_EQ(kinds(), QStringList({" ", "FPRO", "FVAT"}));
    // Unlike the typed number, a choice in this box filters the list at once, without the button.
    p.cmbDokum->setValue(QString("FPRO"));
    EXPECT_EQ(numbers(p), QStringList({"4/03/24"}));

    // FPRO is still chosen at this moment and the other register has no such kind. The choice has
    // to be dropped together with the old kinds, or the list would come out empty instead of
    // showing 1/03/24.
    p.cmbRejestr->setValue(other);
    EXPECT_EQ(kinds(), QStringList({" ", "FWDT"}));
    EXPECT_TRUE(p.cmbDokum->Value().isNull()) << "a kind the register does not use is no condition";
    EXPECT_EQ(numbers(p), QStringList({"1/03/24"}));
}
