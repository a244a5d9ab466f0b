// The sales document footers as a user keeps them: the formatted text edited in the "Szablon"
// editor and saved with the footer, read back with all its formatting, stored footers of older
// databases shown and kept as they are, and who may change footers.
#include "DictionaryFixture.h"

#include "connection/RightsPar.h"
#include "dictionaries/Install.h"
#include "dictionaries/frmRichBox.h"
#include "dictionaries/sloSWSDS.h"
#include "framework/ControlHelpers.h"
#include "platform/richtext/DocumentModel.h"
#include "shell/WindowProtocol.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <memory>

using namespace dictionaries;

namespace {

// One paragraph a line: its alignment, indents in twips and bullet, then its runs, each with the
// attributes it shows ("b", "i", "u") and its size in points. Neighbouring runs that show the same
// are one run, however the document splits them.
QString describe(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment();
        const char *aligned = alignment & Qt::AlignHCenter   ? "center"
                              : alignment & Qt::AlignRight   ? "right"
                              : alignment & Qt::AlignJustify ? "justify"
                                                             : "left";
        const richtext::Indents indents = richtext::indentsOf(block.blockFormat());
        QString line = QStringLiteral("%1 li%2 fi%3%4:")
                           .arg(QLatin1String(aligned))
                           .arg(indents.left)
                           .arg(indents.first)
                           .arg(richtext::listKindOf(block) == richtext::ListKind::Bullet ? " bullet" : "");
        QString previous;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            QString shown;
            if (richtext::isBold(format, document))
                shown += "b ";
            if (richtext::isItalic(format, document))
                shown += "i ";
            if (richtext::isUnderlined(format, document))
                shown += "u ";
            shown = '[' + shown + QString::number(richtext::fontSizeOf(format, document)) + ']';
            if (shown != previous)
                line += shown;
            line += it.fragment().text();
            previous = shown;
        }
        lines << line;
    }
    return lines.join('\n');
}

const QString FooterShown = QStringLiteral("center li0 fi0:[b 14]Zażółć[14] [i 14]gęślą[14] [u 14]jaźń\n"
                                           "right li0 fi0:[10]Płatne przelewem\n"
                                           "left li200 fi-200 bullet:[12]pierwszy punkt\n"
                                           "left li400 fi-200 bullet:[12]drugi punkt\n"
                                           "left li200 fi0:[12]Wcięty akapit ĘŃ");

// Writes the footer as a user does in the editor: types it, then formats it through the toolbar
// and the size box.
void compose(frmRichBox &editor)
{
    editor.rtfData->insertPlainText(
        QStringLiteral("Zażółć gęślą jaźń\nPłatne przelewem\npierwszy punkt\ndrugi punkt\nWcięty akapit ĘŃ"));
    QTextDocument &document = *editor.rtfData->document();
    const auto select = [&](const QString &from, const QString &to = {}) {
        QTextCursor cursor = document.find(from);
        if (!to.isEmpty())
            cursor.setPosition(document.find(to).selectionEnd(), QTextCursor::KeepAnchor);
        editor.rtfData->setTextCursor(cursor);
    };
    const auto size = [&](const char *points) {
        const int item = editor.cmbFontSize->findText(QString::fromLatin1(points));
        editor.cmbFontSize->setCurrentIndex(item);
        emit editor.cmbFontSize->activated(item);
    };
    select("Zażółć", "ĘŃ");
    size("12");
    select("Zażółć", "jaźń");
    size("14");
    editor.toolbarRTF_ButtonClick("Center");
    select("Zażółć");
    editor.toolbarRTF_ButtonClick("Bold");
    select("gęślą");
    editor.toolbarRTF_ButtonClick("Italic");
    select("jaźń");
    editor.toolbarRTF_ButtonClick("Underline");
    select("Płatne przelewem");
    size("10");
    editor.toolbarRTF_ButtonClick("Right");
    select("pierwszy", "drugi punkt");
    editor.toolbarRTF_ButtonClick("Bullet");
    select("drugi punkt");
    editor.toolbarRTF_ButtonClick("Indent+");
    editor.toolbarRTF_ButtonClick("Indent+");
    select("Wcięty");
    editor.toolbarRTF_ButtonClick("Indent+");
    editor.toolbarRTF_ButtonClick("Indent+");
}

// The runs an independent reader's HTML shows in the tag, as plain text.
QStringList runsIn(const QString &html, const char *tag)
{
    const QRegularExpression pattern(QStringLiteral("<%1>(.*?)</%1>").arg(QLatin1String(tag)),
                                     QRegularExpression::DotMatchesEverythingOption);
    QStringList runs;
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        runs << QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText().trimmed();
    return runs;
}

