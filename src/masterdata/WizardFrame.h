#pragma once
// What the products' bulk-change wizards share: a fixed box with the picture at the left, the title
// line naming the next step, one page panel at a time, Back, Next and Cancel, the check page that
// summarises the settings before anything is written, and the end view after the change. Next and
// Back show the new page under the hourglass; Next on the check page reads "Zmień" and runs the
// change at once; after a failure the check page stays.
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace masterdata {

class WizardFrame : public QDialog {
    Q_OBJECT
public:
    // The current page ("Start", "Grupa"... "Sprawdz"); the end view keeps "Sprawdz".
    QString Plansza() const { return m_page; }
    // The end view is shown.
    bool finished() const;

    void cmdDalej_Click();
    void cmdWstecz_Click();
    void cmdAnuluj_Click();

    QLabel *imgRysunek = nullptr;
    QLabel *labTytul = nullptr;
    QPlainTextEdit *txtParam = nullptr;
    QPlainTextEdit *txtKoniec = nullptr;
    QPushButton *cmdWstecz = nullptr;
    QPushButton *cmdDalej = nullptr;
    QPushButton *cmdAnuluj = nullptr;

protected:
    WizardFrame(const QString &caption, QWidget *parent);

    // A page panel and the title shown over it; the first page added is the start page.
    void addPage(const QString &name, QWidget *panel, const QString &title);
    // The check page and the end view join last; the wizard opens on its start page.
    void finishPages(const QString &endTitle);
    // A panel named `name` headed by a wrapping label.
    QWidget *headedPanel(const char *name, const QString &heading);

    // The page Next leads to from a page before the check page, and the one Back leads to.
    virtual QString nextPage(const QString &page) const = 0;
    virtual QString previousPage(const QString &page) const = 0;
    // Checks of a page before Next leaves it; false keeps it (after telling the user).
    virtual bool pageDone(const QString &page)
    {
        (void)page;
        return true;
    }
    // A page entered: where the focus goes (nothing: Next).
    virtual QWidget *entered(const QString &page, bool forward)
    {
        (void)page;
        (void)forward;
        return nullptr;
    }
    // The check page's lines.
    virtual QStringList summary() const = 0;
    // The change itself: true when it was carried out, and the end view's text.
    virtual bool change() = 0;
    virtual QString endText() const = 0;

private:
    void enter(const QString &name, bool forward);
    void showEnd();

    QStackedWidget *m_pages = nullptr;
    QMap<QString, QWidget *> m_panels;
    QMap<QString, QString> m_titles;
    QString m_first;
    QString m_page;
    QString m_endTitle;
    bool m_finished = false;
};

} // namespace masterdata
