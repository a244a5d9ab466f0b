/*
 * Edits one saved filter as a list of conditions kept in m_conditions: the list box shows them,
 * and the controls beside it edit the selected one. Odczyt has to run before the dialog is shown,
 * as it supplies the section, the columns and the stored conditions. Selecting an entry loads its
 * condition into the controls, WarunekZapisz copies the controls back, and FiltrZapisz checks the
 * whole list before writing it. Two buttons double as change flags: cmdDodaj enabled means the
 * controls hold an unstored condition, cmdZapisz enabled means the filter counts as changed.
 */
#include "framework/dlgFiltrEdycja.h"

#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace framework {

namespace {

const QString RefusalCaption = QStringLiteral("Błąd definicji warunku filtra");
const QString SaveCaption = QStringLiteral("Błąd Zapisu filtra");

using controls::named;

// Works on the text shown in the operator box, not on the stored operator key, so these literals
// must match the shown texts letter for letter.
bool comparesWithToday(const QString &operatorText)
{
    return operatorText == QLatin1String("< dzisiaj") || operatorText == QLatin1String("= dzisiaj") ||
           operatorText == QLatin1String("> dzisiaj");
}

// For these operators WartoscDostep empties and switches off the value boxes.
bool takesNoValue(const QString &operatorText)
{
    return comparesWithToday(operatorText) || operatorText == QLatin1String("niepusta") ||
           operatorText == QLatin1String("pusta");
}

// The stored value as the condition list shows it.
QString WartoscOpis(const QString &stored)
{
    if (stored == QLatin1String("True"))
        return QStringLiteral("Tak");
    if (stored == QLatin1String("False"))
        return QStringLiteral("Nie");
    // DateValue('2024-03-05') is shown as 2024-03-05. In a text literal just the asterisks next to
    // the quotes go, so '*abc*' is shown as 'abc' with its quotes kept.
    QString shown = stored;
    if (shown.startsWith(QLatin1String("DateValue(")))
        return shown.remove(QStringLiteral("DateValue(")).remove(QLatin1Char(')')).remove(QLatin1Char('\''));
    if (shown.startsWith(QLatin1String("'*")))
        shown.remove(1, 1);
    if (shown.endsWith(QLatin1String("*'")))
        shown.remove(shown.size() - 2, 1);
    return shown;
}

// k counts from zero and the shown number from one. A condition with neither caption nor field has
// not been filled in yet and is shown as a new one.
QString entryText(int k, const FilterCondition &condition)
{
    const QString number = QString::number(k + 1) + QStringLiteral(".\t");
    if (condition.Kolumna.isEmpty() && condition.Pole.isEmpty())
        return number + QStringLiteral("Nowy warunek...");
    // Whatever is not "Or" reads as "and", the same rule warunekWybrany uses when it loads a
    // condition.
    return number +
           (condition.OperatorLogiczny == QLatin1String("Or") ? QStringLiteral("lub ") : QStringLiteral("i ")) +
           QStringLiteral("Kolumna[") + condition.Kolumna + QStringLiteral("] ") +
           OperatorOpis(condition.OperatorPorownania) + QLatin1Char(' ') + WartoscOpis(condition.Wartosc);
}

// A stored text literal as typed: quotes taken off, doubled ones made single, one asterisk off each end.
QString typedText(const QString &stored)
{
    // '*rock''n*' comes out as rock'n. The length test keeps a lone quote from being taken for
    // both the opening and the closing one.
    QString text = stored;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2);
    // Comes after the outer quotes are off: for the empty literal '' the other order would leave a
    // single quote instead of an empty text.
    text.replace(QLatin1String("''"), QLatin1String("'"));
    if (text.startsWith(QLatin1Char('*')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    return text;
}

} // namespace

dlgFiltrEdycja::dlgFiltrEdycja(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgFiltrEdycja"));
    setWindowTitle(QStringLiteral("Definicja filtra"));
    // Creates the controls the next steps use; the member pointers have no value before it.
    buildForm();
    connectControls();
    cmbOperlog->AddEntry(QStringLiteral("And"), QStringLiteral("i (iloczyn)"));
    cmbOperlog->AddEntry(QStringLiteral("Or"), QStringLiteral("lub (suma)"));
    // The signals are already connected here, so setting a value may run zmiana; Odczyt switches
    // both change flags off at its end.
    cmbOperlog->setValue(QStringLiteral("And"));
}

void dlgFiltrEdycja::buildForm()
{
    txtNazwa = named(new QLineEdit(this), QStringLiteral("txtNazwa"));
    txtNazwa->setMaxLength(50);
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    lstWarunek = named(new controls::OrvList(this), QStringLiteral("lstWarunek"));
    fraWlas = named(new QGroupBox(QStringLiteral("Warunek filtra"), this), QStringLiteral("fraWlas"));
    cmbOperlog = named(new controls::OrvCombo(fraWlas), QStringLiteral("cmbOperlog"));
    cmbKolumna = named(new controls::OrvCombo(fraWlas), QStringLiteral("cmbKolumna"));
    cmbOperpor = named(new controls::OrvCombo(fraWlas), QStringLiteral("cmbOperpor"));
    txtWartosc = named(new QLineEdit(fraWlas), QStringLiteral("txtWartosc"));
    txtWartosc->setMaxLength(30);
    cmbWartosc = named(new controls::OrvCombo(fraWlas), QStringLiteral("cmbWartosc"));
    numWartosc = named(new controls::OrvNumber(fraWlas), QStringLiteral("numWartosc"));
    numWartosc->setMask(QStringLiteral("General Number"));
    datWartosc = named(new controls::OrvDate(fraWlas), QStringLiteral("datWartosc"));
    cmdNowy = controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"));
    cmdUsun = controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń"));
    cmdDodaj = controls::pushButton(this, QStringLiteral("cmdDodaj"), QStringLiteral("&Zapisz"));
    cmdDodaj->setEnabled(false);
    // The text box stays as the one visible value control until UstawOperator chooses by the
    // column's kind.
    cmbWartosc->hide();
    numWartosc->hide();
    datWartosc->hide();

    // The condition's controls; the four value controls lie on one another.
    auto *condition = new QGridLayout(fraWlas);
    condition->addWidget(new QLabel(QStringLiteral("Oper. logiczny"), fraWlas), 0, 0);
    condition->addWidget(cmbOperlog, 1, 0);
    condition->addWidget(new QLabel(QStringLiteral("Kolumna"), fraWlas), 0, 1);
    condition->addWidget(cmbKolumna, 1, 1);
    condition->addWidget(new QLabel(QStringLiteral("Operator porówniania"), fraWlas), 2, 0);
    condition->addWidget(cmbOperpor, 3, 0);
    condition->addWidget(new QLabel(QStringLiteral("Wartość"), fraWlas), 2, 1);
    // One label stands for the four: each is known by it, to a refusal and to a screen reader.
    for (QWidget *value : {static_cast<QWidget *>(txtWartosc), static_cast<QWidget *>(cmbWartosc),
                           static_cast<QWidget *>(numWartosc), static_cast<QWidget *>(datWartosc)}) {
        controls::describe(value, QStringLiteral("Wartość"));
        condition->addWidget(value, 3, 1);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(controls::labelFor(QStringLiteral("Nazwa filtra"), txtNazwa));
    top->addWidget(txtNazwa, 1);
    top->addWidget(cmdZapisz);
    top->addWidget(cmdAnuluj);
    auto *conditionButtons = new QHBoxLayout;
    conditionButtons->addWidget(cmdNowy);
    conditionButtons->addWidget(cmdUsun);
    conditionButtons->addWidget(cmdDodaj);
    conditionButtons->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(fraWlas);
    right->addLayout(conditionButtons);
    right->addStretch();
    auto *middle = new QHBoxLayout;
    auto *list = new QVBoxLayout;
    list->addWidget(controls::labelFor(QStringLiteral("Warunki filtra"), lstWarunek));
    list->addWidget(lstWarunek, 1);
    middle->addLayout(list, 1);
    middle->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    // Designed 7560 by 4305 twips.
    setFixedSize(sizeHint().expandedTo(QSize(shell::twipsToPixels(7560), shell::twipsToPixels(4305))));
}

void dlgFiltrEdycja::connectControls()
{
    // The dialog closes as accepted only after a successful save; a refusal or a failed write
    // leaves it open with the data in place.
    connect(cmdZapisz, &QPushButton::clicked, this, [this] {
        if (FiltrZapisz())
            done(Accepted);
    });
    connect(cmdAnuluj, &QPushButton::clicked, this, &dlgFiltrEdycja::reject);
    connect(cmdNowy, &QPushButton::clicked, this, [this] {
        // A refused condition shows its message, and the new one is added all the same.
        if (cmdDodaj->isEnabled())
            WarunekZapisz();
        // The controls are off while the filter has no conditions, so they are switched on before
        // WarunekNowy selects the new entry and moves the focus into the column box.
        WarunekEnable(true);
        WarunekNowy();
    });
    connect(cmdUsun, &QPushButton::clicked, this, &dlgFiltrEdycja::WarunekUsun);
    connect(cmdDodaj, &QPushButton::clicked, this, &dlgFiltrEdycja::WarunekZapisz);
    connect(lstWarunek, &controls::OrvList::ValueChanged, this, &dlgFiltrEdycja::warunekWybrany);
    connect(cmbKolumna, &controls::OrvCombo::ValueChanged, this, &dlgFiltrEdycja::kolumnaZmieniona);
    connect(cmbOperlog, &controls::OrvCombo::ValueChanged, this, [this] { zmiana(true, true); });
    // The value boxes follow the operator first, because choosing one such as "pusta" empties
    // them.
    connect(cmbOperpor, &controls::OrvCombo::ValueChanged, this, [this] {
        WartoscDostep();
        zmiana(true, true);
    });
    connect(cmbWartosc, &controls::OrvCombo::ValueChanged, this, [this] { zmiana(true, true); });
    // The number and date boxes are line edits too, so a single text signal covers typing in all
    // three.
    for (QLineEdit *value : {txtWartosc, static_cast<QLineEdit *>(numWartosc), static_cast<QLineEdit *>(datWartosc)})
        connect(value, &QLineEdit::textChanged, this, [this] { zmiana(true, true); });
    // A new name changes the filter but no condition, so cmdDodaj stays as it is and saving does
    // not try to store the controls for it.
    connect(txtNazwa, &QLineEdit::textChanged, this, [this] { zmiana(false, true); });
}

// The order matters: conditions and columns must both be in place before the first condition is
// selected, because loading it looks its caption up in the column box.
void dlgFiltrEdycja::Odczyt(const QString &opcja, QWidget *okno_kar, const QString &nazwa_filtra)
{
    m_target = okno_kar;
    // For a null window, or one that is not a RegisterWindow, the cast gives null, and the section
    // and the column list are then empty.
    auto *window = dynamic_cast<shell::RegisterWindow *>(okno_kar);
    shell::skipFailure([&] { m_section = window ? window->RegSection() : QString(); });
    if (opcja != QLatin1String("Nowy")) {
        // Remembers the name the filter is stored under, which FiltrZapisz compares with the typed
        // one; for a new filter it stays empty.
        m_oldName = nazwa_filtra;
        txtNazwa->setText(nazwa_filtra);
        shell::skipFailure([&] { m_conditions = FilterRead(m_section, nazwa_filtra); });
        WarunkiPokaz();
    }
    shell::skipFailure([&] { m_columns = window ? FilterColumns(*window) : QList<FilterColumn>(); });
    // Blocked while the entries change, so that kolumnaZmieniona does not work on a half-filled
    // list. Each entry's key is its index in m_columns, which wybranaKolumna relies on.
    cmbKolumna->setBlockClick(true);
    cmbKolumna->clear();
    for (int column = 0; column < m_columns.size(); ++column)
        cmbKolumna->AddEntry(column, m_columns[column].caption);
    cmbKolumna->setBlockClick(false);
    if (!m_conditions.isEmpty()) {
        // Selecting the first entry is what loads its condition into the controls, through
        // warunekWybrany.
        lstWarunek->setValue(0);
    } else {
        // With no conditions there is nothing to delete or edit until cmdNowy adds one.
        cmdUsun->setEnabled(false);
        WarunekEnable(false);
    }
    // Has to stay last: setting the name and selecting a condition above both go through zmiana,
    // and without this reset a cancel would ask about a filter nobody has touched.
    cmdZapisz->setEnabled(false);
    cmdDodaj->setEnabled(false);
}

QString dlgFiltrEdycja::nazwa() const
{
    return txtNazwa->text();
}

// The list keys are indexes into m_conditions. The result is -1 for no selection and for a key
// outside the list, so callers need only test for a negative value.
int dlgFiltrEdycja::wybranyWarunek() const
{
    const QVariant key = lstWarunek->Value();
    const int k = key.isNull() ? -1 : key.toInt();
    return k >= 0 && k < m_conditions.size() ? k : -1;
}

int dlgFiltrEdycja::wybranaKolumna() const
{
    const QVariant key = cmbKolumna->Value();
    const int column = key.isNull() ? -1 : key.toInt();
    return column >= 0 && column < m_columns.size() ? column : -1;
}

// An index outside the columns, such as the -1 of wybranaKolumna, counts as text.
ValueKind dlgFiltrEdycja::rodzajKolumny(int column) const
{
    return column >= 0 && column < m_columns.size() ? valueKindOf(m_columns[column].type) : ValueKind::Text;
}

// Only ever switches the flags on; a false argument leaves the button as it is. Switching off is
// left to Odczyt, WarunekZapisz and WarunekUsun.
void dlgFiltrEdycja::zmiana(bool zapisz, bool ok)
{
    if (zapisz)
        cmdDodaj->setEnabled(true);
    if (ok)
        cmdZapisz->setEnabled(true);
}

// Refits the controls to a column: hides all four value controls, refills the operators allowed
// for the column's kind, shows the one fitting value control and loads the stored value. With -1
// the operator list stays empty and the text box is shown.
void dlgFiltrEdycja::UstawOperator(int column)
{
    try {
        for (QWidget *value : {static_cast<QWidget *>(txtWartosc), static_cast<QWidget *>(cmbWartosc),
                               static_cast<QWidget *>(numWartosc), static_cast<QWidget *>(datWartosc)})
            value->hide();
        // Emptying and refilling would otherwise report operator changes nobody made.
        cmbOperpor->setBlockClick(true);
        cmbOperpor->clear();
        const ValueKind kind = rodzajKolumny(column);
        if (column >= 0)
            for (const auto &[op, text] : OperatoryPorownania(kind))
                cmbOperpor->AddEntry(op, text);
        cmbOperpor->setBlockClick(false);
        switch (column < 0 ? ValueKind::Text : kind) {
        case ValueKind::YesNo:
            // The value list is built anew each time, so the answer chosen before is gone until
            // WartoscPokaz puts the stored one back.
            cmbOperpor->setValue(QStringLiteral("="));
            cmbWartosc->clear();
            cmbWartosc->AddEntry(QStringLiteral("True"), QStringLiteral("Tak"));
            cmbWartosc->AddEntry(QStringLiteral("False"), QStringLiteral("Nie"));
            cmbWartosc->show();
            break;
        case ValueKind::Date:
            datWartosc->show();
            break;
        case ValueKind::Text:
            txtWartosc->show();
            break;
        case ValueKind::Number:
            numWartosc->show();
            break;
        }
        // Comes after the switch because a yes or no can be selected only once its two entries
        // exist.
        WartoscPokaz(column);
    } catch (const std::exception &) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":UstawOperator"));
    }
}