// A footer as an older database holds it: code page 1250 letters as \'xx (and one as itself, as a
// text field keeps a byte it was given), a character beyond the code page as \u, a colour and a
// bullet in the \pn form.
const QString OldFooter = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 MS Sans Serif;}"
    "{\\f1\\froman\\fcharset238 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl;\\red0\\green0\\blue255;}\r\n"
    "\\pard\\qc\\f1\\fs28\\b Dzi\\'eakujemy\\b0  za \\i zakupy\\i0  \\ul\\cf1 \\'9cwi\\'b9teczne\\ulnone\\cf0\\par\r\n"
    "\\pard\\qr\\fs20 Zap\\'b3ata w ci\\'b9gu 14 dni \\u8364?\\par\r\n"
    "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200\\f0\\fs17 "
    "\\'af\\'f3\\'b3ta \\'bf\\'f3\\'b3w\\par\r\n"
    "\\pard\\li300 wci\\u281?ty ść\\par\r\n}");

const QString OldFooterShown =
    QStringLiteral("center li0 fi0:[b 14]Dziękujemy[14] za [i 14]zakupy[14] [u 14]świąteczne\n"
                   "right li0 fi0:[10]Zapłata w ciągu 14 dni €\n"
                   "left li200 fi-200 bullet:[8.5]Żółta żółw\n"
                   "left li300 fi0:[8.5]wcięty ść");

class Footers : public DictionaryFixture {
protected:
    void SetUp() override
    {
        DictionaryFixture::SetUp();
        base().execute("DELETE FROM swsds");
        shell::PrgStan().SpRejestr.Indrsp = addSalesRegister("Sprzedaż krajowa");
    }
    std::unique_ptr<sloSWSDS> open()
    {
        auto window = std::make_unique<sloSWSDS>();
        window->show();
        return window;
    }
    static qint32 addFooter(const QString &name, const QVariant &text)
    {
        base().execute("INSERT INTO swsds (nazwa, Tresc) VALUES (?, ?)", {name, text});
        return value("SELECT Indsds FROM swsds WHERE nazwa = ?", {name}).toInt();
    }
    static QVariant stored(const QString &name) { return value("SELECT Tresc FROM swsds WHERE nazwa = ?", {name}); }
    // The next editor shown accepts its text after the change, or is cancelled (no change given).
    void editorAccepts(std::function<void(frmRichBox &)> change = [](frmRichBox &) {})
    {
        drive<frmRichBox>([change](frmRichBox &editor) {
            change(editor);
            editor.cmdZapisz->click();
        });
    }
    void editorCancelled()
    {
        drive<frmRichBox>([](frmRichBox &editor) {
            editor.rtfData->insertPlainText(QStringLiteral("porzucone"));
            editor.cmdAnuluj->click();
        });
    }
    static QLineEdit *name(sloSWSDS &window) { return text(window, "txtNazwa"); }
};

} // namespace

