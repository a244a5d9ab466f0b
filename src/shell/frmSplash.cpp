/*
 * Shows the start-up window and keeps track of the one that is open. The constructor builds and
 * centres the window, then registers it in a file-level pointer that instance() hands out; the
 * main window's constructor uses this to close the splash. Closing, by that route or by a click,
 * clears the pointer and lets Qt delete the object.
 */
#include "shell/frmSplash.h"

#include "shell/Settings.h"
#include "shell/Twips.h"
#include "platform/controls/Named.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

namespace {

// Does not own the window. It is null before the constructor finishes and again from the moment
// the splash closes.
frmSplash *current = nullptr;

void centre(QWidget &window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace

QString splashVersionText()
{
    return "Wersja " + programVersion();
}

frmSplash::frmSplash(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), lblWersja_(nullptr)
{
    setObjectName("frmSplash");
    // Closing deletes the object, so a splash has to be created with new and not be deleted by its
    // creator after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    auto *title = controls::namedLabel("labTytul", ProductName, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(28);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto *notice =
        controls::namedLabel("labInfo",
                             "Ten program jest chroniony prawem autorskim. Kopiowanie i rozpowszechnianie go "
                             "bez zgody właściciela praw jest zabronione.",
                             this);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);

    lblWersja_ = controls::namedLabel("lblWersja", QString(), this);
    QFont versionFont = lblWersja_->font();
    versionFont.setPointSizeF(9.75);
    versionFont.setBold(true);
    lblWersja_->setFont(versionFont);
    lblWersja_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWersja_->setAttribute(Qt::WA_TranslucentBackground);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title, 1);
    layout->addWidget(notice);
    layout->addWidget(lblWersja_);
    controls::setFixedSizeTwips(this, 6705, 3615);

    centre(*this);
    repaint();
    lblWersja_->setText(splashVersionText());
    repaint();
    QApplication::processEvents();
    // Set last, so code run by processEvents() above does not yet get this splash from instance().
    current = this;
}

frmSplash::~frmSplash()
{
    // Covers a splash destroyed without being closed. The comparison keeps an older splash from
    // clearing the pointer to a newer one.
    if (current == this)
        current = nullptr;
}

frmSplash *frmSplash::instance()
{
    return current;
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    // Cleared here and not left to the destructor, because deletion on close is deferred and
    // instance() would meanwhile return a closed window.
    if (current == this)
        current = nullptr;
    QDialog::closeEvent(event);
}

void frmSplash::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    // Comes last because the object is due for deletion once it has closed.
    close();
}

} // namespace shell
