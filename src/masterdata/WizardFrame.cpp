/*
 * Builds the wizard's box and moves it between panels kept by name, while the derived class
 * supplies the order of the pages, their checks and the change itself. Pages go in through
 * addPage, then finishPages adds the check page and the end view and enters the first page. From
 * then on Next asks pageDone and either enters nextPage or, on "Sprawdz", runs change() and shows
 * the end view. m_page holds the current name and m_finished closes both directions for good.
 */
#include "masterdata/WizardFrame.h"

#include "platform/controls/FixedFrame.h"
#include "platform/controls/Accessibility.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterWidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace masterdata {

using registers::captioned;
using registers::named;

WizardFrame::WizardFrame(const QString &caption, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    controls::setFixedDialogFrame(this);

    imgRysunek = named<QLabel>("imgRysunek", this);
    imgRysunek->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(64, 64));
    imgRysunek->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    controls::describe(imgRysunek, QStringLiteral("Rysunek kreatora"));
    labTytul = named<QLabel>("labTytul", this);
    labTytul->setWordWrap(true);
    m_pages = new QStackedWidget(this);
    auto *line = named<QFrame>("Frame1", this);
    line->setFrameShape(QFrame::HLine);
    cmdWstecz = captioned<QPushButton>("cmdWstecz", QStringLiteral("< &Wstecz"), this);
    cmdDalej = captioned<QPushButton>("cmdDalej", QStringLiteral("Dalej >"), this);
    cmdAnuluj = captioned<QPushButton>("cmdAnuluj", QStringLiteral("Anuluj"), this);
    cmdDalej->setDefault(true);

    auto *right = new QVBoxLayout;
    right->addWidget(labTytul);
    right->addWidget(m_pages, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(imgRysunek);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdWstecz);
    buttons->addWidget(cmdDalej);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(cmdDalej, &QPushButton::clicked, this, &WizardFrame::cmdDalej_Click);
    connect(cmdWstecz, &QPushButton::clicked, this, &WizardFrame::cmdWstecz_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &WizardFrame::cmdAnuluj_Click);
}

QWidget *WizardFrame::headedPanel(const char *name, const QString &heading)
{
    auto *panel = named<QWidget>(name, this);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(registers::note(heading, panel));
    return panel;
}

void WizardFrame::addPage(const QString &name, QWidget *panel, const QString &title)
{
    // Back is hidden on this page and cmdWstecz_Click refuses to leave it, so the order of the
    // addPage calls decides where the wizard starts.
    if (m_first.isEmpty())
        m_first = name;
    m_pages->addWidget(panel);
    m_panels.insert(name, panel);
    m_titles.insert(name, title);
}

// Calls the virtual entered() through enter(), so it belongs in the derived class's constructor or
// later, once the widgets its override uses exist; the constructor of WizardFrame would be too
// early.
void WizardFrame::finishPages(const QString &endTitle)
{
    QWidget *check = headedPanel("pboxSprawdz", QStringLiteral("Sprawdź ustawione parametry kreatora"));
    txtParam = registers::readOnlyText("txtParam", check);
    controls::describe(txtParam, QStringLiteral("Parametry kreatora"));
    check->layout()->addWidget(txtParam);
    addPage(QStringLiteral("Sprawdz"), check,
            QStringLiteral("Sprawdź ustawione parametry kreatora. Kliknij Zmień aby dokonać zmiany cen."));

    auto *end = named<QWidget>("pboxKoniec", this);
    txtKoniec = registers::readOnlyText("txtKoniec", end);
    controls::describe(txtKoniec, QStringLiteral("Wynik kreatora"));
    (new QVBoxLayout(end))->addWidget(txtKoniec);
    // The end view gets no name in m_panels, so enter() cannot reach it. showEnd() finds it as the
    // last widget of the stack, which means no page may be added after this.
    m_pages->addWidget(end);
    m_endTitle = endTitle;
    enter(m_first, true);
}

bool WizardFrame::finished() const
{
    return m_finished;
}

void WizardFrame::enter(const QString &name, bool forward)
{
    m_page = name;
    // A name never given to addPage yields a null panel and an empty title, so nextPage and
    // previousPage must return only added names.
    m_pages->setCurrentWidget(m_panels.value(name));
    labTytul->setText(m_titles.value(name));
    cmdWstecz->setVisible(name != m_first);
    const bool check = name == QLatin1String("Sprawdz");
    cmdDalej->setText(check ? QStringLiteral("Zmień") : QStringLiteral("Dalej >"));
    // The summary is taken anew on each entry, so going back, changing a setting and returning
    // shows the new value.
    if (check)
        txtParam->setPlainText(summary().join(QStringLiteral("\r\n")));
    // Asked last, when the panel is already the current one and can take the focus.
    QWidget *focus = entered(name, forward);
    (focus ? focus : cmdDalej)->setFocus();
}

void WizardFrame::showEnd()
{
    m_finished = true;
    m_pages->setCurrentIndex(m_pages->count() - 1);
    labTytul->setText(m_endTitle);
    txtKoniec->setPlainText(endText());
    cmdWstecz->hide();
    cmdDalej->hide();
    cmdAnuluj->setText(QStringLiteral("Zamknij"));
    cmdAnuluj->setFocus();
}

void WizardFrame::cmdDalej_Click()
{
    // The end is tested first, so a finished wizard neither repeats its page check nor runs the
    // change twice. The page check comes before the hourglass, which leaves the normal cursor for
    // a message it may show.
    if (finished() || !pageDone(m_page))
        return;
    ui::HourglassGuard busy;
    // When change() gives false nothing moves: the check page stays with its buttons, and Next can
    // be pressed again.
    if (m_page != QLatin1String("Sprawdz"))
        enter(nextPage(m_page), true);
    else if (change())
        showEnd();
}

void WizardFrame::cmdWstecz_Click()
{
    if (finished() || m_page == m_first)
        return;
    ui::HourglassGuard busy;
    enter(previousPage(m_page), false);
}

void WizardFrame::cmdAnuluj_Click()
{
    // Also closes the end view, so the dialog's result is Rejected even after a change was carried
    // out; finished() tells the two cases apart.
    reject();
}

} // namespace masterdata