TEST_F(Footers, AFormattedFooterIsSavedAndReadBackWithAllItsFormatting)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Stopki dokumentów sprzedaży");
    window->cmdNowy_Click();
    EXPECT_EQ(window->txtTresc->rtf(), QString()) << "a new footer starts empty";
    name(*window)->setText("Faktura");
    QString composed;
    editorAccepts([&composed](frmRichBox &editor) {
        EXPECT_TRUE(editor.rtfData->toPlainText().isEmpty());
        compose(editor);
        composed = describe(*editor.rtfData->document());
    });
    window->cmdEdytTresc->click();
    EXPECT_EQ(composed, FooterShown) << "the editor made what the footer should keep";
    EXPECT_EQ(describe(*window->txtTresc->document()), FooterShown);
    window->cmdZapisz_Click();
    EXPECT_EQ(window->fraWlas->title(), "Właściwości");
    EXPECT_EQ(window->keyBox->text(), value("SELECT Indsds FROM swsds").toString()) << "the number given shows";
    window->close();

    auto reopened = open();
    ASSERT_EQ(name(*reopened)->text(), "Faktura");
    EXPECT_EQ(describe(*reopened->txtTresc->document()), FooterShown);
    EXPECT_TRUE(reopened->txtTresc->isReadOnly());

    // An independent reader sees the letters and the runs.
    const QString tresc = stored("Faktura").toString();
    EXPECT_FALSE(tresc.contains("MS Shell Dlg"));
    QTemporaryDir folder;
    QFile file(folder.filePath("stopka.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tresc.toLatin1());
    file.close();
    QProcess unrtf;
    unrtf.start("unrtf", {"--html", file.fileName()});
    ASSERT_TRUE(unrtf.waitForFinished(30000)) << "unrtf is installed by scripts/install-deps.sh";
    ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().constData();
    const QString html = QString::fromUtf8(unrtf.readAllStandardOutput());
    const QString readable = QTextDocumentFragment::fromHtml(html).toPlainText();
    for (const char *expected : {"Zażółć", "Płatne przelewem", "pierwszy punkt", "Wcięty akapit ĘŃ"})
        EXPECT_TRUE(readable.contains(QString::fromUtf8(expected))) << expected << " in " << readable.toStdString();
    EXPECT_TRUE(runsIn(html, "b").contains("Zażółć")) << html.toStdString();
    EXPECT_TRUE(runsIn(html, "i").contains("gęślą")) << html.toStdString();
    EXPECT_TRUE(runsIn(html, "u").contains("jaźń")) << html.toStdString();
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Footers, AnOlderFooterShowsItsLettersAndFormattingAndARenameKeepsItWhole)
{
    const QString damaged = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 Pocz\\'b9tek {\\b bez ko\\'f1ca");
    addFooter("Stara", OldFooter);
    addFooter("Uszkodzona", damaged);
    auto window = open();
    window->lst->setText("Stara");
    EXPECT_EQ(describe(*window->txtTresc->document()), OldFooterShown);

    // Renamed: the text goes back as it was read, its colour and line ends included.
    name(*window)->setText("Świąteczna");
    window->cmdZapisz_Click();
    EXPECT_EQ(stored("Świąteczna").toString(), OldFooter);

    // A footer the reader cannot read to its end shows what it read and is kept unless edited.
    window->lst->setText("Uszkodzona");
    EXPECT_EQ(window->txtTresc->toPlainText(), "Początek bez końca");
    name(*window)->setText("Naprawiona");
    window->cmdZapisz_Click();
    EXPECT_EQ(stored("Naprawiona").toString(), damaged);
    editorAccepts([](frmRichBox &editor) { editor.rtfData->insertPlainText(QStringLiteral("! ")); });
    window->cmdEdytTresc->click();
    window->cmdZapisz_Click();
    QTextDocument repaired;
    ASSERT_TRUE(richtext::readRtf(stored("Naprawiona").toString(), repaired).ok()) << "written whole once edited";
    EXPECT_EQ(repaired.toPlainText(), "! Początek bez końca");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Footers, TheEditorsResultReplacesTheTextOnlyWhenAccepted)
{
    const QString given = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 MS Shell Dlg;}}"
                                         "\\f0\\fs17 Stopka\\par}");
    addFooter("Zwykła", given);
    auto window = open();

    // Cancelled (or closed): nothing changes.
    editorCancelled();
    window->cmdEdytTresc->click();
    drive<frmRichBox>([](frmRichBox &editor) { editor.close(); });
    window->cmdEdytTresc->click();
    EXPECT_EQ(window->txtTresc->rtf(), given);
    EXPECT_FALSE(window->cmdZapisz->isEnabled());

    // Accepted unchanged: the frame is changed all the same (the editor's font name is replaced), so
    // closing asks; a double-click on the text opens the editor too.
    editorAccepts([&given](frmRichBox &editor) { EXPECT_EQ(editor.Text(), given); });
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(window->txtTresc->viewport(), &doubleClick);
    EXPECT_EQ(shown, (QStringList{"frmRichBox", "frmRichBox", "frmRichBox"}));
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
    EXPECT_TRUE(window->txtTresc->rtf().contains("MS Sans Serif;"));
    script.answer(ui::Answer::Yes);
    window->close();
    ASSERT_EQ(script.texts(), QStringList{"Dane zostały zmienione. Zapisać zmiany?"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored("Zwykła").toString(), QString(given).replace("MS Shell Dlg;", "MS Sans Serif;"));

    // A new footer takes nothing of the one shown before, not even a text that shows nothing.
    const QString picture = QStringLiteral("{\\rtf1{\\pict\\pngblip 89504e47}}");
    base().execute("UPDATE swsds SET Tresc = ?", {picture});
    window->show();
    window->BaseChange();
    ASSERT_EQ(window->txtTresc->rtf(), picture);
    window->cmdNowy_Click();
    name(*window)->setText("Pusta");
    window->cmdZapisz_Click();
    EXPECT_TRUE(stored("Pusta").isNull());

    // With no footer shown the editor still opens, but its text has no footer to go to.
    base().execute("DELETE FROM swsds");
    window->BaseChange();
    EXPECT_FALSE(name(*window)->isEnabled());
    editorAccepts([](frmRichBox &editor) { editor.rtfData->insertPlainText(QStringLiteral("sierota")); });
    window->cmdEdytTresc->click();
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
    window->cmdZapisz_Click();
    EXPECT_EQ(errors.procedures(), QStringList{"Stopki dokumentów sprzedaży:Zapisz"});
    EXPECT_EQ(count("SELECT count(*) FROM swsds"), 0);
}