// Reads the stored value of the selected condition by the kind of the column now chosen, which
// need not be the kind it was stored for: with 'abc' stored and a number column chosen, the
// conversion fails and the number box stays empty.
void dlgFiltrEdycja::WartoscPokaz(int column)
{
    txtWartosc->clear();
    numWartosc->setValue({});
    datWartosc->setValue({});
    const int k = wybranyWarunek();
    if (k < 0 || column < 0)
        return;
    // A copy, since the removals below work in place and must not alter the stored condition.
    QString stored = m_conditions[k].Wartosc;
    switch (rodzajKolumny(column)) {
    case ValueKind::YesNo:
        cmbWartosc->setValue(stored.remove(QLatin1Char('\'')));
        break;
    case ValueKind::Date:
        // A comparison with today has no date of its own to show.
        if (!comparesWithToday(cmbOperpor->Text())) {
            // DateValue('2024-03-05') is cut down to 2024-03-05 and then parsed; text that is no
            // date leaves the box empty.
            stored.remove(QStringLiteral("DateValue(")).remove(QLatin1Char(')')).remove(QLatin1Char('\''));
            if (const std::optional<double> day =
                    db::sqlfunctions::parseDateText(stored, db::sqlfunctions::DateOrder::DayFirst, false))
                datWartosc->setValue(db::sqlfunctions::dateOf(*day));
        }
        break;
    case ValueKind::Text:
        txtWartosc->setText(typedText(stored));
        break;
    case ValueKind::Number: {
        bool number = false;
        const double value = stored.remove(QLatin1Char('\'')).toDouble(&number);
        if (number)
            numWartosc->setValue(value);
        break;
    }
    }
}

