/*
 * Shows a reported error, offers to mail or log it, and lets the user abandon the program. The
 * constructor builds each widget at twips coordinates with the technical part out of sight; fill()
 * then puts the error into the boxes. After that the boxes themselves are the store:
 * WriteErrorLog() and mail() read the texts back from them, so fill() has to run first. OK, Esc
 * and the close button all end in done(), which saves the log switch and writes the log entry. Two
 * replaceable callbacks, shared by all dialogs, decide how the program ends and how a mail link is
 * opened.
 */
#include "shell/dlgError.h"

#include "shell/ErrorLog.h"
#include "shell/Settings.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/ui/Ui.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>

namespace {

// The first client area shows the explanation and the buttons; the details make it taller (the
// window's height of 4740 twips counted its caption and frame, about 450 twips).
constexpr int kWidth = 6810;
// The explanation and the "Szczegóły" button both end at 1635 twips and the first detail starts at
// 1935, so a height of 1875 cuts between them. Moving a row across that line changes what the
// short form shows.
constexpr int kFirstHeight = 1875;
// Gives 4290 twips; the lowest boxes end at 4005, which leaves a margin of 285.
constexpr int kDetailsHeight = 4740 - 450;

const char kQuitQuestion[] = "Nastąpi przerwanie działania programu. Wszystkie niezapisane dane zostaną "
                             "utracone. Kontynuować?";

// A function-local static reached by reference: the setter assigns through it and the click
// handler reads it. While it is empty, the handler falls back to std::_Exit.
std::function<void()> &ender()
{
    static std::function<void()> set;
    return set;
}

// Works as ender() does; while it is empty, the link goes to QDesktopServices.
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> set;
    return set;
}

// Placed at its designed rectangle (twips), grown where its text needs more.
template <typename W>
W *place(QWidget *parent, const char *name, const QRect &twips)
{
    auto *widget = controls::named(new W(parent), QString::fromLatin1(name));
    controls::placeTwips(widget, twips);
    return widget;
}

// For widgets whose constructor takes the text before the parent, such as buttons and check boxes;
// place() serves those built from a parent alone.
template <typename W>
W *placeText(QWidget *parent, const char *name, const QRect &twips, const QString &text)
{
    auto *widget = new W(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    controls::placeTwips(widget, twips);
    return widget;
}

// A label standing before its box: it names the box, and grows towards the left.
QLabel *placeLabel(QWidget *parent, const char *name, const QRect &twips, const QString &text, QWidget *box)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(box);
    controls::placeTwips(label, twips);
    return label;
}

// Encodes the UTF-8 bytes of the text, leaving only letters, digits, "-", ".", "_", "~" and the
// characters in keep. For example "a&b c" becomes "a%26b%20c", and a CR LF becomes "%0D%0A".
QByteArray encoded(const QString &text, const QByteArray &keep = {})
{
    return QUrl::toPercentEncoding(text, keep);
}

} // namespace

