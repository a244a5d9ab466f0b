/*
 * Edits a register's number template through three part boxes and a short text. Joining and
 * splitting are free functions working on the controls they are given, and the frame's own methods
 * merely pass its controls to them. Each placeholder carries its leading slash, so the parts can
 * be strung together directly and recognised again by plain comparison.
 */
#include "registers/NumberFormatFrame.h"

#include <QGridLayout>

namespace registers {

namespace {

const QString kMonth = QStringLiteral("/Miesiąc");
const QString kYear2 = QStringLiteral("/Rok[2]");
const QString kYear4 = QStringLiteral("/Rok[4]");

// The empty entry must stay first, because choosePart selects it by index 0.
void fillPartItems(controls::OrvCombo *combo)
{
    combo->AddEntry(QString(), QStringLiteral("(brak)"));
    combo->AddEntry(kMonth, QStringLiteral("Miesiąc"));
    combo->AddEntry(kYear2, QStringLiteral("Rok [2]"));
    combo->AddEntry(kYear4, QStringLiteral("Rok [4]"));
}

bool isPlaceholder(const QString &part)
{
    return part == kMonth || part == kYear2 || part == kYear4;
}

QString comboValue(const controls::OrvCombo *combo)
{
    return combo ? combo->Value().toString() : QString();
}

// The "(brak)" entry holds an empty text, which the binding may store as an empty or a Null key.
void choosePart(controls::OrvCombo *combo, const QString &part)
{
    if (part.isEmpty())
        combo->setListIndex(0);
    else
        combo->setValue(part);
}

} // namespace

NumberFormatFrame::NumberFormatFrame(QWidget *parent, bool startWithDefaults)
    : QGroupBox(QStringLiteral("Postać numeru"), parent)
{
    auto *layout = new QGridLayout(this);
    cmbNumS1 = new controls::OrvCombo(this);
    cmbNumS2 = new controls::OrvCombo(this);
    cmbNumS3 = new controls::OrvCombo(this);
    txtNumPo = new QLineEdit(this);
    lblNumS1 = new QLabel(QStringLiteral("Składnik 1"), this);
    lblNumS2 = new QLabel(QStringLiteral("Składnik 2"), this);
    lblNumS3 = new QLabel(QStringLiteral("Składnik 3"), this);
    lblNumPo = new QLabel(QStringLiteral("Tekst"), this);
    cmbNumS1->setObjectName(QStringLiteral("cmbNumS1"));
    cmbNumS2->setObjectName(QStringLiteral("cmbNumS2"));
    cmbNumS3->setObjectName(QStringLiteral("cmbNumS3"));
    txtNumPo->setObjectName(QStringLiteral("txtNumPo"));
    txtNumPo->setMaxLength(5);

    const QList<QWidget *> row{cmbNumS1, cmbNumS2, cmbNumS3, txtNumPo};
    const QList<QLabel *> labels{lblNumS1, lblNumS2, lblNumS3, lblNumPo};
    for (int column = 0; column < row.size(); ++column) {
        labels[column]->setBuddy(row[column]);
        layout->addWidget(labels[column], 0, column);
        layout->addWidget(row[column], 1, column);
    }

    cmbNumS1->AddEntry(QStringLiteral("Numer"), QStringLiteral("Numer"));
    cmbNumS1->setListIndex(0);
    // The number itself is a fixed part of each template, so this box has one entry and stays
    // locked; setPartsEnabled leaves it alone too.
    cmbNumS1->setEnabled(false);
    fillPartItems(cmbNumS2);
    fillPartItems(cmbNumS3);
    if (startWithDefaults) {
        cmbNumS2->setValue(kMonth);
        cmbNumS3->setValue(kYear2);
    }
}

QString NumberFormatFrame::numberTemplate() const
{
    return NumerSzablonZloz(cmbNumS1, cmbNumS2, cmbNumS3, txtNumPo);
}

void NumberFormatFrame::setNumberTemplate(const QString &numberTemplate)
{
    NumerSzablonRozloz(numberTemplate, cmbNumS2, cmbNumS3, txtNumPo);
}

void NumberFormatFrame::setPartsEnabled(bool enabled)
{
    cmbNumS2->setEnabled(enabled);
    cmbNumS3->setEnabled(enabled);
    txtNumPo->setEnabled(enabled);
}

QString NumerSzablonZloz(controls::OrvCombo *cmbNumS1, controls::OrvCombo *cmbNumS2, controls::OrvCombo *cmbNumS3,
                         QLineEdit *txtNumPo)
{
    if (!cmbNumS1 || !cmbNumS2 || !cmbNumS3 || !txtNumPo)
        return QStringLiteral("Numer");
    // A "/" inside the free text would split it into parts that a later split drops, and the
    // template would change by merely showing and saving the register again.
    const QString freeText = QString(txtNumPo->text()).remove(u'/');
    // With no second part, "/Rok[2]" as the third and the text "AB" this gives "Numer/Rok[2]/AB".
    // Without the text a slash is left at the end, which is cut off below.
    QString joined = comboValue(cmbNumS1) + comboValue(cmbNumS2) + comboValue(cmbNumS3) + u'/' + freeText;
    // Twice, so that up to four slashes in a row shrink to one.
    joined.replace(QStringLiteral("//"), QStringLiteral("/"));
    joined.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (joined.endsWith(u'/'))
        joined.chop(1);
    return joined;
}

// Undoes the joining: "Numer/Miesiąc/Rok[2]/AB" becomes "/Miesiąc/Rok[2]/AB/", the two
// placeholders go to the boxes and the remaining "/AB/" becomes the text "AB". A lone placeholder
// lands in the second box even if it was chosen in the third; the joined template is the same
// either way.
void NumerSzablonRozloz(const QString &numberTemplate, controls::OrvCombo *cmbNumS2, controls::OrvCombo *cmbNumS3,
                        QLineEdit *txtNumPo)
{
    if (numberTemplate.isEmpty() || !cmbNumS2 || !cmbNumS3 || !txtNumPo)
        return;
    // The added slash closes the last part, so it is cut off like the others.
    QString rest = QString(numberTemplate).remove(QStringLiteral("Numer")) + u'/';
    QString parts[2];
    QString freeText;
    for (int slot = 0; slot < 2 && !rest.isEmpty(); ++slot) {
        // The search starts at 1 to step over the slash that opens the part.
        const qsizetype next = rest.indexOf(u'/', 1);
        const QString part = next < 0 ? rest : rest.left(next);
        // The first part that is no placeholder is the free text and ends the split; boxes not
        // reached yet get "(brak)".
        if (!isPlaceholder(part)) {
            freeText = part;
            rest.clear();
            break;
        }
        parts[slot] = part;
        rest = next < 0 ? QString() : rest.mid(next);
    }
    if (freeText.isEmpty())
        freeText = rest; // what follows the second placeholder
    choosePart(cmbNumS2, parts[0]);
    choosePart(cmbNumS3, parts[1]);
    // Only the bare text is shown, since the joining puts the slash in front of it again.
    txtNumPo->setText(freeText.remove(u'/'));
}

} // namespace registers