// Emptied as well as switched off, so that no old value is stored with an operator that takes
// none. WarunekZapisz also reads the state set here: it does not demand a date from a disabled
// box. The yes or no list is not touched.
void dlgFiltrEdycja::WartoscDostep()
{
    const bool enabled = !takesNoValue(cmbOperpor->Text());
    if (!enabled) {
        txtWartosc->clear();
        numWartosc->clear();
        datWartosc->clear();
    }
    for (QWidget *value :
         {static_cast<QWidget *>(txtWartosc), static_cast<QWidget *>(numWartosc), static_cast<QWidget *>(datWartosc)})
        ControlEnable(value, enabled);
}

// Switches the condition's controls as a group, whatever the operator; WartoscDostep narrows the
// value boxes again when a condition is loaded.
void dlgFiltrEdycja::WarunekEnable(bool enabled)
{
    for (QWidget *control :
         {static_cast<QWidget *>(cmbKolumna), static_cast<QWidget *>(cmbOperpor), static_cast<QWidget *>(cmbOperlog),
          static_cast<QWidget *>(txtWartosc), static_cast<QWidget *>(cmbWartosc), static_cast<QWidget *>(numWartosc),
          static_cast<QWidget *>(datWartosc)})
        ControlEnable(control, enabled);
}

// Rebuilds the whole list so that keys and shown numbers match the positions in m_conditions. The
// selection goes with the old entries, so callers select again afterwards.
void dlgFiltrEdycja::WarunkiPokaz()
{
    lstWarunek->clear();
    for (int k = 0; k < m_conditions.size(); ++k)
        lstWarunek->AddEntry(k, entryText(k, m_conditions[k]));
}