// The widgets are children of the dialog, so Qt deletes them with it. The member pointers have no
// initial values and are set here, ahead of the loops and connections that use them.
dlgError::dlgError(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgError"));
    setWindowTitle(QStringLiteral("Błąd programu"));

    txtErrorPolski = place<QPlainTextEdit>(this, "txtErrorPolski", QRect(195, 225, 5175, 1410));
    controls::describe(txtErrorPolski, QStringLiteral("Wyjaśnienie błędu"));
    cmdOK = placeText<QPushButton>(this, "cmdOK", QRect(5580, 225, 1035, 345), QStringLiteral("OK"));
    cmdPrzerwij = placeText<QPushButton>(this, "cmdPrzerwij", QRect(5580, 690, 1035, 345), QStringLiteral("&Przerwij"));
    cmdSzczegol =
        placeText<QPushButton>(this, "cmdSzczegol", QRect(5580, 1290, 1035, 345), QStringLiteral("&Szczegóły"));
    txtErrorNumber = place<QLineEdit>(this, "txtErrorNumber", QRect(4425, 1935, 945, 315));
    labErrorNumber =
        placeLabel(this, "labErrorNumber", QRect(3495, 1980, 795, 225), QStringLiteral("Nr błędu"), txtErrorNumber);
    cbrejestr =
        placeText<QCheckBox>(this, "cbrejestr", QRect(195, 1965, 2835, 255), QStringLiteral("Zapisuj błędy do pliku"));
    txtErrorSource = place<QLineEdit>(this, "txtErrorSource", QRect(3225, 2400, 2145, 315));
    labErrorSource = placeLabel(this, "labErrorSource", QRect(2025, 2475, 1095, 210), QStringLiteral("Źródło błędu"),
                                txtErrorSource);
    txtErrorOpis = place<QPlainTextEdit>(this, "txtErrorOpis", QRect(195, 2940, 5175, 1065));
    controls::describe(txtErrorOpis, QStringLiteral("Opis błędu"));
    cmdWyslij = placeText<QPushButton>(this, "cmdWyslij", QRect(5580, 3660, 1035, 345), QStringLiteral("&Wyślij..."));

    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    // Disabled as well as read-only, so these two boxes are greyed and take no focus; the
    // description below is only read-only and its text can still be selected.
    for (QLineEdit *box : {txtErrorNumber, txtErrorSource}) {
        box->setReadOnly(true);
        box->setEnabled(false);
    }
    txtErrorOpis->setReadOnly(true);
    // The log check box and the "Wyślij" button are not in this list: they stay visible as widgets
    // and are out of view only because they lie below the first height.
    for (QWidget *detail :
         std::initializer_list<QWidget *>{labErrorNumber, txtErrorNumber, labErrorSource, txtErrorSource, txtErrorOpis})
        detail->setVisible(false);

    // accept() leads to done(), so OK runs the same closing steps as Esc and the close button.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdPrzerwij, &QPushButton::clicked, this, &dlgError::cmdPrzerwij_Click);
    connect(cmdSzczegol, &QPushButton::clicked, this, &dlgError::cmdSzczegol_Click);
    connect(cmdWyslij, &QPushButton::clicked, this, &dlgError::cmdWyslij_Click);

    controls::setFixedSizeTwips(this, kWidth, kFirstHeight);
    // Has to follow the sizing, because the position is worked out from the current size.
    centreOnScreen();
    // The box opens on its button, so Enter closes it as Esc does; the explanation is a Tab away.
    cmdOK->setFocus(Qt::OtherFocusReason);
}