// Footers belong to the current sales register: its access list decides changing and saving one as
// it decides creating and deleting one, over the rights level; "D" and a read-only database lock all.
TEST_F(Footers, TheSalesRegistersAccessListDecidesEveryChangeOfAFooter)
{
    struct Case {
        const char *what;
        QString level;
        bool readOnlyDatabase;
        bool registerCurrent;
        const char *registerRight; // the user's register list entry: "e" edit, "p" view, "" none
        bool may;
    };
    const Case cases[] = {
        {"may change", "E+W", false, true, "", true},
        {"register list says edit", "E+W", false, true, "e", true},
        {"no current sales register", "E+W", false, false, "", false},
        {"may only view the register", "E+W", false, true, "p", false},
        {"may only view, but edit the register", "P+W", false, true, "e", true},
        {"may only view", "P+W", false, true, "", false},
        {"dictionaries locked", "EDW", false, true, "", false},
        {"database opened read-only", "E+W", true, true, "", false},
    };
    const qint32 sales = shell::PrgStan().SpRejestr.Indrsp;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        connect();
        base().execute("DELETE FROM swsds");
        addFooter("Stopka", QStringLiteral("{\\rtf1 Tekst\\par}"));
        become(c.level);
        connection::RightsParSave(base(), "UPRJKswrsp",
                                  *c.registerRight ? QString("%1%2,").arg(sales).arg(c.registerRight) : QString());
        connect(c.readOnlyDatabase);
        shell::PrgStan().SpRejestr.Indrsp = c.registerCurrent ? sales : 0;

        auto window = open();
        ASSERT_EQ(name(*window)->text(), "Stopka");
        EXPECT_EQ(window->cmdNowy->isEnabled(), c.may);
        EXPECT_EQ(window->cmdUsun->isEnabled(), c.may);
        name(*window)->setText("Inna");
        EXPECT_EQ(window->cmdZapisz->isEnabled(), c.may);
        window->BaseChange(); // drops the change unasked
        editorAccepts([](frmRichBox &editor) { editor.rtfData->insertPlainText(QStringLiteral("dopisek ")); });
        window->cmdEdytTresc->click();
        EXPECT_EQ(window->cmdZapisz->isEnabled(), c.may) << "the editor opens for everyone";
        window->cmdZapisz->click();
        EXPECT_EQ(stored("Stopka").toString().contains("dopisek"), c.may);
        EXPECT_EQ(window->cmdUsun->isEnabled(), c.may) << "after the save";
        window->BaseChange();
        window->cmdNowy_Click();
        EXPECT_EQ(window->newEntry(), c.may);
        window->BaseChange();
        window->cmdUsun_Click();
        EXPECT_EQ(count("SELECT count(*) FROM swsds"), c.may ? 0 : 1);
        window->close();
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(errors.reports().empty());
}

// A new user's first footer window: no footer yet and no sales register chosen. The editor's text
// accepted there is shown, but with no register nothing can be saved.
TEST_F(Footers, TheEmptyWindowWithoutASalesRegisterTakesTheEditorsText)
{
    shell::PrgStan().SpRejestr.Indrsp = 0;
    auto window = open();
    EXPECT_FALSE(window->cmdNowy->isEnabled());
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    editorAccepts([](frmRichBox &editor) { editor.rtfData->insertPlainText(QStringLiteral("pierwsza")); });
    window->cmdEdytTresc->click();
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    EXPECT_TRUE(window->txtTresc->toPlainText().contains("pierwsza"));
}

TEST_F(Footers, TheMenuAndTheEditorsInsertOpenTheFooters)
{
    InstallCommands();
    addFooter("Stopka", QVariant());
    shell::mdiMenu &main = mainWindow(shell::PrgStan().SpRejestr.Indrsp);
    ASSERT_TRUE(shell::runCommand("mnuSloStopki"));
    auto *window = qobject_cast<sloSWSDS *>(shell::findWindow("sloSWSDS"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Stopki dokumentów sprzedaży");
    EXPECT_EQ(window->parentWidget(), &main);
    EXPECT_TRUE(window->cmdNowy->isEnabled());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (auto *modal = qobject_cast<sloSWSDS *>(QApplication::activeModalWidget())) {
            opened = text(*modal, "txtNazwa")->text();
            modal->cmdZamknij_Click();
        }
    });
    QPointer<QWidget> held;
    framework::SlownikShow(held, "sloSWSDS", &main);
    EXPECT_EQ(opened, "Stopka");
}