// Loads the selected condition in a fixed order: column, operator, then value, as each step
// decides what the next can hold.
void dlgFiltrEdycja::warunekWybrany()
{
    const int k = wybranyWarunek();
    if (k < 0)
        return;
    const FilterCondition condition = m_conditions[k];
    // The column goes in by its caption: the first column of that caption is chosen.
    int column = -1;
    for (int i = 0; i < cmbKolumna->ListCount() && column < 0; ++i)
        if (cmbKolumna->itemText(i) == condition.Kolumna)
            column = i;
    // Blocked so that the column's follow-up runs through the direct call below, which also
    // happens when the index has not changed. With no matching caption the index is -1 and the
    // operator list ends up empty.
    cmbKolumna->setBlockClick(true);
    cmbKolumna->setListIndex(column);
    cmbKolumna->setBlockClick(false);
    kolumnaZmieniona();
    cmbOperlog->setValue(condition.OperatorLogiczny == QLatin1String("Or") ? QStringLiteral("Or")
                                                                           : QStringLiteral("And"));
    // Possible only now, after kolumnaZmieniona has filled the operators for this column's kind.
    cmbOperpor->setValue(condition.OperatorPorownania);
    WartoscDostep();
    // Loads the value a second time: UstawOperator did so before this condition's operator was
    // set, and whether a date is shown depends on that operator.
    WartoscPokaz(wybranaKolumna());
    // Loading counts as a change too, so code that selects an entry and wants a flag off must
    // clear it afterwards.
    zmiana(true, true);
}