// Can be called again for another error: each box is overwritten. It does not reset closed_,
// though, so a dialog that has been closed once will not log a second error.
void dlgError::fill(const shell::ErrInfo &error, const QString &procedureName, const QString &detail)
{
    // The procedure name becomes part of the description, as in "text [procedure]", and so reaches
    // both the mail and the log through this box.
    txtErrorOpis->setPlainText(error.description + QStringLiteral(" [") + procedureName + QStringLiteral("]"));
    txtErrorNumber->setText(QString::number(error.number));
    txtErrorSource->setText(error.source);
    setWindowTitle(QStringLiteral("Błąd programu"));
    errFunkcja = procedureName;
    // The explanation is looked up by two keys: the section derived from the error's source, and
    // the error number. A non-empty detail follows it after a blank line.
    QString explanation = shell::ErrorMsgRead(shell::errorSection(error.source), error.number);
    if (!detail.isEmpty())
        explanation += QStringLiteral("\n\n") + detail;
    // The texts file ends its lines with CR LF; the box wants plain line ends.
    txtErrorPolski->setPlainText(explanation.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Only the exact value "1" ticks the box; anything else leaves it clear. done() writes back
    // "1" or "0" under the same name.
    cbrejestr->setChecked(shell::RegProgStringRead(QStringLiteral("Zapisz błędy"), QStringLiteral("0")) ==
                          QLatin1String("1"));
}

void dlgError::WriteErrorLog()
{
    // Takes the texts from the boxes; only the procedure name comes from a field, since no box
    // holds it alone.
    shell::writeErrorLog({txtErrorSource->text(), txtErrorNumber->text(), errFunkcja, txtErrorOpis->toPlainText()});
}

void dlgError::done(int result)
{
    // The flag is set before the steps run, so a repeated or nested done() goes straight to the
    // base class and the error is not logged twice.
    if (!closed_) {
        closed_ = true;
        // Closing goes on whatever failed; the error being shown is reported already.
        shell::skipFailure([&] {
            // Saving and logging share one guarded block: if saving throws, the log entry is not
            // written either, but the dialog still closes.
            const bool logging = cbrejestr->isChecked();
            shell::RegProgStringSave(QStringLiteral("Zapisz błędy"),
                                     logging ? QStringLiteral("1") : QStringLiteral("0"));
            if (logging)
                WriteErrorLog();
        });
    }
    QDialog::done(result);
}

// This way out does not pass through done(), so neither the log switch nor the log entry is
// written here. With a callback in place control can come back, and the dialog is then still open;
// std::_Exit does not return and runs no static destructors or atexit handlers.
void dlgError::cmdPrzerwij_Click()
{
    if (!ui::askYesNo(this, QString::fromUtf8(kQuitQuestion), ui::Answer::No))
        return;
    if (ender())
        ender()();
    else
        std::_Exit(EXIT_FAILURE);
}

// Works one way only: the details stay open until the dialog closes, and the button is disabled
// because a second click would have nothing to do. The window is not centred again after it grows.
void dlgError::cmdSzczegol_Click()
{
    for (QWidget *detail :
         std::initializer_list<QWidget *>{labErrorNumber, labErrorSource, txtErrorNumber, txtErrorSource, txtErrorOpis})
        detail->setVisible(true);
    controls::setFixedSizeTwips(this, kWidth, kDetailsHeight);
    cmdSzczegol->setEnabled(false);
}

// The mode picks one of three layouts: "1" puts everything on one line, "2" and "3" share a layout
// with a line for each item, and any other value, an empty one included, puts room for the user's
// own words above those same lines. The explanation box is editable, so changes typed there are
// sent too.
ErrorMail dlgError::mail(const QString &mode) const
{
    const QString title = shell::programTitle();
    const QString version = shell::programVersion();
    const QString number = txtErrorNumber->text();
    const QString source = txtErrorSource->text();
    const QString explanation = txtErrorPolski->toPlainText();
    const QString description = txtErrorOpis->toPlainText();
    if (mode == QLatin1String("1"))
        return {QStringLiteral("Błąd programu ") + title + QStringLiteral(" wersja ") + version,
                QStringLiteral("(Nie kasować) :  ") + QStringLiteral("   Numer: ") + number +
                    QStringLiteral("   Źródło: ") + source + QStringLiteral("   Opis1: ") + explanation +
                    QStringLiteral("   Opis2: ") + description};
    // CR LF is the line break that mailto bodies use; mailtoLink() turns it into "%0D%0A".
    const QString crlf = QStringLiteral("\r\n");
    const QString lines = QStringLiteral("Proszę nie kasować poniższego tekstu") + crlf +
                          QString(41, QLatin1Char('-')) + crlf + QStringLiteral("Numer: ") + number + crlf +
                          QStringLiteral("Źródło: ") + source + crlf + QStringLiteral("Opis1: ") + explanation + crlf +
                          QStringLiteral("Opis2: ") + description;
    if (mode == QLatin1String("2") || mode == QLatin1String("3"))
        return {QStringLiteral("Błąd programu ") + title + QStringLiteral(" wersja ") + version, lines};
    // The fallback also words its subject differently, with " v." before the version where the
    // other modes have " wersja ".
    return {QStringLiteral("Błąd programu ") + title + QStringLiteral(" v.") + version,
            QStringLiteral("(>tutaj wpisz okoliczności wystąpienia błędu<)") + crlf + crlf + crlf + lines + crlf};
}

QUrl dlgError::mailtoLink(const QString &address, const QString &subject, const QString &body)
{
    // The pieces are encoded before they are joined, so the only bare "?", "&" and "=" are the
    // ones written here: a subject "5&6" travels as "5%266". "@" is kept in the address. With
    // StrictMode a malformed link gives an invalid QUrl instead of a corrected one.
    return QUrl::fromEncoded("mailto:" + encoded(address, "@") + "?subject=" + encoded(subject) +
                                 "&Body=" + encoded(body),
                             QUrl::StrictMode);
}

// Builds the message for the configured mode, turns it into a link and hands it over. The result
// of the opener is ignored, so the user is not told when no mail program starts.
void dlgError::cmdWyslij_Click()
{
    // Sending is a courtesy: whatever failed, the dialog stays as it was.
    shell::skipFailure([&] {
        ui::HourglassGuard pointer;
        const ErrorMail message = mail(shell::settings().PocztaTryb);
        const QUrl link = mailtoLink(shell::AdresBledow(), message.subject, message.body);
        if (opener())
            opener()(link);
        else
            QDesktopServices::openUrl(link);
    });
}

// Passing an empty function brings the default ending back; setMailOpener() behaves alike.
void dlgError::setProgramEnder(std::function<void()> set)
{
    ender() = std::move(set);
}

void dlgError::setMailOpener(std::function<bool(const QUrl &)> set)
{
    opener() = std::move(set);
}

void dlgError::centreOnScreen()
{
    // Uses the area free of taskbars. On an area of 1920 by 1040 a window of 454 by 125 pixels
    // goes to 959-226=733, 519-62=457. The window frame is not counted, and without a screen the
    // dialog stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
