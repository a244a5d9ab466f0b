#pragma once
// How the shell talks to the windows it holds only as windows. A window's name is its objectName
// ("karFADOK"), its Tag ("kartoteka", "bilans", "mdi"...) a property; the shell finds windows by name
// prefix or Tag and calls the members below on those that implement them. Every member does nothing
// unless the window overrides it, so a window that has no use for a member is passed over.
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace controls {
class DataControl;
class DataGrid;
}
namespace db {
class Recordset;
}

namespace shell {

// The members of the register windows, pickers, editors and dictionaries that the main window, its
// boxes, its timer and the framework's dialogs call, in the order the windows declare them.
class RegisterWindow {
public:
    virtual ~RegisterWindow() = default;

    // The window's section of saved filters; empty: the window has none.
    virtual QString RegSection() const { return {}; }
    // What the grid shows, in words: the quick filters, then the applied saved filter.
    virtual QString FiltrOpis() const { return {}; }
    // The main grid and the data control that feeds it; null when the window has none.
    virtual controls::DataGrid *grid() { return nullptr; }
    virtual controls::DataControl *DataSource() { return nullptr; }
    // Add, change and delete the current row.
    virtual void cmdNowy_Click() {}
    virtual void cmdPopraw_Click() {}
    virtual void cmdUsun_Click() {}
    // "1": keep the window's sort order and widths for this user; "0": back to the standard ones.
    virtual void KarSaveParam(const QString &opcja) { (void)opcja; }
    // Rebuilds and runs the window's query; empty texts keep what the window holds.
    virtual void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                            const QString &opisFiltr = {}, const QString &nazwaFiltr = {})
    {
        (void)UseFilter, (void)Query, (void)QueryHaving, (void)opisFiltr, (void)nazwaFiltr;
    }
    // A row was saved, moved or deleted elsewhere: refresh and stand on it. Master data, lines
    // and pickers name the row by its key, document registers by number and date.
    virtual void KarRefreshRow(const QString &opcja, qint32 key) { (void)opcja, (void)key; }
    virtual void KarRefreshRow(const QString &opcja, const QString &ost_numer, const QDate &ost_data)
    {
        (void)opcja, (void)ost_numer, (void)ost_data;
    }
    // Pickers: stand on the row with this key; nothing when the key is 0 or less.
    virtual void KarSetRow(qint32 key) { (void)key; }
    // Another database was opened: reload for it.
    virtual void BaseChange() {}
    // The current sales or purchase register changed.
    virtual void RejestrChange() {}
    // The period of the main window changed.
    virtual void MonthChange() {}
    // Shows or hides the sum bar under the grid.
    virtual void KarSumuj(bool wsk_suma) { (void)wsk_suma; }
    // The display settings changed: draw the grid anew.
    virtual void GridRefresh() {}
};

// A record card or document editor: reads and saves one row for the window that opened it. A card
// also answers BaseChange through RegisterWindow by unloading itself.
class RecordCard {
public:
    virtual ~RecordCard() = default;

    // The register window or picker that opened the card; told of every save by KarRefreshRow.
    QPointer<QWidget> KarParent;

    // Reads the row named by the key box into the controls.
    virtual void KarOdczyt(const QString &opcja) { (void)opcja; }
    // Checks and saves the card in one transaction; holds true on success.
    virtual QVariant KarZapisz(QString &opcja)
    {
        (void)opcja;
        return false;
    }
};

// A picker: the window that opened it gets the focus back when it closes. The set-up commands are
// called by the editors that create a picker, before it is shown.
class PickerWindow {
public:
    virtual ~PickerWindow() = default;

    QPointer<QWidget> oknoParent;

    virtual void StartIndksp(const QVariant &parIndksp) { (void)parIndksp; }
    virtual void UkryjStatus() {}
    virtual void UkryjNrFaktury() {}
    virtual void UkryjDotyczy() {}
    virtual void UstawRodzaj(const QString &parRodzaj) { (void)parRodzaj; }
};

// The windows that open pickers take the chosen row (a recordset standing on it), or a document and
// its lines ("dokument": the whole document, "pozycje": the lines only; true when taken).
class PickerParent {
public:
    virtual ~PickerParent() = default;

    virtual void WpiszSWKON(db::Recordset &rst) { (void)rst; }
    virtual void WpiszSWPRO(db::Recordset &rst) { (void)rst; }
    virtual void WpiszSWKLA(db::Recordset &rst) { (void)rst; }
    virtual bool WpiszFADOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
    {
        return taken(rstDok, rstPoz, opcja);
    }
    virtual bool WpiszZMDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
    {
        return taken(rstDok, rstPoz, opcja);
    }
    virtual bool WpiszTRDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
    {
        return taken(rstDok, rstPoz, opcja);
    }
    virtual bool WpiszMGDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
    {
        return taken(rstDok, rstPoz, opcja);
    }

private:
    static bool taken(db::Recordset &, db::Recordset &, const QString &) { return false; }
};

QString windowName(const QWidget *window);
QString windowTag(const QWidget *window);
void setWindowTag(QWidget *window, const QString &tag);
bool nameBeginsWith(const QWidget *window, const QStringList &prefixes);

// Every open window of the program except the main frame: first the windows inside the frame (the
// widget each subwindow holds), in the order they were opened, then the windows of their own,
// hidden ones included. Windows without a name (the toolkit's own) and popup menus are left out.
QList<QWidget *> openWindows();
// The first open window of exactly that name (letter case counts), or null.
QWidget *findWindow(const QString &name);

using WindowFilter = std::function<bool(const QWidget *window)>;
using MemberCall = std::function<void(RegisterWindow &window)>;

// Calls the member on every open window the filter takes that implements the protocol. A window
// closed by an earlier call is skipped. Exceptions pass to the caller.
void callEach(const WindowFilter &filter, const MemberCall &call);
// The same, but a call that fails is passed over and the next window is called.
void broadcast(const WindowFilter &filter, const MemberCall &call);

WindowFilter namePrefixes(const QStringList &prefixes);
WindowFilter namesIn(const QStringList &names);
WindowFilter tagsIn(const QStringList &tags);

// Shows or hides every open window whose name contains the text (letter case counts).
void FormVisibleByName(const QString &part, bool visible);

} // namespace shell