// Keeps the chosen operator across a change of column. It has to be read before UstawOperator,
// which empties the operator list.
void dlgFiltrEdycja::kolumnaZmieniona()
{
    const QVariant remembered = cmbOperpor->Value();
    UstawOperator(wybranaKolumna());
    cmbOperpor->setValue(remembered);
    zmiana(true, false);
}

// The result is always false, so a check can show its message and fail in one return statement.
// Without a focus control the focus stays where it is.
bool dlgFiltrEdycja::odmowa(const QString &text, QWidget *focus)
{
    ui::message(this, text, ui::Icon::Exclamation, RefusalCaption);
    if (focus)
        focus->setFocus();
    return false;
}

// Gives the typed value as plain text, empty when nothing was entered; WarunekZapisz passes it on
// to WartoscZapis for the stored form.
QString dlgFiltrEdycja::wpisanaWartosc(ValueKind kind) const
{
    switch (kind) {
    case ValueKind::YesNo:
        return cmbWartosc->Value().toString();
    case ValueKind::Date:
        // An empty date box gives an invalid date, whose text is empty.
        return datWartosc->Value().toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case ValueKind::Text:
        return txtWartosc->text();
    case ValueKind::Number: {
        const QVariant value = numWartosc->Value();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3, not
        // 0.30000000000000004.
        return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
    }
    }
    return {};
}

// Makes all its checks before touching m_conditions, so a refused condition keeps its former
// content. Without a selected condition it returns false with no message of its own.
bool dlgFiltrEdycja::WarunekZapisz()
{
    const int k = wybranyWarunek();
    if (lstWarunek->ListCount() == 0 || k < 0 || !numbersReadable(this))
        return false;
    const int column = wybranaKolumna();
    if (column < 0)
        return odmowa(QStringLiteral("Wybierz kolumnę warunku filtru."));
    const QString op = cmbOperpor->Value().toString();
    if (op.isEmpty())
        return odmowa(QStringLiteral("Ustal operator porówniania warunku."));
    const ValueKind kind = rodzajKolumny(column);
    // A date, and a yes or no, cannot be left out where the operator compares with one.
    const bool dateMissing =
        kind == ValueKind::Date && !datWartosc->isHidden() && datWartosc->isEnabled() && datWartosc->Value().isNull();
    // A yes or no is required by the column's kind alone. The date above is required only while
    // its box is shown and enabled, so "= dzisiaj" passes without one.
    const bool answerMissing = kind == ValueKind::YesNo && cmbWartosc->Value().isNull();
    if (dateMissing || answerMissing)
        return odmowa(QStringLiteral("Wprowadź dane do pola wartość."),
                      dateMissing ? static_cast<QWidget *>(datWartosc) : static_cast<QWidget *>(cmbWartosc));
    // A reference into m_conditions, valid because nothing below adds or removes conditions.
    FilterCondition &condition = m_conditions[k];
    condition.Kolumna = cmbKolumna->Text();
    // Caption and field are taken from the same column; the empty field of a condition never
    // stored is what FiltrZapisz looks for.
    condition.Pole = m_columns[column].field;
    condition.OperatorPorownania = op;
    condition.OperatorLogiczny = cmbOperlog->Value().isNull() ? QStringLiteral("And") : cmbOperlog->Value().toString();
    condition.Wartosc = WartoscZapis(kind, op, wpisanaWartosc(kind));
    WarunkiPokaz();
    // Restores the selection lost in the rebuild, which loads the condition again and may switch
    // cmdDodaj on; that is why the flag is cleared only after it.
    lstWarunek->setValue(k);
    cmdDodaj->setEnabled(false);
    cmdZapisz->setEnabled(true);
    return true;
}

void dlgFiltrEdycja::WarunekNowy()
{
    shell::skipFailure([&] {
        m_conditions.append(FilterCondition{});
        // The key of the new entry is its index: with two conditions present, k is 2 and the entry
        // is numbered 3.
        const int k = int(m_conditions.size()) - 1;
        lstWarunek->AddEntry(k, entryText(k, m_conditions[k]));
        lstWarunek->setValue(k);
        cmdUsun->setEnabled(true);
        cmbKolumna->setFocus();
        // Marks the empty condition as unstored, so that saving the filter first tries to store it
        // and names what is missing.
        cmdDodaj->setEnabled(true);
    });
}

void dlgFiltrEdycja::WarunekUsun()
{
    const int k = wybranyWarunek();
    if (k < 0)
        return;
    m_conditions.removeAt(k);
    // The conditions behind the removed one move down: after removing index 1 of three, the former
    // index 2 is 1, so the keys must be made again.
    WarunkiPokaz();
    lstWarunek->setListIndex(0);
    // Back to the state Odczyt sets for a filter without conditions.
    if (m_conditions.isEmpty()) {
        cmdUsun->setEnabled(false);
        cmdDodaj->setEnabled(false);
        WarunekEnable(false);
    }
}

// Checks in turn the name, the condition still in the controls, the list as a whole and the
// replacing of another filter, and writes last. Each false result leaves the editor open.
bool dlgFiltrEdycja::FiltrZapisz()
{
    const QString name = txtNazwa->text();
    if (const QString problem = FilterNameProblem(name); !problem.isEmpty()) {
        ui::message(this, problem, ui::Icon::Information, SaveCaption);
        return false;
    }
    // The controls may hold edits not yet in m_conditions, and these must be in the list before it
    // is checked and written.
    if (cmdDodaj->isEnabled() && !WarunekZapisz())
        return false;
    if (m_conditions.isEmpty())
        return false;
    // Nothing is written, and nothing removed, before the whole filter has passed.
    for (int k = 0; k < m_conditions.size(); ++k) {
        // An unfilled condition can remain in the list, as cmdNowy adds another even after a
        // refusal. The first one found is selected so the user sees which is meant.
        if (m_conditions[k].Pole.isEmpty() || m_conditions[k].OperatorPorownania.isEmpty()) {
            lstWarunek->setValue(k);
            return odmowa(QStringLiteral("Wybierz kolumnę warunku filtru."), cmbKolumna);
        }
    }
    // A change of letter case alone, "Klienci" to "klienci", is the same filter and asks nothing.
    // A new filter has an empty old name, so any existing filter of that name brings up the
    // question.
    if (m_oldName.compare(name, Qt::CaseInsensitive) != 0 && FilterExists(m_section, name) &&
        !ui::askYesNo(this, QStringLiteral("Filtr: ") + name + QStringLiteral(" już istnieje. Zastąpić go?"),
                      ui::Answer::No, QStringLiteral("Filtr")))
        return false;
    if (!FilterSave(m_section, m_oldName, name, m_conditions)) {
        ui::message(this, QStringLiteral("Nie udało się zapisać filtra: ") + name + QLatin1Char('.'),
                    ui::Icon::Exclamation, SaveCaption);
        return false;
    }
    // From now on this is the stored name, so saving again under it does not ask about replacing.
    m_oldName = name;
    return true;
}

// cmdZapisz being disabled means nothing has changed, and the dialog closes without a question.
void dlgFiltrEdycja::reject()
{
    if (!cmdZapisz->isEnabled()) {
        done(Rejected);
        return;
    }
    const ui::Answer answer = ui::ask(
        this,
        QStringLiteral("Dane filtra: ") + txtNazwa->text() + QStringLiteral(" zostały zmienione. Zapisać zmiany?"),
        ui::Buttons::YesNoCancel, ui::Icon::Question, std::nullopt, QStringLiteral("Filtr"));
    // Cancel, and a Yes whose save is refused, match neither case and leave the editor open.
    if (answer == ui::Answer::No || (answer == ui::Answer::Yes && FiltrZapisz()))
        done(answer == ui::Answer::Yes ? Accepted : Rejected);
}

// Does not pass the event to QDialog, whose handler would call reject and so bring up the
// question.
void dlgFiltrEdycja::closeEvent(QCloseEvent *event)
{
    done(Rejected);
    event->accept();
}

} // namespace framework
